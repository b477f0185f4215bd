// The viewer's one state record and the view's logic that every toolkit's
// adapter shares. Internal: clients go through glut_viewer.h; tests include
// this to read the state.
#ifndef GLUT_VIEWER_VIEW_STATE_H
#define GLUT_VIEWER_VIEW_STATE_H

#include "glut_viewer.h"

struct ViewVolume {
    double left, right, bottom, top, nearPlane, farPlane;
};

// A finger on a touch screen, in window pixels, y downward.
struct ViewTouchContact {
    int id;
    float x, y;
    float startX, startY;
    int startTime; // milliseconds
};

// The contacts of a touch gesture (two at most are followed) and the last tap.
struct ViewTouch {
    ViewTouchContact contacts[2];
    int count;
    int tapPossible; // one contact, still near where it went down
    int tapWaiting;  // a tap ended at lastTapTime: a second one makes a double tap
    int lastTapTime;
    float lastTapX, lastTapY;
};

// The program's own GLUT callbacks, handed what the viewer declines
// (viewKeyboardFunc and the others); null: none.
struct ViewProgramCallbacks {
    void (*keyboard)(unsigned char key, int x, int y);
    void (*special)(int key, int x, int y);
    void (*mouse)(int button, int state, int x, int y);
    void (*motion)(int x, int y);
    void (*reshape)(int width, int height);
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
    float reshapeProjection[16]; // what the last reshape set; the identity before any
    int contextKind;             // 0 until asked (again at each reshape); 1 fixed-function, 2 core
    void (*quit)(void);          // Escape and "Quitter"; null: exit(0)
    float fovy;                  // degrees; 0: orthographic
    float centreX, centreY, centreZ; // what turns and zooms pivot about
    ViewVolume frame; // the base volume widened to the window by the last reshape; zeros before
    int controls;     // VIEW_* flags: the inputs the viewer takes
    void (*menus[8])(int); // the programs' handlers of menus made by viewCreateMenu
    ViewTouch touch;
    ViewProgramCallbacks program;
    int reshaped;                // 1 once a reshape reached the viewer
    int frameWidth, frameHeight; // the size the frame was made for, in pixels
    int frameStale;              // the projection, scene or volume changed since
};

extern ViewState viewState;

// Event codes of the shared logic: GLUT's numbering, which each adapter
// translates its toolkit's events into.
enum {
    VIEW_LEFT_BUTTON = 0,
    VIEW_MIDDLE_BUTTON = 1,
    VIEW_RIGHT_BUTTON = 2,
    VIEW_BUTTON_DOWN = 0,
    VIEW_BUTTON_UP = 1,
    VIEW_KEY_LEFT = 100,
    VIEW_KEY_UP = 101,
    VIEW_KEY_RIGHT = 102,
    VIEW_KEY_DOWN = 103,
    VIEW_KEY_PAGE_UP = 104,
    VIEW_KEY_PAGE_DOWN = 105,
    VIEW_WHEEL_UP = 3, // freeglut's and the web page's wheel, as buttons
    VIEW_WHEEL_DOWN = 4
};

// Zoom per wheel notch: what a Ctrl-drag of 25 pixels does.
const float VIEW_WHEEL_STEP = 1.1040808f; // 1.02^5
const unsigned char VIEW_KEY_ESCAPE = 27;
const unsigned char VIEW_KEY_ENTER = 13;

// The mode for the modifier keys held (each 0 or 1).
ModifierMode viewModeFromHeld(int shift, int ctrl, int alt);
// The mode for a set of GLUT_ACTIVE_* bits, taken as they are.
ModifierMode viewModeFromGlutModifiers(int held);

// Keyboard logic, modes already decoded. Each stores the mode first, whatever
// the key (a key pressed mid-drag changes the drag's mode), and answers the
// handled flag. Escape is the adapter's: how a program ends is the toolkit's.
int viewTakeCharacter(unsigned char key, ModifierMode mode);
int viewTakeArrowOrPageKey(int key, ModifierMode mode); // VIEW_KEY_* codes; others declined

// Mouse logic. A button event of any button, with the modifiers of a left
// button already decoded (ignored for the others), the pointer position and
// the window's width in the same units; motion while a button is held.
int viewTakeButton(int button, int state, ModifierMode mode, int x, int y, int windowWidth);
int viewTakeMotion(int x, int y);
// Touch logic: one contact's event (VIEW_TOUCH_* state), its position and the
// window's width in the same units, and the time in milliseconds (taps).
int viewTakeTouch(int id, int state, float x, float y, int windowWidth, int timeMs);
// Moves the picture by a pointer movement in window pixels (y downward), at the
// scale captured by the last button event; what an Alt-drag does.
void viewPanByPixels(float dx, float dy);
// Multiplies the zoom by factor, keeping the point under the window pixel
// (x, y) (y downward, same units and capture as viewPanByPixels) where it is.
void viewZoomAboutPixel(float factor, float x, float y);
// What a button event captures for the pan and the wheel: the projection the
// pan takes its scale from and the window's width in pointer units.
void viewCaptureWindow(int windowWidth);

// 1 when the current context has the fixed-function pipeline (a compatibility
// profile or OpenGL before 3), 0 in a core or forward-compatible one. Asked of
// OpenGL once, then again after viewForgetContext (each reshape), so the
// frames pay for no query.
int viewContextHasFixedFunction();
void viewForgetContext();
// The projection the pan takes its scale from: under perspective the
// orthographic one of the frame at the centre's depth; else OpenGL's own where
// the context has one, or the one the viewer's reshape last set.
void viewCurrentProjection(float out[16]);
// Makes the frame again where it is out of date: after a change of the
// projection, the scene or the volume, and, while no reshape has reached the
// viewer, whenever the size drawn at (the viewport) is not the frame's.
// Where the context has the fixed-function pipeline, loads the projection
// then, and leaves the matrix mode as it was.
void viewRefreshFrame();
// The orthographic projection of the last reshape's frame.
void viewFrameProjection(float out[16]);

// Ends the program as Escape and "Quitter" do: the client's quit function, or exit(0).
void viewEndProgram();

#endif
