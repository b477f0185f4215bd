// A lit cube that the viewer lets the user turn, zoom and pan.
#include <GL/glut.h>
#include "glut_viewer.h"

static void display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    viewApplyTransform();
    viewApplyKeyRotation();
    glutSolidCube(10.0);
    glPopMatrix();
    glutSwapBuffers();
}

static void keyboard(unsigned char key, int x, int y) {
    if (viewKeyboard(key, x, y)) { // the viewer's keys first
        glutPostRedisplay();
        return;
    }
    // the program's own keys go here
}

int main(int argc, char **argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(300, 300);
    glutCreateWindow("Un cube");
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);

    viewCreateQuitMenu();
    viewSetVolume(-10, 10, -10, 10, -100, 100);
    glutReshapeFunc(viewReshape);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(viewSpecialCallback);
    glutMouseFunc(viewMouseCallback);
    glutMotionFunc(viewMotionCallback);
    glutDisplayFunc(display);
    glutMainLoop();
    return 0;
}
