// Keys through real X events into the demo's keyboard and the viewer's special-key callbacks.
#include <GL/freeglut.h>
#include <X11/keysym.h>
#include "glut_viewer.h"
#include "support/demo_window.h"
#include "support/view_state_diff.h"
#include "support/x_input.h"
#include "torus_demo.h"

namespace {

// Presses keys and compares the view state afterwards with a copy edited to hold just the expected
// changes, so a stray change fails as well as a missing one. KeyboardTest's two helpers mark the
// frame count, press the modifiers, tap the key and pump events until the matching callback has
// counted it; redisplayed() then judges against that mark. Tables of cases feed the parameterised
// tests, and letters and special keys are also typed with Caps Lock on. The demo's animating flag,
// 1 when a test starts, shows whether a key got through to the space toggle.
const int S = GLUT_ACTIVE_SHIFT;
const int C = GLUT_ACTIVE_CTRL;
const int A = GLUT_ACTIVE_ALT;

class KeyboardTest : public DemoWindowTest {
  protected:
    // The display count when the latest helper call began; each call of typeKey or typeSpecialKey
    // overwrites it.
    int framesBefore = 0;

    // Sends a character key and waits for the keyboard callback to have seen it.
    // The modifiers stay down until then, as a person holds them: with Caps
    // Lock on, the viewer asks the keyboard whether a Shift key is down.
    void typeKey(KeySym key, int modifiers = 0) {
        framesBefore = callbackCounts.display;
        // Read before the tap, so that the wait below is for this key and not for one already
        // counted.
        const int seen = callbackCounts.keyboard;
        pressModifiers(modifiers);
        tapKey(key);
        ASSERT_TRUE(pumpUntilCount(callbackCounts.keyboard, seen + 1)) << "key never arrived";
        releaseModifiers(modifiers);
        pumpPending();
    }

    // Waits for the key code as well as the count: held modifier keys can arrive as special keys
    // of their own, so a raised count alone might come from Ctrl going down rather than from the
    // key under test.
    void typeSpecialKey(KeySym key, int glutKey, int modifiers = 0) {
        framesBefore = callbackCounts.display;
        const int seen = callbackCounts.special;
        pressModifiers(modifiers);
        tapKey(key);
        ASSERT_TRUE(pumpUntil([&] {
            return callbackCounts.special > seen && callbackCounts.lastSpecialKey == glutKey;
        })) << "special key "
            << glutKey << " never arrived";
        releaseModifiers(modifiers);
        // Lets a redisplay the key asked for take place before the caller checks redisplayed(),
        // whichever answer it expects.
        pumpPending();
    }

