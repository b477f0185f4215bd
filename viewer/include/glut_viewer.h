// Interactive viewer for GLUT programs: mouse and keyboard control of the view,
// an aspect-preserving orthographic or perspective projection, a quit menu and
// a colour palette.
// C or C++. CMake: link GlutViewer::glut_viewer (find_package(GlutViewer) or
// add_subdirectory of the viewer folder); elsewhere: pkg-config glut-viewer.
// The client also includes <GL/glut.h>.
//
// 1. After glutCreateWindow, before glutMainLoop:
//      viewCreateQuitMenu();                  // right button: "Quitter"
//      viewSetVolume(l, r, b, t, near, far);  // base orthographic volume,
//      // or viewSetScene(x, y, z, radius);   // the scene's centre and size
//      viewSetPerspective(fovy);              // optional, orthographic by default
//      viewSetControls(flags);                // optional: the inputs the viewer takes
//      viewSetPanFactor(k);                   // optional, 1 by default
//    The scene, volume and projection may change at any time after: the next
//    frame shows the change, with no reshape.
// 2. Register the viewer's callbacks, each with your own function for what
//    the viewer declines (NULL: none), in place of the GLUT call of that name:
//      viewKeyboardFunc(yourKeyboard);        // x y z X Y Z, Escape
//      viewSpecialFunc(yourSpecial);          // arrow and page keys
//      viewMouseFunc(yourMouse);              // modifier + left drags, the wheel
//      viewMotionFunc(yourMotion);
//      viewReshapeFunc(yourReshape);          // yours first, then the viewer's
//    or, for a program with none of its own, viewInstallCallbacks(). Your
//    functions keep the GLUT signatures and never see an event the viewer took.
//    A reshape of your own registered with glutReshapeFunc instead still
//    works: the viewer then takes the window's size (the viewport) itself.
//    freeglut reports the wheel to the mouse callback as buttons 3 and 4;
//    glutMouseWheelFunc(viewMouseWheelCallback) serves those that do not.
// 3. Or the callbacks by hand: glutSpecialFunc(viewSpecialCallback),
//    glutMouseFunc(viewMouseCallback), glutMotionFunc(viewMotionCallback),
//    glutReshapeFunc(viewReshape), and a keyboard callback that offers every
//    key to the viewer first:
//      if (viewKeyboard(key, x, y)) { glutPostRedisplay(); return; }
// 4. Display callback, every frame:
//      glPushMatrix(); viewApplyTransform(); viewApplyKeyRotation();
//      ...draw the model...
//      glPopMatrix();
//    viewReshape leaves the modelview matrix as the identity, so the push and
//    pop are all that keeps one frame's view from adding to the next. Under
//    perspective viewApplyTransform also loads the projection matrix (the pan
//    and zoom are the frustum's) and leaves the modelview one current.
//
// A core-profile context (glutInitContextVersion(3, 3) and
// glutInitContextProfile(GLUT_CORE_PROFILE) before glutCreateWindow) has no
// matrix stack: steps 1 to 3 are the same, and step 4 hands the view to the
// shader instead:
// 4. Display callback, every frame, with the program's shader in use:
//      viewModelViewMatrix(m);  glUniformMatrix4fv(modelViewLocation, 1, GL_FALSE, m);
//      viewProjectionMatrix(p); glUniformMatrix4fv(projectionLocation, 1, GL_FALSE, p);
//      ...draw the model: gl_Position = projection * modelView * position...
//    viewReshape then sets the viewport alone, and no viewer function calls
//    what such a context lacks. GLFW programs: glut_viewer_glfw.h.
//
// Handled flag: viewKeyboard, viewSpecialKey, viewMouseButton and
// viewMouseMotion return 1 when the event was theirs and the view may have
// changed (the caller then calls glutPostRedisplay, as the view*Callback
// functions do), 0 when it is left to the caller. Escape and "Quitter" end the
// process with exit status 0, unless viewSetQuitFunc says otherwise.
//
// Right button: GLUT attaches one menu to a button, the last glutAttachMenu
// wins. viewCreateQuitMenu and a menu of your own attached to the right button
// do not add up: the one attached last replaces the other. Make your menu with
// viewCreateMenu instead of glutCreateMenu to keep "Quitter" in it.
// Everything runs on GLUT's thread, inside its callbacks or before the main loop.
//
// Bad values: a setter given a value that makes no sense (each says which
// below) writes one line on standard error, such as
//   glut_viewer: viewSetScene: radius -1 is not a positive number; ignored
// and changes nothing. So does one whose values would leave the view's
// matrices beyond single precision with the other settings and the window.
// Input never takes the view there either: a drag or a key that would stops
// changing it. Before any viewSetVolume or viewSetScene the base volume is
// OpenGL's own cube, (-1, 1, -1, 1, -1, 1).
#ifndef GLUT_VIEWER_H
#define GLUT_VIEWER_H

