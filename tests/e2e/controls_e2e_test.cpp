// With the spin stopped, each key and drag changes the picture as it should,
// judged on the screenshots alone.
#include "torus_session.h"
#include "control_cases.h"
#include <GL/freeglut.h>
#include <X11/keysym.h>
#include <cmath>
#include <cstdio>
#include <sstream>
#include "support/x_input.h"

namespace {

const int SHIFT = GLUT_ACTIVE_SHIFT;
const int CTRL = GLUT_ACTIVE_CTRL;
const int ALT = GLUT_ACTIVE_ALT;
// Where drags are centred: the middle of the 400 x 200 window.
const int MIDDLE_X = 200;
const int MIDDLE_Y = 100;

Input key(unsigned long keysym, int modifiers, const char *name) {
    Input input;
    input.keysym = keysym;
    input.modifiers = modifiers;
    input.name = name;
    return input;
}
Input dragBy(int modifiers, int dx, int dy, const char *name) {
    Input input;
    input.isDrag = true;
    input.modifiers = modifiers;
    input.dx = dx;
    input.dy = dy;
    input.name = name;
    return input;
}
std::vector<Input> times(int count, const Input &input) {
    return std::vector<Input>(static_cast<size_t>(count), input);
}

const Input RIGHT = key(XK_Right, 0, "Right");
const Input ALT_LEFT = key(XK_Left, ALT, "Alt+Left");
const Input ALT_DOWN = key(XK_Down, ALT, "Alt+Down");
const Input ALT_PAGE_DOWN = key(XK_Page_Down, ALT, "Alt+Page Down");
const Input CTRL_LEFT = key(XK_Left, CTRL, "Ctrl+Left");
const Input CTRL_RIGHT = key(XK_Right, CTRL, "Ctrl+Right");
const Input CTRL_DOWN = key(XK_Down, CTRL, "Ctrl+Down");
const Input CTRL_PAGE_UP = key(XK_Page_Up, CTRL, "Ctrl+Page Up");

// Turns the view every way a person can, so a preset has something to undo.
const std::vector<Input> TURNED = definedInputs("turned");

std::string names(const std::vector<Input> &inputs) {
    std::string text;
    for (const Input &input : inputs) {
        text += (text.empty() ? "" : ", ") + input.name;
    }
    return text;
}

// Fraction of torus pixels shared by two masks (intersection over union).
double overlap(const Picture &a, const std::vector<bool> &predicted) {
    int both = 0, either = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const bool inA = a.isTorus(x, y);
            const bool inB = predicted[static_cast<size_t>(y) * a.width + x];
            both += inA && inB;
            either += inA || inB;
        }
    }
    return either == 0 ? 0.0 : static_cast<double>(both) / either;
}

// The torus mask turned by `degrees` counter-clockwise on screen about the window's centre.
std::vector<bool> turnedMask(const Picture &picture, double degrees) {
    const double radians = degrees * std::acos(-1.0) / 180;
    const double c = std::cos(radians), s = std::sin(radians);
    const double cx = (picture.width - 1) / 2.0, cy = (picture.height - 1) / 2.0;
    std::vector<bool> mask(static_cast<size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Up is +y on screen for the turn; undo it to find where this pixel came from.
            const double ux = x - cx, uy = cy - y;
            const int sx = static_cast<int>(std::lround(cx + ux * c + uy * s));
            const int sy = static_cast<int>(std::lround(cy - (-ux * s + uy * c)));
            const bool inside = sx >= 0 && sy >= 0 && sx < picture.width && sy < picture.height;
            mask[static_cast<size_t>(y) * picture.width + x] = inside && picture.isTorus(sx, sy);
        }
    }
    return mask;
}

std::vector<bool> maskOf(const Picture &picture) {
    return turnedMask(picture, 0);
}

int pixelCount(const std::vector<bool> &mask) {
    int count = 0;
    for (bool torus : mask) {
        count += torus;
    }
    return count;
}

