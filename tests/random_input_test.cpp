// Random sequences of real X input through the demo's own callbacks: keys with
// every modifier combination, drags in every mode, presses and releases in any
// order, the middle button and the wheel, window resizes (and zero sizes handed
// to the reshape directly), the menu opened and dismissed. After every step the
// projection and the view must be finite and a handler that declined its event
// must have left the view alone.
//
// Seeded and reproducible: the seed is printed, TORUS_RANDOM_SEED replays one,
// TORUS_RANDOM_STEPS sets the length of the run.

// gtest first: Xlib's macros (None, Bool) would break its headers.
#include "support/demo_window.h"
#include <GL/freeglut.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include "support/random_seed.h"
#include "support/x_input.h"
#include "torus_demo.h"
#include "view_state.h"

namespace {

const int DEFAULT_STEPS = 3000;
// Replayed on every run. A seed that finds a fault goes here, with a note of
// what it found.
const unsigned long long FIXED_SEEDS[] = {
    4, // every drag mode and the menu within its 500 steps
};
const int FIXED_STEPS = 500;

// The rotations, pan and zoom: what a declined event must leave alone.
struct ViewFields {
    float rotX, rotY, rotZ, panX, panY, zoom, keyRotX, keyRotY, keyRotZ;
};

ViewFields viewFields(const ViewState &s = viewState) {
    return {s.rotX, s.rotY, s.rotZ, s.panX, s.panY, s.zoom, s.keyRotX, s.keyRotY, s.keyRotZ};
}

bool sameFields(const ViewFields &a, const ViewFields &b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string describe(const ViewFields &f) {
    std::ostringstream out;
    out << "rot (" << f.rotX << ", " << f.rotY << ", " << f.rotZ << ") pan (" << f.panX << ", "
        << f.panY << ") zoom " << f.zoom << " keyRot (" << f.keyRotX << ", " << f.keyRotY << ", "
        << f.keyRotZ << ")";
    return out.str();
}

// Every floating-point value of the view, in a fixed order, to check they stay finite.
std::vector<double> viewNumbers() {
    const ViewState &s = viewState;
    std::vector<double> n(s.projection, s.projection + 16);
    const float fields[] = {s.rotX, s.rotY,      s.rotZ,    s.panX,    s.panY,
                            s.zoom, s.panFactor, s.keyRotX, s.keyRotY, s.keyRotZ};
    n.insert(n.end(), fields, fields + 10);
    const double volume[] = {s.volume.left, s.volume.right,     s.volume.bottom,
                             s.volume.top,  s.volume.nearPlane, s.volume.farPlane};
    n.insert(n.end(), volume, volume + 6);
    return n;
}

const char *const VIEW_NUMBER_NAMES[] = {
    "projection[0]",  "projection[1]",  "projection[2]",  "projection[3]",  "projection[4]",
    "projection[5]",  "projection[6]",  "projection[7]",  "projection[8]",  "projection[9]",
    "projection[10]", "projection[11]", "projection[12]", "projection[13]", "projection[14]",
    "projection[15]", "rotX",           "rotY",           "rotZ",           "panX",
    "panY",           "zoom",           "panFactor",      "keyRotX",        "keyRotY",
    "keyRotZ",        "volume.left",    "volume.right",   "volume.bottom",  "volume.top",
    "volume.near",    "volume.far"};

// What the wrappers saw of one input callback.
struct CallbackRecord {
    ViewFields before, after;
    int framesBefore;
};

struct Counts {
    int keyboard, special, mouse, motion, reshape, menuOpened, menuClosed;
};
Counts counts;
int frames;
int demoWindow;
std::vector<CallbackRecord> records;

// Each wrapper calls the demo's real callback and notes the view around it.
template <typename Call> void observe(int &counter, Call call) {
    CallbackRecord record{viewFields(), {}, frames};
    call();
    record.after = viewFields();
    records.push_back(record);
    ++counter;
}

void onKeyboard(unsigned char key, int x, int y) {
    observe(counts.keyboard, [&] { demoKeyboard(key, x, y); });
    // Space restarts the spin; its idle callback would redraw all the time and
    // hide whether a handler asked for a redisplay.
    glutIdleFunc(nullptr);
}
void onSpecial(int key, int x, int y) {
    observe(counts.special, [&] { viewSpecialCallback(key, x, y); });
}
void onMouse(int button, int state, int x, int y) {
    observe(counts.mouse, [&] { viewMouseCallback(button, state, x, y); });
}
// Motion events that reached a left-button drag, by the drag's mode.
int dragMotions[6];

void onMotion(int x, int y) {
    if (viewState.button == GLUT_LEFT_BUTTON && viewState.dragging == 1 && viewState.mode >= 0 &&
        viewState.mode < 6) {
        ++dragMotions[viewState.mode];
    }
    observe(counts.motion, [&] { viewMotionCallback(x, y); });
}
void onReshape(int width, int height) {
    ++counts.reshape;
    viewReshape(width, height);
}
void onDisplay() {
    ++frames;
    displayScene();
}
void onMenuStatus(int status, int, int) {
    ++(status == GLUT_MENU_IN_USE ? counts.menuOpened : counts.menuClosed);
}

Window findWindow(Display *display, Window parent, const char *title) {
    Window root, up, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, parent, &root, &up, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i) {
            char *name = nullptr;
            if (XFetchName(display, children[i], &name) && name) {
                if (std::strcmp(name, title) == 0) {
                    found = children[i];
                }
                XFree(name);
            }
            if (!found) {
                found = findWindow(display, children[i], title);
            }
        }
        XFree(children);
    }
    return found;
}

