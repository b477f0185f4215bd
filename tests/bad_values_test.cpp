// Calls with values that make no sense, in the demo's real window: each is
// refused with one line on standard error and leaves the view, its matrices
// and OpenGL's error flag as they were. And a program that sets no volume at
// all: it draws, with finite matrices and no OpenGL error.
#include "support/demo_window.h"
#include <GL/freeglut.h>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>
#include "support/view_matrices.h"
#include "support/view_state_diff.h"
#include "view_state.h"

namespace {

// What call() writes on standard error.
std::string standardErrorOf(const std::function<void()> &call) {
    // The capture works on the file descriptor rather than on a stream, so it catches text
    // whichever stream or library writes it. Flushing first sends anything already buffered to the
    // real standard error instead of into the capture.
    std::fflush(stderr);
    FILE *capture = std::tmpfile();
    // A second descriptor for the real standard error; without it there would be nothing to
    // restore once dup2 has replaced descriptor 2.
    const int saved = dup(STDERR_FILENO);
    dup2(fileno(capture), STDERR_FILENO);
    call();
    // Flushed while descriptor 2 still leads to the temporary file, so that buffered text from
    // call() is not written to the real stream after the switch back.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string said;
    // The duplicated descriptor shares its file offset with capture, so after the writes the
    // offset stands behind the text. Without the rewind the loop would read nothing.
    std::rewind(capture);
    char buffer[512];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, capture)) > 0) {
        said.append(buffer, n);
    }
    std::fclose(capture);
    return said;
}

// One row of the table. The call is held as a function so that the test can take its snapshots
// first and then run it inside standardErrorOf; the text beside it only labels a failure.
struct BadCall {
    const char *call;
    std::function<void()> make;
    const char *line; // written on standard error; "" for none
};

