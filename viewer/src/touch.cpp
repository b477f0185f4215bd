// The touch screen's part of the view, whatever delivered the contacts (the
// page's Pointer Events through glut_adapter.cpp): one finger turns as a
// Shift-drag does, two fingers zoom by their spread, pan with their midpoint
// and turn about z with their twist, and a double tap goes back home.
#include "view_state.h"
#include "view_checks.h"

#include <cmath>

namespace {

const int TAP_MILLISECONDS = 300;             // a contact held longer is no tap
const int DOUBLE_TAP_MILLISECONDS = 400;      // from one tap's end to the next's
const float TAP_SLOP = 10.0f;                 // pixels a tap may wander
const float DOUBLE_TAP_DISTANCE = 40.0f;      // pixels between a double tap's two taps
const float RADIANS_TO_DEGREES = 57.2957795f; // 180 / pi

ViewTouchContact *contactWithId(int id) {
    ViewTouch &t = viewState.touch;
    for (int i = 0; i < t.count; ++i) {
        if (t.contacts[i].id == id) {
            return &t.contacts[i];
        }
    }
    return nullptr;
}

// Single precision on purpose: a page's pixels need no more, and the web
// build then carries only the float versions of these functions.
float distance(float ax, float ay, float bx, float by) {
    return std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
}

// Degrees of the line from the first contact to the second, y downward.
float lineAngle(const ViewTouchContact &a, const ViewTouchContact &b) {
    return std::atan2(b.y - a.y, b.x - a.x) * RADIANS_TO_DEGREES;
}

// One contact of two moved from (oldX, oldY): the picture follows both.
void followTwo(ViewTouchContact &moved, float oldX, float oldY) {
    ViewTouch &t = viewState.touch;
    ViewTouchContact &other = &moved == &t.contacts[0] ? t.contacts[1] : t.contacts[0];
    ViewTouchContact before = moved;
    before.x = oldX;
    before.y = oldY;
    const float oldSpread = distance(before.x, before.y, other.x, other.y);
    const float newSpread = distance(moved.x, moved.y, other.x, other.y);
    if (oldSpread > 0.0f && newSpread > 0.0f) {
        viewState.zoom = viewState.zoom * (newSpread / oldSpread);
        // The same ordered pair both times, so the difference is the twist.
        const int movedFirst = &moved == &t.contacts[0];
        float twist = movedFirst ? lineAngle(moved, other) - lineAngle(before, other)
                                 : lineAngle(other, moved) - lineAngle(other, before);
        if (twist > 180.0f) {
            twist -= 360.0f;
        } else if (twist < -180.0f) {
            twist += 360.0f;
        }
        // Clockwise on the screen (y downward) is a negative turn about z.
        viewState.rotZ -= twist;
    }
    // The midpoint moves by half of the one contact's motion.
    viewPanByPixels((moved.x - oldX) / 2.0f, (moved.y - oldY) / 2.0f);
}

void endContact(int id, int state, int timeMs) {
    ViewTouch &t = viewState.touch;
    ViewTouchContact *c = contactWithId(id);
    if (c == nullptr) {
        return;
    }
    const int wasTap = t.count == 1 && t.tapPossible && state == VIEW_TOUCH_UP &&
                       timeMs - c->startTime <= TAP_MILLISECONDS;
    const float x = c->x;
    const float y = c->y;
    *c = t.contacts[t.count - 1];
    --t.count;
    if (!wasTap) {
        return;
    }
    if (t.tapWaiting && timeMs - t.lastTapTime <= DOUBLE_TAP_MILLISECONDS &&
        distance(x, y, t.lastTapX, t.lastTapY) <= DOUBLE_TAP_DISTANCE) {
        viewResetView();
        t.tapWaiting = 0;
        return;
    }
    t.tapWaiting = 1;
    t.lastTapTime = timeMs;
    t.lastTapX = x;
    t.lastTapY = y;
}

} // namespace

static int takeTouch(int id, int state, float x, float y, int windowWidth, int timeMs) {
    ViewTouch &t = viewState.touch;
    ViewTouchContact *c = contactWithId(id);
    switch (state) {
    case VIEW_TOUCH_DOWN:
        if (c != nullptr || t.count == 2) {
            return 0; // a third finger is ignored
        }
        // The pan's scale, captured as a button press captures it.
        viewCaptureWindow(windowWidth);
        t.contacts[t.count] = {id, x, y, x, y, timeMs};
        ++t.count;
        t.tapPossible = t.count == 1;
        return 0;
    case VIEW_TOUCH_MOVE: {
        if (c == nullptr) {
            return 0;
        }
        const float oldX = c->x;
        const float oldY = c->y;
        c->x = x;
        c->y = y;
        if (distance(c->startX, c->startY, x, y) > TAP_SLOP) {
            t.tapPossible = 0;
        }
        if (t.count == 1) {
            // As a Shift-drag: a degree per pixel, about y and x.
            viewState.rotY += x - oldX;
            viewState.rotX += y - oldY;
        } else {
            followTwo(*c, oldX, oldY);
        }
        return 1;
    }
    default: // VIEW_TOUCH_UP, VIEW_TOUCH_CANCEL
        if (c == nullptr) {
            return 0;
        }
        t.tapPossible = t.tapPossible && t.count == 1;
        endContact(id, state, timeMs);
        return 1;
    }
}

int viewTakeTouch(int id, int state, float x, float y, int windowWidth, int timeMs) {
    const ViewState before = viewState;
    return viewKeepDrawableInput(before, takeTouch(id, state, x, y, windowWidth, timeMs));
}