// Modifier keys as GLUT bits and the keys that stand for them.
const struct {
    int bit;
    KeySym key;
    const char *name;
} MODIFIERS[] = {{GLUT_ACTIVE_SHIFT, XK_Shift_L, "Shift"},
                 {GLUT_ACTIVE_CTRL, XK_Control_L, "Ctrl"},
                 {GLUT_ACTIVE_ALT, XK_Alt_L, "Alt"}};

// Keys that reach the keyboard callback. None quits: Ctrl with '[' or a digit
// from 3 to 7 would make an Escape character, so those are not here. Nor is
// Tab: with Shift it becomes ISO_Left_Tab, which GLUT does not report.
const struct {
    KeySym key;
    const char *name;
} CHARACTER_KEYS[] = {{XK_x, "x"},           {XK_y, "y"},           {XK_z, "z"},
                      {XK_a, "a"},           {XK_q, "q"},           {XK_space, "space"},
                      {XK_Return, "Return"}, {XK_Delete, "Delete"}, {XK_1, "1"}};

// Keys that reach the special-key callback. Function keys only go without
// Ctrl+Alt, which the X server may keep for itself.
const struct {
    KeySym key;
    const char *name;
    bool function;
} SPECIAL_KEYS[] = {
    {XK_Left, "Left", false}, {XK_Up, "Up", false},        {XK_Right, "Right", false},
    {XK_Down, "Down", false}, {XK_Prior, "PageUp", false}, {XK_Next, "PageDown", false},
    {XK_Home, "Home", false}, {XK_End, "End", false},      {XK_Insert, "Insert", false},
    {XK_F1, "F1", true},      {XK_F5, "F5", true},         {XK_F12, "F12", true}};

class RandomInput {
  public:
    RandomInput(unsigned long long seed, Window window) : random_(seed), window_(window) {}

    // Runs the given number of steps; on a fault, records why and stops.
    bool run(int steps) {
        for (step_ = 0; step_ < steps; ++step_) {
            if (!takeStep()) {
                return false;
            }
        }
        return true;
    }

    std::string failure() const {
        std::ostringstream out;
        out << "step " << step_ << ": " << failure_ << "\nlast steps:\n";
        for (const std::string &line : history_) {
            out << "  " << line << "\n";
        }
        return out.str();
    }

    int xEvents() const { return xEvents_; }
    int declinedChecked() const { return declinedChecked_; }
    int stepsTaken() const { return step_; }