int differingPixels(const Picture &a, const Picture &b) {
    int count = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3) {
        count +=
            a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2];
    }
    return count;
}

} // namespace

class ControlsE2E : public TorusSession {
  protected:
    void SetUp() override {
        TorusSession::SetUp();
        if (!HasFatalFailure()) {
            front = stopSpin();
            keep("front", front);
        }
    }

    void perform(const Input &input) {
        if (input.isDrag) {
            const int fromX = MIDDLE_X - input.dx / 2, fromY = MIDDLE_Y - input.dy / 2;
            TorusSession::drag(input.modifiers, {fromX, fromY},
                               {fromX + input.dx, fromY + input.dy});
        } else {
            tap(input.keysym, input.modifiers);
        }
        // Back to one resting place: a compositor draws the pointer into the screenshots.
        pointerAt(MIDDLE_X, MIDDLE_Y);
    }

    // Each input must change the picture; returns the last one.
    Picture apply(const std::vector<Input> &inputs, Picture from) {
        for (const Input &input : inputs) {
            perform(input);
            from = waitForChange(from, std::string("after ") + input.name);
            if (nested()) {
                // The compositor draws the pointer, back at its resting place, in its own time.
                from = waitForStill(std::string("after ") + input.name);
            }
        }
        return from;
    }

    // Front view again (the Ctrl preset), for tests that compare two ways round.
    void backToFront(const Picture &from) {
        perform(CTRL_LEFT);
        if (!samePicture(from, front)) {
            waitForSame(front, "back to the front view with Ctrl+Left");
        }
    }

    Picture front;
};

// --- Inputs and their opposites come back to the very same picture.

// gtest names the case in failure messages instead of dumping its bytes.
void PrintTo(const ControlCase &c, std::ostream *out) {
    *out << c.name;
}

std::string caseName(const ::testing::TestParamInfo<ControlCase> &info) {
    return info.param.name;
}

class ReturnE2E : public ControlsE2E, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ReturnE2E, ComesBackToTheSamePicture) {
    const ControlCase &c = GetParam();
    const Picture there = apply(c.first, front);
    keep("there", there);
    const Picture back = apply(c.second, there);
    expectSame(front, back, names(c.first) + " then " + names(c.second));
}

INSTANTIATE_TEST_SUITE_P(Controls, ReturnE2E, ::testing::ValuesIn(controlCases("return")),
                         caseName);

// --- Two ways to the same view give the very same picture.

class SameViewE2E : public ControlsE2E, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(SameViewE2E, GivesTheSamePicture) {
    const ControlCase &c = GetParam();
    const Picture oneWay = apply(c.first, front);
    keep("one-way", oneWay);
    backToFront(oneWay);
    const Picture otherWay = apply(c.second, front);
    expectSame(oneWay, otherWay, names(c.first) + " against " + names(c.second));
}

INSTANTIATE_TEST_SUITE_P(Controls, SameViewE2E, ::testing::ValuesIn(controlCases("same")),
                         caseName);

// --- Measured on the picture.

using MeasureE2E = ControlsE2E;

// Turning about the screen's x axis keeps every point's x, about y every point's y.
TEST_F(MeasureE2E, KeyTurnsKeepTheExtentAlongTheirAxis) {
    const Box before = torusBox(front);
    const Picture aboutX = apply(times(3, ALT_DOWN), front);
    keep("30-degrees-about-x", aboutX);
    EXPECT_NEAR(torusBox(aboutX).left, before.left, 1) << describe(torusBox(aboutX));
    EXPECT_NEAR(torusBox(aboutX).right, before.right, 1) << describe(torusBox(aboutX));
    backToFront(aboutX);
    const Picture aboutY = apply(times(3, ALT_LEFT), front);
    keep("30-degrees-about-y", aboutY);
    EXPECT_NEAR(torusBox(aboutY).top, before.top, 1) << describe(torusBox(aboutY));
    EXPECT_NEAR(torusBox(aboutY).bottom, before.bottom, 1) << describe(torusBox(aboutY));
}

