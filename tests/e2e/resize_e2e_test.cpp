// Resizing keeps the picture's proportions: the torus keeps its shape, stays whole
// and centred, and the original size gives back the original picture.
#include "torus_session.h"
#include <GL/freeglut.h>
#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>

namespace {

struct SizeCase {
    const char *name;
    int width, height;
};

// gtest names the case in failure messages instead of dumping its bytes.
void PrintTo(const SizeCase &c, std::ostream *out) {
    *out << c.name;
}

// The 24-unit square volume fits the window's shorter side.
double pixelsPerUnit(int width, int height) {
    return std::min(width, height) / 24.0;
}

} // namespace

class ResizeE2E : public TorusSession, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ResizeE2E, KeepsShapeWholeAndCentredThenComesBack) {
    const SizeCase &size = GetParam();
    const Picture spinning = stopSpin();
    // Zoom out (Ctrl-drag 190 px up: 1.02^-38) so that even the fully stretched torus
    // lies inside the 24-unit square that every window shape keeps visible.
    drag(GLUT_ACTIVE_CTRL, {200, 195}, {200, 5});
    const Picture reference = waitForChange(spinning, "zooming out");
    keep("reference-400x200", reference);
    const Box before = torusBox(reference);
    ASSERT_TRUE(before.found);
    ASSERT_LT(before.width(), 24 * pixelsPerUnit(400, 200) - 4)
        << "the zoomed-out torus should fit the base square: " << describe(before);

    const double scale = pixelsPerUnit(size.width, size.height) / pixelsPerUnit(400, 200);
    const double expectedWidth = before.width() * scale;
    const double expectedHeight = before.height() * scale;
    const double tolerance = 2.5;
    const double centreX = (size.width - 1) / 2.0, centreY = (size.height - 1) / 2.0;
    auto drawnAtNewSize = [&](const Picture &picture) {
        const Box box = torusBox(picture);
        return picture.width == size.width && picture.height == size.height && box.found &&
               std::fabs(box.centreX() - centreX) <= 1.0 &&
               std::fabs(box.centreY() - centreY) <= 1.0 &&
               std::fabs(box.width() - expectedWidth) <= tolerance &&
               std::fabs(box.height() - expectedHeight) <= tolerance;
    };

    resize(size.width, size.height);
    Picture resized = shot();
    const long long deadline = millisecondsNow() + 5000;
    while (!drawnAtNewSize(resized) && millisecondsNow() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        resized = shot();
    }
    keep("resized", resized);
    EXPECT_TRUE(drawnAtNewSize(resized))
        << "at " << size.width << " x " << size.height << " expected the torus " << expectedWidth
        << " x " << expectedHeight << " (+-" << tolerance << ") centred at (" << centreX << ", "
        << centreY << "); saw a " << resized.width << " x " << resized.height
        << " picture with torus " << describe(torusBox(resized)) << "; at 400 x 200 it was "
        << describe(before);
    EXPECT_EQ(torusPixelsOnBorder(resized), 0) << "the torus is cut off at the border";

    resize(400, 200);
    waitForSame(reference, "back to 400 x 200 after " + std::string(size.name));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizeE2E,
                         ::testing::Values(SizeCase{"Wide", 560, 180}, SizeCase{"Tall", 180, 400},
                                           SizeCase{"Square", 300, 300},
                                           SizeCase{"TinyWide", 40, 20},
                                           SizeCase{"TinyTall", 20, 40}),
                         [](const ::testing::TestParamInfo<SizeCase> &info) {
                             return std::string(info.param.name);
                         });
