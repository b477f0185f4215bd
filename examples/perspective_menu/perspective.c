/* Ported from gluPerspective and gluLookAt: a lit cube at (20, 10, 0) in
   perspective, turned about its own middle; the wheel zooms; the arrow keys
   and a right-button menu stay the program's, with "Quitter" in the menu. */
#include <GL/glut.h>
#include "glut_viewer.h"

static double cubeSize = 10.0;

static void display(void) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    viewApplyTransform(); /* in place of gluLookAt: the viewer's camera */
    viewApplyKeyRotation();
    glTranslated(20, 10, 0); /* the model where it always was */
    glutSolidCube(cubeSize);
    glPopMatrix();
    glutSwapBuffers();
}

static void reshape(int width, int height) {
    viewReshape(width, height); /* in place of glViewport and gluPerspective */
    /* ...the program's own work on a new size... */
}

static void keyboard(unsigned char key, int x, int y) {
    if (viewKeyboard(key, x, y)) {
        glutPostRedisplay();
    }
}

static void special(int key, int x, int y) {
    if (viewSpecialKey(key, x, y)) { /* the arrows are left out: declined */
        glutPostRedisplay();
        return;
    }
    if (key == GLUT_KEY_LEFT || key == GLUT_KEY_RIGHT) { /* the program's own */
        cubeSize = key == GLUT_KEY_LEFT ? 5.0 : 10.0;
        glutPostRedisplay();
    }
}

static void menu(int value) {
    cubeSize = value == 1 ? 5.0 : 10.0;
    glutPostRedisplay();
}

int main(int argc, char **argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(300, 300);
    glutCreateWindow("Un cube");
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);

    viewCreateMenu(menu); /* in place of glutCreateMenu: "Quitter" comes first */
    glutAddMenuEntry("Petit", 1);
    glutAddMenuEntry("Grand", 2);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    viewSetScene(20, 10, 0, 9); /* the cube's middle; its corners are 8.7 from it */
    viewSetPerspective(30);     /* gluPerspective's field of view */
    viewSetControls(VIEW_LETTER_KEYS | VIEW_ESCAPE | VIEW_DRAGS | VIEW_WHEEL_ZOOM);
    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(special);
    glutMouseFunc(viewMouseCallback); /* the drags and the wheel */
    glutMotionFunc(viewMotionCallback);
    glutDisplayFunc(display);
    glutMainLoop();
    return 0;
}
