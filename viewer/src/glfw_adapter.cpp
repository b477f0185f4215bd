// GLFW's events and modifiers, translated for the view's shared logic
// (keyboard.cpp, mouse.cpp). Whatever the viewer declines goes on to the
// callback the program had installed before.
#include "glut_viewer_glfw.h"
#include "view_state.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <cmath>

namespace {

struct GlfwAdapter {
    GLFWwindow *window;
    GLFWkeyfun key;
    GLFWcharfun character;
    GLFWcharmodsfun characterWithModifiers;
    GLFWmousebuttonfun button;
    GLFWcursorposfun motion;
    GLFWframebuffersizefun framebufferSize;
    GLFWscrollfun scroll;
    int buttonsHeld; // one bit per GLFW button
    int redraw;
    // The pointer as of the last event handled: glfwGetCursorPos asks the
    // window system now, which may be past a button event still queued.
    int pointerX, pointerY;
    int characterTaken; // the last character, for the plain callback that follows
    // The keys whose character the viewer takes, by scan code, from press to release.
    unsigned lettersHeld[16];
};

const GlfwAdapter NO_ADAPTER = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, 0,       0,       0,       0,       0,       {}};
GlfwAdapter adapter = NO_ADAPTER;

const int SCANCODES = 16 * 32;

bool letterHeld(int scancode) {
    return scancode >= 0 && scancode < SCANCODES &&
           (adapter.lettersHeld[scancode / 32] & (1u << (scancode % 32))) != 0;
}

void holdLetter(int scancode, bool held) {
    if (scancode < 0 || scancode >= SCANCODES) {
        return;
    }
    const unsigned bit = 1u << (scancode % 32);
    adapter.lettersHeld[scancode / 32] =
        held ? adapter.lettersHeld[scancode / 32] | bit : adapter.lettersHeld[scancode / 32] & ~bit;
}

// Whether the key types one of the viewer's letters in the present keyboard
// layout: GLFW names a printable key by what it types without modifiers.
// With Ctrl it types none (GLFW sends no character).
bool typesViewerLetter(int key, int scancode, int mods) {
    if ((viewState.controls & VIEW_LETTER_KEYS) == 0 || (mods & GLFW_MOD_CONTROL) != 0) {
        return false;
    }
    const char *name = glfwGetKeyName(key, scancode);
    if (name == nullptr || name[0] == '\0' || name[1] != '\0') {
        return false;
    }
    return name[0] == 'x' || name[0] == 'y' || name[0] == 'z' || name[0] == 'X' || name[0] == 'Y' ||
           name[0] == 'Z';
}

int screenCoordinate(double position) {
    return static_cast<int>(std::floor(position));
}

// GLFW reports Caps Lock apart (GLFW_MOD_CAPS_LOCK): Shift is a Shift key.
ModifierMode modeFromGlfw(int mods) {
    return viewModeFromHeld((mods & GLFW_MOD_SHIFT) != 0, (mods & GLFW_MOD_CONTROL) != 0,
                            (mods & GLFW_MOD_ALT) != 0);
}

int arrowOrPageKey(int key) {
    switch (key) {
    case GLFW_KEY_LEFT:
        return VIEW_KEY_LEFT;
    case GLFW_KEY_UP:
        return VIEW_KEY_UP;
    case GLFW_KEY_RIGHT:
        return VIEW_KEY_RIGHT;
    case GLFW_KEY_DOWN:
        return VIEW_KEY_DOWN;
    case GLFW_KEY_PAGE_UP:
        return VIEW_KEY_PAGE_UP;
    case GLFW_KEY_PAGE_DOWN:
        return VIEW_KEY_PAGE_DOWN;
    default:
        return 0; // none of the viewer's: it only sets the mode
    }
}

// GLUT's numbering: 0 left, 1 middle, 2 right; -1 for the others.
int viewButton(int button) {
    switch (button) {
    case GLFW_MOUSE_BUTTON_LEFT:
        return VIEW_LEFT_BUTTON;
    case GLFW_MOUSE_BUTTON_MIDDLE:
        return VIEW_MIDDLE_BUTTON;
    case GLFW_MOUSE_BUTTON_RIGHT:
        return VIEW_RIGHT_BUTTON;
    default:
        return -1;
    }
}

int taken(int handled) {
    if (handled) {
        adapter.redraw = 1;
    }
    return handled;
}

// Every press and repeat sets the mode, as each key does with GLUT; GLFW
// gives the modifiers held before the key, as freeglut does. The keys the
// viewer acts on are its own whole: their releases are not handed on either.
// A key that types one of the viewer's letters is its own too: the character
// callback that follows acts on it.
void onKey(GLFWwindow *window, int key, int scancode, int action, int mods) {
    const int viewKey = (viewState.controls & VIEW_ARROW_KEYS) != 0 ? arrowOrPageKey(key) : 0;
    const bool escape = key == GLFW_KEY_ESCAPE && (viewState.controls & VIEW_ESCAPE) != 0;
    if (action == GLFW_RELEASE && letterHeld(scancode)) {
        holdLetter(scancode, false);
        return;
    }
    if (action == GLFW_PRESS || action == GLFW_REPEAT) {
        const ModifierMode mode = modeFromGlfw(mods);
        if (typesViewerLetter(key, scancode, mods)) {
            viewState.mode = mode;
            holdLetter(scancode, true);
            return;
        }
        if (escape) {
            viewState.mode = mode;
            glfwSetWindowShouldClose(window, GLFW_TRUE);
            return;
        }
        // Enter makes no character in GLFW: it is one here, as in GLUT.
        if (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER) {
            if (taken(viewTakeCharacter(VIEW_KEY_ENTER, mode))) {
                return;
            }
        } else if (taken(viewTakeArrowOrPageKey(viewKey, mode))) {
            return;
        }
    } else if (escape || viewKey != 0) {
        return;
    }
    if (adapter.key != nullptr) {
        adapter.key(window, key, scancode, action, mods);
    }
}

