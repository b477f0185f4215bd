#include "view_state.h"

#include <GL/glut.h>
#include "platform_modifiers.h"

ViewState viewState = {MODE_NONE, 0, 0, 0, 0, {}, 0, 0, 0, 0, 0, 0, 1.0f, 1.0f, 0, 0, 0, {}};

ModifierMode viewModeFromGlutModifiers(int held) {
    // Test the three bits alone: freeglut adds other bits (Num Lock) to the set.
    const bool shift = (held & GLUT_ACTIVE_SHIFT) != 0;
    const bool ctrl = (held & GLUT_ACTIVE_CTRL) != 0;
    const bool alt = (held & GLUT_ACTIVE_ALT) != 0;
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

ModifierMode viewModifierMode() {
    int held = glutGetModifiers();
    // Caps Lock is not Shift: only a Shift key held makes the Shift modes.
    if ((held & GLUT_ACTIVE_SHIFT) != 0 && viewShiftIsCapsLockOnly()) {
        held &= ~GLUT_ACTIVE_SHIFT;
    }
    return viewModeFromGlutModifiers(held);
}

void viewApplyTransform() {
    glTranslatef(viewState.panX, viewState.panY, 0.0f);
    glRotatef(viewState.rotX, 1.0f, 0.0f, 0.0f);
    glRotatef(viewState.rotY, 0.0f, 1.0f, 0.0f);
    glRotatef(viewState.rotZ, 0.0f, 0.0f, 1.0f);
    glScalef(viewState.zoom, viewState.zoom, viewState.zoom);
}

void viewApplyKeyRotation() {
    glRotatef(viewState.keyRotX, 1.0f, 0.0f, 0.0f);
    glRotatef(viewState.keyRotY, 0.0f, 1.0f, 0.0f);
    glRotatef(viewState.keyRotZ, 0.0f, 0.0f, 1.0f);
}

void viewSetPanFactor(float factor) {
    viewState.panFactor = factor;
}

void viewSetVolume(float left, float right, float bottom, float top, float nearPlane,
                   float farPlane) {
    viewState.volume = {left, right, bottom, top, nearPlane, farPlane};
}

void viewReshape(int width, int height) {
    glViewport(0, 0, width, height);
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
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(left, right, bottom, top, v.nearPlane, v.farPlane);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
