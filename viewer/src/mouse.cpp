// The mouse's part of the view: drags that turn, zoom and pan, whatever
// toolkit delivered them (glut_adapter.cpp, glfw_adapter.cpp).
#include "view_state.h"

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

int viewTakeButton(int button, int state, ModifierMode mode, int x, int y, int windowWidth) {
    viewCurrentProjection(viewState.projection);
    viewState.windowWidth = windowWidth;
    viewState.button = button;
    if (button != VIEW_LEFT_BUTTON) {
        return 0;
    }
    viewState.mode = mode;
    if (mode == MODE_NONE) {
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

int viewTakeMotion(int x, int y) {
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
