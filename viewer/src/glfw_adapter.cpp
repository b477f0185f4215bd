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
    int buttonsHeld; // one bit per GLFW button
    int redraw;
    // The pointer as of the last event handled: glfwGetCursorPos asks the
    // window system now, which may be past a button event still queued.
    int pointerX, pointerY;
    int characterTaken; // the last character, for the plain callback that follows
};

GlfwAdapter adapter = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, 0,       0,       0,       0,       0};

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
void onKey(GLFWwindow *window, int key, int scancode, int action, int mods) {
    const int viewKey = arrowOrPageKey(key);
    if (action == GLFW_PRESS || action == GLFW_REPEAT) {
        const ModifierMode mode = modeFromGlfw(mods);
        if (key == GLFW_KEY_ESCAPE) {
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
    } else if (key == GLFW_KEY_ESCAPE || viewKey != 0) {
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
        adapter = {window, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0};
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
}

int viewGlfwTakeRedraw() {
    const int redraw = adapter.redraw;
    adapter.redraw = 0;
    return redraw;
}
