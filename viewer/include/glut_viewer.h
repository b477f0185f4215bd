// Interactive viewer for GLUT programs: mouse and keyboard control of the view,
// an aspect-preserving orthographic projection, a quit menu and a colour palette.
// CMake: link GlutViewer::glut_viewer (find_package(GlutViewer) or
// add_subdirectory of the viewer folder). The client also includes <GL/glut.h>.
//
// 1. After glutCreateWindow, before glutMainLoop (the first reshape comes as
//    soon as the window is shown, and it needs the volume):
//      viewCreateQuitMenu();                  // right button: "Quitter"
//      viewSetVolume(l, r, b, t, near, far);  // base orthographic volume
//      viewSetPanFactor(k);                   // optional, 1 by default
// 2. Install the viewer's callbacks, and a keyboard callback of your own:
//      glutReshapeFunc(viewReshape);          // viewport and projection
//      glutSpecialFunc(viewSpecialCallback);  // arrow and page keys
//      glutMouseFunc(viewMouseCallback);      // modifier + left drags
//      glutMotionFunc(viewMotionCallback);
//      glutKeyboardFunc(yourKeyboard);
// 3. Keyboard hand-off: yourKeyboard offers every key to the viewer first,
//    and acts only on the keys it declines:
//      if (viewKeyboard(key, x, y)) { glutPostRedisplay(); return; }
// 4. Display callback, every frame:
//      glPushMatrix(); viewApplyTransform(); viewApplyKeyRotation();
//      ...draw the model...
//      glPopMatrix();
//    viewReshape leaves the modelview matrix as the identity, so the push and
//    pop are all that keeps one frame's view from adding to the next.
//
// Handled flag: viewKeyboard, viewSpecialKey, viewMouseButton and
// viewMouseMotion return 1 when the event was theirs and the view may have
// changed (the caller then calls glutPostRedisplay, as the view*Callback
// functions do), 0 when it is left to the caller. Escape and "Quitter" end the
// process with exit status 0. A reshape callback of your own must call viewReshape.
// Everything runs on GLUT's thread, inside its callbacks or before the main loop.
#ifndef GLUT_VIEWER_H
#define GLUT_VIEWER_H

// Combination of Shift, Ctrl and Alt held at an input event.
typedef int ModifierMode;
enum {
    MODE_NONE = 0,
    MODE_SHIFT = 1,      // Shift, or Shift+Alt
    MODE_SHIFT_CTRL = 2, // Shift+Ctrl
    MODE_CTRL = 3,
    MODE_ALT = 4,
    MODE_CTRL_ALT = 5 // Ctrl+Alt, with or without Shift
};

// Red, green, blue, alpha in [0, 1]; usable as an OpenGL float vector.
typedef float Rgba[4];

// Decodes the modifiers of the current event; valid only inside a GLUT
// keyboard, special-key or mouse callback.
ModifierMode viewModifierMode();

// Multiply the current matrix by the mouse-driven pan, rotations and zoom.
void viewApplyTransform();
// Multiply the current matrix by the key-driven rotations; call after viewApplyTransform.
void viewApplyKeyRotation();

void viewSetPanFactor(float factor);
// Base orthographic volume; the reshape widens its longer axis to the window's shape.
void viewSetVolume(float left, float right, float bottom, float top, float nearPlane,
                   float farPlane);
// GLUT reshape callback; leaves the modelview matrix as the identity.
void viewReshape(int width, int height);

// x, y, z turn the model 2 degrees about that axis, X, Y, Z turn it back;
// Escape ends the process with status 0; Shift+Enter is taken and does nothing.
// Every other key is declined (0) and is the client's.
int viewKeyboard(unsigned char key, int x, int y);
// Arrow and page keys: step by 1 (10 with Alt), Ctrl jumps to a preset orientation.
int viewSpecialKey(int key, int x, int y);
void viewSpecialCallback(int key, int x, int y);

// Left-button drags: Shift turns (y, x), Shift+Ctrl turns (z, x), Ctrl zooms, Alt pans.
int viewMouseButton(int button, int state, int x, int y);
int viewMouseMotion(int x, int y);
void viewMouseCallback(int button, int state, int x, int y);
void viewMotionCallback(int x, int y);

// Right-button menu with the single entry "Quitter"; call once the window exists.
void viewCreateQuitMenu();
void viewQuitMenuHandler(int value);

// The 24-colour palette and the entries with accessors.
extern const Rgba palette[24];
const float *colorWhite();
const float *colorRed();
const float *colorGreen();
const float *colorBlue();

#endif
