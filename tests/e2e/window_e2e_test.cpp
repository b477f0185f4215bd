// The window as a person first sees it, and the spin with its space key.
#include <GL/freeglut.h>
#include <X11/keysym.h>
#include <cmath>
#include <cstdio>
#include <unistd.h>
#include "torus_session.h"
#include "support/x_input.h"

namespace {

// The torus's outer radius 9.7 world units; the 200-pixel height spans 24 units,
// and the spin about the vertical axis and the stretch along x never change its height.
const double TORUS_HEIGHT_PX = 2 * 9.7 * 200 / 24.0;

struct Rgb {
    double r, g, b;
};

Rgb averageAround(const Picture &picture, int x, int y) {
    Rgb sum = {0, 0, 0};
    int count = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const unsigned char *p = picture.at(x + dx, y + dy);
            sum.r += p[0];
            sum.g += p[1];
            sum.b += p[2];
            ++count;
        }
    }
    return {sum.r / count, sum.g / count, sum.b / count};
}

std::string text(const Rgb &c) {
    return "(" + std::to_string(static_cast<int>(c.r)) + ", " +
           std::to_string(static_cast<int>(c.g)) + ", " + std::to_string(static_cast<int>(c.b)) +
           ")";
}

// Middle of the run of torus pixels along one row or column.
int middleOfRun(const Picture &picture, bool alongRow, int fixed) {
    int first = -1, last = -1;
    const int length = alongRow ? picture.width : picture.height;
    for (int i = 0; i < length; ++i) {
        const bool torus = alongRow ? picture.isTorus(i, fixed) : picture.isTorus(fixed, i);
        if (torus) {
            first = first < 0 ? i : first;
            last = i;
        }
    }
    return (first + last) / 2;
}

} // namespace

using WindowE2E = TorusSession;

TEST_F(WindowE2E, OpensTitled400x200At50x50) {
    int x = 0, y = 0, width = 0, height = 0;
    geometry(x, y, width, height);
    EXPECT_EQ(title(), TORUS_TITLE);
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 200);
    if (programIsWindows()) {
        // Windows puts the frame's corner at (50, 50): the client area sits one
        // border in from it, and a border and the caption down.
        const int border = x - 50, borderAndCaption = y - 50;
        EXPECT_GT(border, 0) << "client area's left edge " << x << ", inside the frame";
        EXPECT_LE(border, 16) << "client area's left edge " << x << ", one border in";
        EXPECT_GE(borderAndCaption, border + 12)
            << "client area's top edge " << y << ", below the border and a caption";
        EXPECT_LE(borderAndCaption, border + 48)
            << "client area's top edge " << y << ", below the border and a caption";
    } else {
        EXPECT_EQ(x, 50) << "window's left edge in root coordinates";
        EXPECT_EQ(y, 50) << "window's top edge in root coordinates";
    }
}

// Silhouette points face straight up, down, left or right, whatever the spin: there
// each of the three fixed lights (red from the upper right, green from the upper left,
// blue from the lower right) shows alone or with its neighbour.
TEST_F(WindowE2E, ShowsLitTorusOnBlackWithEachLightOnItsSide) {
    const Picture picture = stopSpin();
    keep("stopped", picture);
    const Box box = torusBox(picture);
    ASSERT_TRUE(box.found);
    EXPECT_EQ(torusPixelsOnBorder(picture), 0) << "the background is black up to the border";
    EXPECT_NEAR(box.centreX(), 199.5, 1.0) << describe(box);
    EXPECT_NEAR(box.centreY(), 99.5, 1.0) << describe(box);
    EXPECT_NEAR(box.height(), TORUS_HEIGHT_PX, 2.0) << describe(box);

    const int inset = 3;
    const Rgb top = averageAround(picture, middleOfRun(picture, true, box.top), box.top + inset);
    const Rgb bottom =
        averageAround(picture, middleOfRun(picture, true, box.bottom), box.bottom - inset);
    const Rgb left =
        averageAround(picture, box.left + inset, middleOfRun(picture, false, box.left));
    const Rgb right =
        averageAround(picture, box.right - inset, middleOfRun(picture, false, box.right));
    const double margin = 30;
    EXPECT_TRUE(top.r > top.b + margin && top.g > top.b + margin)
        << "top edge lit red and green, not blue: " << text(top);
    EXPECT_TRUE(bottom.b > bottom.r + margin && bottom.b > bottom.g + margin)
        << "bottom edge lit blue only: " << text(bottom);
    EXPECT_TRUE(left.g > left.r + margin && left.g > left.b + margin)
        << "left edge lit green only: " << text(left);
    EXPECT_TRUE(right.r > right.g + margin && right.b > right.g + margin)
        << "right edge lit red and blue, not green: " << text(right);
}