    // Speaks only of the last key typed, since the helpers move the mark each time.
    bool redisplayed() const { return callbackCounts.display > framesBefore; }
};

TEST_F(KeyboardTest, LetterKeysTurnByTwoDegrees) {
    for (int i = 0; i < 5; ++i) {
        typeKey(XK_x);
    }
    // Five presses of 2 degrees make 10; the capital X below takes 2 off again, leaving 8.
    EXPECT_EQ(viewState.keyRotX, 10.0f);
    typeKey(XK_x, S);
    EXPECT_EQ(callbackCounts.lastKey, 'X');
    EXPECT_EQ(viewState.keyRotX, 8.0f);
    EXPECT_TRUE(redisplayed());
}

// One letter key and its effect: change is added to the angle that field points to, so one test
// body serves all three axes.
struct LetterCase {
    KeySym key;
    int modifiers;
    float ViewState::*field;
    float change;
    bool capsLock = false;
};

// googletest finds this overload by the argument's type and uses it to print the parameter. The
// cast works because the keysyms of Latin letters equal their character codes.
void PrintTo(const LetterCase &c, std::ostream *out) {
    *out << static_cast<char>(c.key) << (c.modifiers ? " with Shift" : "")
         << (c.capsLock ? " with Caps Lock" : "");
}

class LetterKeyTest : public KeyboardTest, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(LetterKeyTest, TurnsOneAxisAndAsksForARedisplay) {
    const LetterCase c = GetParam();
    // Copied before the key is sent; the two edits below are the only differences allowed.
    ViewState expected = viewState;
    expected.*c.field += c.change;
    // Caps Lock plays no part in the mode: with it on, a plain x types X and turns by -2, yet the
    // mode must be MODE_NONE.
    expected.mode = c.modifiers ? MODE_SHIFT : MODE_NONE;
    setCapsLock(c.capsLock);
    typeKey(c.key, c.modifiers);
    EXPECT_EQ(changedFields(viewState, expected), "");
    EXPECT_TRUE(redisplayed());
    EXPECT_EQ(animating, 1) << "a viewer key must not reach the space toggle";
}

INSTANTIATE_TEST_SUITE_P(Letters, LetterKeyTest,
                         ::testing::Values(LetterCase{XK_x, 0, &ViewState::keyRotX, 2},
                                           LetterCase{XK_x, S, &ViewState::keyRotX, -2},
                                           LetterCase{XK_y, 0, &ViewState::keyRotY, 2},
                                           LetterCase{XK_y, S, &ViewState::keyRotY, -2},
                                           LetterCase{XK_z, 0, &ViewState::keyRotZ, 2},
                                           LetterCase{XK_z, S, &ViewState::keyRotZ, -2}));
// A letter keeps the character Caps Lock gives it, as on any keyboard.
INSTANTIATE_TEST_SUITE_P(LettersWithCapsLock, LetterKeyTest,
                         ::testing::Values(LetterCase{XK_x, 0, &ViewState::keyRotX, -2, true},
                                           LetterCase{XK_x, S, &ViewState::keyRotX, 2, true},
                                           LetterCase{XK_y, 0, &ViewState::keyRotY, -2, true},
                                           LetterCase{XK_z, 0, &ViewState::keyRotZ, -2, true}));

// Arrow and page keys in each of the six modes, from a view already turned,
// zoomed and panned by mouse and keys.
struct SpecialCase {
    KeySym key;
    int glutKey;
    int modifiers;
    ModifierMode mode;
    // Absolute angles, not changes; they hold only for the starting angles 5, 7 and 9 that the
    // test sets.
    float keyRotX, keyRotY, keyRotZ; // afterwards
    bool mouseRotationsCleared;
    bool capsLock = false;
};

void PrintTo(const SpecialCase &c, std::ostream *out) {
    *out << "key " << c.glutKey << " mode " << c.mode << (c.capsLock ? " with Caps Lock" : "");
}

// The same cases typed with Caps Lock on: it changes none of them.
std::vector<SpecialCase> withCapsLock(std::vector<SpecialCase> cases) {
    for (SpecialCase &c : cases) {
        c.capsLock = true;
    }
    return cases;
}

class SpecialKeyTest : public KeyboardTest, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(SpecialKeyTest, StepsPresetsOrIsTakenUnchanged) {
    const SpecialCase c = GetParam();
    // All nine values differ from one another and from zero, so a swapped axis or a field wrongly
    // cleared shows up in the comparison.
    viewState.rotX = 11;
    viewState.rotY = 13;
    viewState.rotZ = 15;
    viewState.panX = 1.5f;
    viewState.panY = -2.5f;
    viewState.zoom = 1.3f;
    viewState.keyRotX = 5;
    viewState.keyRotY = 7;
    viewState.keyRotZ = 9;
    ViewState expected = viewState;
    expected.mode = c.mode;
    expected.keyRotX = c.keyRotX;
    expected.keyRotY = c.keyRotY;
    expected.keyRotZ = c.keyRotZ;
    // Only the presets clear the mouse's rotations. Pan and zoom are never edited in expected, so
    // they must survive a preset too.
    if (c.mouseRotationsCleared) {
        expected.rotX = expected.rotY = expected.rotZ = 0;
    }

    setCapsLock(c.capsLock);
    // Stops the case if the lock did not take; otherwise a Caps Lock case could pass without
    // testing it.
    ASSERT_EQ(capsLockIsOn(), c.capsLock);
    typeSpecialKey(c.key, c.glutKey, c.modifiers);