// About z the whole picture turns in its plane, counter-clockwise for 'z'.
TEST_F(MeasureE2E, TurningAboutZTurnsThePictureInItsPlane) {
    const Picture turned = apply(times(3, ALT_PAGE_DOWN), front);
    keep("30-degrees-about-z", turned);
    const double counterClockwise = overlap(turned, turnedMask(front, 30));
    const double clockwise = overlap(turned, turnedMask(front, -30));
    EXPECT_GE(counterClockwise, 0.95) << "front view turned 30 degrees counter-clockwise "
                                         "against the picture after Alt+Page Down x3";
    EXPECT_GE(counterClockwise, clockwise - 0.005) << "clockwise matches better";
}

// Half a turn about y maps the torus onto itself; about x or z it runs the spin
// backwards, which Ctrl+Down and Ctrl+Page Up must show alike.
TEST_F(MeasureE2E, CtrlPresetsShowTheFrontOrTheHalfTurnedView) {
    const Picture turned = apply(TURNED, front);
    keep("turned", turned);
    const int torusPixels = pixelCount(maskOf(front));
    perform(CTRL_RIGHT);
    const Picture aboutY = waitForChange(turned, "after Ctrl+Right");
    keep("ctrl-right", aboutY);
    EXPECT_GE(overlap(aboutY, maskOf(front)), 0.995) << "outline of Ctrl+Right against the front";
    EXPECT_LE(differingPixels(front, aboutY), torusPixels / 100)
        << "Ctrl+Right against the front view, of " << torusPixels << " torus pixels";
    perform(CTRL_DOWN);
    const Picture aboutX = waitForChange(aboutY, "after Ctrl+Down");
    keep("ctrl-down", aboutX);
    perform(CTRL_PAGE_UP);
    // The same picture within rounding, so there may be no change to wait for.
    const Picture aboutZ = settle("after Ctrl+Page Up");
    keep("ctrl-page-up", aboutZ);
    EXPECT_LE(differingPixels(aboutX, aboutZ), torusPixels / 100)
        << "Ctrl+Page Up against Ctrl+Down, of " << torusPixels << " torus pixels";
}

// Presets clear the turning but keep the zoom and the pan.
TEST_F(MeasureE2E, CtrlPresetKeepsZoomAndPan) {
    const Picture zoomedAndPanned =
        apply({dragBy(CTRL, 0, 20, "Ctrl-drag"), dragBy(ALT, -15, 10, "Alt-drag")}, front);
    keep("zoomed-and-panned", zoomedAndPanned);
    const Picture turned = apply(TURNED, zoomedAndPanned);
    perform(CTRL_LEFT);
    waitForChange(turned, "after Ctrl+Left");
    waitForSame(zoomedAndPanned, "Ctrl+Left after zoom, pan and turning");
}

class ZoomE2E : public ControlsE2E, public ::testing::WithParamInterface<ControlCase> {};