    void releaseHeld() {
        Display *display = inputDisplay();
        for (unsigned button = 1; button <= 2; ++button) {
            if (buttons_ & (1 << button)) {
                XTestFakeButtonEvent(display, button, False, CurrentTime);
            }
        }
        for (const auto &m : MODIFIERS) {
            if (held_ & m.bit) {
                XTestFakeKeyEvent(display, XKeysymToKeycode(display, m.key), False, CurrentTime);
            }
        }
        flushInput();
        buttons_ = 0;
        held_ = 0;
    }

  private:
    int below(int n) { return static_cast<int>(random_() % static_cast<unsigned long long>(n)); }

    void note(const std::string &what) {
        history_.push_back(std::to_string(step_) + " " + what);
        if (history_.size() > 25) {
            history_.pop_front();
        }
    }

    bool fail(const std::string &why) {
        failure_ = why;
        return false;
    }

    std::string heldNames() const {
        std::string names;
        for (const auto &m : MODIFIERS) {
            if (held_ & m.bit) {
                names += std::string(m.name) + "+";
            }
        }
        return names;
    }

    void sendKey(KeySym key, bool down) {
        Display *display = inputDisplay();
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), down ? True : False,
                          CurrentTime);
        ++xEvents_;
    }

    void sendButton(unsigned button, bool down) {
        XTestFakeButtonEvent(inputDisplay(), button, down ? True : False, CurrentTime);
        ++xEvents_;
    }

    // Moves the pointer to (x, y) in the window; false if it is already there.
    bool sendPointer(int x, int y) {
        if (x == pointerX_ && y == pointerY_) {
            return false;
        }
        pointerX_ = x;
        pointerY_ = y;
        XTestFakeMotionEvent(inputDisplay(), -1, windowRootX() + x, windowRootY() + y, CurrentTime);
        ++xEvents_;
        return true;
    }

    // Waits until every counter has reached what the step expects of it.
    bool awaitCallbacks(const Counts &expected, const char *what) {
        flushInput();
        const bool arrived = pumpUntil([&] {
            return counts.keyboard >= expected.keyboard && counts.special >= expected.special &&
                   counts.mouse >= expected.mouse && counts.motion >= expected.motion &&
                   counts.reshape >= expected.reshape && counts.menuOpened >= expected.menuOpened &&
                   counts.menuClosed >= expected.menuClosed;
        });
        if (!arrived) {
            std::ostringstream out;
            out << "no callback for " << what << " (keyboard " << counts.keyboard << "/"
                << expected.keyboard << ", special " << counts.special << "/" << expected.special
                << ", mouse " << counts.mouse << "/" << expected.mouse << ", motion "
                << counts.motion << "/" << expected.motion << ", reshape " << counts.reshape << "/"
                << expected.reshape << ", menu " << counts.menuOpened << "/" << expected.menuOpened
                << " " << counts.menuClosed << "/" << expected.menuClosed << ")";
            return fail(out.str());
        }
        // A redisplay asked for by the last callback runs in the same pass; one
        // more pass settles anything the X server sent along with it.
        pumpPending();
        return true;
    }

    bool takeStep() {
        records.clear();
        const int framesAtStart = frames;
        bool ok = true;
        // A held button mostly means a drag under way.
        const int roll = buttons_ != 0 && below(2) == 0 ? 60 : below(100);
        if (roll < 14) {
            ok = toggleModifier();
        } else if (roll < 40) {
            ok = tapKey();
        } else if (roll < 55) {
            ok = toggleButton();
        } else if (roll < 85) {
            ok = movePointer();
        } else if (roll < 89) {
            ok = turnWheel();
        } else if (roll < 93) {
            ok = resizeWindow();
        } else if (roll < 95) {
            ok = reshapeToZero();
        } else if (roll < 97) {
            ok = toggleNumLock();
        } else {
            ok = openAndDismissMenu();
        }
        return ok && checkView(framesAtStart);
    }

    bool checkView(int framesAtStart) {
        // A declined event asks for no redisplay: when nothing was drawn since
        // the step began, every handler of the step declined.
        if (frames == framesAtStart) {
            declinedChecked_ += static_cast<int>(records.size());
            for (const CallbackRecord &r : records) {
                if (!sameFields(r.before, r.after)) {
                    return fail("a declined event changed the view from " + describe(r.before) +
                                " to " + describe(r.after));
                }
            }
        }
        glutSetWindow(demoWindow);
        float projection[16];
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        for (int i = 0; i < 16; ++i) {
            if (!std::isfinite(projection[i])) {
                return fail("projection element " + std::to_string(i) + " is " +
                            std::to_string(projection[i]));
            }
        }
        const std::vector<double> numbers = viewNumbers();
        for (size_t i = 0; i < numbers.size(); ++i) {
            if (!std::isfinite(numbers[i])) {
                return fail(std::string("view field ") + VIEW_NUMBER_NAMES[i] + " is " +
                            std::to_string(numbers[i]));
            }
        }
        // The reshape leaves the identity and every frame pops what it pushed.
        float modelview[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
        for (int i = 0; i < 16; ++i) {
            if (modelview[i] != (i % 5 == 0 ? 1.0f : 0.0f)) {
                return fail("the modelview matrix is no longer the identity");
            }
        }
        return true;
    }

    bool toggleModifier() {
        const auto &m = MODIFIERS[below(3)];
        Counts expected = counts;
        const bool down = !(held_ & m.bit);
        note(std::string(down ? "press " : "release ") + m.name);
        sendKey(m.key, down);
        held_ ^= m.bit;
        // freeglut reports the modifier keys themselves on their press.
        if (down) {
            ++expected.special;
        }
        return awaitCallbacks(expected, m.name);
    }

    bool tapKey() {
        Counts expected = counts;
        KeySym key;
        std::string name;
        if (below(2) == 0) {
            const auto &k = CHARACTER_KEYS[below(sizeof CHARACTER_KEYS / sizeof *CHARACTER_KEYS)];
            key = k.key;
            name = k.name;
            ++expected.keyboard;
        } else {
            const auto &k = SPECIAL_KEYS[below(sizeof SPECIAL_KEYS / sizeof *SPECIAL_KEYS)];
            const bool ctrlAlt = (held_ & GLUT_ACTIVE_CTRL) && (held_ & GLUT_ACTIVE_ALT);
            if (k.function && ctrlAlt) {
                return true;
            }
            key = k.key;
            name = k.name;
            ++expected.special;
        }
        note("tap " + heldNames() + name);
        sendKey(key, true);
        sendKey(key, false);
        return awaitCallbacks(expected, name.c_str());
    }

    bool toggleButton() {
        const unsigned button = 1 + below(2); // left or middle
        const bool down = !(buttons_ & (1 << button));
        Counts expected = counts;
        ++expected.mouse;
        note(std::string(down ? "press " : "release ") + heldNames() + "button " +
             std::to_string(button) + " at " + std::to_string(pointerX_) + "," +
             std::to_string(pointerY_));
        sendButton(button, down);
        buttons_ ^= 1 << button;
        return awaitCallbacks(expected, "a button");
    }

    // A hand moves a few tens of pixels between two motion events.
    bool movePointer() {
        const int x = clamp(pointerX_ + below(81) - 40, width_);
        const int y = clamp(pointerY_ + below(81) - 40, height_);
        note("move to " + std::to_string(x) + "," + std::to_string(y));
        Counts expected = counts;
        if (!sendPointer(x, y)) {
            return true;
        }
        if (buttons_ == 0) {
            flushInput(); // no button held: GLUT has no callback for it
            pumpPending();
            return true;
        }
        ++expected.motion;
        return awaitCallbacks(expected, "a motion");
    }

    static int clamp(int v, int size) { return v < 0 ? 0 : (v >= size ? size - 1 : v); }

    bool turnWheel() {
        const unsigned button = 4 + below(2);
        note("wheel " + std::to_string(button));
        Counts expected = counts;
        expected.mouse += 2; // freeglut hands wheel clicks to the mouse callback
        sendButton(button, true);
        sendButton(button, false);
        return awaitCallbacks(expected, "the wheel");
    }

    bool resizeWindow() {
        int w, h;
        do {
            w = 1 + below(560);
            h = 1 + below(400);
        } while (w == width_ && h == height_);
        note("resize to " + std::to_string(w) + "x" + std::to_string(h));
        Counts expected = counts;
        ++expected.reshape;
        XResizeWindow(inputDisplay(), window_, static_cast<unsigned>(w), static_cast<unsigned>(h));
        width_ = w;
        height_ = h;
        if (!awaitCallbacks(expected, "the resize")) {
            return false;
        }
        // Keep the pointer over the window, where the keyboard focus follows it.
        const int x = clamp(pointerX_, width_);
        const int y = clamp(pointerY_, height_);
        if (sendPointer(x, y) && buttons_ != 0) {
            ++expected.motion;
            return awaitCallbacks(expected, "a motion after the resize");
        }
        pumpPending();
        return true;
    }

    // X never gives a window a zero side; a minimised window may report one.
    bool reshapeToZero() {
        const int shape = below(3);
        const int w = shape == 1 ? width_ : 0;
        const int h = shape == 2 ? height_ : 0;
        note("reshape to " + std::to_string(w) + "x" + std::to_string(h));
        glutSetWindow(demoWindow);
        viewReshape(w, h);
        return true;
    }

    bool toggleNumLock() {
        note("Num Lock");
        Counts expected = counts;
        ++expected.special; // freeglut reports Num Lock as a special key
        sendKey(XK_Num_Lock, true);
        sendKey(XK_Num_Lock, false);
        return awaitCallbacks(expected, "Num Lock");
    }

    bool openAndDismissMenu() {
        if (buttons_ != 0 || width_ < 40 || height_ < 40) {
            return true; // the menu opens on a bare right press, in a window it fits
        }
        // The menu grows right and down from the pointer; the dismissing
        // click lands up and to the left of it, clear of "Quitter".
        const int x = 20 + below(width_ - 20);
        const int y = 20 + below(height_ - 20);
        // Near the screen's edge GLUT would move the menu over the click.
        Display *display = inputDisplay();
        if (windowRootX() + x + 100 > DisplayWidth(display, DefaultScreen(display)) ||
            windowRootY() + y + 60 > DisplayHeight(display, DefaultScreen(display))) {
            return true;
        }
        note("menu at " + std::to_string(x) + "," + std::to_string(y) + " with " + heldNames());
        Counts expected = counts;
        sendPointer(x, y);
        sendButton(3, true);
        sendButton(3, false);
        ++expected.menuOpened;
        if (!awaitCallbacks(expected, "the menu opening")) {
            return false;
        }
        sendPointer(x - 15, y - 15);
        sendButton(1, true);
        sendButton(1, false);
        ++expected.menuClosed;
        return awaitCallbacks(expected, "the menu closing");
    }

    std::mt19937_64 random_;
    Window window_;
    int step_ = 0;
    int xEvents_ = 0;
    int declinedChecked_ = 0;
    int held_ = 0;                        // GLUT modifier bits held down
    int buttons_ = 0;                     // bit n: X button n held down
    int pointerX_ = 200, pointerY_ = 100; // where the fixture left it
    int width_ = 400, height_ = 200;
    std::deque<std::string> history_;
    std::string failure_;
};

