// Random sequences of the viewer's calls in the demo's real window: the
// setters with sound and absurd values (NaN, infinities, zero, negative,
// huge, tiny), reshapes to any size (zero and negative too), drags in every
// mode, keys, the wheel and touch contacts, handed straight to the shared
// logic. After every step both matrices are finite and OpenGL has no error;
// every so often viewResetView and the first settings must give the first
// matrices back.
//
// Seeded and reproducible: the seed is printed, TORUS_RANDOM_SEED replays one,
// TORUS_RANDOM_STEPS sets the length of a run, which also stops after
// TIME_LIMIT_SECONDS.
#include "support/demo_window.h"
#include <GL/freeglut.h>
#include <chrono>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include "support/random_seed.h"
#include "support/view_matrices.h"
#include "view_state.h"

namespace {

const int DEFAULT_STEPS = 1000000;
const double TIME_LIMIT_SECONDS = 3.0;
const int RESET_EVERY = 100;
// Replayed on every run; a seed that finds a fault goes here with a note.
const unsigned long long FIXED_SEEDS[] = {1, 30};
const int FIXED_STEPS = 2000;

std::string describe(const ViewMatrices &m) {
    std::string out = "model-view";
    char number[32];
    for (int i = 0; i < 32; ++i) {
        if (i == 16) {
            out += ", projection";
        }
        std::snprintf(number, sizeof number, " %g", i < 16 ? m.modelView[i] : m.projection[i - 16]);
        out += number;
    }
    return out;
}

const float ABSURD[] = {NAN,    INFINITY, -INFINITY, 0.0f,    -0.0f,  FLT_MAX, -FLT_MAX,
                        1e30f,  -1e30f,   1e-30f,    -1e-30f, 1e-40f, FLT_MIN, -1.0f,
                        1e-45f, 3e38f,    179.999f,  180.0f,  1e7f,   -1e7f};

class Sequence {
  public:
    explicit Sequence(unsigned long long seed) : random_(seed) {}

    int uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    float real(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random_);
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    // Mostly a sound number in [low, high], now and then an absurd one.
    float number(float low, float high) {
        return chance(0.25) ? ABSURD[uniform(0, sizeof ABSURD / sizeof ABSURD[0] - 1)]
                            : real(low, high);
    }
    int size() {
        switch (uniform(0, 5)) {
        case 0:
            return 0;
        case 1:
            return -uniform(1, 1000);
        case 2:
            return uniform(1, 30000);
        default:
            return uniform(1, 1200);
        }
    }
    int coordinate() { return chance(0.1) ? uniform(-30000, 30000) : uniform(-200, 1200); }

    // One step; its name for a failure's message.
    const char *step(int &windowWidth) {
        switch (uniform(0, 13)) {
        case 0: {
            const float left = number(-100, 0);
            const float bottom = number(-100, 0);
            const float nearPlane = number(-1000, 0);
            viewSetVolume(left, chance(0.1) ? left : number(0.001f, 100), bottom,
                          number(0.001f, 100), nearPlane, number(0.001f, 1000));
            return "viewSetVolume";
        }
        case 1:
            viewSetScene(number(-100, 100), number(-100, 100), number(-100, 100),
                         number(0.001f, 1000));
            return "viewSetScene";
        case 2:
            viewSetPerspective(chance(0.3) ? 0.0f : number(0.0f, 179.9f));
            return "viewSetPerspective";
        case 3:
            viewSetPanFactor(number(-10, 10));
            return "viewSetPanFactor";
        case 4:
            viewSetControls(chance(0.8) ? uniform(0, 31) : uniform(-1000000, 1000000));
            return "viewSetControls";
        case 5: {
            const int width = size();
            viewReshape(width, size());
            windowWidth = width;
            return "viewReshape";
        }
        case 6:
        case 7: { // a drag: press, motions, release
            const ModifierMode mode = uniform(0, 5);
            viewTakeButton(VIEW_LEFT_BUTTON, VIEW_BUTTON_DOWN, mode, coordinate(), coordinate(),
                           windowWidth);
            for (int n = uniform(1, 8); n > 0; --n) {
                viewTakeMotion(coordinate(), coordinate());
            }
            if (chance(0.8)) {
                viewTakeButton(VIEW_LEFT_BUTTON, VIEW_BUTTON_UP, chance(0.8) ? mode : MODE_NONE,
                               coordinate(), coordinate(), windowWidth);
            }
            return "drag";
        }
        case 8:
            viewTakeMotion(coordinate(), coordinate());
            return "motion";
        case 9:
            viewTakeCharacter(static_cast<unsigned char>(uniform(0, 255)), uniform(0, 5));
            return "character key";
        case 10:
            viewTakeArrowOrPageKey(uniform(95, 110), uniform(0, 5));
            return "special key";
        case 11:
            viewMouseWheel(0, uniform(-1, 1), coordinate(), coordinate());
            viewTakeButton(uniform(3, 4), uniform(0, 1), MODE_NONE, coordinate(), coordinate(),
                           windowWidth);
            return "wheel";
        case 12: {
            const float spread = chance(0.2) ? 1e6f : 2000.0f;
            viewTakeTouch(uniform(0, 2), uniform(0, 3), real(-spread, spread),
                          real(-spread, spread), windowWidth, uniform(0, 100000));
            return "touch";
        }
        default:
            viewResetView();
            return "viewResetView";
        }
    }

