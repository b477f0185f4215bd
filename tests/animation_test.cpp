// The spin, the pulse and the lit picture, drawn by the real renderer.
#include <GL/freeglut.h>
#include <X11/keysym.h>
#include <cmath>
#include <vector>
#include "support/demo_window.h"
#include "support/x_input.h"
#include "torus_demo.h"

namespace {

TEST(AnimationStep, AnglesRunZeroTo359ThenZero) {
    resetDemoWindow();
    angle = 357.0f;
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        animate();
        seen.push_back(angle);
    }
    EXPECT_EQ(seen, (std::vector<float>{358, 359, 0, 1}));

    angle = 0.0f;
    for (int step = 1; step <= 360; ++step) {
        animate();
        ASSERT_EQ(angle, static_cast<float>(step % 360)) << "after step " << step;
    }
}

TEST(AnimationStep, AsksForARedisplay) {
    resetDemoWindow();
    const int frames = callbackCounts.display;
    animate();
    ASSERT_TRUE(pumpUntilCount(callbackCounts.display, frames + 1));
}

TEST(PulseFactor, RunsLinearlyFromOneToTwoPointThreeAndBack) {
    EXPECT_EQ(pulseFactor(0), 1.0f);
    EXPECT_EQ(pulseFactor(90), 1.65f);
    EXPECT_EQ(pulseFactor(180), 2.3f);
    EXPECT_EQ(pulseFactor(270), 1.65f);
    EXPECT_FLOAT_EQ(pulseFactor(45), 1.325f);
    EXPECT_FLOAT_EQ(pulseFactor(359), 1.0f + 1.3f / 180.0f);
}

// Columns of the picture holding any lit pixel, and one pixel's colour.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    const unsigned char *at(int x, int yFromTop) const {
        return &rgb[(static_cast<size_t>(height - 1 - yFromTop) * width + x) * 3];
    }
    bool lit(int x, int yFromTop) const {
        const unsigned char *p = at(x, yFromTop);
        return p[0] + p[1] + p[2] > 0;
    }
    int leftmostLit() const {
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                if (lit(x, y))
                    return x;
        return -1;
    }
    int rightmostLit() const {
        for (int x = width - 1; x >= 0; --x)
            for (int y = 0; y < height; ++y)
                if (lit(x, y))
                    return x;
        return -1;
    }
};

class TorusPictureTest : public DemoWindowTest {
  protected:
    Picture drawAt(float spin) {
        angle = spin;
        Picture picture;
        picture.rgb = drawAndReadPixels(picture.width, picture.height);
        return picture;
    }
};

// Window pixels per world unit: 400 pixels across the 48 units of the widened volume.
const double PIXELS_PER_UNIT = 400.0 / 48.0;

struct ExtentCase {
    float spin;
    double halfWidthUnits;
};

void PrintTo(const ExtentCase &c, std::ostream *out) {
    *out << "spin " << c.spin;
}

class TorusExtentTest : public TorusPictureTest,
                        public ::testing::WithParamInterface<ExtentCase> {};

TEST_P(TorusExtentTest, HorizontalExtentMatchesSpinAndStretch) {
    const ExtentCase c = GetParam();
    const Picture picture = drawAt(c.spin);
    ASSERT_EQ(picture.width, 400);
    ASSERT_EQ(picture.height, 200);
    const double halfWidth = c.halfWidthUnits * PIXELS_PER_UNIT;
    // Pixel x covers [x, x + 1): the edge pixels are those the surface reaches into.
    EXPECT_NEAR(picture.leftmostLit(), 200 - halfWidth, 1.5);
    EXPECT_NEAR(picture.rightmostLit() + 1, 200 + halfWidth, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Spins, TorusExtentTest,
                         ::testing::Values(ExtentCase{0, 9.7},     // 7 + 2.7, unstretched
                                           ExtentCase{180, 22.31}, // 9.7 x 2.3
                                           // Edge-on: the stretch turned with the torus
                                           // into depth, leaving the tube's thickness.
                                           ExtentCase{90, 2.7}, ExtentCase{270, 2.7}));

TEST_F(TorusPictureTest, BackgroundIsBlackAndTheCentreIsEmpty) {
    const Picture picture = drawAt(0);
    for (auto corner : {std::pair<int, int>{0, 0}, {399, 0}, {0, 199}, {399, 199}, {200, 100}}) {
        const unsigned char *p = picture.at(corner.first, corner.second);
        EXPECT_EQ(p[0] + p[1] + p[2], 0) << "at " << corner.first << "," << corner.second;
    }
}

// Where the tube's normal points straight at a light, that light's colour dominates.
struct LightCase {
    const char *light;
    double azimuthDegrees; // round the ring, counter-clockwise from +x
    int dominant;          // 0 red, 1 green, 2 blue
};

void PrintTo(const LightCase &c, std::ostream *out) {
    *out << c.light;
}

class LightColourTest : public TorusPictureTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LightColourTest, FallsWhereItsDirectionPoints) {
    const LightCase c = GetParam();
    const Picture picture = drawAt(0);
    // Normal (1, 1, 1)/sqrt(3) in the light's quadrant: tube angle atan(1/sqrt(2)).
    const double tube = std::atan(1.0 / std::sqrt(2.0));
    const double radial = 7.0 + 2.7 * std::cos(tube);
    const double a = c.azimuthDegrees * M_PI / 180.0;
    const int x = static_cast<int>(200 + radial * std::cos(a) * PIXELS_PER_UNIT);
    const int y = static_cast<int>(100 - radial * std::sin(a) * PIXELS_PER_UNIT);
    const unsigned char *p = picture.at(x, y);
    for (int channel = 0; channel < 3; ++channel) {
        if (channel != c.dominant) {
            EXPECT_GT(p[c.dominant], 2 * p[channel])
                << c.light << " at " << x << "," << y << ": " << int(p[0]) << " " << int(p[1])
                << " " << int(p[2]);
        }
    }
    EXPECT_GT(p[c.dominant], 180);
}