    EXPECT_EQ(changedFields(viewState, expected), "")
        << "key rotations now " << viewState.keyRotX << ", " << viewState.keyRotY << ", "
        << viewState.keyRotZ;
    // Holds for the Shift modes and Ctrl+Alt as well, where the key turns nothing but still counts
    // as taken.
    EXPECT_TRUE(redisplayed()) << "every mode takes the six keys";
}

// Six cases around the starting angles 5, 7, 9, with s as the step. With s = 10, Left expects
// keyRotY 7 - 10 = -3 and Page Down expects keyRotZ 9 + 10 = 19; with s = 0 the angles stay. Pass
// s as a constant: the braces refuse a narrowing from a non-constant int to float.
#define STEP_CASES(mods, mode, s)                                                                  \
    SpecialCase{XK_Left, GLUT_KEY_LEFT, mods, mode, 5, 7 - (s), 9, false},                         \
        SpecialCase{XK_Right, GLUT_KEY_RIGHT, mods, mode, 5, 7 + (s), 9, false},                   \
        SpecialCase{XK_Up, GLUT_KEY_UP, mods, mode, 5 - (s), 7, 9, false},                         \
        SpecialCase{XK_Down, GLUT_KEY_DOWN, mods, mode, 5 + (s), 7, 9, false},                     \
        SpecialCase{XK_Page_Up, GLUT_KEY_PAGE_UP, mods, mode, 5, 7, 9 - (s), false}, SpecialCase { \
        XK_Page_Down, GLUT_KEY_PAGE_DOWN, mods, mode, 5, 7, 9 + (s), false                         \
    }

INSTANTIATE_TEST_SUITE_P(StepOfOne, SpecialKeyTest, ::testing::Values(STEP_CASES(0, MODE_NONE, 1)));
INSTANTIATE_TEST_SUITE_P(StepOfTenWithAlt, SpecialKeyTest,
                         ::testing::Values(STEP_CASES(A, MODE_ALT, 10)));
INSTANTIATE_TEST_SUITE_P(TakenUnchangedWithShift, SpecialKeyTest,
                         ::testing::Values(STEP_CASES(S, MODE_SHIFT, 0)));
INSTANTIATE_TEST_SUITE_P(TakenUnchangedWithShiftCtrl, SpecialKeyTest,
                         ::testing::Values(STEP_CASES(S | C, MODE_SHIFT_CTRL, 0)));
INSTANTIATE_TEST_SUITE_P(TakenUnchangedWithCtrlAlt, SpecialKeyTest,
                         ::testing::Values(STEP_CASES(C | A, MODE_CTRL_ALT, 0)));
// Ctrl sets the key angles outright instead of stepping them. Right turns 5, 7, 9 into 0, 180, 0
// and zeroes the mouse rotations 11, 13, 15. Left, Up and Page Down all lead to the same unturned
// view.
const std::vector<SpecialCase> PRESET_CASES = {
    SpecialCase{XK_Left, GLUT_KEY_LEFT, C, MODE_CTRL, 0, 0, 0, true},
    SpecialCase{XK_Up, GLUT_KEY_UP, C, MODE_CTRL, 0, 0, 0, true},
    SpecialCase{XK_Right, GLUT_KEY_RIGHT, C, MODE_CTRL, 0, 180, 0, true},
    SpecialCase{XK_Down, GLUT_KEY_DOWN, C, MODE_CTRL, 180, 0, 0, true},
    SpecialCase{XK_Page_Up, GLUT_KEY_PAGE_UP, C, MODE_CTRL, 0, 0, 180, true},
    SpecialCase{XK_Page_Down, GLUT_KEY_PAGE_DOWN, C, MODE_CTRL, 0, 0, 0, true}};
INSTANTIATE_TEST_SUITE_P(PresetsWithCtrl, SpecialKeyTest, ::testing::ValuesIn(PRESET_CASES));

// freeglut on X11 reports Caps Lock as Shift; the viewer does not take it for one.
INSTANTIATE_TEST_SUITE_P(StepOfOneWithCapsLock, SpecialKeyTest,
                         ::testing::ValuesIn(withCapsLock({STEP_CASES(0, MODE_NONE, 1)})));
// If Caps Lock counted as Shift, Alt would decode as Shift+Alt, which is MODE_SHIFT, and the step
// of ten would be lost.
INSTANTIATE_TEST_SUITE_P(StepOfTenWithAltWithCapsLock, SpecialKeyTest,
                         ::testing::ValuesIn(withCapsLock({STEP_CASES(A, MODE_ALT, 10)})));
INSTANTIATE_TEST_SUITE_P(TakenUnchangedWithShiftWithCapsLock, SpecialKeyTest,
                         ::testing::ValuesIn(withCapsLock({STEP_CASES(S, MODE_SHIFT, 0)})));
INSTANTIATE_TEST_SUITE_P(TakenUnchangedWithShiftCtrlWithCapsLock, SpecialKeyTest,
                         ::testing::ValuesIn(withCapsLock({STEP_CASES(S | C, MODE_SHIFT_CTRL,
                                                                      0)})));
// Here a mistaken Shift would give MODE_SHIFT_CTRL, and the presets would leave the angles alone.
INSTANTIATE_TEST_SUITE_P(PresetsWithCtrlWithCapsLock, SpecialKeyTest,
                         ::testing::ValuesIn(withCapsLock(PRESET_CASES)));

TEST_F(KeyboardTest, ShiftEnterIsTakenWithoutChange) {
    const ViewState before = viewState;
    typeKey(XK_Return, S);
    // 13 is the carriage return character that Enter sends.
    EXPECT_EQ(callbackCounts.lastKey, 13);
    ViewState expected = before;
    expected.mode = MODE_SHIFT;
    EXPECT_EQ(changedFields(viewState, expected), "");
    // Taken means a redisplay even though nothing but the mode differs; the plain Enter in the
    // next test gets none.
    EXPECT_TRUE(redisplayed());
    EXPECT_EQ(animating, 1);
}

TEST_F(KeyboardTest, PlainEnterIsDeclined) {
    const ViewState before = viewState;
    typeKey(XK_Return);
    EXPECT_EQ(changedFields(viewState, before), "");
    EXPECT_FALSE(redisplayed());
}

TEST_F(KeyboardTest, DeclinedSpecialKeysChangeNothingButTheMode) {
    struct {
        KeySym key;
        int glutKey;
        int modifiers;
        ModifierMode mode;
    } const cases[] = {
        {XK_F1, GLUT_KEY_F1, 0, MODE_NONE},
        {XK_F1, GLUT_KEY_F1, C, MODE_CTRL},
        {XK_Home, GLUT_KEY_HOME, A, MODE_ALT},
        {XK_Insert, GLUT_KEY_INSERT, S, MODE_SHIFT},
        // The modifier keys themselves arrive with the modifiers held before them.
        // (Shift turns Alt_L into Meta_L, which freeglut does not report.)
        {XK_Shift_L, GLUT_KEY_SHIFT_L, C, MODE_CTRL},
        {XK_Control_L, GLUT_KEY_CTRL_L, A, MODE_ALT},
        {XK_Alt_L, GLUT_KEY_ALT_L, C, MODE_CTRL},
        {XK_Shift_L, GLUT_KEY_SHIFT_L, 0, MODE_NONE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.glutKey);
        // A mode none of the cases expects, so each key has to write the mode itself to pass.
        viewState.mode = MODE_SHIFT_CTRL;
        ViewState expected = viewState;
        expected.mode = c.mode;
        typeSpecialKey(c.key, c.glutKey, c.modifiers);
        EXPECT_EQ(changedFields(viewState, expected), "");
        EXPECT_FALSE(redisplayed());
    }
}

// The parameter is the set of modifiers held while space is typed.
class SpaceTest : public KeyboardTest, public ::testing::WithParamInterface<int> {};

TEST_P(SpaceTest, ReachesTheDemoWhateverTheModifiers) {
    const int modifiers = GetParam();
    const ViewState before = viewState;
    typeKey(XK_space, modifiers);
    // The first space stops the animation and the second starts it again, so each press must reach
    // the demo exactly once.
    EXPECT_EQ(animating, 0) << "key code " << callbackCounts.lastKey;
    EXPECT_TRUE(redisplayed());
    typeKey(XK_space, modifiers);
    EXPECT_EQ(animating, 1);
    ViewState expected = before;
    // Takes the mode as found: this test leaves it open and compares the other fields.
    expected.mode = viewState.mode;
    EXPECT_EQ(changedFields(viewState, expected), "");
}

INSTANTIATE_TEST_SUITE_P(Modifiers, SpaceTest, ::testing::Values(0, S, C, A, S | C, C | A, S | A));

} // namespace
