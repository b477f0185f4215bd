// The reshape keeps the picture's proportions: read back what GL holds.
#include <GL/freeglut.h>
#include <cmath>
#include "glut_viewer.h"
#include "support/demo_window.h"
#include "support/matrix.h"
#include "view_state.h"

namespace {

// Checks what viewReshape leaves in OpenGL by reading the matrices and viewport back from the
// context after each call. Parameterised cases pair a window size with the side planes expected
// for it; the zero-size cases use only the width and height. One group covers ordinary shapes, one
// test an off-centre volume, and the last group windows with a zero side, which must leave the
// projection as it was.
struct ReshapeCase {
    int width, height;
    double left, right, bottom, top;
};

// GoogleTest finds this by argument-dependent lookup and prints a case as, say, 400x200 instead of
// raw bytes.
void PrintTo(const ReshapeCase &c, std::ostream *out) {
    *out << c.width << "x" << c.height;
}

class ReshapeTest : public DemoWindowTest, public ::testing::WithParamInterface<ReshapeCase> {};

void readMatrix(GLenum which, float *out) {
    glGetFloatv(which, out);
}

TEST_P(ReshapeTest, WidensTheLongerAxisOfTheBaseVolume) {
    const ReshapeCase c = GetParam();
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(3, 4, 5); // the reshape must leave the identity behind
    viewReshape(c.width, c.height);

    float projection[16];
    readMatrix(GL_PROJECTION_MATRIX, projection);
    const Matrix expected = orthographic(c.left, c.right, c.bottom, c.top, -500, 500);
    EXPECT_LT(largestDifference(projection, expected), 1e-7) << describe(projection);

    float modelview[16];
    readMatrix(GL_MODELVIEW_MATRIX, modelview);
    EXPECT_EQ(largestDifference(modelview, identityMatrix()), 0) << describe(modelview);
    GLint matrixMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    EXPECT_EQ(matrixMode, GL_MODELVIEW);

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], c.width);
    EXPECT_EQ(viewport[3], c.height);
}

// The longer axis grows by the aspect ratio: 401x200 gives 12 * 401 / 200 = 24.06, while 1x1000
// gives 12 * 1000 = 12000.
INSTANTIATE_TEST_SUITE_P(WindowShapes, ReshapeTest,
                         ::testing::Values(ReshapeCase{400, 200, -24, 24, -12, 12},
                                           ReshapeCase{200, 400, -12, 12, -24, 24},
                                           ReshapeCase{300, 300, -12, 12, -12, 12},
                                           ReshapeCase{1600, 800, -24, 24, -12, 12},
                                           ReshapeCase{401, 200, -24.06, 24.06, -12, 12},
                                           ReshapeCase{1, 1000, -12, 12, -12000, 12000}));

TEST_F(DemoWindowTest, ReshapeOfAnOffCentreVolumeScalesBothSides) {
    // At 300x100 the ratio is 3, so left goes from -2 to -6 and right from 10 to 30, scaled about
    // zero, not about the volume's centre.
    viewSetVolume(-2, 10, 1, 4, -1, 3);
    viewReshape(300, 100);
    float projection[16];
    readMatrix(GL_PROJECTION_MATRIX, projection);
    // Looser than 1e-7 because off-centre translation terms are not zero: -(4 + 1) / (4 - 1) is
    // about -1.67, where float rounding alone can reach 6e-8.
    EXPECT_LT(largestDifference(projection, orthographic(-6, 30, 1, 4, -1, 3)), 1e-6)
        << describe(projection);
}

class ZeroSizeTest : public DemoWindowTest, public ::testing::WithParamInterface<ReshapeCase> {};

TEST_P(ZeroSizeTest, KeepsTheLastProjectionUntilARealSizeComesBack) {
    const ReshapeCase c = GetParam();
    viewReshape(400, 200);
    float before[16];
    readMatrix(GL_PROJECTION_MATRIX, before);

    // Dirties the model-view matrix, so the identity found below must come from the zero-size
    // reshape itself.
    glTranslatef(1, 2, 3);
    viewReshape(c.width, c.height);
    float during[16];
    readMatrix(GL_PROJECTION_MATRIX, during);
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(std::isfinite(during[i])) << describe(during);
        EXPECT_EQ(during[i], before[i]) << "element " << i;
    }
    float modelview[16];
    readMatrix(GL_MODELVIEW_MATRIX, modelview);
    EXPECT_EQ(largestDifference(modelview, identityMatrix()), 0) << describe(modelview);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], c.width);
    EXPECT_EQ(viewport[3], c.height);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // A real size must work from the base volume again, with nothing left over from the earlier
    // 400x200 widening.
    viewReshape(200, 400);
    float after[16];
    readMatrix(GL_PROJECTION_MATRIX, after);
    EXPECT_LT(largestDifference(after, orthographic(-12, 12, -24, 24, -500, 500)), 1e-7)
        << describe(after);
}

INSTANTIATE_TEST_SUITE_P(MinimisedWindows, ZeroSizeTest,
                         ::testing::Values(ReshapeCase{0, 200, 0, 0, 0, 0},
                                           ReshapeCase{400, 0, 0, 0, 0, 0},
                                           ReshapeCase{0, 0, 0, 0, 0, 0}));

} // namespace