// Marks the public API: the only names a shared build exports. A Windows DLL
// needs GLUT_VIEWER_SHARED on its clients' command line (CMake and pkg-config
// set it), and GLUT_VIEWER_BUILDING while the DLL itself is compiled.
#if defined(_WIN32) && defined(GLUT_VIEWER_SHARED)
#ifdef GLUT_VIEWER_BUILDING
#define GLUT_VIEWER_API __declspec(dllexport)
#else
#define GLUT_VIEWER_API __declspec(dllimport)
#endif
#elif defined(__GNUC__) && !defined(_WIN32)
#define GLUT_VIEWER_API __attribute__((visibility("default")))
#else
#define GLUT_VIEWER_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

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

// The inputs the viewer may take, for viewSetControls.
enum {
    VIEW_LETTER_KEYS = 1, // x y z X Y Z
    VIEW_ARROW_KEYS = 2,  // arrow and page keys, with Alt and Ctrl
    VIEW_ESCAPE = 4,
    VIEW_DRAGS = 8, // the left-button drags with Shift, Shift+Ctrl, Ctrl, Alt
    VIEW_WHEEL_ZOOM = 16,
    // What the viewer takes unless told otherwise: all but the wheel.
    // VIEW_DEFAULT_CONTROLS | VIEW_WHEEL_ZOOM adds the wheel.
    VIEW_DEFAULT_CONTROLS = VIEW_LETTER_KEYS | VIEW_ARROW_KEYS | VIEW_ESCAPE | VIEW_DRAGS
};

// Red, green, blue, alpha in [0, 1]; usable as an OpenGL float vector.
typedef float Rgba[4];

// Decodes the modifiers of the current event; valid only inside a GLUT
// keyboard, special-key or mouse callback. Caps Lock does not count as Shift.
GLUT_VIEWER_API ModifierMode viewModifierMode(void);

// Multiply the current matrix by the mouse-driven pan, rotations and zoom
// (nothing in a core-profile context, which has no current matrix).
GLUT_VIEWER_API void viewApplyTransform(void);
// Multiply the current matrix by the key-driven rotations; call after viewApplyTransform.
GLUT_VIEWER_API void viewApplyKeyRotation(void);
// For shaders: the matrix those two multiply onto the identity, and the
// projection for the last viewReshape's window (the identity before any):
// orthographic, or under perspective the frustum with the present pan and zoom.
// Column-major, as glUniformMatrix4fv(location, 1, GL_FALSE, out) takes them.
// No OpenGL call.
GLUT_VIEWER_API void viewModelViewMatrix(float out[16]);
GLUT_VIEWER_API void viewProjectionMatrix(float out[16]);

// Refuses a factor that is not finite.
GLUT_VIEWER_API void viewSetPanFactor(float factor);
// Back to the view of the start: no turn (mouse or keys), no pan, zoom 1.
// The projection, the scene and the volume stay.
GLUT_VIEWER_API void viewResetView(void);
// viewSetVolume, viewSetScene and viewSetPerspective may be called at any
// time: the next frame (viewApplyTransform, viewProjectionMatrix) and the next
// drag use the new projection, with no reshape needed.
// Base orthographic volume; the reshape widens its longer axis to the window's shape.
// Refuses a value that is not finite, and left = right, bottom = top or
// near = far (or bounds so close that 2 / (right - left) is no float).
GLUT_VIEWER_API void viewSetVolume(float left, float right, float bottom, float top,
                                   float nearPlane, float farPlane);
// The scene: the point that turns and zooms pivot about and that the view
// keeps in the middle, and the radius of a sphere that holds the model. It
// sets the base volume, about that point: 1.1 radii each way across (a
// margin of a tenth of the radius round the sphere on the window's shorter
// side), 1000 radii each way in depth. A later viewSetVolume replaces the
// volume and keeps the centre. Without it the centre is the origin. Refuses a
// value that is not finite, and a radius that is not above 0 (or is under FLT_MIN).
GLUT_VIEWER_API void viewSetScene(float x, float y, float z, float radius);
// 0, the default, is the orthographic projection. A field of view in (0, 180)
// degrees gives a perspective one: the eye looks at the scene's centre from
// the distance D = (top - bottom) / 2 / tan(fovy / 2) of the base volume, where
// the picture at the centre's depth is the orthographic volume's, widened to
// the window alike (fovy is the vertical field while the window is at least as
// wide as high; a higher window widens it, and the eye stays). Turns, zoom and
// pan act as in orthographic, the pan and zoom on the frustum.
// Near and far: orthographic, the volume's near and far about the centre:
// viewSetScene's keep the sphere whole up to a zoom of 1000 (a Ctrl-drag of
// 1745 pixels from the start); beyond, its front and back are clipped.
// Perspective: D + near, though never closer to the eye than D / 100, and
// D + far, whatever the zoom and pan: the sphere stays whole at every turn and
// zoom while its radius is under 99 % of D (fovy under 95 degrees with
// viewSetScene); a wider field brings the eye into it and clips its front.
// Refuses a field that is not finite or is outside [0, 180).
GLUT_VIEWER_API void viewSetPerspective(float fovyDegrees);
// The inputs the viewer takes: VIEW_* flags, by default all but
// VIEW_WHEEL_ZOOM. An input left out is declined (0) and is the program's.
GLUT_VIEWER_API void viewSetControls(int controls);
// GLUT reshape callback; leaves the modelview matrix as the identity (where
// the context has one). Until a first call, the viewer frames the viewport's
// size itself wherever it needs the window's (each frame, each drag), so a
// program whose own reshape never calls it still pans and zooms exactly. A zero or
// negative size (a minimised window) keeps the last projection.
GLUT_VIEWER_API void viewReshape(int width, int height);

