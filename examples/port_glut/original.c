/* A lit cube seen through gluPerspective and gluLookAt: 'b' halves it and
   brings it back, Escape quits. */
#include <stdlib.h>
#include <GL/glut.h>

/* Draws the cube with a camera fixed 37 units up the z axis; reshape owns the projection, display
   the model-view matrix, and keyboard changes cubeSize and asks for a new frame. */
static double cubeSize = 10.0;

static void display(void) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(0, 0, 37, 0, 0, 0, 0, 1, 0);
    glutSolidCube(cubeSize);
    glutSwapBuffers();
}

static void reshape(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    /* The cast keeps the aspect ratio fractional: 400 by 300 gives 1.33, not 1. */
    gluPerspective(30, (double)width / height, 1, 100);
    /* display's glLoadIdentity relies on this mode being left current. */
    glMatrixMode(GL_MODELVIEW);
}

static void keyboard(unsigned char key, int x, int y) {
    (void)x, (void)y;
    if (key == 'b') {
        cubeSize = cubeSize == 10.0 ? 5.0 : 10.0;
        glutPostRedisplay();
    } else if (key == 27) {
        exit(0);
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
    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyboard);
    glutDisplayFunc(display);
    glutMainLoop();
    return 0;
}
