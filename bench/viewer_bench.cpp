// Google Benchmark cases for the viewer's work per input event and per frame.
//
// They run in the demo's own window, inside a real GLUT keyboard callback
// (started by one XTest key press): glutGetModifiers, which every key and
// button handler calls, only answers inside an input callback, and the apply
// operations need the window's GL context. Each case also counts the heap
// allocations made during its timed loop ("allocs/iter").
#include <benchmark/benchmark.h>
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>
#include <time.h>
#include <cstdio>
#include "alloc_counter.h"
#include "glut_viewer.h"
#include "torus_demo.h"
#include "view_state.h"

namespace {

int windowShown = 0;
int benchmarksRan = 0;

// A view that has been turned, panned, zoomed and stepped, so no rotation is a
// no-op; the untouched view is the demo's state at start.
void setTurnedView() {
    viewState.rotX = 30.0f;
    viewState.rotY = -20.0f;
    viewState.rotZ = 10.0f;
    viewState.panX = 1.5f;
    viewState.panY = -0.5f;
    viewState.zoom = 1.2f;
    viewState.keyRotX = 10.0f;
    viewState.keyRotY = 20.0f;
    viewState.keyRotZ = 30.0f;
}

void countAllocations(benchmark::State &state, long before) {
    const long made = allocationCount() - before;
    state.counters["allocs/iter"] =
        static_cast<double>(made) / static_cast<double>(state.iterations());
}

// Calls press(flip) with flip alternating 0 and 1, so each pair of calls
// leaves the view where it started.
template <typename Press> void alternating(benchmark::State &state, Press press) {
    const ViewState saved = viewState;
    const long before = allocationCount();
    int flip = 0;
    for (auto _ : state) {
        press(flip);
        flip ^= 1;
    }
    countAllocations(state, before);
    viewState = saved;
}

void keyLetter(benchmark::State &state) {
    alternating(state,
                [](int flip) { benchmark::DoNotOptimize(viewKeyboard(flip ? 'X' : 'x', 0, 0)); });
}

void specialKey(benchmark::State &state) {
    alternating(state, [](int flip) {
        benchmark::DoNotOptimize(viewSpecialKey(flip ? GLUT_KEY_RIGHT : GLUT_KEY_LEFT, 0, 0));
    });
}

// The special-key callback as GLUT calls it: the handler plus glutPostRedisplay.
void specialKeyCallback(benchmark::State &state) {
    alternating(state,
                [](int flip) { viewSpecialCallback(flip ? GLUT_KEY_RIGHT : GLUT_KEY_LEFT, 0, 0); });
}

void modifierDecode(benchmark::State &state) {
    const long before = allocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(viewModifierMode());
    }
    countAllocations(state, before);
}

// A left-button event: captures the projection and window width, decodes the
// modifiers (none are held in this callback, so it stops there).
void mouseButton(benchmark::State &state) {
    const ViewState saved = viewState;
    const long before = allocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(viewMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 200, 100));
    }
    countAllocations(state, before);
    viewState = saved;
}

// The two queries a button event makes, apart, to see where its cost lies.
void projectionQuery(benchmark::State &state) {
    float matrix[16];
    const long before = allocationCount();
    for (auto _ : state) {
        glGetFloatv(GL_PROJECTION_MATRIX, matrix);
        benchmark::DoNotOptimize(matrix);
    }
    countAllocations(state, before);
}

void widthQuery(benchmark::State &state) {
    const long before = allocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(glutGet(GLUT_WINDOW_WIDTH));
    }
    countAllocations(state, before);
}

// One motion event of a left drag in the given mode; the pointer moves back
// and forth by 5 pixels each way so the view stays bounded.
void dragStep(benchmark::State &state, int mode) {
    const ViewState saved = viewState;
    viewMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 200, 100); // captures projection and width
    viewState.button = GLUT_LEFT_BUTTON;
    viewState.mode = mode;
    viewState.dragging = 1;
    viewState.lastX = 200;
    viewState.lastY = 100;
    const long before = allocationCount();
    int flip = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(viewMouseMotion(flip ? 200 : 205, flip ? 100 : 105));
        flip ^= 1;
    }
    countAllocations(state, before);
    viewState = saved;
}

// The apply operations multiply the current matrix; each iteration starts
// again from the identity so the matrix stays bounded, and "loadIdentity"
// gives that part's cost alone.
void loadIdentity(benchmark::State &state) {
    const long before = allocationCount();
    for (auto _ : state) {
        glLoadIdentity();
    }
    countAllocations(state, before);
}

