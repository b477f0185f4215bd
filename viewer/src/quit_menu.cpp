#include "view_state.h"

#include <GL/glut.h>
#include <climits>
#include <cstdlib>

namespace {
const int ENTRY_QUIT = 0;
// "Quitter" in a program's menu: a value no program's entry is likely to use,
// and one the program's handler never sees.
const int ENTRY_QUIT_IN_PROGRAM_MENU = INT_MIN + 27;
const int MENU_SLOTS = sizeof viewState.menus / sizeof viewState.menus[0];

// One GLUT callback per slot, so that each knows its program's handler
// without asking GLUT which menu is in use (not every GLUT can answer).
template <int Slot> void programMenuHandler(int value) {
    if (value == ENTRY_QUIT_IN_PROGRAM_MENU) {
        viewEndProgram();
        return;
    }
    if (viewState.menus[Slot] != nullptr) {
        viewState.menus[Slot](value);
    }
}

void (*const MENU_HANDLERS[])(int) = {
    programMenuHandler<0>, programMenuHandler<1>, programMenuHandler<2>, programMenuHandler<3>,
    programMenuHandler<4>, programMenuHandler<5>, programMenuHandler<6>, programMenuHandler<7>};
static_assert(sizeof MENU_HANDLERS / sizeof MENU_HANDLERS[0] == MENU_SLOTS,
              "a GLUT callback for each slot");
} // namespace

void viewCreateQuitMenu() {
    glutCreateMenu(viewQuitMenuHandler);
    glutAddMenuEntry("Quitter", ENTRY_QUIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
}

int viewCreateMenu(void (*menu)(int value)) {
    // The first free slot; the last once all are taken (its menu then calls the new handler).
    int slot = MENU_SLOTS - 1;
    for (int i = MENU_SLOTS - 1; i >= 0; --i) {
        if (viewState.menus[i] == nullptr) {
            slot = i;
        }
    }
    viewState.menus[slot] = menu;
    const int id = glutCreateMenu(MENU_HANDLERS[slot]);
    glutAddMenuEntry("Quitter", ENTRY_QUIT_IN_PROGRAM_MENU);
    return id;
}

void viewQuitMenuHandler(int value) {
    if (value == ENTRY_QUIT) {
        viewEndProgram();
        return;
    }
    glutPostRedisplay();
}

void viewSetQuitFunc(void (*quit)(void)) {
    viewState.quit = quit;
}

void viewEndProgram() {
    if (viewState.quit != nullptr) {
        viewState.quit();
        return;
    }
    std::exit(0);
}
