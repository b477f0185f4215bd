// Drives the real torus program from outside, as a person would: a child
// process on the test's X display, found by its title, fed XTest input, seen
// through screenshots of its window and judged by its exit status.
#ifndef TESTS_E2E_TORUS_SESSION_H
#define TESTS_E2E_TORUS_SESSION_H

// gtest first: Xlib's macros (None, Bool) would clash with its names.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <string>
#include "support/x_input.h"
#include <sys/types.h>
#include <utility>
#include <vector>

extern const char *const TORUS_TITLE;

// The program under test: build/torus, or what TORUS_E2E_PROGRAM names, started
// through TORUS_E2E_LAUNCHER when that is set (wine for the Windows build).
const char *programPath();
const char *programLauncher(); // nullptr: the program is started directly
// Its window's title: TORUS_TITLE, or what TORUS_E2E_TITLE names.
const char *programTitle();
// A Windows build (a .exe), whose window follows Windows' rules.
bool programIsWindows();

// RGB, top row first, as the window shows it.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    bool empty() const { return rgb.empty(); }
    const unsigned char *at(int x, int y) const {
        return &rgb[(static_cast<size_t>(y) * width + x) * 3];
    }
    // The background is pure black and every lit or ambient torus pixel is not.
    bool isTorus(int x, int y) const {
        const unsigned char *p = at(x, y);
        return p[0] != 0 || p[1] != 0 || p[2] != 0;
    }
};

bool samePicture(const Picture &a, const Picture &b);

// Smallest rectangle holding every torus pixel; inclusive bounds.
struct Box {
    bool found = false;
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    double centreX() const { return (left + right) / 2.0; }
    double centreY() const { return (top + bottom) / 2.0; }
};
Box torusBox(const Picture &picture);
std::string describe(const Box &box);
int torusPixelsOnBorder(const Picture &picture);

// Writes the picture as PPM, plus PNG when ImageMagick is there; returns the path shown.
std::string savePicture(const Picture &picture, const std::string &path);

struct ExitResult {
    bool ended = false; // false: still running at the deadline (then killed)
    bool exited = false;
    int status = -1; // exit status, or the signal number when killed by one
    std::string describe() const;
};

struct Rect {
    int x, y, width, height;
};
// A window's place on its root, and its size.
Rect rootRect(Display *display, Window w);
// Mapped windows where freeglut shows its pop-up menus, not those in `others`.
std::vector<Window> shownPopups(Display *display, const std::vector<Window> &others);

// One run of the program under test.
class TorusProcess {
  public:
    ~TorusProcess() { kill(); }
    // Starts the program; displayName nullptr leaves DISPLAY as it is, "" unsets it.
    void start(const char *displayName, const std::string &outputPath);
    bool running();
    ExitResult waitForExit(int timeoutMs);
    void kill();
    pid_t pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    int rawStatus_ = 0;
};

std::string readFile(const std::string &path);
long long millisecondsNow();

// Fixture: the program started afresh for each test, its window found and a
// first frame drawn, the pointer resting in the window (focus follows it).
class TorusSession : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Directory of this test's kept screenshots and program output.
    std::string artifactDir() const { return artifactDir_; }
    // Remembers a picture so a failing test keeps it; returns its path.
    std::string keep(const std::string &label, const Picture &picture);

    Picture shot();
    // Taps space and returns the picture once the spin has surely stopped.
    Picture stopSpin();
    // Waits until the picture stays still for a while; fails on timeout.
    Picture waitForStill(const std::string &what, int timeoutMs = 5000);
    // The still picture, proved to be the last one: needs the spin stopped.
    Picture settle(const std::string &what);
    // Waits until the picture differs from `from`; fails on timeout.
    Picture waitForChange(const Picture &from, const std::string &what, int timeoutMs = 5000);
    // Waits until the picture is byte-identical to `expected`; fails on timeout.
    Picture waitForSame(const Picture &expected, const std::string &what, int timeoutMs = 5000);
    // Compares and keeps both pictures when they differ.
    void expectSame(const Picture &expected, const Picture &actual, const std::string &what);

    // Input, in window coordinates for the pointer.
    void pointerAt(int x, int y);
    void tap(unsigned long keysym, int glutModifiers = 0);
    // Presses at `from`, moves to `to` in one motion event, releases, all with the modifiers held.
    void drag(int glutModifiers, std::pair<int, int> from, std::pair<int, int> to);
    // GLUT_ACTIVE_* modifiers pressed or released, and Caps Lock set, each once
    // the program's display has seen it.
    void holdModifiers(int glutModifiers);
    void letGoModifiers(int glutModifiers);
    void capsLock(bool on);
    // Whether the program runs on a display nested in the input one (a compositor's).
    bool nested() const { return display != nullptr && display != inputDisplay(); }

    // Expects the program to end with status 0 within the time.
    void expectCleanExit(const std::string &how, int timeoutMs = 5000);
    // Right-click in the window; returns the menu window once it is shown.
    Window openMenu(int x, int y);
    Window shownMenu();
    // The menu's place relative to the window's client area, wherever a frame puts that.
    Rect inWindow(Window menu);

    // Where the window's client area shows on the input display, and its size.
    void geometry(int &rootX, int &rootY, int &width, int &height);
    void resize(int width, int height);
    std::string title();
    // Asks the window manager to make the window active; fails unless it gets the keyboard.
    void activate();
    bool hasFocus();

    TorusProcess torus;
    // The program's display: its window, title and size. Input and screenshots go
    // to inputDisplay(), the same one unless the program runs nested (Xwayland).
    Display *display = nullptr;
    Window window = 0;

  private:
    void waitForKeyboardState(unsigned int baseMask, unsigned int held, unsigned int lockMask,
                              unsigned int locked);
    void findOrigin();
    void waitForPlace(long long deadline);
    int originX_ = 0, originY_ = 0; // the program display's root on the input display

    std::vector<Window> otherPopups_;
    std::string artifactDir_;
    std::vector<std::pair<std::string, Picture>> kept_;
    int keptCount_ = 0;
};

// The program's window, framed or not: viewable, titled, not in `ignore`.
Window findTorusWindow(Display *display, const std::vector<Window> &ignore);
std::vector<Window> titledWindows(Display *display);

// TORUS_DISPLAY, where the program runs when it is not the input display (nullptr
// then), and a connection to it.
const char *programDisplayName();
Display *programDisplay();
// Whether the window manager lists the hint in _NET_SUPPORTED.
bool windowManagerOffers(Display *display, const char *hint);
// A client message to the window manager about `window`, as pagers and wmctrl send them.
void sendToWindowManager(Display *display, Window window, const char *message, long first);

#endif