class RandomInputTest : public DemoWindowTest {
  protected:
    void SetUp() override {
        DemoWindowTest::SetUp();
        glutKeyboardFunc(onKeyboard);
        glutSpecialFunc(onSpecial);
        glutMouseFunc(onMouse);
        glutMotionFunc(onMotion);
        glutReshapeFunc(onReshape);
        glutDisplayFunc(onDisplay);
        glutMenuStatusFunc(onMenuStatus);
        demoWindow = glutGetWindow();
        window_ =
            findWindow(inputDisplay(), DefaultRootWindow(inputDisplay()), "Un tore en rotation");
        ASSERT_NE(window_, 0u) << "the demo's window is not on the display";
        startState_ = viewState;
    }

    void TearDown() override {
        glutMenuStatusFunc(nullptr);
        DemoWindowTest::TearDown();
    }

    // Every run starts from the same window, pointer, keyboard and view.
    void prepareRun() {
        releaseEverything();
        setNumLock(false);
        if (glutGet(GLUT_WINDOW_WIDTH) != 400 || glutGet(GLUT_WINDOW_HEIGHT) != 200) {
            XResizeWindow(inputDisplay(), window_, 400, 200);
            flushInput();
            ASSERT_TRUE(pumpUntil([] {
                return glutGet(GLUT_WINDOW_WIDTH) == 400 && glutGet(GLUT_WINDOW_HEIGHT) == 200;
            }));
        }
        movePointerToWindow(200, 100);
        pumpPending();
        viewReshape(400, 200);
        viewState = startState_;
        counts = {};
        frames = 0;
        std::memset(dragMotions, 0, sizeof dragMotions);
    }

