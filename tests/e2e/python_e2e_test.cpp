// The guide's Python clients as the program under test: the PyOpenGL teapot
// and the pyGLFW cube, run by python3 on the shared viewer through the package
// glut_viewer, driven with XTest and judged by their screenshots, exit status
// and output.
#include <GL/freeglut.h>
#include <X11/keysym.h>
#include <cmath>
#include <cstdlib>
#include <string>
#include "torus_session.h"
#include "support/x_input.h"

namespace {

// What the clients print: a line at the start, held in Python's buffer while
// stdout is a file, and their atexit handler's line at the very end.
const char *const TEAPOT_FIRST_LINE = "Une théière qui tourne\n";
const char *const GOODBYE = "Au revoir\n";

bool endsWith(const std::string &text, const std::string &end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

class PythonSession : public TorusSession {
  protected:
    // The client the session starts: python3 SCRIPT, its window titled TITLE.
    static void useClient(const char *script, const char *title) {
        setenv("TORUS_E2E_LAUNCHER", PYTHON, 1);
        setenv("TORUS_E2E_PROGRAM", (std::string(PYTHON_CLIENTS_DIR) + "/" + script).c_str(), 1);
        setenv("TORUS_E2E_TITLE", title, 1);
        setenv("PYTHONPATH", PYTHON_PACKAGE_DIR, 1);
    }

    std::string output() { return readFile(artifactDir() + "/torus-output.txt"); }

    // Python's own ending: status 0, then the atexit handler's line printed last.
    void expectPythonEnding(const std::string &how, const std::string &firstLine) {
        expectCleanExit(how);
        const std::string said = output();
        EXPECT_EQ(said.compare(0, firstLine.size(), firstLine), 0)
            << how << ": the line printed at the start is lost; output: \"" << said << "\"";
        EXPECT_TRUE(endsWith(said, GOODBYE))
            << how << ": the atexit handler's line is not the last printed; output: \"" << said
            << "\"";
    }

    // An Alt-drag moves the still picture by exactly the drag.
    void expectAltDragPansToThePixel(int dx, int dy) {
        const Picture still = stopSpin();
        const Box before = torusBox(still);
        ASSERT_TRUE(before.found);
        drag(GLUT_ACTIVE_ALT, {200, 100}, {200 + dx, 100 + dy});
        waitForChange(still, "Alt-drag");
        const Picture moved = waitForStill("after the Alt-drag");
        const Box after = torusBox(moved);
        EXPECT_TRUE(after.left == before.left + dx && after.right == before.right + dx &&
                    after.top == before.top + dy && after.bottom == before.bottom + dy)
            << "Alt-drag by (" << dx << ", " << dy << "): before " << describe(before) << ", after "
            << describe(after) << "; kept " << keep("before", still) << ", "
            << keep("after", moved);
    }
};

class TeapotE2E : public PythonSession {
  protected:
    void SetUp() override {
        useClient("teapot_python/teapot.py", "Utah teapot");
        TorusSession::SetUp();
    }
};

// The gluPerspective/gluLookAt teapot ported with the drop-in functions
// (keyboard_func, reshape_func, create_menu, install).
class PortE2E : public PythonSession {
  protected:
    void SetUp() override {
        useClient("port_python/port.py", "Teapot port");
        TorusSession::SetUp();
    }
};

class GlfwCubeE2E : public PythonSession {
  protected:
    void SetUp() override {
        useClient("cube_pyglfw/glfw_cube.py", "Un cube");
        TorusSession::SetUp();
    }
};

// Shift-drag turns about y (across) and x (down), a degree a pixel: the drag
// back comes back to the very picture.
TEST_F(TeapotE2E, ShiftDragTurnsAndTheDragBackUndoesIt) {
    const Picture still = stopSpin();
    drag(GLUT_ACTIVE_SHIFT, {200, 100}, {240, 120});
    const Picture turned = waitForChange(still, "Shift-drag by (40, 20)");
    EXPECT_TRUE(torusBox(turned).found);
    waitForStill("after the Shift-drag");
    drag(GLUT_ACTIVE_SHIFT, {240, 120}, {200, 100});
    waitForSame(still, "the Shift-drag back");
}

// Ctrl-drag down zooms by 1.02 per 5 pixels: 1.02^5 for 25, about the window's centre.
TEST_F(TeapotE2E, CtrlDragZoomsBy1_02ToTheFifthPer25Pixels) {
    const Picture still = stopSpin();
    const Box before = torusBox(still);
    ASSERT_TRUE(before.found);
    drag(GLUT_ACTIVE_CTRL, {200, 100}, {200, 125});
    waitForChange(still, "Ctrl-drag 25 px down");
    const Picture zoomed = waitForStill("after the Ctrl-drag");
    const Box after = torusBox(zoomed);
    const double zoom = std::pow(1.02, 5);
    // Pixel edges, scaled about the centre of the 400 x 300 window.
    const double expected[4] = {
        200 + (before.left - 200) * zoom, 200 + (before.right + 1 - 200) * zoom,
        150 + (before.top - 150) * zoom, 150 + (before.bottom + 1 - 150) * zoom};
    const double measured[4] = {double(after.left), double(after.right + 1), double(after.top),
                                double(after.bottom + 1)};
    for (int edge = 0; edge < 4; ++edge) {
        EXPECT_NEAR(measured[edge], expected[edge], 1.5)
            << "edge " << edge << " (left, right, top, bottom): before " << describe(before)
            << ", after " << describe(after) << "; kept " << keep("zoomed", zoomed);
    }
}

TEST_F(TeapotE2E, AltDragPansToThePixel) {
    expectAltDragPansToThePixel(30, -20);
}

// 'x' through the program's keyboard callback and glut_viewer.keyboard: a turn,
// which 'X' undoes.
TEST_F(TeapotE2E, LetterXTurnsAndCapitalXTurnsBack) {
    const Picture still = stopSpin();
    tap(XK_x);
    waitForChange(still, "'x'");
    waitForStill("after 'x'");
    tap(XK_x, GLUT_ACTIVE_SHIFT);
    waitForSame(still, "'X' after 'x'");
}

TEST_F(TeapotE2E, EscapeEndsPythonNormally) {
    tap(XK_Escape);
    expectPythonEnding("Escape", TEAPOT_FIRST_LINE);
}

TEST_F(TeapotE2E, QuitterEndsPythonNormally) {
    stopSpin();
    const Window menu = openMenu(300, 60);
    ASSERT_NE(menu, 0u);
    const Rect where = inWindow(menu);
    pointerAt(where.x + where.width / 2, where.y + where.height / 2);
    pressButton(1);
    releaseButton(1);
    expectPythonEnding("\"Quitter\"", TEAPOT_FIRST_LINE);
}

TEST_F(PortE2E, AltDragPansToThePixelInPerspective) {
    expectAltDragPansToThePixel(30, -20);
}

// 'x' reaches the viewer through keyboard_func, 'b' the program's own function.
TEST_F(PortE2E, ViewerKeysTurnAndTheProgramsKeysReachIt) {
    const Picture still = stopSpin();
    const Box before = torusBox(still);
    tap(XK_x);
    waitForChange(still, "'x'");
    waitForStill("after 'x'");
    tap(XK_x, GLUT_ACTIVE_SHIFT);
    waitForSame(still, "'X' after 'x'");
    tap(XK_b);
    const Picture halved = waitForStill("after 'b'");
    const Box after = torusBox(halved);
    EXPECT_LT(after.right - after.left, (before.right - before.left) * 6 / 10)
        << "'b', the program's own key: before " << describe(before) << ", after "
        << describe(after);
}

// create_menu: "Quitter" first in the program's own menu, which ends Python normally.
TEST_F(PortE2E, QuitterInTheProgramsMenuEndsPythonNormally) {
    stopSpin();
    const Window menu = openMenu(300, 60);
    ASSERT_NE(menu, 0u);
    const Rect where = inWindow(menu);
    pointerAt(where.x + where.width / 2, where.y + where.height / 6); // the first of three entries
    pressButton(1);
    releaseButton(1);
    expectPythonEnding("\"Quitter\" in the program's menu", TEAPOT_FIRST_LINE);
}

TEST_F(GlfwCubeE2E, AltDragPansToThePixel) {
    expectAltDragPansToThePixel(30, -20);
}

TEST_F(GlfwCubeE2E, EscapeEndsPythonNormally) {
    tap(XK_Escape);
    expectPythonEnding("Escape", "");
}
