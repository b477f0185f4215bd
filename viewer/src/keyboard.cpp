#include "view_state.h"

#include <GL/glut.h>
#include <cstdlib>

namespace {

const unsigned char KEY_ESCAPE = 27;
const unsigned char KEY_ENTER = 13;
const float LETTER_STEP = 2.0f;

// Front view, or half a turn about one axis, per arrow or page key.
void setPresetOrientation(int key) {
    viewState.keyRotX = key == GLUT_KEY_DOWN ? 180.0f : 0.0f;
    viewState.keyRotY = key == GLUT_KEY_RIGHT ? 180.0f : 0.0f;
    viewState.keyRotZ = key == GLUT_KEY_PAGE_UP ? 180.0f : 0.0f;
    viewState.rotX = 0.0f;
    viewState.rotY = 0.0f;
    viewState.rotZ = 0.0f;
}

void turnByStep(int key, float step) {
    switch (key) {
    case GLUT_KEY_LEFT:
        viewState.keyRotY -= step;
        break;
    case GLUT_KEY_RIGHT:
        viewState.keyRotY += step;
        break;
    case GLUT_KEY_UP:
        viewState.keyRotX -= step;
        break;
    case GLUT_KEY_DOWN:
        viewState.keyRotX += step;
        break;
    case GLUT_KEY_PAGE_UP:
        viewState.keyRotZ -= step;
        break;
    default: // GLUT_KEY_PAGE_DOWN
        viewState.keyRotZ += step;
        break;
    }
}

} // namespace

int viewKeyboard(unsigned char key, int, int) {
    // Stored whatever the key: a key pressed mid-drag changes the drag's mode.
    viewState.mode = viewModifierMode();
    switch (key) {
    case KEY_ESCAPE:
        std::exit(0);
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
    case KEY_ENTER:
        return viewState.mode == MODE_SHIFT ? 1 : 0;
    default:
        return 0;
    }
}

int viewSpecialKey(int key, int, int) {
    viewState.mode = viewModifierMode();
    if (key < GLUT_KEY_LEFT || key > GLUT_KEY_PAGE_DOWN) {
        return 0;
    }
    switch (viewState.mode) {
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

void viewSpecialCallback(int key, int x, int y) {
    if (viewSpecialKey(key, x, y)) {
        glutPostRedisplay();
    }
}
