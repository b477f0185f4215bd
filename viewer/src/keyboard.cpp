// The keyboard's part of the view: what each key does to the view, whatever
// toolkit delivered it (glut_adapter.cpp, glfw_adapter.cpp).
#include "view_state.h"
#include "view_checks.h"

namespace {

const float LETTER_STEP = 2.0f;

// Front view, or half a turn about one axis, per arrow or page key.
void setPresetOrientation(int key) {
    viewState.keyRotX = key == VIEW_KEY_DOWN ? 180.0f : 0.0f;
    viewState.keyRotY = key == VIEW_KEY_RIGHT ? 180.0f : 0.0f;
    viewState.keyRotZ = key == VIEW_KEY_PAGE_UP ? 180.0f : 0.0f;
    viewState.rotX = 0.0f;
    viewState.rotY = 0.0f;
    viewState.rotZ = 0.0f;
}

void turnByStep(int key, float step) {
    switch (key) {
    case VIEW_KEY_LEFT:
        viewState.keyRotY -= step;
        break;
    case VIEW_KEY_RIGHT:
        viewState.keyRotY += step;
        break;
    case VIEW_KEY_UP:
        viewState.keyRotX -= step;
        break;
    case VIEW_KEY_DOWN:
        viewState.keyRotX += step;
        break;
    case VIEW_KEY_PAGE_UP:
        viewState.keyRotZ -= step;
        break;
    default: // VIEW_KEY_PAGE_DOWN
        viewState.keyRotZ += step;
        break;
    }
}

} // namespace

static int takeCharacter(unsigned char key, ModifierMode mode) {
    // Stored whatever the key: a key pressed mid-drag changes the drag's mode.
    viewState.mode = mode;
    if ((viewState.controls & VIEW_LETTER_KEYS) == 0) {
        return 0;
    }
    switch (key) {
    case 'x':
        viewState.keyRotX += LETTER_STEP;
        return 1;
    case 'X':
        viewState.keyRotX -= LETTER_STEP;
        return 1;
    case 'y':
        viewState.keyRotY += LETTER_STEP;
        return 1;
    case 'Y':
        viewState.keyRotY -= LETTER_STEP;
        return 1;
    case 'z':
        viewState.keyRotZ += LETTER_STEP;
        return 1;
    case 'Z':
        viewState.keyRotZ -= LETTER_STEP;
        return 1;
    case VIEW_KEY_ENTER:
        return mode == MODE_SHIFT ? 1 : 0;
    default:
        return 0;
    }
}

static int takeArrowOrPageKey(int key, ModifierMode mode) {
    viewState.mode = mode;
    if (key < VIEW_KEY_LEFT || key > VIEW_KEY_PAGE_DOWN ||
        (viewState.controls & VIEW_ARROW_KEYS) == 0) {
        return 0;
    }
    switch (mode) {
    case MODE_CTRL:
        setPresetOrientation(key);
        break;
    case MODE_NONE:
        turnByStep(key, 1.0f);
        break;
    case MODE_ALT:
        turnByStep(key, 10.0f);
        break;
    default: // Shift, Shift+Ctrl, Ctrl+Alt: the key is taken and turns nothing
        break;
    }
    return 1;
}

int viewTakeCharacter(unsigned char key, ModifierMode mode) {
    const ViewState before = viewState;
    return viewKeepDrawableInput(before, takeCharacter(key, mode));
}

int viewTakeArrowOrPageKey(int key, ModifierMode mode) {
    const ViewState before = viewState;
    return viewKeepDrawableInput(before, takeArrowOrPageKey(key, mode));
}
