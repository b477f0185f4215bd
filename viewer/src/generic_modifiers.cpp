// Elsewhere GLUT's modifiers need no second opinion: freeglut on Windows does
// not count Caps Lock as Shift.
#include "platform_modifiers.h"

int viewShiftIsCapsLockOnly() {
    return 0;
}