// x, y, z turn the model 2 degrees about that axis, X, Y, Z turn it back;
// Escape ends the process with status 0; Shift+Enter is taken and does nothing.
// Every other key is declined (0) and is the client's.
GLUT_VIEWER_API int viewKeyboard(unsigned char key, int x, int y);
// Arrow and page keys: step by 1 (10 with Alt), Ctrl jumps to a preset orientation.
GLUT_VIEWER_API int viewSpecialKey(int key, int x, int y);
GLUT_VIEWER_API void viewSpecialCallback(int key, int x, int y);

// Left-button drags: Shift turns (y, x), Shift+Ctrl turns (z, x), Ctrl zooms, Alt pans.
// With VIEW_WHEEL_ZOOM, the wheel (buttons 3 up and 4 down, as freeglut reports
// it) zooms by 1.02^5 = 1.104 a notch (up: larger), about the point under the
// pointer, which stays there.
GLUT_VIEWER_API int viewMouseButton(int button, int state, int x, int y);
// For glutMouseWheelFunc: direction +1 (away from the user) zooms in.
GLUT_VIEWER_API int viewMouseWheel(int wheel, int direction, int x, int y);
GLUT_VIEWER_API void viewMouseWheelCallback(int wheel, int direction, int x, int y);
GLUT_VIEWER_API int viewMouseMotion(int x, int y);
GLUT_VIEWER_API void viewMouseCallback(int button, int state, int x, int y);
GLUT_VIEWER_API void viewMotionCallback(int x, int y);

// Touch screens: one contact's event, its position in window pixels (y
// downward) as glutGet(GLUT_WINDOW_WIDTH) counts them, each contact with an id
// of its own. One finger turns as a Shift drag does; two zoom by the ratio of
// their spread, pan with their midpoint and turn about z with their twist; a
// double tap calls viewResetView. Posts a redisplay when the view may have
// changed. The page calls it for every touch; freeglut's multi-pointer
// callbacks do not fit (on X11 they report the mouse too, and no touches).
enum { VIEW_TOUCH_DOWN = 0, VIEW_TOUCH_UP = 1, VIEW_TOUCH_MOVE = 2, VIEW_TOUCH_CANCEL = 3 };
GLUT_VIEWER_API int viewTouch(int id, int state, float x, float y);

// Drop-in registration, in place of glutKeyboardFunc, glutSpecialFunc,
// glutMouseFunc, glutMotionFunc and glutReshapeFunc: each registers the
// viewer's callback for the current window; it offers every event to the
// viewer first (then posts a redisplay) and hands what the viewer declines to
// the program's function, NULL for none. The reshape calls the program's
// function first, then viewReshape, whose viewport and projection stand.
// Call them once the window exists, in any order with viewInstallCallbacks.
GLUT_VIEWER_API void viewKeyboardFunc(void (*keyboard)(unsigned char key, int x, int y));
GLUT_VIEWER_API void viewSpecialFunc(void (*special)(int key, int x, int y));
GLUT_VIEWER_API void viewMouseFunc(void (*mouse)(int button, int state, int x, int y));
GLUT_VIEWER_API void viewMotionFunc(void (*motion)(int x, int y));
GLUT_VIEWER_API void viewReshapeFunc(void (*reshape)(int width, int height));
// Registers all five of the viewer's callbacks, keeping the program's
// functions already given to the calls above (none by default).
GLUT_VIEWER_API void viewInstallCallbacks(void);

// Right-button menu with the single entry "Quitter"; call once the window exists.
GLUT_VIEWER_API void viewCreateQuitMenu(void);
GLUT_VIEWER_API void viewQuitMenuHandler(int value);
// In place of glutCreateMenu(menu) for a menu of your own: the same menu, made
// current, with "Quitter" as its first entry, which ends the program as Escape
// does; menu gets the values of your entries. Returns the menu's id. Up to 8
// such menus: a ninth one's handler takes over from the eighth.
GLUT_VIEWER_API int viewCreateMenu(void (*menu)(int value));
// What Escape and "Quitter" call to end the program; NULL, the default, is
// exit(0). A program that must return from glutMainLoop (to run its own
// clean-up, or Python's) can pass freeglut's glutLeaveMainLoop after
// glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION).
GLUT_VIEWER_API void viewSetQuitFunc(void (*quit)(void));

// The 24-colour palette and the entries with accessors.
extern GLUT_VIEWER_API const Rgba palette[24];
GLUT_VIEWER_API const float *colorWhite(void);
GLUT_VIEWER_API const float *colorRed(void);
GLUT_VIEWER_API const float *colorGreen(void);
GLUT_VIEWER_API const float *colorBlue(void);

#ifdef __cplusplus
}
#endif

#endif
