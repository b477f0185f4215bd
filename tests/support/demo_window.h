// The demo's real window, set up in the test process as main does, with each
// GLUT callback wrapped by a counter so a test can wait for its events.
#ifndef TESTS_DEMO_WINDOW_H
#define TESTS_DEMO_WINDOW_H

#include <gtest/gtest.h>
#include <vector>

struct CallbackCounts {
    int keyboard;
    int special;
    int mouse;
    int motion;
    int display;
    int lastKey;        // as the keyboard callback received it
    int lastSpecialKey; // GLUT_KEY_* code
};
extern CallbackCounts callbackCounts;

// Opens the window on first use, then restores the demo and viewer to their
// start-up values and waits until a frame of them has been drawn.
void resetDemoWindow();

// Runs GLUT's event processing until done() holds; false on timeout.
template <typename Predicate> bool pumpUntil(Predicate done, int timeoutMs = 3000);
bool pumpUntilCount(const int &counter, int atLeast, int timeoutMs = 3000);
// Processes what is pending, including redisplays that it asked for.
void pumpPending();

// The window's client area in root coordinates, for pointer events.
int windowRootX();
int windowRootY();
void movePointerToWindow(int x, int y);

// Draws one frame now and reads it back (RGB, bottom row first).
std::vector<unsigned char> drawAndReadPixels(int &width, int &height);

class DemoWindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};

// --- template definition
long long millisecondsNow();
void pumpOnce();

template <typename Predicate> bool pumpUntil(Predicate done, int timeoutMs) {
    const long long deadline = millisecondsNow() + timeoutMs;
    while (!done()) {
        if (millisecondsNow() > deadline) {
            return false;
        }
        pumpOnce();
    }
    return true;
}

#endif
