// Every way out of the program: Escape, the menu, the window closed, and no display.
#include <GL/freeglut.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include "torus_session.h"
#include "support/x_input.h"

namespace {

const int EXIT_TIMEOUT_MS = 5000;

} // namespace

// The program's ways out, seen from outside.
class ExitE2E : public TorusSession {};

class EscapeE2E : public ExitE2E, public ::testing::WithParamInterface<int> {};

TEST_P(EscapeE2E, EndsWithStatusZero) {
    tap(XK_Escape, GetParam());
    expectCleanExit("Escape with modifiers " + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Modifiers, EscapeE2E,
                         ::testing::Values(0, GLUT_ACTIVE_SHIFT, GLUT_ACTIVE_CTRL, GLUT_ACTIVE_ALT),
                         [](const ::testing::TestParamInfo<int> &info) {
                             switch (info.param) {
                             case GLUT_ACTIVE_SHIFT:
                                 return std::string("Shift");
                             case GLUT_ACTIVE_CTRL:
                                 return std::string("Ctrl");
                             case GLUT_ACTIVE_ALT:
                                 return std::string("Alt");
                             default:
                                 return std::string("Alone");
                             }
                         });

// The press opens the menu; a further click on its one entry chooses it.
TEST_F(ExitE2E, MenuEntryQuitterEndsWithStatusZero) {
    stopSpin();
    const Window menu = openMenu(300, 60);
    ASSERT_NE(menu, 0u);
    const Rect where = inWindow(menu);
    EXPECT_EQ(where.x, 300) << "the menu opens at the pointer";
    EXPECT_EQ(where.y, 60) << "the menu opens at the pointer";
    // One entry: about one line of text high.
    EXPECT_LT(where.height, 40) << "menu is " << where.width << " x " << where.height;
    pointerAt(where.x + where.width / 2, where.y + where.height / 2);
    pressButton(1);
    releaseButton(1);
    expectCleanExit("menu entry Quitter");
}

TEST_F(ExitE2E, DismissingTheMenuChangesNothing) {
    const Picture before = stopSpin();
    keep("before-menu", before);
    const Window menu = openMenu(300, 60);
    ASSERT_NE(menu, 0u);
    // freeglut paints the menu once the pointer is over it.
    const Rect where = inWindow(menu);
    pointerAt(where.x + where.width / 2, where.y + where.height / 2);
    const Picture withMenu = waitForChange(before, "the menu drawn over the window");
    keep("menu-open", withMenu);

    // A click elsewhere in the window closes the menu without choosing.
    pointerAt(60, 150);
    pressButton(1);
    releaseButton(1);
    const long long deadline = millisecondsNow() + 5000;
    while (shownMenu() != 0 && millisecondsNow() < deadline) {
        usleep(2000);
    }
    EXPECT_EQ(shownMenu(), 0u) << "the menu is still shown after a click outside";
    EXPECT_TRUE(torus.running()) << "dismissing the menu ended the program";
    const Picture after = waitForSame(before, "after dismissing the menu");
    for (int i = 0; i < 5; ++i) {
        expectSame(before, shot(), "still stopped after the menu");
    }
    tap(XK_x);
    waitForChange(after, "'x' after the menu was dismissed");
    EXPECT_TRUE(torus.running());
}

// What a window manager sends when a person closes the window.
TEST_F(ExitE2E, ClosingTheWindowEndsWithStatusZero) {
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    expectCleanExit("WM_DELETE_WINDOW");
}

// A person's close request through the window manager (as its close button or
// wmctrl -c make it): the window manager then sends the message above.
TEST_F(ExitE2E, WindowManagersCloseRequestEndsWithStatusZero) {
    if (!windowManagerOffers(display, "_NET_CLOSE_WINDOW")) {
        GTEST_SKIP() << "no window manager takes close requests on this display";
    }
    sendToWindowManager(display, window, "_NET_CLOSE_WINDOW", CurrentTime);
    expectCleanExit("_NET_CLOSE_WINDOW to the window manager");
}

struct NoDisplayCase {
    const char *name;
    const char *display; // "" unsets DISPLAY
};

// gtest names the case in failure messages instead of dumping its bytes.
void PrintTo(const NoDisplayCase &c, std::ostream *out) {
    *out << c.name;
}

class NoDisplayE2E : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayE2E, FailsAtOnceSayingWhy) {
    std::string displayName = GetParam().display;
    if (displayName == "missing") {
        // A display number with no server behind it on this machine.
        int number = 90;
        struct stat info;
        while (stat(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), &info) == 0) {
            ++number;
        }
        displayName = ":" + std::to_string(number);
    }
    const std::string output =
        std::string(E2E_ARTIFACTS_DIR) + "/no-display-" + GetParam().name + ".txt";
    mkdir(E2E_ARTIFACTS_DIR, 0755);
    TorusProcess torus;
    torus.start(displayName.c_str(), output);
    const long long started = millisecondsNow();
    const ExitResult result = torus.waitForExit(EXIT_TIMEOUT_MS);
    const long long took = millisecondsNow() - started;
    const std::string message = readFile(output);
    EXPECT_TRUE(result.ended && result.exited && result.status != 0)
        << "expected a non-zero exit within " << EXIT_TIMEOUT_MS << " ms, " << result.describe();
    EXPECT_NE(message.find("failed to open display '" + displayName + "'"), std::string::npos)
        << "expected the message to name the display '" << displayName << "'; output: \"" << message
        << "\"";
    std::printf("DISPLAY '%s': %s after %lld ms: %s", displayName.c_str(),
                result.describe().c_str(), took, message.c_str());
}

INSTANTIATE_TEST_SUITE_P(Displays, NoDisplayE2E,
                         ::testing::Values(NoDisplayCase{"Unset", ""},
                                           NoDisplayCase{"NoServer", "missing"}),
                         [](const ::testing::TestParamInfo<NoDisplayCase> &info) {
                             return std::string(info.param.name);
                         });
