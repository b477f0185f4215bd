// The matrices for shaders against OpenGL's own: after real keys, drags, a
// preset and a reshape, in the demo's compatibility context, they equal what
// the fixed-function calls leave in GL; under the orthographic projection and
// under a perspective one with an off-centre scene.
#include <GL/freeglut.h>
#include <X11/keysym.h>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include "glut_viewer.h"
#include "support/demo_window.h"
#include "support/matrix.h"
#include "support/x_input.h"
#include "view_state.h"

namespace {

const int S = GLUT_ACTIVE_SHIFT;
const int C = GLUT_ACTIVE_CTRL;
const int A = GLUT_ACTIVE_ALT;

// Float precision: a few units in the last place of the matrix's largest entry.
double tolerance(const float *m) {
    double largest = 1.0;
    for (int i = 0; i < 16; ++i) {
        largest = std::max(largest, static_cast<double>(std::fabs(m[i])));
    }
    return 8 * FLT_EPSILON * largest;
}

double floatDifference(const float *a, const float *b) {
    double largest = 0;
    for (int i = 0; i < 16; ++i) {
        largest = std::max(largest, static_cast<double>(std::fabs(a[i] - b[i])));
    }
    return largest;
}

void waitForKey(KeySym key, int modifiers, bool special) {
    const int seen = special ? callbackCounts.special : callbackCounts.keyboard;
    tapKey(key, modifiers);
    ASSERT_TRUE(pumpUntil([&] {
        return (special ? callbackCounts.special : callbackCounts.keyboard) > seen;
    })) << "key event lost";
    pumpPending();
}

void leftDrag(int modifiers, int dx, int dy) {
    pressModifiers(modifiers);
    pumpPending();
    int seen = callbackCounts.mouse;
    pressButton(1);
    ASSERT_TRUE(pumpUntilCount(callbackCounts.mouse, seen + 1)) << "press lost";
    seen = callbackCounts.motion;
    movePointerBy(dx, dy);
    ASSERT_TRUE(pumpUntilCount(callbackCounts.motion, seen + 1)) << "motion lost";
    seen = callbackCounts.mouse;
    releaseButton(1);
    ASSERT_TRUE(pumpUntilCount(callbackCounts.mouse, seen + 1)) << "release lost";
    releaseModifiers(modifiers);
    pumpPending();
}

void reshapeWindow(int width, int height) {
    glutReshapeWindow(width, height);
    ASSERT_TRUE(pumpUntil([&] {
        return glutGet(GLUT_WINDOW_WIDTH) == width && glutGet(GLUT_WINDOW_HEIGHT) == height;
    })) << "the window did not take "
        << width << " x " << height;
    pumpPending();
}

struct InputStep {
    std::string what;
    std::function<void()> input;
};

// Each step adds to the view the steps before it left.
std::vector<InputStep> inputSteps() {
    return {
        {"x x x Y z",
         [] {
             for (KeySym key : {XK_x, XK_x, XK_x}) {
                 waitForKey(key, 0, false);
             }
             waitForKey(XK_Y, S, false);
             waitForKey(XK_z, 0, false);
         }},
        {"Alt+Left, Down, Page Up",
         [] {
             waitForKey(XK_Left, A, true);
             waitForKey(XK_Down, 0, true);
             waitForKey(XK_Page_Up, 0, true);
         }},
        {"Shift drag 30 right, 10 down", [] { leftDrag(S, 30, 10); }},
        {"Shift+Ctrl drag 20 right, 15 up", [] { leftDrag(S | C, 20, -15); }},
        {"Ctrl drag 25 down", [] { leftDrag(C, 0, 25); }},
        {"Alt drag 30 right, 20 up", [] { leftDrag(A, 30, -20); }},
        {"reshape to 260 x 340", [] { reshapeWindow(260, 340); }},
        {"Alt drag in the reshaped window", [] { leftDrag(A, -15, 12); }},
        {"Ctrl+Down preset", [] { waitForKey(XK_Down, C, true); }},
        {"Shift drag after the preset", [] { leftDrag(S, -40, 25); }},
    };
}

class ShaderMatrixTest : public DemoWindowTest {
  protected:
    void SetUp() override {
        DemoWindowTest::SetUp();
        // The client's reshape, as the window's first one: the fixture's reset
        // put the view back to its state from before any.
        viewReshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
        movePointerToWindow(150, 100);
        pumpPending();
    }
    void TearDown() override {
        reshapeWindow(400, 200);
        DemoWindowTest::TearDown();
    }
};

// Both matrices against what the fixed-function calls leave in OpenGL.
void expectOpenGLsMatrices() {
    float expected[16];
    float actual[16];
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    viewApplyTransform();
    viewApplyKeyRotation();
    glGetFloatv(GL_MODELVIEW_MATRIX, expected);
    glPopMatrix();
    viewModelViewMatrix(actual);
    EXPECT_LE(floatDifference(actual, expected), tolerance(expected))
        << "viewModelViewMatrix:\n"
        << describe(actual) << "OpenGL's:\n"
        << describe(expected);

    glGetFloatv(GL_PROJECTION_MATRIX, expected);
    viewProjectionMatrix(actual);
    EXPECT_LE(floatDifference(actual, expected), tolerance(expected))
        << "viewProjectionMatrix:\n"
        << describe(actual) << "OpenGL's:\n"
        << describe(expected);
}

TEST_F(ShaderMatrixTest, EqualOpenGLsAfterEachInput) {
    int checked = 0;
    for (const InputStep &step : inputSteps()) {
        SCOPED_TRACE(step.what);
        step.input();
        if (HasFatalFailure()) {
            return;
        }
        expectOpenGLsMatrices();
        ++checked;
    }
    EXPECT_EQ(checked, 10);
    // The steps did move the view in every way: not a comparison of identities.
    EXPECT_NE(viewState.rotX, 0.0f);
    EXPECT_NE(viewState.keyRotX, 0.0f);
    EXPECT_NE(viewState.zoom, 1.0f);
    EXPECT_NE(viewState.panX, 0.0f);
    EXPECT_NE(viewState.panY, 0.0f);
    EXPECT_EQ(viewState.volume.left, -12.0);
    float projection[16];
    viewProjectionMatrix(projection);
    EXPECT_FLOAT_EQ(projection[5], static_cast<float>(2.0 / (2 * 340.0 * 12 / 260)));
}

// A perspective projection, a scene off the origin and the wheel on: after
// each step both matrices are OpenGL's, and the model-view one turns about
// the scene's centre, the eye at the documented distance from it.
TEST_F(ShaderMatrixTest, EqualOpenGLsUnderPerspectiveWithAnOffCentreScene) {
    const double centre[3] = {7, -4, 3};
    const double radius = 6;
    viewSetScene(7, -4, 3, 6);
    viewSetPerspective(50);
    viewSetControls(VIEW_LETTER_KEYS | VIEW_ARROW_KEYS | VIEW_ESCAPE | VIEW_DRAGS |
                    VIEW_WHEEL_ZOOM);
    viewReshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    std::vector<InputStep> steps = inputSteps();
    steps.push_back({"wheel notch down at (90, 60)", [] {
                         movePointerToWindow(90, 60);
                         pumpPending();
                         const int seen = callbackCounts.mouse;
                         pressButton(5);
                         releaseButton(5);
                         ASSERT_TRUE(pumpUntilCount(callbackCounts.mouse, seen + 2))
                             << "wheel lost";
                         pumpPending();
                     }});
    const double eye = 1.1 * radius / std::tan(25 * M_PI / 180);
    int checked = 0;
    for (const InputStep &step : steps) {
        SCOPED_TRACE(step.what);
        const float zoomBefore = viewState.zoom;
        step.input();
        if (HasFatalFailure()) {
            return;
        }
        expectOpenGLsMatrices();
        if (step.what.rfind("wheel", 0) == 0) {
            EXPECT_FLOAT_EQ(viewState.zoom, zoomBefore / VIEW_WHEEL_STEP);
        }
        const float turns[6] = {viewState.rotX,    viewState.rotY,    viewState.rotZ,
                                viewState.keyRotX, viewState.keyRotY, viewState.keyRotZ};
        Matrix expected = translation(0, 0, -eye);
        for (int i = 0; i < 6; ++i) {
            expected = multiply(expected, rotation(turns[i], i % 3));
        }
        expected = multiply(expected, translation(-centre[0], -centre[1], -centre[2]));
        float actual[16];
        viewModelViewMatrix(actual);
        EXPECT_LE(largestDifference(actual, expected), 1e-4) << describe(actual);
        ++checked;
    }
    EXPECT_EQ(checked, 11);
    EXPECT_NE(viewState.rotX, 0.0f);
    EXPECT_NE(viewState.keyRotX, 0.0f);
    EXPECT_NE(viewState.zoom, 1.0f);
    EXPECT_NE(viewState.panX, 0.0f);
    EXPECT_NE(viewState.panY, 0.0f);
    float projection[16];
    viewProjectionMatrix(projection);
    EXPECT_EQ(projection[11], -1.0f) << "not a perspective projection";
    EXPECT_NE(projection[8], 0.0f) << "the pan did not reach the frustum";
}

// No window, no context, no reshape yet: both are the identity, and asking
// calls nothing in OpenGL (there is no context to call).
TEST(ShaderMatrixStartTest, IdentityBeforeAnyReshapeOrInput) {
    ASSERT_EQ(glutGet(GLUT_INIT_STATE), 0) << "this case needs a process of its own";
    float m[16];
    viewProjectionMatrix(m);
    EXPECT_EQ(largestDifference(m, identityMatrix()), 0) << describe(m);
    viewModelViewMatrix(m);
    EXPECT_EQ(largestDifference(m, identityMatrix()), 0) << describe(m);
}

} // namespace