    // Runs one seed from the start state; false if a step found a fault.
    bool runSeed(unsigned long long seed, int steps) {
        prepareRun();
        RandomInput input(seed, window_);
        const bool passed = input.run(steps);
        input.releaseHeld();
        pumpPending();
        EXPECT_TRUE(passed) << "seed " << seed << " (rerun with TORUS_RANDOM_SEED=" << seed << ")\n"
                            << input.failure();
        std::printf("seed %llu: %d steps, %d X events, %d keyboard, %d special, %d mouse, "
                    "%d motion, %d reshape, %d menus, %d frames; %d declined events checked; "
                    "drag motions by mode (none, Shift, Shift+Ctrl, Ctrl, Alt, Ctrl+Alt): "
                    "%d %d %d %d %d %d\n",
                    seed, input.stepsTaken(), input.xEvents(), counts.keyboard, counts.special,
                    counts.mouse, counts.motion, counts.reshape, counts.menuOpened, frames,
                    input.declinedChecked(), dragMotions[0], dragMotions[1], dragMotions[2],
                    dragMotions[3], dragMotions[4], dragMotions[5]);
        std::fflush(stdout);
        return passed;
    }

    Window window_ = 0;
    ViewState startState_;
};

TEST_F(RandomInputTest, SeededSequenceKeepsTheViewSound) {
    const unsigned long long seed = seedFromEnvironment();
    std::printf("random input seed %llu (replay with TORUS_RANDOM_SEED=%llu)\n", seed, seed);
    std::fflush(stdout);
    runSeed(seed, stepsFromEnvironment(DEFAULT_STEPS));
}

