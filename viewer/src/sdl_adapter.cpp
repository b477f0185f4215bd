// SDL2's events and modifiers, translated for the view's shared logic
// (keyboard.cpp, mouse.cpp). The program offers every event here first and
// skips the ones taken.
#include "glut_viewer_sdl.h"
#include "view_state.h"

#include <SDL.h>
#include <cmath>

namespace {

struct SdlAdapter {
    SDL_Window *window;
    Uint32 windowId;
    int redraw;
    // Shift, Ctrl and Alt as of the last key event handled: SDL_GetModState
    // is the state once every pending event was read, which may be past a
    // button event still queued.
    Uint16 modifiers;
    int pointerX, pointerY;
    int drawableWidth, drawableHeight; // as of the last reshape
    // The keys whose press the viewer took (letters, arrows, Escape), by scan
    // code: their release is the viewer's too.
    unsigned keysHeld[SDL_NUM_SCANCODES / 32];
};

const SdlAdapter NO_ADAPTER = {nullptr, 0, 0, 0, 0, 0, 0, 0, {}};
SdlAdapter adapter = NO_ADAPTER;

bool isHeld(SDL_Scancode scancode) {
    return scancode >= 0 && scancode < SDL_NUM_SCANCODES &&
           (adapter.keysHeld[scancode / 32] & (1u << (scancode % 32))) != 0;
}

void hold(SDL_Scancode scancode, bool held) {
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) {
        return;
    }
    unsigned &word = adapter.keysHeld[scancode / 32];
    const unsigned bit = 1u << (scancode % 32);
    word = held ? word | bit : word & ~bit;
}

// KMOD_CAPS stands apart in SDL: Shift is a Shift key.
ModifierMode modeFromSdl(Uint16 mods) {
    return viewModeFromHeld((mods & KMOD_SHIFT) != 0, (mods & KMOD_CTRL) != 0,
                            (mods & KMOD_ALT) != 0);
}

// A modifier key's own event carries the state with that key already down;
// GLUT and GLFW give the modifiers held before it.
Uint16 modifiersBeforeKey(const SDL_KeyboardEvent &key) {
    switch (key.keysym.sym) {
    case SDLK_LSHIFT:
        return static_cast<Uint16>(key.keysym.mod & ~KMOD_LSHIFT);
    case SDLK_RSHIFT:
        return static_cast<Uint16>(key.keysym.mod & ~KMOD_RSHIFT);
    case SDLK_LCTRL:
        return static_cast<Uint16>(key.keysym.mod & ~KMOD_LCTRL);
    case SDLK_RCTRL:
        return static_cast<Uint16>(key.keysym.mod & ~KMOD_RCTRL);
    case SDLK_LALT:
        return static_cast<Uint16>(key.keysym.mod & ~KMOD_LALT);
    case SDLK_RALT:
        return static_cast<Uint16>(key.keysym.mod & ~KMOD_RALT);
    default:
        return key.keysym.mod;
    }
}

// SDL's key codes follow the present layout: the key that types x, y or z
// has that letter's code. With Ctrl it types nothing (no SDL_TEXTINPUT).
bool typesViewerLetter(const SDL_Keysym &keysym) {
    return (viewState.controls & VIEW_LETTER_KEYS) != 0 && (keysym.mod & KMOD_CTRL) == 0 &&
           (keysym.sym == SDLK_x || keysym.sym == SDLK_y || keysym.sym == SDLK_z);
}

int arrowOrPageKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_LEFT:
        return VIEW_KEY_LEFT;
    case SDLK_UP:
        return VIEW_KEY_UP;
    case SDLK_RIGHT:
        return VIEW_KEY_RIGHT;
    case SDLK_DOWN:
        return VIEW_KEY_DOWN;
    case SDLK_PAGEUP:
        return VIEW_KEY_PAGE_UP;
    case SDLK_PAGEDOWN:
        return VIEW_KEY_PAGE_DOWN;
    default:
        return 0; // none of the viewer's: it only sets the mode
    }
}

// GLUT's numbering: 0 left, 1 middle, 2 right; -1 for the others.
int viewButton(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return VIEW_LEFT_BUTTON;
    case SDL_BUTTON_MIDDLE:
        return VIEW_MIDDLE_BUTTON;
    case SDL_BUTTON_RIGHT:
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

int windowWidth() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(adapter.window, &width, &height);
    return width;
}

void reshapeIfResized() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(adapter.window, &width, &height);
    if (width != adapter.drawableWidth || height != adapter.drawableHeight) {
        adapter.drawableWidth = width;
        adapter.drawableHeight = height;
        viewReshape(width, height);
        adapter.redraw = 1;
    }
}

void pushQuit() {
    SDL_Event quit;
    SDL_zero(quit);
    quit.type = SDL_QUIT;
    quit.quit.timestamp = SDL_GetTicks();
    SDL_PushEvent(&quit);
}