TEST_F(WindowE2E, SpinRunsSpaceStopsItAndSpaceResumesIt) {
    Picture previous = shot();
    for (int i = 0; i < 5; ++i) {
        previous = waitForChange(previous, "while spinning, picture " + std::to_string(i + 1));
    }

    const Picture stopped = stopSpin();
    keep("stopped", stopped);
    for (int i = 0; i < 10; ++i) {
        expectSame(stopped, shot(), "stopped, screenshot " + std::to_string(i + 1));
    }

    tap(XK_space);
    previous = waitForChange(stopped, "after the second space");
    for (int i = 0; i < 5; ++i) {
        previous = waitForChange(previous, "resumed, picture " + std::to_string(i + 1));
    }
    const Picture stoppedAgain = stopSpin();
    expectSame(stoppedAgain, shot(), "stopped a second time");
}

// Any modifiers: Ctrl turns space into NUL on X, which the demo takes as space too.
TEST_F(WindowE2E, SpaceWithModifiersStopsAndResumesToo) {
    const int modifierSets[] = {GLUT_ACTIVE_SHIFT, GLUT_ACTIVE_ALT, GLUT_ACTIVE_CTRL,
                                GLUT_ACTIVE_CTRL | GLUT_ACTIVE_ALT};
    for (int modifiers : modifierSets) {
        SCOPED_TRACE("modifiers " + std::to_string(modifiers));
        // Windows takes Ctrl+Alt for AltGr, and a US keyboard has no AltGr character
        // for space: no character is made, freeglut calls no keyboard callback and
        // the spin goes on.
        if (programIsWindows() && modifiers == (GLUT_ACTIVE_CTRL | GLUT_ACTIVE_ALT)) {
            tap(XK_space, modifiers);
            Picture previous = shot();
            for (int i = 0; i < 5; ++i) {
                previous = waitForChange(previous, "still spinning after Ctrl+Alt+space");
            }
            continue;
        }
        tap(XK_space, modifiers);
        const Picture stopped = settle("after space with a modifier");
        tap(XK_space, modifiers);
        waitForChange(stopped, "after a second space with the modifier");
    }
}

// Under a window manager: the frame where the program asked for the window,
// the client area inside the decorations, and the keyboard with the active window.
using DesktopE2E = TorusSession;

namespace {

// The window manager's frame: the program window's ancestor just below the root.
Window frameOf(Display *display, Window window) {
    Window root = 0, parent = window, *children = nullptr;
    unsigned int count = 0;
    Window frame = window;
    while (XQueryTree(display, frame, &root, &parent, &children, &count)) {
        if (children != nullptr) {
            XFree(children);
        }
        if (parent == root || parent == 0) {
            break;
        }
        frame = parent;
    }
    return frame;
}

} // namespace