// Fixed seeds, each run twice: both runs must pass and end in the same view
// after the same callbacks, or a printed seed would not replay a failure.
TEST_F(RandomInputTest, FixedSeedsReplayExactly) {
    for (const unsigned long long seed : FIXED_SEEDS) {
        if (!runSeed(seed, FIXED_STEPS)) {
            continue;
        }
        const ViewFields first = viewFields();
        const Counts firstCounts = counts;
        const int firstDragMotions[] = {dragMotions[1], dragMotions[3], dragMotions[4]};
        if (!runSeed(seed, FIXED_STEPS)) {
            continue;
        }
        EXPECT_TRUE(sameFields(viewFields(), first))
            << "seed " << seed << ": " << describe(first) << " then " << describe(viewFields());
        EXPECT_EQ(counts.keyboard, firstCounts.keyboard) << "seed " << seed;
        EXPECT_EQ(counts.special, firstCounts.special) << "seed " << seed;
        EXPECT_EQ(counts.mouse, firstCounts.mouse) << "seed " << seed;
        EXPECT_EQ(counts.motion, firstCounts.motion) << "seed " << seed;
        EXPECT_EQ(counts.reshape, firstCounts.reshape) << "seed " << seed;
        EXPECT_EQ(counts.menuOpened, firstCounts.menuOpened) << "seed " << seed;
        EXPECT_EQ(dragMotions[1], firstDragMotions[0]) << "seed " << seed;
        EXPECT_EQ(dragMotions[3], firstDragMotions[1]) << "seed " << seed;
        EXPECT_EQ(dragMotions[4], firstDragMotions[2]) << "seed " << seed;
        // The view moved, so the comparison above compares something.
        EXPECT_FALSE(sameFields(first, viewFields(startState_))) << "seed " << seed;
    }
}

} // namespace
