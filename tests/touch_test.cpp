// Touch contacts through the viewer's entry point (viewTouch), in the demo's
// real GLUT window: what each gesture does to the view, and the redisplay it
// asks for. The page's Pointer Events reach the same function (tests/web).
#include <GL/freeglut.h>
#include <cmath>
#include "glut_viewer.h"
#include "support/demo_window.h"
#include "view_state.h"

namespace {

class TouchTest : public DemoWindowTest {
  protected:
    // One contact's event; true when the viewer asked for a frame.
    bool touch(int id, int state, float x, float y) {
        const int frames = callbackCounts.display;
        const int handled = viewTouch(id, state, x, y);
        pumpPending();
        EXPECT_EQ(handled != 0, callbackCounts.display > frames) << "redisplay against handled";
        return handled != 0;
    }
    // Two contacts about (cx, cy), `spread` apart at `degrees` from the x axis (y downward).
    void placePair(int state, float cx, float cy, float spread, float degrees) {
        const float a = degrees * 3.14159265f / 180.0f;
        const float hx = spread / 2.0f * std::cos(a);
        const float hy = spread / 2.0f * std::sin(a);
        touch(1, state, cx - hx, cy - hy);
        touch(2, state, cx + hx, cy + hy);
    }
};

TEST_F(TouchTest, OneFingerTurnsADegreePerPixelAboutYAndX) {
    EXPECT_FALSE(touch(1, VIEW_TOUCH_DOWN, 100, 50));
    EXPECT_TRUE(touch(1, VIEW_TOUCH_MOVE, 110, 53));
    EXPECT_TRUE(touch(1, VIEW_TOUCH_MOVE, 120, 45));
    touch(1, VIEW_TOUCH_UP, 120, 45);
    EXPECT_FLOAT_EQ(viewState.rotY, 20.0f);
    EXPECT_FLOAT_EQ(viewState.rotX, -5.0f);
    EXPECT_FLOAT_EQ(viewState.zoom, 1.0f);
    EXPECT_EQ(viewState.touch.count, 0);
}

TEST_F(TouchTest, PinchZoomsByTheRatioOfTheSpread) {
    placePair(VIEW_TOUCH_DOWN, 200, 100, 100, 0);
    for (int spread = 110; spread <= 150; spread += 10) {
        placePair(VIEW_TOUCH_MOVE, 200, 100, static_cast<float>(spread), 0);
    }
    EXPECT_NEAR(viewState.zoom, 1.5f, 1e-5f);
    EXPECT_NEAR(viewState.panX, 0.0f, 1e-5f) << "a centred pinch pans nothing";
    EXPECT_NEAR(viewState.panY, 0.0f, 1e-5f);
    EXPECT_NEAR(viewState.rotZ, 0.0f, 1e-4f);
}

// The 400 x 200 window spans 48 world units across: 0.12 per pixel.
TEST_F(TouchTest, TwoFingersPanWithTheirMidpoint) {
    placePair(VIEW_TOUCH_DOWN, 200, 100, 80, 0);
    placePair(VIEW_TOUCH_MOVE, 215, 107.5f, 80, 0);
    placePair(VIEW_TOUCH_MOVE, 230, 115, 80, 0);
    const float unitsPerPixel = 48.0f / 400.0f;
    EXPECT_NEAR(viewState.panX, 30 * unitsPerPixel, 1e-4f);
    EXPECT_NEAR(viewState.panY, -15 * unitsPerPixel, 1e-4f) << "y upward in the world";
    EXPECT_NEAR(viewState.zoom, 1.0f, 1e-5f);
}

TEST_F(TouchTest, TwistTurnsAboutZ) {
    placePair(VIEW_TOUCH_DOWN, 200, 100, 80, 0);
    for (int degrees = 10; degrees <= 90; degrees += 10) {
        placePair(VIEW_TOUCH_MOVE, 200, 100, 80, static_cast<float>(degrees));
    }
    // Clockwise on the screen, as a Shift+Ctrl drag to the left turns.
    EXPECT_NEAR(viewState.rotZ, -90.0f, 1e-3f);
    EXPECT_NEAR(viewState.zoom, 1.0f, 1e-5f);
}

TEST_F(TouchTest, AThirdFingerIsIgnoredAndTheLastOneTurnsOn) {
    placePair(VIEW_TOUCH_DOWN, 200, 100, 80, 0);
    EXPECT_FALSE(touch(3, VIEW_TOUCH_DOWN, 50, 50));
    EXPECT_FALSE(touch(3, VIEW_TOUCH_MOVE, 90, 90));
    touch(1, VIEW_TOUCH_UP, 160, 100);
    const float panX = viewState.panX;
    EXPECT_TRUE(touch(2, VIEW_TOUCH_MOVE, 250, 100));
    EXPECT_FLOAT_EQ(viewState.rotY, 10.0f) << "from where the finger was, no jump";
    EXPECT_FLOAT_EQ(viewState.panX, panX);
}

TEST_F(TouchTest, DoubleTapGoesHome) {
    viewState.zoom = 2.0f;
    viewState.panX = 3.0f;
    viewState.keyRotY = 40.0f;
    const int t = glutGet(GLUT_ELAPSED_TIME);
    touch(1, VIEW_TOUCH_DOWN, 100, 100);
    touch(1, VIEW_TOUCH_UP, 101, 100);
    EXPECT_FLOAT_EQ(viewState.zoom, 2.0f) << "one tap changes nothing";
    touch(2, VIEW_TOUCH_DOWN, 104, 102);
    touch(2, VIEW_TOUCH_UP, 104, 102);
    ASSERT_LT(glutGet(GLUT_ELAPSED_TIME) - t, 300) << "the taps took too long to be a double tap";
    EXPECT_FLOAT_EQ(viewState.zoom, 1.0f);
    EXPECT_FLOAT_EQ(viewState.panX, 0.0f);
    EXPECT_FLOAT_EQ(viewState.keyRotY, 0.0f);
}

TEST_F(TouchTest, TapsFarApartOrADragAreNoDoubleTap) {
    viewState.zoom = 2.0f;
    touch(1, VIEW_TOUCH_DOWN, 100, 100);
    touch(1, VIEW_TOUCH_UP, 100, 100);
    touch(1, VIEW_TOUCH_DOWN, 300, 100);
    touch(1, VIEW_TOUCH_UP, 300, 100);
    EXPECT_FLOAT_EQ(viewState.zoom, 2.0f) << "taps 200 px apart";
    touch(1, VIEW_TOUCH_DOWN, 300, 100);
    touch(1, VIEW_TOUCH_MOVE, 330, 100);
    touch(1, VIEW_TOUCH_UP, 330, 100);
    EXPECT_FLOAT_EQ(viewState.zoom, 2.0f) << "a drag after a tap";
}

} // namespace