// 2 % per five pixels, about the middle of the window.
TEST_P(ZoomE2E, GrowsAboutTheCentreByTheExpectedFactor) {
    const int dy = GetParam().dy;
    const double factor = std::pow(1.02, dy / 5.0);
    const Picture zoomed = apply({dragBy(CTRL, 0, dy, "Ctrl-drag")}, front);
    keep("zoomed", zoomed);
    const Box before = torusBox(front);
    const Box after = torusBox(zoomed);
    const double tolerance = 2.5; // a pixel of rounding at each edge, before and after
    EXPECT_NEAR(after.height(), before.height() * factor, tolerance)
        << "factor " << factor << "; before " << describe(before) << "; after " << describe(after);
    EXPECT_NEAR(after.centreY(), before.centreY(), 1.0) << describe(after);
    if (before.width() * factor < zoomed.width - 4) {
        EXPECT_NEAR(after.width(), before.width() * factor, tolerance)
            << "factor " << factor << "; before " << describe(before) << "; after "
            << describe(after);
        EXPECT_NEAR(after.centreX(), before.centreX(), 1.0) << describe(after);
    } else {
        EXPECT_TRUE(after.left == 0 && after.right == zoomed.width - 1)
            << "grown wider than the window, so cut at both sides: " << describe(after);
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, ZoomE2E, ::testing::ValuesIn(controlCases("zoom")), caseName);

class PanE2E : public ControlsE2E, public ::testing::WithParamInterface<ControlCase> {};

// The picture follows the pointer pixel for pixel, up when it moves up.
TEST_P(PanE2E, PictureFollowsThePointer) {
    const ControlCase &c = GetParam();
    const Picture panned = apply({dragBy(ALT, c.dx, c.dy, "Alt-drag")}, front);
    keep("panned", panned);
    int compared = 0, differing = 0;
    for (int y = 0; y < front.height; ++y) {
        for (int x = 0; x < front.width; ++x) {
            const int tx = x + c.dx, ty = y + c.dy;
            if (tx < 0 || ty < 0 || tx >= panned.width || ty >= panned.height) {
                continue;
            }
            ++compared;
            differing += front.isTorus(x, y) != panned.isTorus(tx, ty);
        }
    }
    std::printf("%d of %d pixels differ from the moved front view\n", differing, compared);
    EXPECT_LE(differing, compared / 1000)
        << differing << " of " << compared << " pixels disagree with the front view moved by ("
        << c.dx << ", " << c.dy << ")";
    const Box before = torusBox(front);
    const Box after = torusBox(panned);
    if (torusPixelsOnBorder(panned) == 0) {
        EXPECT_EQ(after.left - before.left, c.dx) << describe(before) << " -> " << describe(after);
        EXPECT_EQ(after.right - before.right, c.dx)
            << describe(before) << " -> " << describe(after);
        EXPECT_EQ(after.top - before.top, c.dy) << describe(before) << " -> " << describe(after);
        EXPECT_EQ(after.bottom - before.bottom, c.dy)
            << describe(before) << " -> " << describe(after);
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, PanE2E, ::testing::ValuesIn(controlCases("pan")), caseName);

// --- Caps Lock on: arrows, page keys, Ctrl presets and drags make the very
// pictures they make with it off; letters keep the character it gives them.

class CapsLockE2E : public ControlsE2E, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(CapsLockE2E, GivesThePictureOfTheSameViewWithoutIt) {
    const ControlCase &c = GetParam();
    capsLock(true);
    ASSERT_TRUE(capsLockIsOn());
    const Picture withCapsLock = apply(c.first, front);
    keep("with-caps-lock", withCapsLock);
    capsLock(false);
    backToFront(withCapsLock);
    const Picture withoutIt = apply(c.second, front);
    expectSame(withCapsLock, withoutIt,
               names(c.first) + " with Caps Lock against " + names(c.second));
}

INSTANTIATE_TEST_SUITE_P(Controls, CapsLockE2E, ::testing::ValuesIn(controlCases("capslock")),
                         caseName);

using CapsLockShiftE2E = ControlsE2E;

// Ten Right presses turn the model; a real Shift with Left still changes nothing;
// Ctrl+Left gives the front view back.
TEST_F(CapsLockShiftE2E, ShiftArrowChangesNothingAndCtrlLeftGivesTheFrontBack) {
    capsLock(true);
    ASSERT_TRUE(capsLockIsOn());
    const Picture turned = apply(times(10, RIGHT), front);
    keep("ten-right", turned);
    // Shift stays down until a 'y' typed after Left under it has shown, so the
    // program has handled Left with the Shift key held. Shift with Caps Lock
    // types 'y', and Caps Lock alone 'Y', which turns back.
    holdModifiers(SHIFT);
    tap(XK_Left);
    tap(XK_y);
    waitForChange(turned, "Shift+Left, then y with Shift held");
    letGoModifiers(SHIFT);
    tap(XK_y);
    waitForSame(turned, "Shift+Left, y, Y: back to the ten Right presses");
    perform(CTRL_LEFT);
    waitForSame(front, "Ctrl+Left: the front view");
}
