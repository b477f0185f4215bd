// X11: the class and icon set through the display and window that GLX already
// has, since GLUT offers neither.
#include "desktop.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include "torus_icon.h"

namespace {

// Instance and class names; the desktop entry's StartupWMClass is the class.
char resourceName[] = "torus";
char resourceClass[] = "Torus";

} // namespace

void describeWindowToDesktop() {
    Display *display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    if (display == nullptr || window == 0) {
        return;
    }
    XClassHint hint;
    hint.res_name = resourceName;
    hint.res_class = resourceClass;
    XSetClassHint(display, window, &hint);
    // Format 32 properties travel as longs on the client side.
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    XChangeProperty(display, window, icon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(TORUS_ICON), TORUS_ICON_LENGTH);
    XFlush(display);
}
