/* A lit cube in C99: the viewer turns, zooms and pans it; 'b' halves its size. */
#include <GL/glut.h>
#include "glut_viewer.h"

static double cubeSize = 10.0;

static void display(void) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    viewApplyTransform();
    viewApplyKeyRotation();
    glutSolidCube(cubeSize);
    glPopMatrix();
    glutSwapBuffers();
}

static void keyboard(unsigned char key, int x, int y) {
    if (viewKeyboard(key, x, y)) { /* the viewer's keys first */
        glutPostRedisplay();
        return;
    }
    if (key == 'b') { /* then the program's own */
        cubeSize = cubeSize == 10.0 ? 5.0 : 10.0;
        glutPostRedisplay();
    }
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
