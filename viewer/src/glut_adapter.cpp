// GLUT's events and modifiers, translated for the view's shared logic
// (keyboard.cpp, mouse.cpp), and the callbacks a GLUT client installs.
#include "view_state.h"

#include <GL/glut.h>
#include "platform_modifiers.h"

static_assert(VIEW_LEFT_BUTTON == GLUT_LEFT_BUTTON && VIEW_MIDDLE_BUTTON == GLUT_MIDDLE_BUTTON &&
                  VIEW_RIGHT_BUTTON == GLUT_RIGHT_BUTTON,
              "the shared logic numbers buttons as GLUT does");
static_assert(VIEW_BUTTON_DOWN == GLUT_DOWN && VIEW_BUTTON_UP == GLUT_UP,
              "the shared logic numbers button states as GLUT does");
static_assert(VIEW_KEY_LEFT == GLUT_KEY_LEFT && VIEW_KEY_UP == GLUT_KEY_UP &&
                  VIEW_KEY_RIGHT == GLUT_KEY_RIGHT && VIEW_KEY_DOWN == GLUT_KEY_DOWN &&
                  VIEW_KEY_PAGE_UP == GLUT_KEY_PAGE_UP && VIEW_KEY_PAGE_DOWN == GLUT_KEY_PAGE_DOWN,
              "the shared logic numbers special keys as GLUT does");

ModifierMode viewModeFromGlutModifiers(int held) {
    // Test the three bits alone: freeglut adds other bits (Num Lock) to the set.
    return viewModeFromHeld((held & GLUT_ACTIVE_SHIFT) != 0, (held & GLUT_ACTIVE_CTRL) != 0,
                            (held & GLUT_ACTIVE_ALT) != 0);
}

ModifierMode viewModifierMode() {
    int held = glutGetModifiers();
    // Caps Lock is not Shift: only a Shift key held makes the Shift modes.
    if ((held & GLUT_ACTIVE_SHIFT) != 0 && viewShiftIsCapsLockOnly()) {
        held &= ~GLUT_ACTIVE_SHIFT;
    }
    return viewModeFromGlutModifiers(held);
}

int viewKeyboard(unsigned char key, int, int) {
    const ModifierMode mode = viewModifierMode();
    if (key == VIEW_KEY_ESCAPE && (viewState.controls & VIEW_ESCAPE) != 0) {
        viewEndProgram();
        return 1;
    }
    return viewTakeCharacter(key, mode);
}

int viewSpecialKey(int key, int, int) {
    return viewTakeArrowOrPageKey(key, viewModifierMode());
}

void viewSpecialCallback(int key, int x, int y) {
    if (viewSpecialKey(key, x, y)) {
        glutPostRedisplay();
    } else if (viewState.program.special != nullptr) {
        viewState.program.special(key, x, y);
    }
}

int viewMouseButton(int button, int state, int x, int y) {
    // freeglut takes a button's modifiers from the event itself and never
    // counts Caps Lock there: its answer stands, where asking the keyboard now
    // could miss a Shift let go since.
    const ModifierMode mode =
        button == GLUT_LEFT_BUTTON ? viewModeFromGlutModifiers(glutGetModifiers()) : MODE_NONE;
    return viewTakeButton(button, state, mode, x, y, glutGet(GLUT_WINDOW_WIDTH));
}

int viewMouseMotion(int x, int y) {
    return viewTakeMotion(x, y);
}

void viewMouseCallback(int button, int state, int x, int y) {
    if (viewMouseButton(button, state, x, y)) {
        glutPostRedisplay();
    } else if (viewState.program.mouse != nullptr) {
        viewState.program.mouse(button, state, x, y);
    }
}

// freeglut's wheel callback: direction +1 away from the user, which zooms in.
int viewMouseWheel(int, int direction, int x, int y) {
    if ((viewState.controls & VIEW_WHEEL_ZOOM) == 0 || direction == 0) {
        return 0;
    }
    return viewTakeButton(direction > 0 ? VIEW_WHEEL_UP : VIEW_WHEEL_DOWN, VIEW_BUTTON_DOWN,
                          MODE_NONE, x, y, glutGet(GLUT_WINDOW_WIDTH));
}

void viewMouseWheelCallback(int wheel, int direction, int x, int y) {
    if (viewMouseWheel(wheel, direction, x, y)) {
        glutPostRedisplay();
    }
}

void viewMotionCallback(int x, int y) {
    if (viewMouseMotion(x, y)) {
        glutPostRedisplay();
    } else if (viewState.program.motion != nullptr) {
        viewState.program.motion(x, y);
    }
}

int viewTouch(int id, int state, float x, float y) {
    const int handled =
        viewTakeTouch(id, state, x, y, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_ELAPSED_TIME));
    if (handled) {
        glutPostRedisplay();
    }
    return handled;
}

// The viewer's GLUT callbacks hand what they decline to the program's
// functions that these calls keep (view*Callback above, and these two).
namespace {

void keyboardThenProgram(unsigned char key, int x, int y) {
    if (viewKeyboard(key, x, y)) {
        glutPostRedisplay();
    } else if (viewState.program.keyboard != nullptr) {
        viewState.program.keyboard(key, x, y);
    }
}

// The program's reshape first, so that the viewer's viewport and projection stand.
void programThenReshape(int width, int height) {
    if (viewState.program.reshape != nullptr) {
        viewState.program.reshape(width, height);
    }
    viewReshape(width, height);
}

} // namespace

void viewKeyboardFunc(void (*keyboard)(unsigned char key, int x, int y)) {
    viewState.program.keyboard = keyboard;
    glutKeyboardFunc(keyboardThenProgram);
}

void viewSpecialFunc(void (*special)(int key, int x, int y)) {
    viewState.program.special = special;
    glutSpecialFunc(viewSpecialCallback);
}

void viewMouseFunc(void (*mouse)(int button, int state, int x, int y)) {
    viewState.program.mouse = mouse;
    glutMouseFunc(viewMouseCallback);
}

void viewMotionFunc(void (*motion)(int x, int y)) {
    viewState.program.motion = motion;
    glutMotionFunc(viewMotionCallback);
}

void viewReshapeFunc(void (*reshape)(int width, int height)) {
    viewState.program.reshape = reshape;
    glutReshapeFunc(programThenReshape);
}

void viewInstallCallbacks() {
    glutKeyboardFunc(keyboardThenProgram);
    glutSpecialFunc(viewSpecialCallback);
    glutMouseFunc(viewMouseCallback);
    glutMotionFunc(viewMotionCallback);
    glutReshapeFunc(programThenReshape);
}
