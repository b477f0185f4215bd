// Real X input for tests: XTest events on a connection of the test's own, so
// freeglut receives them exactly as it would a person's.
#ifndef TESTS_X_INPUT_H
#define TESTS_X_INPUT_H

#include <X11/Xlib.h>

Display *inputDisplay();

// GLUT_ACTIVE_SHIFT / _CTRL / _ALT bits, pressed or released as real keys.
void pressModifiers(int glutModifiers);
void releaseModifiers(int glutModifiers);
// Taps one key with the given modifiers held around it.
void tapKey(KeySym key, int glutModifiers = 0);
// Holds one key down (the server repeats it, as a person's), and lets it go.
void pressKey(KeySym key);
void releaseKey(KeySym key);
void setNumLock(bool on);
bool numLockIsOn();
// Through the real Caps_Lock key.
void setCapsLock(bool on);
bool capsLockIsOn();

void movePointerTo(int rootX, int rootY);
void movePointerBy(int dx, int dy);
void pressButton(unsigned button); // X numbering: 1 left, 2 middle, 3 right
void releaseButton(unsigned button);

// Releases any key or button still held, so one failing test cannot leak into the next.
void releaseEverything();

// Waits until the server has handed every injected event to its clients.
void flushInput();

#endif
