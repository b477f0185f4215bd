// The viewer's one state record. Internal: clients go through glut_viewer.h;
// tests include this to read it.
#ifndef GLUT_VIEWER_VIEW_STATE_H
#define GLUT_VIEWER_VIEW_STATE_H

#include "glut_viewer.h"

struct ViewVolume {
    double left, right, bottom, top, nearPlane, farPlane;
};

struct ViewState {
    ModifierMode mode;
    int button; // GLUT numbering: 0 left, 1 middle, 2 right
    int dragging;
    int lastX, lastY;     // window pixels, y downward
    float projection[16]; // column-major; element 0 scales x
    int windowWidth;
    float rotX, rotY, rotZ; // mouse-driven, degrees
    float panX, panY;       // world units
    float zoom;
    float panFactor;
    float keyRotX, keyRotY, keyRotZ; // key-driven, degrees
    ViewVolume volume;
};

extern ViewState viewState;

// The mode for a set of GLUT_ACTIVE_* bits, taken as they are.
ModifierMode viewModeFromGlutModifiers(int held);

#endif