// The lines are compared whole, so the wording and the printed form of each number count: FLT_MIN
// / 2 must appear as 5.87747e-39, and 1e-45f as 1.4013e-45, the nearest float to it. A refused
// call leaves the view alone, so each row starts from the same view as the one before and rows can
// be added without regard to order.
const BadCall BAD_CALLS[] = {
    {"viewSetScene(NaN, 0, 0, 1)", [] { viewSetScene(NAN, 0, 0, 1); },
     "glut_viewer: viewSetScene: x nan is not a finite number; ignored\n"},
    {"viewSetScene(0, 0, inf, 1)", [] { viewSetScene(0, 0, INFINITY, 1); },
     "glut_viewer: viewSetScene: z inf is not a finite number; ignored\n"},
    {"viewSetScene(1, 2, 3, -1)", [] { viewSetScene(1, 2, 3, -1); },
     "glut_viewer: viewSetScene: radius -1 is not a positive number; ignored\n"},
    {"viewSetScene(1, 2, 3, 0)", [] { viewSetScene(1, 2, 3, 0); },
     "glut_viewer: viewSetScene: radius 0 is not a positive number; ignored\n"},
    {"viewSetScene(0, 0, 0, FLT_MIN / 2)", [] { viewSetScene(0, 0, 0, FLT_MIN / 2); },
     "glut_viewer: viewSetScene: radius 5.87747e-39 is too small (under 1.17549e-38); ignored\n"},
    {"viewSetScene(0, 0, 0, NaN)", [] { viewSetScene(0, 0, 0, NAN); },
     "glut_viewer: viewSetScene: radius nan is not a finite number; ignored\n"},
    {"viewSetPerspective(NaN)", [] { viewSetPerspective(NAN); },
     "glut_viewer: viewSetPerspective: fovy nan is not a finite number; ignored\n"},
    {"viewSetPerspective(200)", [] { viewSetPerspective(200); },
     "glut_viewer: viewSetPerspective: fovy 200 is outside [0, 180); ignored\n"},
    {"viewSetPerspective(180)", [] { viewSetPerspective(180); },
     "glut_viewer: viewSetPerspective: fovy 180 is outside [0, 180); ignored\n"},
    {"viewSetPerspective(-30)", [] { viewSetPerspective(-30); },
     "glut_viewer: viewSetPerspective: fovy -30 is outside [0, 180); ignored\n"},
    {"viewSetPerspective(1e-30): the eye beyond single precision",
     [] { viewSetPerspective(1e-30f); },
     "glut_viewer: viewSetPerspective: fovy 1e-30 would leave a view single precision cannot "
     "draw with the other settings and the window; ignored\n"},
    {"viewSetVolume(1, 1, -1, 1, -1, 1)", [] { viewSetVolume(1, 1, -1, 1, -1, 1); },
     "glut_viewer: viewSetVolume: left 1 and right 1 give the volume no width; ignored\n"},
    {"viewSetVolume(-1, 1, 2, 2, -1, 1)", [] { viewSetVolume(-1, 1, 2, 2, -1, 1); },
     "glut_viewer: viewSetVolume: bottom 2 and top 2 give the volume no height; ignored\n"},
    {"viewSetVolume(-1, 1, -1, 1, 5, 5)", [] { viewSetVolume(-1, 1, -1, 1, 5, 5); },
     "glut_viewer: viewSetVolume: near 5 and far 5 give the volume no depth; ignored\n"},
    {"viewSetVolume(0, 1e-45, ...): too thin for a float scale",
     [] { viewSetVolume(0, 1e-45f, -1, 1, -1, 1); },
     "glut_viewer: viewSetVolume: left 0 and right 1.4013e-45 give the volume no width; ignored\n"},
    {"viewSetVolume(-inf, inf, ...)", [] { viewSetVolume(-INFINITY, INFINITY, -1, 1, -1, 1); },
     "glut_viewer: viewSetVolume: left -inf is not a finite number; ignored\n"},
    {"viewSetVolume(..., NaN)", [] { viewSetVolume(-1, 1, -1, 1, -1, NAN); },
     "glut_viewer: viewSetVolume: far nan is not a finite number; ignored\n"},
    {"viewSetPanFactor(NaN)", [] { viewSetPanFactor(NAN); },
     "glut_viewer: viewSetPanFactor: factor nan is not a finite number; ignored\n"},
    {"viewSetPanFactor(-inf)", [] { viewSetPanFactor(-INFINITY); },
     "glut_viewer: viewSetPanFactor: factor -inf is not a finite number; ignored\n"},
    // A minimised window's size, and sizes no window has: no line, the
    // projection of the last real size kept.
    {"viewReshape(0, 0)", [] { viewReshape(0, 0); }, ""},
    {"viewReshape(-5, -5)", [] { viewReshape(-5, -5); }, ""},
    {"viewReshape(400, -1)", [] { viewReshape(400, -1); }, ""},
};

} // namespace

using BadValuesTest = DemoWindowTest;

