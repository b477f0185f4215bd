// Left-button drags through real X pointer events, with modifiers held as a person would.
#include <GL/freeglut.h>
#include <X11/keysym.h>
#include <algorithm>
#include <cmath>
#include "glut_viewer.h"
#include "support/demo_window.h"
#include "support/view_state_diff.h"
#include "support/x_input.h"

namespace {

// Drags with the left button and checks which view fields move, by how much, and which stay put.
// The usual test holds the modifiers, presses, drags in relative steps, releases the button and
// lets the modifiers go last; that order matters, because a left release without modifiers leaves
// viewState.dragging at 1. button() and drag() wait for their callback's count to rise and then
// pump what is pending, so state and frame count have settled before a check reads them. Redisplay
// checks compare with framesBefore, set in SetUp() and moved by markFrames().
const int S = GLUT_ACTIVE_SHIFT;
const int C = GLUT_ACTIVE_CTRL;
const int A = GLUT_ACTIVE_ALT;
// X numbers the buttons from 1, GLUT from 0: a press of MIDDLE is therefore stored in
// viewState.button as 1.
const unsigned LEFT = 1;
const unsigned MIDDLE = 2;

class MouseTest : public DemoWindowTest {
  protected:
    int framesBefore = 0;

    void SetUp() override {
        DemoWindowTest::SetUp();
        // Marked after the base class has set up the window, so its first frames do not count as
        // redisplays.
        framesBefore = callbackCounts.display;
    }

    void button(unsigned which, bool down) {
        const int seen = callbackCounts.mouse;
        down ? pressButton(which) : releaseButton(which);
        ASSERT_TRUE(pumpUntilCount(callbackCounts.mouse, seen + 1)) << "button event lost";
        // Runs any redisplay the event caused, without which a check that none happened would
        // prove nothing.
        pumpPending();
    }

    // One motion event of (dx, dy) pixels with a button held.
    void drag(int dx, int dy) {
        const int seen = callbackCounts.motion;
        movePointerBy(dx, dy);
        ASSERT_TRUE(pumpUntilCount(callbackCounts.motion, seen + 1)) << "motion event lost";
        pumpPending();
    }

    // No callback count is awaited here, only pending events are handled. Call it before button(),
    // whose event carries the modifiers held at that moment.
    void holdModifiers(int modifiers) {
        pressModifiers(modifiers);
        pumpPending();
    }

    void letGoModifiers(int modifiers) {
        releaseModifiers(modifiers);
        pumpPending();
    }

    bool redisplayedSinceMark() const { return callbackCounts.display > framesBefore; }
    void markFrames() { framesBefore = callbackCounts.display; }
};

class PlainClickTest : public MouseTest, public ::testing::WithParamInterface<bool> {};

// Caps Lock (the parameter) is no modifier for the mouse either.
TEST_P(PlainClickTest, PlainLeftClickIsDeclined) {
    setCapsLock(GetParam());
    ASSERT_EQ(capsLockIsOn(), GetParam());
    // Moved after the Caps Lock key has been handled, so that only the click is judged.
    markFrames();
    const ViewState before = viewState;
    button(LEFT, true);
    button(LEFT, false);
    EXPECT_FALSE(redisplayedSinceMark());
    ViewState expected = before;
    // Every button event captures the projection and width; nothing else moves.
    std::copy(viewState.projection, viewState.projection + 16, expected.projection);
    expected.windowWidth = viewState.windowWidth;
    EXPECT_EQ(changedFields(viewState, expected), "");
    EXPECT_EQ(viewState.dragging, 0);
}

INSTANTIATE_TEST_SUITE_P(CapsLock, PlainClickTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             // The returned text becomes part of the test's name, where googletest
                             // accepts no spaces or punctuation.
                             return std::string(info.param ? "On" : "Off");
                         });

TEST_F(MouseTest, ButtonEventCapturesProjectionAndWidth) {
    button(MIDDLE, true);
    button(MIDDLE, false);
    EXPECT_EQ(viewState.windowWidth, 400);
    // A scale of 2/48 means 48 units across the window's 400 pixels, or 0.12 units per pixel; the
    // pan tests below rest on that figure.
    EXPECT_FLOAT_EQ(viewState.projection[0], 2.0f / 48.0f);
    EXPECT_FLOAT_EQ(viewState.projection[5], 2.0f / 24.0f);
    EXPECT_EQ(viewState.button, 1);
}

struct RotationCase {
    int modifiers;
    // Moving down turns about X; moving right turns about Y, or about Z when Ctrl joins Shift.
    float rotX, rotY, rotZ; // after a drag of 30 right and 10 down
    bool capsLock = false;
};

