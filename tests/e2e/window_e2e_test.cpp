// The window as a person first sees it, and the spin with its space key.
#include <GL/freeglut.h>
#include <X11/keysym.h>
#include <cmath>
#include "torus_session.h"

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