// For each row: copy the view and the matrices, make the call with standard error captured, then
// compare. The checks are EXPECTs, so one failing row does not hide the rows after it, and
// row.call says which one failed.
TEST_F(BadValuesTest, AreRefusedWithALineAndChangeNothing) {
    // glGetError returns one recorded error and clears it, so it is called until none is left. An
    // error left over from setting up the window would otherwise be blamed on the first row.
    while (glGetError() != GL_NO_ERROR) {
    }
    for (const BadCall &row : BAD_CALLS) {
        const ViewState before = viewState;
        const ViewMatrices matricesBefore = viewMatrices();
        const std::string said = standardErrorOf(row.make);
        EXPECT_EQ(said, row.line) << row.call;
        EXPECT_EQ(changedFields(before, viewState), "") << row.call << ": the view changed";
        const ViewMatrices after = viewMatrices();
        // A comparison of bytes is stricter than == on floats: 0 and -0 differ. It also accepts a
        // NaN that was there before and after, which is why the finiteness check below is needed
        // as well.
        EXPECT_EQ(std::memcmp(&after, &matricesBefore, sizeof after), 0)
            << row.call << ": the matrices changed";
        EXPECT_TRUE(finiteMatrices(after)) << row.call;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << row.call;
    }
    // The same setters with sound values are taken, silently.
    const std::string said = standardErrorOf([] {
        // Shows that the setters do not simply refuse everything. Each value passes the limits
        // probed above: 40 lies in [0, 180), the radius 4 is positive, and the volume has width,
        // height and depth.
        viewSetPerspective(40);
        viewSetScene(1, 2, 3, 4);
        viewSetVolume(-2, 2, -1, 1, -10, 10);
        viewSetPanFactor(2);
        viewReshape(300, 300);
    });
    EXPECT_EQ(said, "");
    // One field is read back for each of the four setters, to show that the value was stored and
    // not just accepted without a message.
    EXPECT_EQ(viewState.fovy, 40.0f);
    EXPECT_EQ(viewState.centreX, 1.0f);
    EXPECT_EQ(viewState.volume.left, -2.0);
    EXPECT_EQ(viewState.panFactor, 2.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A program that sets nothing: OpenGL's own cube is its volume.
namespace {

const int SIDE = 300;
// A global because GLUT's display callback takes no argument; drawCube raises it and the test
// waits on it.
int framesDrawn;

void drawCube() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    // The push and pop keep the view's transform to this one frame. Without them each redraw would
    // multiply it onto the matrix left by the last.
    glPushMatrix();
    viewApplyTransform();
    viewApplyKeyRotation();
    // In the orthographic case the volume runs from -1 to 1 over 300 pixels, so an unturned cube
    // from -0.5 to 0.5 covers pixels 75 to 225: the middle pixel 150 is inside, and the corner
    // samples at 5 and 295 are outside.
    glutSolidCube(1.0); // half the volume's width
    glPopMatrix();
    glutSwapBuffers();
    ++framesDrawn;
}

// The red channel of the back buffer's pixel (x, y), y upward.
int redAt(int x, int y) {
    unsigned char rgb[3] = {};
    glReadBuffer(GL_BACK);
    // One RGB pixel makes a row of three bytes. The default alignment of 4 describes rows padded
    // to four bytes, which this array does not have.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return rgb[0];
}

} // namespace

// Built on the plain GoogleTest class, not on DemoWindowTest: the test body opens its own window
// and shows every setting made. The parameter is the field of view in degrees, where 0 means that
// viewSetPerspective is not called at all.
class NoVolumeTest : public ::testing::TestWithParam<float> {};

TEST_P(NoVolumeTest, DrawsInOpenGLsCubeWithoutAnError) {
    const float fovy = GetParam();
    // glutInit takes a char **, so the name is a writable array rather than a string literal, and
    // the list ends with a null pointer as main's argv does.
    static char name[] = "no_volume";
    static char *argv[] = {name, nullptr};
    int argc = 1;
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(SIDE, SIDE);
    glutInitWindowPosition(20, 20);
    glutCreateWindow("no volume");
    if (fovy > 0.0f) {
        viewSetPerspective(fovy); // the one setting, and still no volume
    }
    glutReshapeFunc(viewReshape);
    glutDisplayFunc(drawCube);
    // GLUT runs the callbacks only while events are processed, so the test pumps until a frame is
    // drawn. The reshape callback comes before a window's first display, so viewReshape has had
    // the window's size by then.
    ASSERT_TRUE(pumpUntil([] { return framesDrawn > 0; })) << "the window never drew";
    drawCube();
    glFinish();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const ViewMatrices matrices = viewMatrices();
    EXPECT_TRUE(finiteMatrices(matrices));
    const float *p = matrices.projection;
    // Only the orthographic projection has simple exact values. In column order, element 0 is 2 /
    // (1 - -1) = 1 and element 10 is -2 / (1 - -1) = -1. The comparison is by value, so a -0 in
    // the translation counts as 0.
    if (fovy == 0.0f) {
        const float ortho[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(p[i], ortho[i]) << "not glOrtho(-1, 1, -1, 1, -1, 1) at " << i;
        }
    }
    // The cube in the middle, lit white; the corners black.
    EXPECT_GT(redAt(SIDE / 2, SIDE / 2), 200);
    EXPECT_EQ(redAt(5, 5), 0);
    EXPECT_EQ(redAt(SIDE - 5, SIDE - 5), 0);
}

INSTANTIATE_TEST_SUITE_P(Projections, NoVolumeTest, ::testing::Values(0.0f, 60.0f),
                         [](const ::testing::TestParamInfo<float> &info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the float itself, with its decimal point, could not
                             // serve.
                             return info.param == 0.0f ? "Orthographic" : "Perspective";
                         });
