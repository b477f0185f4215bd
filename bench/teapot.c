/* The guide's Python teapot (tests/consumer/teapot.py) in C, call for call: the
   same window, light, material, viewer calls and turning teapot. The baseline
   that scripts/bench-python.sh sets the Python client against. */
#include <GL/glut.h>
#include "glut_viewer.h"

static float angle = 0.0f;

static void display(void) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    viewApplyTransform();
    viewApplyKeyRotation();
    glRotatef(angle, 0, 1, 0);
    glutSolidTeapot(5);
    glPopMatrix();
    glutSwapBuffers();
}

static void idle(void) {
    angle += 1;
    glutPostRedisplay();
}

static void keyboard(unsigned char key, int x, int y) {
    if (viewKeyboard(key, x, y)) {
        glutPostRedisplay();
    }
}

int main(int argc, char **argv) {
    static const GLfloat light[] = {1, 1, 1, 0};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH);
    glutInitWindowSize(400, 300);
    glutInitWindowPosition(50, 50);
    glutCreateWindow("Utah teapot");
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, colorRed());

    viewCreateQuitMenu();
    viewSetVolume(-10, 10, -10, 10, -100, 100);
    glutReshapeFunc(viewReshape);
    glutSpecialFunc(viewSpecialCallback);
    glutMouseFunc(viewMouseCallback);
    glutMotionFunc(viewMotionCallback);
    glutDisplayFunc(display);
    glutKeyboardFunc(keyboard);
    glutIdleFunc(idle);
    glutMainLoop();
    return 0;
}
