// The viewer's GLFW library in a real GLFW window with a core-profile context,
// driven by real X input: what it takes, what it hands on to the program's own
// callbacks, and that no OpenGL error comes of any of it.
#include <gtest/gtest.h>
#define GLFW_INCLUDE_GLCOREARB
#define GL_GLEXT_PROTOTYPES
#include <GLFW/glfw3.h>
#include <X11/keysym.h>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include "glut_viewer_glfw.h"
#include "support/x_input.h"
#include "view_state.h"

namespace {

const int S = 1; // x_input's modifier bits: Shift, Ctrl, Alt
const int C = 2;
const int A = 4;
const int WINDOW_X = 50;
const int WINDOW_Y = 50;

// What reached the program's own callbacks, installed before the viewer's.
struct ProgramEvents {
    int keys, characters, buttons, motions, sizes, scrolls;
    int lastKey, lastButton, lastAction;
    unsigned lastCharacter;
    float projectionAtSize; // viewProjectionMatrix()[0] when the program heard of a size
};
ProgramEvents program;
GLFWwindow *window = nullptr;

void programKey(GLFWwindow *, int key, int, int action, int) {
    if (key >= GLFW_KEY_LEFT_SHIFT && key <= GLFW_KEY_RIGHT_SUPER) {
        return; // the modifier keys held for a case are the program's, and not counted
    }
    ++program.keys;
    program.lastKey = key;
    program.lastAction = action;
}
void programCharacter(GLFWwindow *, unsigned codepoint) {
    ++program.characters;
    program.lastCharacter = codepoint;
}
void programButton(GLFWwindow *, int button, int action, int) {
    ++program.buttons;
    program.lastButton = button;
    program.lastAction = action;
}
void programMotion(GLFWwindow *, double, double) {
    ++program.motions;
}
void programScroll(GLFWwindow *, double, double) {
    ++program.scrolls;
}
void programSize(GLFWwindow *, int, int) {
    ++program.sizes;
    float projection[16];
    viewProjectionMatrix(projection);
    program.projectionAtSize = projection[0];
}

bool pumpUntil(const std::function<bool()> &done, int timeoutMs = 3000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        flushInput();
        glfwPollEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
void pumpPending() {
    for (int i = 0; i < 20; ++i) {
        flushInput();
        glfwPollEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void movePointerToWindow(int x, int y) {
    movePointerTo(WINDOW_X + x, WINDOW_Y + y);
}

class GlfwAdapterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        releaseEverything();
        setCapsLock(false);
        setNumLock(false);
        ASSERT_TRUE(glfwInit());
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window = glfwCreateWindow(400, 200, "viewer GLFW test", nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        glfwSetWindowPos(window, WINDOW_X, WINDOW_Y);
        glfwShowWindow(window);
        glfwMakeContextCurrent(window);
        program = {};
        glfwSetKeyCallback(window, programKey);
        glfwSetCharCallback(window, programCharacter);
        glfwSetMouseButtonCallback(window, programButton);
        glfwSetCursorPosCallback(window, programMotion);
        glfwSetFramebufferSizeCallback(window, programSize);
        glfwSetScrollCallback(window, programScroll);
        viewSetVolume(-12, 12, -12, 12, -500, 500);
        viewGlfwInstall(window);
        ASSERT_TRUE(pumpUntil([] { return glfwGetWindowAttrib(window, GLFW_FOCUSED) != 0; }))
            << "the window never had the focus";
        movePointerToWindow(200, 100);
        pumpPending();
        program = {};
    }
    void TearDown() override {
        releaseEverything();
        setCapsLock(false);
        pumpPending();
        // A core profile: whatever the viewer called raised no error.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        glfwDestroyWindow(window);
        glfwTerminate();
    }

    // Taps a key; done when the viewer has handled it or the program heard of it.
    void tap(KeySym key, int modifiers = 0) {
        const int keys = program.keys;
        const int characters = program.characters;
        viewGlfwTakeRedraw();
        tapKey(key, modifiers);
        pumpUntil([&] {
            return program.keys > keys || program.characters > characters ||
                   viewGlfwTakeRedraw() != 0;
        });
        pumpPending();
    }

    // A left drag of (dx, dy) from the middle of the window, modifiers held.
    void drag(int modifiers, int dx, int dy) {
        movePointerToWindow(200, 100);
        pressModifiers(modifiers);
        pumpPending();
        pressButton(1);
        pumpPending();
        movePointerBy(dx, dy);
        pumpPending();
        releaseButton(1);
        releaseModifiers(modifiers);
        pumpPending();
    }
};

// --- keys

struct ArrowCase {
    const char *name;
    KeySym key;
    int modifiers;
    float keyRotX, keyRotY, keyRotZ;
};
void PrintTo(const ArrowCase &c, std::ostream *out) {
    *out << c.name;
}
class GlfwArrowTest : public GlfwAdapterTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(GlfwArrowTest, TurnsOrJumpsAndIsTaken) {
    const ArrowCase c = GetParam();
    viewState.keyRotX = 30; // a preset replaces these; a step adds to them
    viewState.keyRotY = 40;
    viewState.keyRotZ = 50;
    viewState.rotX = 7;
    tap(c.key, c.modifiers);
    EXPECT_EQ(viewState.keyRotX, c.keyRotX);
    EXPECT_EQ(viewState.keyRotY, c.keyRotY);
    EXPECT_EQ(viewState.keyRotZ, c.keyRotZ);
    EXPECT_EQ(viewState.rotX, (c.modifiers == C) ? 0.0f : 7.0f)
        << "a preset resets the mouse turns";
    EXPECT_EQ(program.keys, 0) << "the program heard of a key the viewer took";
}

INSTANTIATE_TEST_SUITE_P(Keys, GlfwArrowTest,
                         ::testing::Values(ArrowCase{"Left", XK_Left, 0, 30, 39, 50},
                                           ArrowCase{"Right", XK_Right, 0, 30, 41, 50},
                                           ArrowCase{"Up", XK_Up, 0, 29, 40, 50},
                                           ArrowCase{"Down", XK_Down, 0, 31, 40, 50},
                                           ArrowCase{"PageUp", XK_Page_Up, 0, 30, 40, 49},
                                           ArrowCase{"PageDown", XK_Page_Down, 0, 30, 40, 51},
                                           ArrowCase{"AltLeft", XK_Left, A, 30, 30, 50},
                                           ArrowCase{"AltPageDown", XK_Page_Down, A, 30, 40, 60},
                                           ArrowCase{"CtrlRight", XK_Right, C, 0, 180, 0},
                                           ArrowCase{"CtrlDown", XK_Down, C, 180, 0, 0},
                                           ArrowCase{"CtrlPageUp", XK_Page_Up, C, 0, 0, 180},
                                           ArrowCase{"ShiftLeft", XK_Left, S, 30, 40, 50}),
                         [](const ::testing::TestParamInfo<ArrowCase> &info) {
                             return info.param.name;
                         });

TEST_F(GlfwAdapterTest, AHeldArrowKeyTurnsOnEveryRepeat) {
    pressKey(XK_Right);
    const bool repeated = pumpUntil([] { return viewState.keyRotY >= 5; }, 5000);
    releaseKey(XK_Right);
    pumpPending();
    EXPECT_TRUE(repeated) << "keyRotY " << viewState.keyRotY << " after holding Right";
    EXPECT_EQ(program.keys, 0) << "the program heard of the viewer's key";
}

TEST_F(GlfwAdapterTest, LettersGoByTheCharacterTyped) {
    tap(XK_x);
    EXPECT_EQ(viewState.keyRotX, 2);
    tap(XK_x, S); // 'X'
    EXPECT_EQ(viewState.keyRotX, 0);
    tap(XK_y);
    tap(XK_z);
    EXPECT_EQ(viewState.keyRotY, 2);
    EXPECT_EQ(viewState.keyRotZ, 2);
    tap(XK_x, A); // Alt types 'x' as well: GLFW hands it over with its modifiers only
    EXPECT_EQ(viewState.keyRotX, 2);
    EXPECT_EQ(viewState.mode, MODE_ALT);
    tap(XK_x, A | S);
    EXPECT_EQ(viewState.keyRotX, 0);
    EXPECT_EQ(program.characters, 0) << "the program heard of a letter the viewer took";
    setCapsLock(true);
    tap(XK_y); // Caps Lock types 'Y'
    EXPECT_EQ(viewState.keyRotY, 0);
    tap(XK_a); // not the viewer's: the program's key and character
    EXPECT_EQ(program.lastCharacter, static_cast<unsigned>('A'));
    EXPECT_EQ(program.characters, 1);
    EXPECT_EQ(program.lastKey, GLFW_KEY_A);
}

TEST_F(GlfwAdapterTest, CapsLockIsNotShift) {
    setCapsLock(true);
    pumpPending();
    tap(XK_Left); // with Shift the arrows turn nothing: Caps Lock turns by one
    EXPECT_EQ(viewState.keyRotY, -1);
    EXPECT_EQ(viewState.mode, MODE_NONE);
    const ViewState before = viewState;
    drag(0, 30, 10); // a plain drag: the program's
    EXPECT_EQ(viewState.rotY, before.rotY);
    EXPECT_EQ(viewState.rotX, before.rotX);
    EXPECT_EQ(viewState.dragging, 0);
    EXPECT_EQ(program.buttons, 2);
}

TEST_F(GlfwAdapterTest, EscapeAsksTheWindowToClose) {
    EXPECT_FALSE(glfwWindowShouldClose(window));
    tapKey(XK_Escape);
    EXPECT_TRUE(pumpUntil([] { return glfwWindowShouldClose(window) != 0; }));
    pumpPending();
    EXPECT_EQ(program.keys, 0) << "the program heard of Escape";
}

// --- drags

TEST_F(GlfwAdapterTest, DragsTurnZoomAndPanByTheSameAmounts) {
    drag(S, 30, 10);
    EXPECT_EQ(viewState.rotY, 30);
    EXPECT_EQ(viewState.rotX, 10);
    drag(S | C, 20, -15);
    EXPECT_EQ(viewState.rotZ, 20);
    EXPECT_EQ(viewState.rotX, -5);
    drag(C, 0, 25);
    EXPECT_FLOAT_EQ(viewState.zoom, static_cast<float>(std::pow(1.02f, 5.0f)));
    // 400 x 200: the volume is 48 units wide, so one pixel is 0.12 units.
    drag(A, 30, -20);
    EXPECT_FLOAT_EQ(viewState.panX, 3.6f);
    EXPECT_FLOAT_EQ(viewState.panY, 2.4f);
    EXPECT_EQ(viewState.windowWidth, 400);
    EXPECT_EQ(program.buttons, 0) << "the program heard of a button the viewer took";
}

TEST_F(GlfwAdapterTest, AKeyDuringADragChangesItsMode) {
    movePointerToWindow(100, 100);
    pressModifiers(C);
    pumpPending();
    pressButton(1);
    pumpPending();
    movePointerBy(0, 10); // zoom: x stays the press's
    pumpPending();
    EXPECT_GT(viewState.zoom, 1.0f);
    pressModifiers(S); // Shift's own key event carries Ctrl: still a zoom
    pumpPending();
    EXPECT_EQ(viewState.mode, MODE_CTRL);
    releaseModifiers(C);
    tap(XK_a); // with Shift alone held
    EXPECT_EQ(viewState.mode, MODE_SHIFT);
    movePointerBy(20, 5);
    pumpPending();
    EXPECT_EQ(viewState.rotY, 20);
    EXPECT_EQ(viewState.rotX, 5);
    releaseButton(1);
    releaseModifiers(S);
    pumpPending();
}

TEST_F(GlfwAdapterTest, WhatTheViewerDeclinesReachesTheProgram) {
    pressButton(3); // the right button is the program's
    releaseButton(3);
    ASSERT_TRUE(pumpUntil([] { return program.buttons == 2; }));
    EXPECT_EQ(program.lastButton, GLFW_MOUSE_BUTTON_RIGHT);
    pressButton(1); // a plain left click too
    releaseButton(1);
    ASSERT_TRUE(pumpUntil([] { return program.buttons == 4; }));
    EXPECT_EQ(program.lastButton, GLFW_MOUSE_BUTTON_LEFT);
    const int motions = program.motions;
    movePointerBy(5, 5); // motion with no button held
    EXPECT_TRUE(pumpUntil([&] { return program.motions > motions; }));
    tap(XK_F1);
    EXPECT_EQ(program.lastKey, GLFW_KEY_F1);
    // A drag the viewer follows: its motion is not the program's.
    const int before = program.motions;
    drag(S, 10, 0);
    EXPECT_EQ(viewState.rotY, 10);
    EXPECT_EQ(program.motions, before + 1) << "only the move back to the window's middle";
}

// The scroll wheel is the program's unless VIEW_WHEEL_ZOOM gives it to the
// viewer: then a notch up zooms 1.02^5 about the pointer and the program hears
// nothing of it.
TEST_F(GlfwAdapterTest, TheWheelZoomsAboutThePointerOnlyWhenAskedTo) {
    movePointerToWindow(300, 50);
    pumpPending();
    pressButton(4);
    releaseButton(4);
    EXPECT_TRUE(pumpUntil([] { return program.scrolls == 1; })) << "the program's scroll was lost";
    EXPECT_EQ(viewState.zoom, 1.0f);
    viewSetControls(VIEW_LETTER_KEYS | VIEW_ARROW_KEYS | VIEW_ESCAPE | VIEW_DRAGS |
                    VIEW_WHEEL_ZOOM);
    pressButton(4);
    releaseButton(4);
    EXPECT_TRUE(pumpUntil([] { return viewState.zoom != 1.0f; })) << "the wheel did not zoom";
    pumpPending();
    EXPECT_FLOAT_EQ(viewState.zoom, VIEW_WHEEL_STEP);
    // 400 x 200, 48 units across: the pixel (300, 50) is at (12.06, 5.94);
    // that point stays where it is.
    EXPECT_NEAR(viewState.panX, 12.06 * (1 - VIEW_WHEEL_STEP), 1e-4);
    EXPECT_NEAR(viewState.panY, 5.94 * (1 - VIEW_WHEEL_STEP), 1e-4);
    EXPECT_EQ(program.scrolls, 1) << "the program heard of a notch the viewer took";
    viewSetControls(VIEW_LETTER_KEYS | VIEW_ARROW_KEYS | VIEW_ESCAPE | VIEW_DRAGS);
}

// --- the framebuffer's size

TEST_F(GlfwAdapterTest, EveryFramebufferSizeSetsViewportAndProjection) {
    const struct {
        int width, height;
        double halfWidth, halfHeight;
    } sizes[] = {{400, 200, 24, 12}, {200, 400, 12, 24}, {300, 300, 12, 12}, {333, 111, 36, 12}};
    bool first = true;
    for (const auto &size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        if (!first) { // the first is the one viewGlfwInstall found
            const int heard = program.sizes;
            glfwSetWindowSize(window, size.width, size.height);
            ASSERT_TRUE(pumpUntil([&] { return program.sizes > heard; }));
            EXPECT_FLOAT_EQ(program.projectionAtSize, static_cast<float>(1 / size.halfWidth))
                << "the program's callback came before the viewer's reshape";
            EXPECT_EQ(viewGlfwTakeRedraw(), 1);
        }
        first = false;
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], size.width);
        EXPECT_EQ(viewport[3], size.height);
        float projection[16];
        viewProjectionMatrix(projection);
        EXPECT_FLOAT_EQ(projection[0], static_cast<float>(1 / size.halfWidth));
        EXPECT_FLOAT_EQ(projection[5], static_cast<float>(1 / size.halfHeight));
        EXPECT_FLOAT_EQ(projection[10], -2.0f / 1000.0f);
    }
}

TEST_F(GlfwAdapterTest, ARedrawIsAskedForWhenTheViewChanged) {
    viewGlfwTakeRedraw();
    tap(XK_F1); // declined
    EXPECT_EQ(viewGlfwTakeRedraw(), 0);
    tapKey(XK_Up);
    EXPECT_TRUE(pumpUntil([] { return viewState.keyRotX == -1; }));
    EXPECT_EQ(viewGlfwTakeRedraw(), 1);
    EXPECT_EQ(viewGlfwTakeRedraw(), 0) << "taken once";
}

TEST(GlfwAdapterInstallTest, AsksForTheFirstFrame) {
    ASSERT_TRUE(glfwInit());
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    GLFWwindow *w = glfwCreateWindow(120, 80, "viewer GLFW install", nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    glfwMakeContextCurrent(w);
    EXPECT_EQ(viewGlfwTakeRedraw(), 0);
    viewSetVolume(-1, 1, -1, 1, -1, 1);
    viewGlfwInstall(w);
    EXPECT_EQ(viewGlfwTakeRedraw(), 1);
    float projection[16];
    viewProjectionMatrix(projection);
    EXPECT_FLOAT_EQ(projection[0], 80.0f / 120.0f); // widened to the 3:2 framebuffer
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glfwDestroyWindow(w);
    glfwTerminate();
}

} // namespace
