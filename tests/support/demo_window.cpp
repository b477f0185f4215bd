#include "demo_window.h"

#include <GL/freeglut.h>
#include <chrono>
#include <cstring>
#include <thread>
#include "torus_demo.h"
#include "view_state.h"
#include "x_input.h"

CallbackCounts callbackCounts;

namespace {

ViewState startUpViewState;

void countKeyboard(unsigned char key, int x, int y) {
    ++callbackCounts.keyboard;
    callbackCounts.lastKey = key;
    demoKeyboard(key, x, y);
}
void countSpecial(int key, int x, int y) {
    ++callbackCounts.special;
    callbackCounts.lastSpecialKey = key;
    viewSpecialCallback(key, x, y);
}
void countMouse(int button, int state, int x, int y) {
    ++callbackCounts.mouse;
    viewMouseCallback(button, state, x, y);
}
void countMotion(int x, int y) {
    ++callbackCounts.motion;
    viewMotionCallback(x, y);
}
void countDisplay() {
    ++callbackCounts.display;
    displayScene();
}

void installCountingCallbacks() {
    glutReshapeFunc(viewReshape);
    glutKeyboardFunc(countKeyboard);
    glutSpecialFunc(countSpecial);
    glutMotionFunc(countMotion);
    glutMouseFunc(countMouse);
    glutDisplayFunc(countDisplay);
    // The idle callback stays out: tests step the animation themselves.
    glutIdleFunc(nullptr);
}

void openDemoWindow() {
    static char name[] = "torus_tests";
    static char *argv[] = {name, nullptr};
    int argc = 1;
    setUpDemo(&argc, argv);
    // A test may run the real main loop; GLUT then closes down and the next test reopens.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    static bool firstOpen = true;
    if (firstOpen) {
        startUpViewState = viewState;
        firstOpen = false;
    }
    installCountingCallbacks();
}

} // namespace

long long millisecondsNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void pumpOnce() {
    glutMainLoopEvent();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool pumpUntilCount(const int &counter, int atLeast, int timeoutMs) {
    return pumpUntil([&] { return counter >= atLeast; }, timeoutMs);
}

void pumpPending() {
    flushInput();
    for (int i = 0; i < 5; ++i) {
        pumpOnce();
    }
}

void resetDemoWindow() {
    if (!glutGet(GLUT_INIT_STATE)) {
        inputDisplay(); // waits out the server's refusals before GLUT connects
        openDemoWindow();
    }
    releaseEverything();
    setNumLock(false);
    setCapsLock(false);
    viewState = startUpViewState;
    angle = 0.0f;
    animating = 1;
    installCountingCallbacks();
    viewReshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    const int framesBefore = callbackCounts.display;
    glutPostRedisplay();
    ASSERT_TRUE(pumpUntilCount(callbackCounts.display, framesBefore + 1))
        << "the window never drew a frame";
    movePointerToWindow(200, 100); // focus follows the pointer without a window manager
    pumpPending();
    // Leaving the view exactly as the last mouse event found it, framed for
    // the window as the reshape above left it.
    const ViewState framed = viewState;
    viewState = startUpViewState;
    viewState.reshaped = framed.reshaped;
    viewState.frame = framed.frame;
    viewState.frameWidth = framed.frameWidth;
    viewState.frameHeight = framed.frameHeight;
    std::memcpy(viewState.reshapeProjection, framed.reshapeProjection,
                sizeof viewState.reshapeProjection);
}

int windowRootX() {
    return glutGet(GLUT_WINDOW_X);
}
int windowRootY() {
    return glutGet(GLUT_WINDOW_Y);
}

void movePointerToWindow(int x, int y) {
    movePointerTo(windowRootX() + x, windowRootY() + y);
}

std::vector<unsigned char> drawAndReadPixels(int &width, int &height) {
    width = glutGet(GLUT_WINDOW_WIDTH);
    height = glutGet(GLUT_WINDOW_HEIGHT);
    displayScene();
    glFinish();
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    // Mesa keeps the back buffer through the swap; its front buffer reads back black.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void DemoWindowTest::SetUp() {
    resetDemoWindow();
}

void DemoWindowTest::TearDown() {
    releaseEverything();
    setCapsLock(false);
}