void PrintTo(const RotationCase &c, std::ostream *out) {
    *out << "modifiers " << c.modifiers << (c.capsLock ? " with Caps Lock" : "");
}

class RotationDragTest : public MouseTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(RotationDragTest, OneDegreePerPixel) {
    const RotationCase c = GetParam();
    setCapsLock(c.capsLock);
    ASSERT_EQ(capsLockIsOn(), c.capsLock);
    holdModifiers(c.modifiers);
    button(LEFT, true);
    EXPECT_EQ(viewState.dragging, 1);
    // Two unequal moves, 20 + 10 across and 4 + 6 down, show that each motion adds only its own
    // distance since the one before.
    drag(20, 4);
    drag(10, 6);
    button(LEFT, false);
    letGoModifiers(c.modifiers);
    EXPECT_EQ(viewState.rotX, c.rotX);
    EXPECT_EQ(viewState.rotY, c.rotY);
    EXPECT_EQ(viewState.rotZ, c.rotZ);
    EXPECT_EQ(viewState.dragging, 0);
    EXPECT_TRUE(redisplayedSinceMark());
    EXPECT_EQ(viewState.zoom, 1.0f);
    EXPECT_EQ(viewState.panX, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Modes, RotationDragTest,
                         ::testing::Values(RotationCase{S, 10, 30, 0},
                                           RotationCase{S | A, 10, 30, 0},
                                           RotationCase{S | C, 10, 0, 30}));
// Caps Lock changes no drag: freeglut reports a button's modifiers without it.
INSTANTIATE_TEST_SUITE_P(ModesWithCapsLock, RotationDragTest,
                         ::testing::Values(RotationCase{S, 10, 30, 0, true},
                                           RotationCase{S | C, 10, 0, 30, true}));

// The zoom is multiplied by 1.02 to the power dy / 5, so 10 pixels down give 1.02 squared, and
// moving up divides it back out.
TEST_F(MouseTest, CtrlDragZoomsByTwoPercentPerFivePixels) {
    holdModifiers(C);
    button(LEFT, true);
    drag(0, 5);
    EXPECT_EQ(viewState.zoom, 1.02f);
    drag(0, 5);
    EXPECT_EQ(viewState.zoom, 1.02f * 1.02f);
    drag(0, -5);
    drag(0, -5);
    // Up and down cancel only to within float rounding, hence a tolerance.
    EXPECT_NEAR(viewState.zoom, 1.0f, 2e-7f);
    // Partial steps: the exponent is fractional, the scale follows pow.
    drag(3, 2);
    // 2 pixels are 2/5 of a step: 1.02 to the power 0.4, about 1.00795.
    EXPECT_NEAR(viewState.zoom, std::pow(1.02, 0.4), 2e-7);
    EXPECT_EQ(viewState.lastX, 200) << "the zoom keeps the press's x";
    EXPECT_EQ(viewState.rotY, 0.0f);
    button(LEFT, false);
    letGoModifiers(C);
}

TEST_F(MouseTest, AltDragPansOnePixelPerPixel) {
    holdModifiers(A);
    button(LEFT, true);
    drag(10, 0);
    // 10 pixels at 0.12 units each. Window y runs down and panY up, so the downward move below
    // gives -1.2.
    EXPECT_FLOAT_EQ(viewState.panX, 1.2f);
    EXPECT_EQ(viewState.panY, 0.0f);
    drag(0, 10);
    EXPECT_FLOAT_EQ(viewState.panY, -1.2f);
    drag(-3, -7);
    EXPECT_FLOAT_EQ(viewState.panX, 1.2f - 0.36f);
    EXPECT_FLOAT_EQ(viewState.panY, -1.2f + 0.84f);
    button(LEFT, false);
    letGoModifiers(A);
}

// A capture taken while the window had no width would make the pan infinite.
TEST_F(MouseTest, PanWithoutAUsableCaptureStaysPut) {
    // Sets up the state of an Alt drag by hand and calls the motion function directly, because a
    // real press would capture a usable width and projection.
    viewState.button = GLUT_LEFT_BUTTON;
    viewState.dragging = 1;
    viewState.mode = MODE_ALT;
    for (int width : {0, 400}) {
        // Each pass zeroes one of the two captured values and keeps the other usable: first the
        // width, then the projection's scale. Either one alone must stop the pan.
        viewState.windowWidth = width;
        viewState.projection[0] = width ? 0.0f : 2.0f / 48.0f;
        // Still returns 1: the motion is taken although it moves nothing.
        EXPECT_EQ(viewMouseMotion(viewState.lastX + 10, viewState.lastY + 10), 1);
        EXPECT_EQ(viewState.panX, 0.0f);
        EXPECT_EQ(viewState.panY, 0.0f);
    }
}

TEST_F(MouseTest, PanFactorScalesThePan) {
    viewSetPanFactor(0.5f);
    holdModifiers(A);
    button(LEFT, true);
    drag(10, 10);
    // 10 pixels x 0.12 units x 0.5.
    EXPECT_FLOAT_EQ(viewState.panX, 0.6f);
    EXPECT_FLOAT_EQ(viewState.panY, -0.6f);
    button(LEFT, false);
    letGoModifiers(A);
}

TEST_F(MouseTest, CtrlAltDragIsFollowedWithoutChange) {
    holdModifiers(C | A);
    button(LEFT, true);
    // Copied after the press, so the mode and projection captured by it are already included.
    const ViewState atPress = viewState;
    markFrames();
    drag(12, 9);
    EXPECT_TRUE(redisplayedSinceMark());
    ViewState expected = atPress;
    // The last position follows the pointer even though this mode changes nothing in the view.
    expected.lastX += 12;
    expected.lastY += 9;
    EXPECT_EQ(changedFields(viewState, expected), "");
    button(LEFT, false);
    letGoModifiers(C | A);
}

TEST_F(MouseTest, KeyDuringCtrlDragTurnsItIntoARotationFromThePress) {
    holdModifiers(C);
    button(LEFT, true);
    drag(7, 10); // zoom: x is not consumed
    EXPECT_EQ(viewState.zoom, 1.02f * 1.02f);
    letGoModifiers(C);
    holdModifiers(S); // Shift alone arrives with the modifiers held before it
    // Neither letting Ctrl go nor pressing Shift has put the drag in a Shift mode yet; the X typed
    // below does.
    EXPECT_EQ(viewState.mode, MODE_NONE);
    const int keys = callbackCounts.keyboard;
    tapKey(XK_x, 0); // Shift still held: 'X'
    ASSERT_TRUE(pumpUntilCount(callbackCounts.keyboard, keys + 1));
    EXPECT_EQ(viewState.mode, MODE_SHIFT);
    EXPECT_EQ(viewState.keyRotX, -2.0f);
    drag(3, 0);
    // The zoom used up the 10 pixels down but left lastX at the press, so the rotation gets 7 + 3
    // = 10 across and nothing down.
    EXPECT_EQ(viewState.rotY, 10.0f) << "dx is measured from the press's x";
    EXPECT_EQ(viewState.rotX, 0.0f);
    EXPECT_EQ(viewState.zoom, 1.02f * 1.02f);
    button(LEFT, false);
    EXPECT_EQ(viewState.dragging, 0);
    letGoModifiers(S);
}

TEST_F(MouseTest, ReleaseWithoutModifierLeavesTheDragFollowed) {
    holdModifiers(S);
    button(LEFT, true);
    drag(5, 0);
    letGoModifiers(S);
    button(LEFT, false);
    // With Shift already up, the release counts as a plain one and is declined, so the drag is not
    // ended.
    EXPECT_EQ(viewState.dragging, 1);

    const ViewState before = viewState;
    button(LEFT, true); // a plain press: declined, the flag stays
    markFrames();
    drag(8, 8);
    EXPECT_TRUE(redisplayedSinceMark()) << "a plain drag is followed";
    // Only the mode and the projection may differ. Unlike in the Ctrl+Alt drag, lastX and lastY
    // are expected to stay where they were.
    ViewState expected = before;
    expected.mode = MODE_NONE;
    std::copy(viewState.projection, viewState.projection + 16, expected.projection);
    EXPECT_EQ(changedFields(viewState, expected), "");
    button(LEFT, false);
}

TEST_F(MouseTest, MiddleButtonStopsTheFollowing) {
    holdModifiers(S);
    button(LEFT, true);
    drag(4, 0);
    EXPECT_EQ(viewState.rotY, 4.0f);
    markFrames();
    // Any button event replaces viewState.button, and motion is followed only while that is the
    // left one.
    button(MIDDLE, true);
    EXPECT_FALSE(redisplayedSinceMark());
    const float rotY = viewState.rotY;
    drag(9, 9);
    EXPECT_EQ(viewState.rotY, rotY);
    EXPECT_EQ(viewState.rotX, 0.0f);
    EXPECT_FALSE(redisplayedSinceMark());
    button(MIDDLE, false);
    // Shift is still held here, which is what lets this release end the drag.
    button(LEFT, false); // a left event takes the drag back
    EXPECT_EQ(viewState.button, 0);
    EXPECT_EQ(viewState.dragging, 0);
    letGoModifiers(S);
}

} // namespace
