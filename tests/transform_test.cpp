// The two apply operations against matrices built independently here.
#include <GL/freeglut.h>
#include "glut_viewer.h"
#include "support/demo_window.h"
#include "support/matrix.h"
#include "view_state.h"

namespace {

// Starts each test from an identity modelview matrix, so what is read back holds only what that
// test and the apply calls multiplied in.
class TransformTest : public DemoWindowTest {
  protected:
    void SetUp() override {
        // The base goes first: the matrix calls below need a current GL context.
        DemoWindowTest::SetUp();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void TearDown() override {
        glLoadIdentity();
        DemoWindowTest::TearDown();
    }
    static void readModelview(float *out) { glGetFloatv(GL_MODELVIEW_MATRIX, out); }
};

// Starting from a translation instead of the identity shows that the calls multiply onto the
// current matrix; one that loaded its own would lose the 1.5, -2, 0.25 offset.
TEST_F(TransformTest, InitialStateLeavesTheMatrixUnchanged) {
    const Matrix start = translation(1.5, -2, 0.25);
    glTranslatef(1.5f, -2.0f, 0.25f);
    viewApplyTransform();
    viewApplyKeyRotation();
    float m[16];
    readModelview(m);
    EXPECT_LT(largestDifference(m, start), 1e-6) << describe(m);
}

TEST_F(TransformTest, PanThenMouseRotationsThenZoomThenKeyRotations) {
    viewState.panX = 3.5f;
    viewState.panY = -1.25f;
    viewState.rotX = 30;
    viewState.rotY = -45;
    viewState.rotZ = 70;
    viewState.zoom = 1.5f;
    viewState.keyRotX = 12;
    viewState.keyRotY = 100;
    viewState.keyRotZ = -20;

    // Read back between the two calls, so a mismatch points to the mouse part or the key part.
    // Each factor multiplies on the right: a zoom ahead of the pan would scale the x offset to 3.5
    // * 1.5 = 5.25.
    viewApplyTransform();
    float afterTransform[16];
    readModelview(afterTransform);
    Matrix mouse = translation(3.5, -1.25, 0);
    mouse = multiply(mouse, rotation(30, 0));
    mouse = multiply(mouse, rotation(-45, 1));
    mouse = multiply(mouse, rotation(70, 2));
    mouse = multiply(mouse, scaling(1.5, 1.5, 1.5));
    EXPECT_LT(largestDifference(afterTransform, mouse), 1e-5) << describe(afterTransform);

    viewApplyKeyRotation();
    float afterKeys[16];
    readModelview(afterKeys);
    Matrix expected = multiply(mouse, rotation(12, 0));
    expected = multiply(expected, rotation(100, 1));
    expected = multiply(expected, rotation(-20, 2));
    EXPECT_LT(largestDifference(afterKeys, expected), 1e-5) << describe(afterKeys);

    // The state is chosen so that any other order gives a visibly different matrix.
    Matrix swapped = multiply(mouse, rotation(100, 1));
    // Only the key turns about x and y trade places; the 0.05 floor is far above the 1e-5
    // tolerance.
    swapped = multiply(swapped, rotation(12, 0));
    swapped = multiply(swapped, rotation(-20, 2));
    EXPECT_GT(largestDifference(afterKeys, swapped), 0.05);
}

// Pan has to be the leftmost factor: after the 90 degree turn about y, an offset of 2 along x
// would land at z = -2.
TEST_F(TransformTest, TranslationMovesThePictureWhateverTheOrientation) {
    viewState.panX = 2;
    viewState.rotY = 90;
    viewState.keyRotX = 180;
    viewApplyTransform();
    viewApplyKeyRotation();
    // Column-major, so elements 12 to 14 are the translation.
    float m[16];
    readModelview(m);
    // The model's origin lands on the pan offset.
    EXPECT_NEAR(m[12], 2, 1e-6);
    EXPECT_NEAR(m[13], 0, 1e-6);
    EXPECT_NEAR(m[14], 0, 1e-6);
}

} // namespace
