// The mouse's part of the view: drags that turn, zoom and pan, whatever
// toolkit delivered them (glut_adapter.cpp, glfw_adapter.cpp).
#include "view_state.h"
#include "view_checks.h"

#include <cmath>
#include <cstdlib>

namespace {

const float ZOOM_BASE = 1.02f; // per five pixels of vertical drag
const float ZOOM_PIXELS = 5.0f;

void zoomBy(int dy) {
    if (dy == 0) {
        return;
    }
    const float exponent = static_cast<float>(std::abs(dy)) / ZOOM_PIXELS;
    const float factor =
        static_cast<float>(std::pow(static_cast<double>(ZOOM_BASE), static_cast<double>(exponent)));
    if (dy > 0) {
        viewState.zoom = viewState.zoom * factor;
    } else {
        viewState.zoom = viewState.zoom / factor;
    }
}

} // namespace

// One pixel is 2 / (W * P) world units, with W and P as captured at the press.
void viewPanByPixels(float dx, float dy) {
    const float width = static_cast<float>(viewState.windowWidth);
    const float scaleX = viewState.projection[0];
    if (width == 0.0f || scaleX == 0.0f) {
        return; // no usable capture: a pan would be infinite
    }
    const float k = viewState.panFactor;
    viewState.panX = viewState.panX + (dx * 2.0f) / width / scaleX * k;
    viewState.panY = viewState.panY - k * ((2.0f * dy) / width / scaleX);
}

// A pixel (x, y) is at the middle of its square: eye coordinates, at the
// centre's depth, through the captured projection P. Square pixels: the window
// is W * P[0] / P[5] high in the pointer's units.
static void zoomAboutPixel(float factor, float x, float y) {
    const double width = viewState.windowWidth;
    const double p0 = viewState.projection[0];
    const double p5 = viewState.projection[5];
    if (width == 0.0 || p0 == 0.0 || p5 == 0.0 || !(factor > 0.0f)) {
        return;
    }
    const double ndcX = 2.0 * (static_cast<double>(x) + 0.5) / width - 1.0;
    const double ndcY = 1.0 - 2.0 * (static_cast<double>(y) + 0.5) * p5 / (width * p0);
    const double eyeX = (ndcX - viewState.projection[12]) / p0;
    const double eyeY = (ndcY - viewState.projection[13]) / p5;
    // The point at (eyeX, eyeY) is pan + zoom * q; it stays there with the new zoom.
    const double f = factor;
    viewState.panX = static_cast<float>(eyeX - f * (eyeX - static_cast<double>(viewState.panX)));
    viewState.panY = static_cast<float>(eyeY - f * (eyeY - static_cast<double>(viewState.panY)));
    viewState.zoom = static_cast<float>(f * static_cast<double>(viewState.zoom));
}

void viewCaptureWindow(int windowWidth) {
    viewRefreshFrame(); // the pan's scale is the frame's as the next frame draws it
    viewCurrentProjection(viewState.projection);
    viewState.windowWidth = windowWidth;
}

static int takeButton(int button, int state, ModifierMode mode, int x, int y, int windowWidth) {
    viewCaptureWindow(windowWidth);
    // The wheel, as buttons: a notch is a press and a release. It leaves the
    // drag under way as it was.
    if ((button == VIEW_WHEEL_UP || button == VIEW_WHEEL_DOWN) &&
        (viewState.controls & VIEW_WHEEL_ZOOM) != 0) {
        if (state == VIEW_BUTTON_DOWN) {
            viewZoomAboutPixel(button == VIEW_WHEEL_UP ? VIEW_WHEEL_STEP : 1.0f / VIEW_WHEEL_STEP,
                               static_cast<float>(x), static_cast<float>(y));
        }
        return 1;
    }
    viewState.button = button;
    if (button != VIEW_LEFT_BUTTON) {
        return 0;
    }
    viewState.mode = mode;
    if (mode == MODE_NONE) {
        return 0;
    }
    if ((viewState.controls & VIEW_DRAGS) == 0) {
        viewState.dragging = 0;
        return 0;
    }
    viewState.lastX = x;
    viewState.lastY = y;
    if (state == VIEW_BUTTON_DOWN) {
        viewState.dragging = 1;
    } else if (state == VIEW_BUTTON_UP) {
        viewState.dragging = 0;
    }
    return 1;
}

static int takeMotion(int x, int y) {
    if (viewState.button != VIEW_LEFT_BUTTON || viewState.dragging != 1) {
        return 0;
    }
    const int dx = x - viewState.lastX;
    const int dy = y - viewState.lastY;
    switch (viewState.mode) {
    case MODE_SHIFT:
        viewState.rotY += static_cast<float>(dx);
        viewState.rotX += static_cast<float>(dy);
        break;
    case MODE_SHIFT_CTRL:
        viewState.rotZ += static_cast<float>(dx);
        viewState.rotX += static_cast<float>(dy);
        break;
    case MODE_CTRL:
        zoomBy(dy);
        viewState.lastY = y; // x keeps the press's value
        return 1;
    case MODE_ALT:
        viewPanByPixels(static_cast<float>(dx), static_cast<float>(dy));
        break;
    case MODE_CTRL_ALT:
        break;
    default: // a plain drag: followed, changes nothing
        return 1;
    }
    viewState.lastX = x;
    viewState.lastY = y;
    return 1;
}

void viewZoomAboutPixel(float factor, float x, float y) {
    const ViewState before = viewState;
    zoomAboutPixel(factor, x, y);
    viewKeepDrawableInput(before, 1);
}

int viewTakeButton(int button, int state, ModifierMode mode, int x, int y, int windowWidth) {
    const ViewState before = viewState;
    return viewKeepDrawableInput(before, takeButton(button, state, mode, x, y, windowWidth));
}

int viewTakeMotion(int x, int y) {
    const ViewState before = viewState;
    return viewKeepDrawableInput(before, takeMotion(x, y));
}
