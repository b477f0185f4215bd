// What only the window system can tell about the modifiers of a key event.
// Internal to the viewer: one implementation per platform, chosen in CMake.
#ifndef GLUT_VIEWER_PLATFORM_MODIFIERS_H
#define GLUT_VIEWER_PLATFORM_MODIFIERS_H

// 1 when the Shift that GLUT reports for the current key event can only be
// Caps Lock: locked, with no Shift key held. 0 wherever GLUT's answer stands.
int viewShiftIsCapsLockOnly();

#endif
