#include "view_state.h"
#include "view_checks.h"

// clang-format off
ViewState viewState = {
    MODE_NONE, 0, 0, 0, 0, {}, 0, // mode, button, dragging, last position, projection, width
    0, 0, 0, 0, 0, 1.0f, 1.0f,    // mouse rotations, pan, zoom, panFactor
    0, 0, 0, {-1, 1, -1, 1, -1, 1}, // key rotations; volume: OpenGL's own until set
    {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, // reshapeProjection: the identity
    0,                                                // contextKind: not asked yet
    nullptr,                                          // quit: exit(0)
    0.0f,                                             // fovy: orthographic
    0, 0, 0, {},                                      // centre: the origin; frame
    VIEW_DEFAULT_CONTROLS,                            // controls
    {},                                               // menus made by viewCreateMenu
    {},                                               // touch: no contact
    {},                                               // the program's callbacks: none
    0, 0, 0, 0};                                      // no reshape, no frame, nothing stale
// clang-format on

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

void viewSetPanFactor(float factor) {
    if (viewRefusesPanFactor(factor)) {
        return;
    }
    viewState.panFactor = factor;
}

void viewSetControls(int controls) {
    viewState.controls = controls;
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
