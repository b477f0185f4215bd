#include "view_state.h"

#include <GL/glut.h>
#include <climits>
#include <cstdlib>

namespace {
const int ENTRY_QUIT = 0;
// "Quitter" in a program's menu: a value no program's entry is likely to use,
// and one the program's handler never sees.
const int ENTRY_QUIT_IN_PROGRAM_MENU = INT_MIN + 27;
const int MENU_SLOTS = sizeof viewState.menuIds / sizeof viewState.menuIds[0];

// GLUT makes the chosen entry's menu the current one before calling back.
void programMenuHandler(int value) {
    if (value == ENTRY_QUIT_IN_PROGRAM_MENU) {
        viewEndProgram();
        return;
    }
    const int menu = glutGetMenu();
    for (int i = 0; i < MENU_SLOTS; ++i) {
        if (viewState.menuIds[i] == menu && viewState.menus[i] != nullptr) {
            viewState.menus[i](value);
            return;
        }
    }
}
} // namespace

void viewCreateQuitMenu() {
    glutCreateMenu(viewQuitMenuHandler);
    glutAddMenuEntry("Quitter", ENTRY_QUIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
}

int viewCreateMenu(void (*menu)(int value)) {
    const int id = glutCreateMenu(programMenuHandler);
    glutAddMenuEntry("Quitter", ENTRY_QUIT_IN_PROGRAM_MENU);
    // GLUT reuses the ids of destroyed menus: a reused id keeps its slot; else
    // the first free one, and the first of all once every one is taken.
    int slot = -1;
    for (int i = 0; i < MENU_SLOTS && slot < 0; ++i) {
        if (viewState.menuIds[i] == id) {
            slot = i;
        }
    }
    for (int i = 0; i < MENU_SLOTS && slot < 0; ++i) {
        if (viewState.menus[i] == nullptr) {
            slot = i;
        }
    }
    slot = slot < 0 ? 0 : slot;
    viewState.menuIds[slot] = id;
    viewState.menus[slot] = menu;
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