// One of the two apply operations, from the identity each time.
void applyToMatrix(benchmark::State &state, void (*apply)(), bool turned) {
    const ViewState saved = viewState;
    if (turned) {
        setTurnedView();
    }
    const long before = allocationCount();
    for (auto _ : state) {
        glLoadIdentity();
        apply();
    }
    countAllocations(state, before);
    viewState = saved;
    glLoadIdentity();
}

// A whole frame of the demo, for scale: clear, torus, swap.
void wholeFrame(benchmark::State &state) {
    const long before = allocationCount();
    for (auto _ : state) {
        animate();
        displayScene();
    }
    countAllocations(state, before);
}

void registerCases() {
    benchmark::RegisterBenchmark("event/key 'x'", keyLetter);
    benchmark::RegisterBenchmark("event/special key Left", specialKey);
    benchmark::RegisterBenchmark("event/special key callback", specialKeyCallback);
    benchmark::RegisterBenchmark("event/modifier decode", modifierDecode);
    benchmark::RegisterBenchmark("event/left button", mouseButton);
    benchmark::RegisterBenchmark("event/left button: projection query alone", projectionQuery);
    benchmark::RegisterBenchmark("event/left button: glutGet width alone", widthQuery);
    const struct {
        const char *name;
        int mode;
    } drags[] = {{"event/drag Shift (turn y, x)", MODE_SHIFT},
                 {"event/drag Shift+Ctrl (turn z, x)", MODE_SHIFT_CTRL},
                 {"event/drag Ctrl (zoom)", MODE_CTRL},
                 {"event/drag Alt (pan)", MODE_ALT},
                 {"event/drag Ctrl+Alt (none)", MODE_CTRL_ALT}};
    for (const auto &drag : drags) {
        benchmark::RegisterBenchmark(drag.name, dragStep, drag.mode);
    }
    benchmark::RegisterBenchmark("frame/glLoadIdentity alone", loadIdentity);
    benchmark::RegisterBenchmark("frame/apply transform, view untouched", applyToMatrix,
                                 viewApplyTransform, false);
    benchmark::RegisterBenchmark("frame/apply transform, view turned", applyToMatrix,
                                 viewApplyTransform, true);
    benchmark::RegisterBenchmark("frame/apply key rotation, untouched", applyToMatrix,
                                 viewApplyKeyRotation, false);
    benchmark::RegisterBenchmark("frame/apply key rotation, turned", applyToMatrix,
                                 viewApplyKeyRotation, true);
    benchmark::RegisterBenchmark("frame/whole demo frame (for scale)", wholeFrame)
        ->Unit(benchmark::kMicrosecond);
}

void runBenchmarks(unsigned char, int, int) {
    if (benchmarksRan) {
        return;
    }
    benchmarksRan = 1;
    benchmark::RunSpecifiedBenchmarks();
}

void showFrame() {
    displayScene();
    windowShown = 1;
}

long long monotonicMs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000LL + now.tv_nsec / 1000000;
}

bool pumpUntil(const int &flag) {
    const long long deadline = monotonicMs() + 20000;
    while (!flag && monotonicMs() < deadline) {
        glutMainLoopEvent();
        const timespec pause = {0, 1000000};
        nanosleep(&pause, nullptr);
    }
    return flag != 0;
}

// One real key press on the window, from a connection of our own.
void pressKey() {
    Display *display = XOpenDisplay(nullptr);
    const Window window = glXGetCurrentDrawable();
    XTestFakeMotionEvent(display, -1, glutGet(GLUT_WINDOW_X) + 20, glutGet(GLUT_WINDOW_Y) + 20,
                         CurrentTime);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    const KeyCode key = XKeysymToKeycode(display, XK_b);
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    XCloseDisplay(display);
}

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    setUpDemo(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    glutIdleFunc(nullptr);
    glutDisplayFunc(showFrame);
    glutKeyboardFunc(runBenchmarks);
    registerCases();
    if (!pumpUntil(windowShown)) {
        std::fprintf(stderr, "viewer_bench: the window never showed a frame\n");
        return 1;
    }
    pressKey();
    if (!pumpUntil(benchmarksRan)) {
        std::fprintf(stderr, "viewer_bench: the key press never reached the window\n");
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