  private:
    std::mt19937_64 random_;
};

// The first settings, drawn from the seed among sound values, and put back
// in an order each of them is taken in whatever came before.
struct FirstSettings {
    float centre[3], radius, fovy, panFactor;
    int width, height;

    void apply() const {
        viewResetView();
        viewSetPerspective(0);
        viewSetScene(centre[0], centre[1], centre[2], radius);
        viewReshape(width, height);
        viewSetPerspective(fovy);
        viewSetPanFactor(panFactor);
        viewSetControls(VIEW_LETTER_KEYS | VIEW_ARROW_KEYS | VIEW_DRAGS | VIEW_WHEEL_ZOOM);
    }
};

class RandomApiTest : public DemoWindowTest {
  protected:
    // Runs one seed; the steps taken, or -1 after a failure.
    int runSeed(unsigned long long seed, int steps, double timeLimit) {
        Sequence sequence(seed);
        FirstSettings first{
            {sequence.real(-50, 50), sequence.real(-50, 50), sequence.real(-50, 50)},
            sequence.real(0.1f, 100),
            sequence.chance(0.5) ? 0.0f : sequence.real(10, 100),
            sequence.real(0.5f, 2),
            sequence.uniform(50, 800),
            sequence.uniform(50, 800)};
        first.apply();
        const ViewMatrices firstMatrices = viewMatrices();
        int windowWidth = first.width;
        while (glGetError() != GL_NO_ERROR) {
        }
        const auto start = std::chrono::steady_clock::now();
        int taken = 0;
        for (; taken < steps; ++taken) {
            const char *what = sequence.step(windowWidth);
            // The frame a program would draw now.
            glPushMatrix();
            viewApplyTransform();
            viewApplyKeyRotation();
            glPopMatrix();
            const ViewMatrices now = viewMatrices();
            const GLenum error = glGetError();
            if (!finiteMatrices(now) || error != GL_NO_ERROR) {
                ADD_FAILURE() << "seed " << seed << " step " << taken << " (" << what
                              << "): OpenGL error " << error << ", " << describe(now)
                              << "\n(rerun with TORUS_RANDOM_SEED=" << seed << ")";
                return -1;
            }
            if ((taken + 1) % RESET_EVERY == 0 || taken + 1 == steps) {
                first.apply();
                const ViewMatrices back = viewMatrices();
                if (std::memcmp(&back, &firstMatrices, sizeof back) != 0) {
                    ADD_FAILURE() << "seed " << seed << " step " << taken
                                  << ": viewResetView and the first settings give "
                                  << describe(back) << "\nnot " << describe(firstMatrices)
                                  << "\n(rerun with TORUS_RANDOM_SEED=" << seed << ")";
                    return -1;
                }
            }
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            if (elapsed.count() > timeLimit) {
                ++taken;
                break;
            }
        }
        return taken;
    }
};

} // namespace

TEST_F(RandomApiTest, SeededSequenceKeepsTheViewMatricesFinite) {
    const unsigned long long seed = seedFromEnvironment();
    std::printf("random API seed %llu (replay with TORUS_RANDOM_SEED=%llu)\n", seed, seed);
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const int taken = runSeed(seed, stepsFromEnvironment(DEFAULT_STEPS), TIME_LIMIT_SECONDS);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("random API seed %llu: %d steps in %.2f s\n", seed, taken, elapsed.count());
}

TEST_F(RandomApiTest, FixedSeedsKeepTheViewMatricesFinite) {
    for (const unsigned long long seed : FIXED_SEEDS) {
        const int taken = runSeed(seed, FIXED_STEPS, 1e9);
        ASSERT_EQ(taken, FIXED_STEPS) << "seed " << seed;
    }
}
