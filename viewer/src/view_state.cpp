#include "view_state.h"

#include <GL/gl.h>
#include <cmath>

// clang-format off
ViewState viewState = {
    MODE_NONE, 0, 0, 0, 0, {}, 0, // mode, button, dragging, last position, projection, width
    0, 0, 0, 0, 0, 1.0f, 1.0f,    // mouse rotations, pan, zoom, panFactor
    0, 0, 0, {},                  // key rotations, volume
    {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, // reshapeProjection: the identity
    0,                                                // contextKind: not asked yet
    nullptr,                                          // quit: exit(0)
    {}};                                              // touch: no contact
// clang-format on

namespace {

const double DEGREES_TO_RADIANS = 3.14159265358979323846 / 180.0; // M_PI is not standard C++

// out = out * (rotation by degrees about the unit axis), column-major.
void multiplyByRotation(double out[16], double degrees, int axis) {
    const double radians = degrees * DEGREES_TO_RADIANS;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const int a = (axis + 1) % 3; // the two columns the rotation mixes
    const int b = (axis + 2) % 3;
    for (int row = 0; row < 4; ++row) {
        const double ca = out[a * 4 + row];
        const double cb = out[b * 4 + row];
        out[a * 4 + row] = ca * c + cb * s;
        out[b * 4 + row] = cb * c - ca * s;
    }
}

void setOrthographic(float out[16], double left, double right, double bottom, double top,
                     double nearPlane, double farPlane) {
    for (int i = 0; i < 16; ++i) {
        out[i] = 0.0f;
    }
    out[0] = static_cast<float>(2.0 / (right - left));
    out[5] = static_cast<float>(2.0 / (top - bottom));
    out[10] = static_cast<float>(-2.0 / (farPlane - nearPlane));
    out[12] = static_cast<float>(-(right + left) / (right - left));
    out[13] = static_cast<float>(-(top + bottom) / (top - bottom));
    out[14] = static_cast<float>(-(farPlane + nearPlane) / (farPlane - nearPlane));
    out[15] = 1.0f;
}

} // namespace

ModifierMode viewModeFromHeld(int shift, int ctrl, int alt) {
    if (ctrl && alt) {
        return MODE_CTRL_ALT;
    }
    if (shift) {
        return ctrl ? MODE_SHIFT_CTRL : MODE_SHIFT;
    }
    if (ctrl) {
        return MODE_CTRL;
    }
    return alt ? MODE_ALT : MODE_NONE;
}

void viewApplyTransform() {
    if (!viewContextHasFixedFunction()) {
        return; // a core profile has no matrix stack: viewModelViewMatrix serves it
    }
    glTranslatef(viewState.panX, viewState.panY, 0.0f);
    glRotatef(viewState.rotX, 1.0f, 0.0f, 0.0f);
    glRotatef(viewState.rotY, 0.0f, 1.0f, 0.0f);
    glRotatef(viewState.rotZ, 0.0f, 0.0f, 1.0f);
    glScalef(viewState.zoom, viewState.zoom, viewState.zoom);
}

void viewApplyKeyRotation() {
    if (!viewContextHasFixedFunction()) {
        return;
    }
    glRotatef(viewState.keyRotX, 1.0f, 0.0f, 0.0f);
    glRotatef(viewState.keyRotY, 0.0f, 1.0f, 0.0f);
    glRotatef(viewState.keyRotZ, 0.0f, 0.0f, 1.0f);
}

// The product the two apply operations leave on the identity, in the same
// order, worked out in double precision and rounded once.
void viewModelViewMatrix(float out[16]) {
    const double zoom = viewState.zoom;
    double m[16] = {zoom, 0, 0, 0, 0, zoom, 0, 0, 0, 0, zoom, 0, 0, 0, 0, 1};
    // T * Rx * Ry * Rz * S * Kx * Ky * Kz: the scale commutes with the rotations
    // on either side of it, and the translation only fills the last column.
    multiplyByRotation(m, viewState.rotX, 0);
    multiplyByRotation(m, viewState.rotY, 1);
    multiplyByRotation(m, viewState.rotZ, 2);
    multiplyByRotation(m, viewState.keyRotX, 0);
    multiplyByRotation(m, viewState.keyRotY, 1);
    multiplyByRotation(m, viewState.keyRotZ, 2);
    m[12] = viewState.panX;
    m[13] = viewState.panY;
    for (int i = 0; i < 16; ++i) {
        out[i] = static_cast<float>(m[i]);
    }
}

void viewProjectionMatrix(float out[16]) {
    for (int i = 0; i < 16; ++i) {
        out[i] = viewState.reshapeProjection[i];
    }
}

void viewSetPanFactor(float factor) {
    viewState.panFactor = factor;
}

void viewResetView() {
    viewState.rotX = 0.0f;
    viewState.rotY = 0.0f;
    viewState.rotZ = 0.0f;
    viewState.keyRotX = 0.0f;
    viewState.keyRotY = 0.0f;
    viewState.keyRotZ = 0.0f;
    viewState.panX = 0.0f;
    viewState.panY = 0.0f;
    viewState.zoom = 1.0f;
}

void viewSetVolume(float left, float right, float bottom, float top, float nearPlane,
                   float farPlane) {
    viewState.volume = {left, right, bottom, top, nearPlane, farPlane};
}

void viewReshape(int width, int height) {
    glViewport(0, 0, width, height);
    viewForgetContext();
    const int fixedFunction = viewContextHasFixedFunction();
    // A minimised window may report a zero dimension: keep the last projection
    // rather than divide by zero; the next real size restores it.
    if (width > 0 && height > 0) {
        const ViewVolume &v = viewState.volume;
        const double w = width;
        const double h = height;
        double left = v.left;
        double right = v.right;
        double bottom = v.bottom;
        double top = v.top;
        if (w > h) {
            left = w * v.left / h;
            right = w * v.right / h;
        } else {
            bottom = h * v.bottom / w;
            top = h * v.top / w;
        }
        setOrthographic(viewState.reshapeProjection, left, right, bottom, top, v.nearPlane,
                        v.farPlane);
        if (fixedFunction) {
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(left, right, bottom, top, v.nearPlane, v.farPlane);
        }
    }
    if (fixedFunction) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
}
