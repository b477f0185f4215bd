// What the program tells the desktop about its window beyond the title.
#ifndef DESKTOP_H
#define DESKTOP_H

// Gives the current GLUT window the program's class, which a taskbar matches
// to its desktop entry, and its icon; nothing where the window system has no
// such properties. Call right after the window is created.
void describeWindowToDesktop();

#endif
