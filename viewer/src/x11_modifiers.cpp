// freeglut on X11 reports Caps Lock as Shift for key events; XKB, asked on
// GLUT's own connection, tells a held Shift key from the lock.
#include "platform_modifiers.h"

#include <GL/glx.h>
#include <X11/XKBlib.h>

int viewShiftIsCapsLockOnly() {
    Display *display = glXGetCurrentDisplay();
    if (display == nullptr) {
        return 0;
    }
    XkbStateRec state;
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) {
        return 0;
    }
    // This is the keyboard now, not at the event: a Shift let go before the
    // key is handled looks like no Shift. So only with Caps Lock on is the
    // answer doubted at all; with it off, GLUT's Shift always stands.
    const bool capsLock = (state.locked_mods & LockMask) != 0;
    const bool shiftKey = (state.base_mods & ShiftMask) != 0;
    return capsLock && !shiftKey ? 1 : 0;
}