INSTANTIATE_TEST_SUITE_P(ThreeLights, LightColourTest,
                         ::testing::Values(LightCase{"red, upper right", 45, 0},
                                           LightCase{"green, upper left", 135, 1},
                                           LightCase{"blue, lower right", -45, 2}));

// The real main loop with the demo's idle callback: space stops the spin and
// the next space resumes it from the same angle.
std::vector<float> anglesDrawn;
int phase = 0;
float angleAtStop = -1;
int keysAtPhaseStart = 0;
std::string failure;

void recordAngle() {
    anglesDrawn.push_back(angle);
    displayScene();
}

void stepSpaceScenario(int) {
    const int keys = callbackCounts.keyboard;
    switch (phase) {
    case 0: // spinning: wait for a few frames, then press space
        if (anglesDrawn.size() > 20) {
            keysAtPhaseStart = keys;
            tapKey(XK_space);
            phase = 1;
        }
        break;
    case 1: // space seen: note the angle, let the loop run
        if (keys > keysAtPhaseStart) {
            angleAtStop = angle;
            anglesDrawn.clear();
            phase = 2;
        }
        break;
    case 2: // stopped for a while: the angle must not have moved
        if (angle != angleAtStop || animating != 0) {
            failure = "the spin went on after space";
        }
        keysAtPhaseStart = keys;
        anglesDrawn.clear();
        tapKey(XK_space);
        phase = 3;
        break;
    case 3:
        if (keys > keysAtPhaseStart && anglesDrawn.size() > 5) {
            phase = 4;
            glutLeaveMainLoop();
            return;
        }
        break;
    }
    glutTimerFunc(phase == 2 ? 300 : 20, stepSpaceScenario, 0);
}

void giveUp(int) {
    failure = "the scenario did not finish, stuck in phase " + std::to_string(phase);
    glutLeaveMainLoop();
}

TEST_F(DemoWindowTest, SpaceStopsAndResumesTheSpinInTheMainLoop) {
    glutDisplayFunc(recordAngle);
    glutIdleFunc(animate);
    glutTimerFunc(20, stepSpaceScenario, 0);
    glutTimerFunc(15000, giveUp, 0);
    glutMainLoop();

    ASSERT_EQ(failure, "");
    EXPECT_EQ(animating, 1);
    ASSERT_GT(anglesDrawn.size(), 5u);
    // Frames drawn after the stop (exposes, redisplays) show the stopped angle,
    // then the spin resumes one degree at a time from it.
    size_t i = 0;
    while (i < anglesDrawn.size() && anglesDrawn[i] == angleAtStop) {
        ++i;
    }
    ASSERT_LT(i, anglesDrawn.size());
    EXPECT_EQ(anglesDrawn[i], std::fmod(angleAtStop + 1, 360.0f));
    for (size_t k = i + 1; k < anglesDrawn.size(); ++k) {
        EXPECT_EQ(anglesDrawn[k], std::fmod(anglesDrawn[k - 1] + 1, 360.0f)) << "frame " << k;
    }
}

} // namespace
