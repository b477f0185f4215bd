/*
 * Describes the window once setUpDemo has created it, then loops.
 */
#include <GL/glut.h>
#include "desktop.h"
#include "torus_demo.h"

int main(int argc, char **argv) {
    setUpDemo(&argc, argv);
    describeWindowToDesktop();
    glutMainLoop();
    return 0;
}