TEST_F(DesktopE2E, FrameAt50x50HoldsThe400x200ClientArea) {
    if (!windowManagerOffers(display, "_NET_FRAME_EXTENTS")) {
        GTEST_SKIP() << "no window manager frames windows on this display";
    }
    const Window frame = frameOf(display, window);
    ASSERT_NE(frame, window) << "the window manager put no frame round the window";
    XWindowAttributes frameAttributes, clientAttributes;
    ASSERT_TRUE(XGetWindowAttributes(display, frame, &frameAttributes));
    ASSERT_TRUE(XGetWindowAttributes(display, window, &clientAttributes));
    int clientX = 0, clientY = 0;
    Window child;
    XTranslateCoordinates(display, window, frame, 0, 0, &clientX, &clientY, &child);
    EXPECT_EQ(title(), TORUS_TITLE);
    EXPECT_EQ(frameAttributes.x, 50) << "frame's left edge in root coordinates";
    EXPECT_EQ(frameAttributes.y, 50) << "frame's top edge in root coordinates";
    EXPECT_EQ(clientAttributes.width, 400);
    EXPECT_EQ(clientAttributes.height, 200);
    EXPECT_GT(clientY, 0) << "a title bar above the client area";
    EXPECT_GE(clientX, 0);
    EXPECT_LE(clientX + 400, frameAttributes.width) << "client area inside the frame";
    EXPECT_LE(clientY + 200, frameAttributes.height) << "client area inside the frame";
    std::printf("frame %d x %d at (%d, %d), client area at (%d, %d) inside it\n",
                frameAttributes.width, frameAttributes.height, frameAttributes.x, frameAttributes.y,
                clientX, clientY);
}

// Keys go to the active window only: with another window active, space leaves
// the spin alone; once the program's window is active again, space stops it.
TEST_F(DesktopE2E, KeysReachTheWindowOnceActive) {
    if (!windowManagerOffers(display, "_NET_ACTIVE_WINDOW")) {
        GTEST_SKIP() << "no window manager hands out the keyboard on this display";
    }
    const Window other =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 500, 400, 200, 100, 0, 0, 0);
    XStoreName(display, other, "another window");
    XMapWindow(display, other);
    XSync(display, False);
    Window focus = 0;
    int revert = 0;
    const long long deadline = millisecondsNow() + 5000;
    do {
        sendToWindowManager(display, other, "_NET_ACTIVE_WINDOW", 2);
        usleep(20000);
        XGetInputFocus(display, &focus, &revert);
    } while (focus != other && millisecondsNow() < deadline);
    ASSERT_EQ(focus, other) << "the other window never became active";
    ASSERT_FALSE(hasFocus());

    tap(XK_space);
    Picture previous = shot();
    for (int i = 0; i < 5; ++i) {
        previous = waitForChange(previous, "space sent to the other window, picture " +
                                               std::to_string(i + 1));
    }
    activate();
    ASSERT_FALSE(HasFatalFailure());
    const Picture stopped = stopSpin();
    for (int i = 0; i < 5; ++i) {
        expectSame(stopped, shot(), "stopped once active, screenshot " + std::to_string(i + 1));
    }
    XDestroyWindow(display, other);
    XSync(display, False);
}

// Openbox and IceWM move a window on Alt + left drag: the drag moves the frame
// and never reaches the program, whose picture stays as it was.
TEST_F(DesktopE2E, WindowManagerTakesAltDragToMoveTheWindow) {
    if (!windowManagerOffers(display, "_NET_FRAME_EXTENTS")) {
        GTEST_SKIP() << "no window manager frames windows on this display";
    }
    const Picture stopped = stopSpin();
    int startX = 0, startY = 0, width = 0, height = 0;
    geometry(startX, startY, width, height);
    // In steps, as a hand moves (Openbox starts a move only past a threshold),
    // in screen coordinates: the window moves under the pointer. The button
    // stays down until the window has followed, as a hand waits for it.
    movePointerTo(startX + 200, startY + 100);
    holdModifiers(GLUT_ACTIVE_ALT);
    pressButton(1);
    for (int step = 1; step <= 10; ++step) {
        movePointerTo(startX + 200 + 3 * step, startY + 100 + 2 * step);
    }
    int x = startX, y = startY;
    const long long deadline = millisecondsNow() + 5000;
    while ((x != startX + 30 || y != startY + 20) && millisecondsNow() < deadline) {
        usleep(20000);
        movePointerTo(startX + 230, startY + 120);
        geometry(x, y, width, height);
    }
    releaseButton(1);
    letGoModifiers(GLUT_ACTIVE_ALT);
    EXPECT_EQ(x - startX, 30) << "the window's move to the right";
    EXPECT_EQ(y - startY, 20) << "the window's move down";
    pointerAt(200, 100);
    waitForSame(stopped, "the picture after the window manager's Alt-drag");
}