// Every press and repeat sets the mode, as each key does with GLUT. The keys
// the viewer acts on are its own whole, releases included. A key that types
// one of the viewer's letters is its own too: the SDL_TEXTINPUT that follows
// acts on the character it types.
int takeKeyDown(const SDL_KeyboardEvent &key) {
    const SDL_Scancode scancode = key.keysym.scancode;
    const ModifierMode mode = modeFromSdl(modifiersBeforeKey(key));
    if (typesViewerLetter(key.keysym)) {
        viewState.mode = mode;
        hold(scancode, true);
        return 1;
    }
    if (key.keysym.sym == SDLK_ESCAPE && (viewState.controls & VIEW_ESCAPE) != 0) {
        viewState.mode = mode;
        hold(scancode, true);
        if (key.repeat == 0) {
            pushQuit();
        }
        return 1;
    }
    // Enter types no text in SDL: it is a character here, as in GLUT.
    if (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) {
        return taken(viewTakeCharacter(VIEW_KEY_ENTER, mode));
    }
    const int viewKey =
        (viewState.controls & VIEW_ARROW_KEYS) != 0 ? arrowOrPageKey(key.keysym.sym) : 0;
    if (taken(viewTakeArrowOrPageKey(viewKey, mode))) {
        hold(scancode, true);
        return 1;
    }
    return 0;
}

int takeKeyUp(const SDL_KeyboardEvent &key) {
    const SDL_Scancode scancode = key.keysym.scancode;
    if (isHeld(scancode)) {
        hold(scancode, false);
        return 1;
    }
    return 0;
}

// Letters by the character typed, with the mode of the key that typed it
// (Alt+x turns, as with GLUT). One character at a time: a longer text (an
// input method's) is the program's.
int takeText(const SDL_TextInputEvent &text) {
    const unsigned char first = static_cast<unsigned char>(text.text[0]);
    if (first == 0 || first >= 128 || text.text[1] != '\0') {
        return 0;
    }
    return taken(viewTakeCharacter(first, viewState.mode));
}

int takeButton(const SDL_MouseButtonEvent &button) {
    adapter.pointerX = button.x;
    adapter.pointerY = button.y;
    const int which = viewButton(button.button);
    if (which < 0) {
        return 0;
    }
    const ModifierMode mode =
        which == VIEW_LEFT_BUTTON ? modeFromSdl(adapter.modifiers) : MODE_NONE;
    const int state = button.state == SDL_PRESSED ? VIEW_BUTTON_DOWN : VIEW_BUTTON_UP;
    return taken(viewTakeButton(which, state, mode, button.x, button.y, windowWidth()));
}

// GLUT reports motion with a button held only; SDL reports all of it.
int takeMotion(const SDL_MouseMotionEvent &motion) {
    adapter.pointerX = motion.x;
    adapter.pointerY = motion.y;
    return motion.state != 0 && taken(viewTakeMotion(motion.x, motion.y));
}

// Away from the user (positive y) zooms in, a notch a step, about the pointer.
int takeWheel(const SDL_MouseWheelEvent &wheel) {
    double notches = wheel.preciseY != 0.0f ? wheel.preciseY : wheel.y;
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        notches = -notches;
    }
    if ((viewState.controls & VIEW_WHEEL_ZOOM) == 0 || notches == 0.0) {
        return 0;
    }
    viewCaptureWindow(windowWidth());
    viewZoomAboutPixel(static_cast<float>(std::pow(static_cast<double>(VIEW_WHEEL_STEP), notches)),
                       static_cast<float>(adapter.pointerX), static_cast<float>(adapter.pointerY));
    adapter.redraw = 1;
    return 1;
}

} // namespace

void viewSdlInstall(SDL_Window *window) {
    if (window == nullptr) {
        return;
    }
    if (window != adapter.window) {
        adapter = NO_ADAPTER;
        adapter.window = window;
        adapter.windowId = SDL_GetWindowID(window);
    }
    adapter.modifiers = static_cast<Uint16>(SDL_GetModState());
    if (SDL_GetMouseFocus() == window) {
        SDL_GetMouseState(&adapter.pointerX, &adapter.pointerY);
    }
    SDL_GL_GetDrawableSize(window, &adapter.drawableWidth, &adapter.drawableHeight);
    viewReshape(adapter.drawableWidth, adapter.drawableHeight);
    adapter.redraw = 1;
}

int viewSdlHandleEvent(const SDL_Event *event) {
    if (event == nullptr || adapter.window == nullptr) {
        return 0;
    }
    switch (event->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The state of the modifiers follows every key, the program's too.
        adapter.modifiers = event->key.keysym.mod;
        if (event->key.windowID != adapter.windowId) {
            return 0;
        }
        return event->type == SDL_KEYDOWN ? takeKeyDown(event->key) : takeKeyUp(event->key);
    case SDL_TEXTINPUT:
        return event->text.windowID == adapter.windowId ? takeText(event->text) : 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event->button.windowID == adapter.windowId ? takeButton(event->button) : 0;
    case SDL_MOUSEMOTION:
        return event->motion.windowID == adapter.windowId ? takeMotion(event->motion) : 0;
    case SDL_MOUSEWHEEL:
        return event->wheel.windowID == adapter.windowId ? takeWheel(event->wheel) : 0;
    case SDL_WINDOWEVENT:
        // A new size, or a new scale with the same size: the program's too.
        if (event->window.windowID == adapter.windowId) {
            reshapeIfResized();
        }
        return 0;
    default:
        return 0;
    }
}

int viewSdlTakeRedraw() {
    const int redraw = adapter.redraw;
    adapter.redraw = 0;
    return redraw;
}
