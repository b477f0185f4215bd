#include "view_state.h"

#include <GL/glut.h>
#include <cstdlib>

namespace {
const int ENTRY_QUIT = 0;
}

void viewCreateQuitMenu() {
    glutCreateMenu(viewQuitMenuHandler);
    glutAddMenuEntry("Quitter", ENTRY_QUIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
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
