#include <GL/glut.h>
#include "torus_demo.h"

int main(int argc, char **argv) {
    setUpDemo(&argc, argv);
    glutMainLoop();
    return 0;
}
