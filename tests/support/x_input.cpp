/*
 * Plays the part of a user at the keyboard and mouse by sending fake XTest events to the X server,
 * which delivers them to the window under test like real ones. Everything goes through one
 * connection, opened on first use and separate from the one GLUT reads its events from. Helpers
 * queue their events and then call flushInput, so the server has handled them on return; the
 * application still has to run its event loop to see them. Key and button state lives in the
 * server and outlasts a call, hence releaseEverything.
 */
#include "x_input.h"

#include <GL/freeglut.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// Tries up to 50 times with 10 ms between attempts, about half a second, then ends the whole test
// process with status 2. Callers therefore never get a null pointer.
Display *inputDisplay() {
    static Display *display = nullptr;
    // Xvfb now and then refuses a connection made just after another client
    // left (EAGAIN or a reset); the next attempt a moment later goes through.
    for (int attempt = 0; display == nullptr && attempt < 50; ++attempt) {
        display = XOpenDisplay(nullptr);
        if (display == nullptr) {
            usleep(10000);
        }
    }
    if (display == nullptr) {
        std::fprintf(stderr, "tests need an X display (DISPLAY is unset or unreachable)\n");
        std::exit(2);
    }
    return display;
}

namespace {

// Queues the event without flushing, so callers must flush. A keysym maps to a physical key: x and
// X give the same keycode, and the capital needs Shift held as well. CurrentTime is 0, which XTest
// takes as no delay.
void sendKey(KeySym key, bool down) {
    Display *display = inputDisplay();
    const KeyCode code = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
}

const struct {
    int glutBit;
    KeySym key;
} MODIFIER_KEYS[] = {
    {GLUT_ACTIVE_SHIFT, XK_Shift_L},
    {GLUT_ACTIVE_CTRL, XK_Control_L},
    {GLUT_ACTIVE_ALT, XK_Alt_L},
};

// The server's key map holds one bit per keycode, lowest bit first: code 50 is bit 2 of byte 6.
bool keyIsDown(const char keys[32], KeyCode code) {
    return (keys[code / 8] >> (code % 8)) & 1;
}

} // namespace

void pressModifiers(int glutModifiers) {
    for (const auto &modifier : MODIFIER_KEYS) {
        if (glutModifiers & modifier.glutBit) {
            sendKey(modifier.key, true);
        }
    }
    flushInput();
}

void releaseModifiers(int glutModifiers) {
    for (const auto &modifier : MODIFIER_KEYS) {
        if (glutModifiers & modifier.glutBit) {
            sendKey(modifier.key, false);
        }
    }
    flushInput();
}

// The modifiers go down before the key and come up after it, so the key's events carry them in
// their state.
void tapKey(KeySym key, int glutModifiers) {
    pressModifiers(glutModifiers);
    sendKey(key, true);
    sendKey(key, false);
    flushInput();
    releaseModifiers(glutModifiers);
}

void pressKey(KeySym key) {
    sendKey(key, true);
    flushInput();
}

void releaseKey(KeySym key) {
    sendKey(key, false);
    flushInput();
}

bool numLockIsOn() {
    unsigned int indicators = 0;
    XkbGetIndicatorState(inputDisplay(), XkbUseCoreKbd, &indicators);
    return (indicators & 2u) != 0; // indicator 1 is Num Lock on the default keymap
}

// A tap toggles the lock, so it is sent only when the state differs from the one wanted.
void setNumLock(bool on) {
    if (numLockIsOn() != on) {
        tapKey(XK_Num_Lock);
    }
}

bool capsLockIsOn() {
    XkbStateRec state;
    XkbGetState(inputDisplay(), XkbUseCoreKbd, &state);
    // Reads the locked modifiers, which stay set after the key itself is up.
    return (state.locked_mods & LockMask) != 0;
}

void setCapsLock(bool on) {
    if (capsLockIsOn() != on) {
        tapKey(XK_Caps_Lock);
    }
}

void movePointerTo(int rootX, int rootY) {
    // Screen -1 means the screen the pointer is already on.
    XTestFakeMotionEvent(inputDisplay(), -1, rootX, rootY, CurrentTime);
    flushInput();
}

void movePointerBy(int dx, int dy) {
    XTestFakeRelativeMotionEvent(inputDisplay(), dx, dy, CurrentTime);
    flushInput();
}

void pressButton(unsigned button) {
    XTestFakeButtonEvent(inputDisplay(), button, True, CurrentTime);
    flushInput();
}

void releaseButton(unsigned button) {
    XTestFakeButtonEvent(inputDisplay(), button, False, CurrentTime);
    flushInput();
}

// Asks the server what is held instead of tracking presses, so it also clears what an aborted test
// left down.
void releaseEverything() {
    Display *display = inputDisplay();
    char keys[32];
    XQueryKeymap(display, keys);
    // X keycodes run from 8 to 255.
    for (int code = 8; code < 256; ++code) {
        if (keyIsDown(keys, static_cast<KeyCode>(code))) {
            XTestFakeKeyEvent(display, static_cast<unsigned>(code), False, CurrentTime);
        }
    }
    Window root, child;
    int rootX, rootY, winX, winY;
    unsigned int mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &winX, &winY,
                  &mask);
    const unsigned int buttonMasks[] = {Button1Mask, Button2Mask, Button3Mask};
    for (unsigned button = 1; button <= 3; ++button) {
        if (mask & buttonMasks[button - 1]) {
            XTestFakeButtonEvent(display, button, False, CurrentTime);
        }
    }
    flushInput();
}

// Waits for the server to process all requests sent so far; False keeps events already queued on
// this connection.
void flushInput() {
    XSync(inputDisplay(), False);
}
