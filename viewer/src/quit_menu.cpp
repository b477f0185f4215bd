#include "glut_viewer.h"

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
        std::exit(0);
    }
    glutPostRedisplay();
}
