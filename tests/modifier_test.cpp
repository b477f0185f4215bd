// Modifier decoding from real key presses, with Num Lock and Caps Lock off and on.
#include <GL/freeglut.h>
#include <X11/keysym.h>
#include "glut_viewer.h"
#include "support/demo_window.h"
#include "support/x_input.h"

namespace {

int keysSeen = 0;
ModifierMode decodedMode = -1;
int rawModifiers = 0;

void recordMode(unsigned char, int, int) {
    decodedMode = viewModifierMode();
    rawModifiers = glutGetModifiers();
    ++keysSeen;
}

struct ModifierCase {
    int held; // GLUT_ACTIVE_* bits
    ModifierMode expected;
    bool numLock;
    bool capsLock = false;
};

void PrintTo(const ModifierCase &c, std::ostream *out) {
    *out << (c.held & GLUT_ACTIVE_SHIFT ? "Shift+" : "")
         << (c.held & GLUT_ACTIVE_CTRL ? "Ctrl+" : "") << (c.held & GLUT_ACTIVE_ALT ? "Alt+" : "")
         << "key" << (c.numLock ? " with Num Lock" : "") << (c.capsLock ? " with Caps Lock" : "");
}

class ModifierModeTest : public DemoWindowTest,
                         public ::testing::WithParamInterface<ModifierCase> {};

TEST_P(ModifierModeTest, DecodesShiftCtrlAndAltAlone) {
    const ModifierCase c = GetParam();
    setNumLock(c.numLock);
    setCapsLock(c.capsLock);
    ASSERT_EQ(numLockIsOn(), c.numLock);
    ASSERT_EQ(capsLockIsOn(), c.capsLock);
    glutKeyboardFunc(recordMode);
    keysSeen = 0;
    // Held until the key is handled, as a person holds them: with Caps Lock on
    // the viewer asks the keyboard whether a Shift key is down.
    pressModifiers(c.held);
    tapKey(XK_a);
    ASSERT_TRUE(pumpUntilCount(keysSeen, 1)) << "the key press never arrived";
    releaseModifiers(c.held);
    EXPECT_EQ(decodedMode, c.expected);
    // The case only proves something if freeglut really reports more than the three bits.
    EXPECT_EQ((rawModifiers & ~7) != 0, c.numLock) << "modifiers " << rawModifiers;
    if (c.capsLock) {
        EXPECT_NE(rawModifiers & GLUT_ACTIVE_SHIFT, 0)
            << "freeglut no longer reports Caps Lock as Shift; modifiers " << rawModifiers;
    }
    setNumLock(false);
    setCapsLock(false);
}

const int S = GLUT_ACTIVE_SHIFT;
const int C = GLUT_ACTIVE_CTRL;
const int A = GLUT_ACTIVE_ALT;

INSTANTIATE_TEST_SUITE_P(
    AllCombinations, ModifierModeTest,
    ::testing::Values(
        ModifierCase{0, MODE_NONE, false}, ModifierCase{S, MODE_SHIFT, false},
        ModifierCase{S | A, MODE_SHIFT, false}, ModifierCase{S | C, MODE_SHIFT_CTRL, false},
        ModifierCase{C, MODE_CTRL, false}, ModifierCase{A, MODE_ALT, false},
        ModifierCase{C | A, MODE_CTRL_ALT, false}, ModifierCase{S | C | A, MODE_CTRL_ALT, false},
        ModifierCase{0, MODE_NONE, true}, ModifierCase{S, MODE_SHIFT, true},
        ModifierCase{S | A, MODE_SHIFT, true}, ModifierCase{S | C, MODE_SHIFT_CTRL, true},
        ModifierCase{C, MODE_CTRL, true}, ModifierCase{A, MODE_ALT, true},
        ModifierCase{C | A, MODE_CTRL_ALT, true}, ModifierCase{S | C | A, MODE_CTRL_ALT, true}));

// Caps Lock is not Shift: only a Shift key held makes the Shift modes.
INSTANTIATE_TEST_SUITE_P(WithCapsLock, ModifierModeTest,
                         ::testing::Values(ModifierCase{0, MODE_NONE, false, true},
                                           ModifierCase{S, MODE_SHIFT, false, true},
                                           ModifierCase{S | A, MODE_SHIFT, false, true},
                                           ModifierCase{S | C, MODE_SHIFT_CTRL, false, true},
                                           ModifierCase{C, MODE_CTRL, false, true},
                                           ModifierCase{A, MODE_ALT, false, true},
                                           ModifierCase{C | A, MODE_CTRL_ALT, false, true},
                                           ModifierCase{S | C | A, MODE_CTRL_ALT, false, true},
                                           ModifierCase{0, MODE_NONE, true, true},
                                           ModifierCase{S, MODE_SHIFT, true, true},
                                           ModifierCase{C, MODE_CTRL, true, true}));

} // namespace