// Letters by the character typed, with the mode of the key that typed it.
// Only this callback hears of a character typed with Ctrl or Alt (Alt+x turns,
// as with GLUT); GLFW calls it before the plain one, for every character.
void onCharacterWithModifiers(GLFWwindow *window, unsigned int codepoint, int mods) {
    adapter.characterTaken =
        codepoint < 128 &&
        taken(viewTakeCharacter(static_cast<unsigned char>(codepoint), viewState.mode));
    if (!adapter.characterTaken && adapter.characterWithModifiers != nullptr) {
        adapter.characterWithModifiers(window, codepoint, mods);
    }
}

void onCharacter(GLFWwindow *window, unsigned int codepoint) {
    if (!adapter.characterTaken && adapter.character != nullptr) {
        adapter.character(window, codepoint);
    }
}

void onButton(GLFWwindow *window, int button, int action, int mods) {
    if (button >= 0 && button < 31) {
        const int bit = 1 << button;
        adapter.buttonsHeld =
            action == GLFW_PRESS ? adapter.buttonsHeld | bit : adapter.buttonsHeld & ~bit;
    }
    const int which = viewButton(button);
    if (which >= 0) {
        int width = 0;
        int height = 0;
        glfwGetWindowSize(window, &width, &height);
        const ModifierMode mode = which == VIEW_LEFT_BUTTON ? modeFromGlfw(mods) : MODE_NONE;
        const int state = action == GLFW_PRESS ? VIEW_BUTTON_DOWN : VIEW_BUTTON_UP;
        if (taken(viewTakeButton(which, state, mode, adapter.pointerX, adapter.pointerY, width))) {
            return;
        }
    }
    if (adapter.button != nullptr) {
        adapter.button(window, button, action, mods);
    }
}

// GLUT reports motion with a button held only; GLFW reports all of it.
void onMotion(GLFWwindow *window, double x, double y) {
    adapter.pointerX = screenCoordinate(x);
    adapter.pointerY = screenCoordinate(y);
    if (adapter.buttonsHeld != 0 && taken(viewTakeMotion(adapter.pointerX, adapter.pointerY))) {
        return;
    }
    if (adapter.motion != nullptr) {
        adapter.motion(window, x, y);
    }
}

// Scroll up (positive y) zooms in, a notch a step, about the pointer.
void onScroll(GLFWwindow *window, double dx, double dy) {
    if ((viewState.controls & VIEW_WHEEL_ZOOM) != 0 && dy != 0.0) {
        int width = 0;
        int height = 0;
        glfwGetWindowSize(window, &width, &height);
        viewCaptureWindow(width);
        viewZoomAboutPixel(static_cast<float>(std::pow(static_cast<double>(VIEW_WHEEL_STEP), dy)),
                           static_cast<float>(adapter.pointerX),
                           static_cast<float>(adapter.pointerY));
        adapter.redraw = 1;
        return;
    }
    if (adapter.scroll != nullptr) {
        adapter.scroll(window, dx, dy);
    }
}

void onFramebufferSize(GLFWwindow *window, int width, int height) {
    viewReshape(width, height);
    adapter.redraw = 1;
    if (adapter.framebufferSize != nullptr) {
        adapter.framebufferSize(window, width, height);
    }
}

// The program's callback, unless it is the viewer's own (a second install).
template <typename Callback> void keepPrevious(Callback &kept, Callback previous, Callback own) {
    if (previous != own) {
        kept = previous;
    }
}

} // namespace

void viewGlfwInstall(GLFWwindow *window) {
    if (window != adapter.window) {
        adapter = NO_ADAPTER;
        adapter.window = window;
    }
    double x = 0;
    double y = 0;
    glfwGetCursorPos(window, &x, &y); // GLFW reports the pointer's entry, not where it starts
    adapter.pointerX = screenCoordinate(x);
    adapter.pointerY = screenCoordinate(y);
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    viewReshape(width, height);
    adapter.redraw = 1;
    keepPrevious(adapter.key, glfwSetKeyCallback(window, onKey), onKey);
    keepPrevious(adapter.character, glfwSetCharCallback(window, onCharacter), onCharacter);
    keepPrevious(adapter.characterWithModifiers,
                 glfwSetCharModsCallback(window, onCharacterWithModifiers),
                 onCharacterWithModifiers);
    keepPrevious(adapter.button, glfwSetMouseButtonCallback(window, onButton), onButton);
    keepPrevious(adapter.motion, glfwSetCursorPosCallback(window, onMotion), onMotion);
    keepPrevious(adapter.framebufferSize, glfwSetFramebufferSizeCallback(window, onFramebufferSize),
                 onFramebufferSize);
    keepPrevious(adapter.scroll, glfwSetScrollCallback(window, onScroll), onScroll);
}

int viewGlfwTakeRedraw() {
    const int redraw = adapter.redraw;
    adapter.redraw = 0;
    return redraw;
}
