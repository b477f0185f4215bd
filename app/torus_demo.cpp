#include "torus_demo.h"

#include <GL/glut.h>
#include <cmath>
#include "glut_viewer.h"

int animating = 1;
float angle = 0.0f;

namespace {

const int WINDOW_WIDTH = 400;
const int WINDOW_HEIGHT = 200;
const int WINDOW_X = 50;
const int WINDOW_Y = 50;
const char *const WINDOW_TITLE = "Un tore en rotation";

const GLfloat SHININESS[] = {50.0f};
// Directional (w = 0) and set while the modelview is the identity, so the
// lights stay fixed relative to the viewer while the torus turns.
const GLfloat LIGHT0_POSITION[] = {1.0f, 1.0f, 1.0f, 0.0f};
const GLfloat LIGHT1_POSITION[] = {-1.0f, 1.0f, 1.0f, 0.0f};
const GLfloat LIGHT2_POSITION[] = {1.0f, -1.0f, 1.0f, 0.0f};

// Computed in double and rounded once, as the stretch factor is defined.
const double PULSE_AMPLITUDE = 1.3;
const double HALF_TURN = 180.0;

const unsigned char KEY_SPACE = ' ';
// X hands Ctrl+Space (with or without Shift or Alt) over as the NUL character;
// space toggles the spin whatever the modifiers, so that counts as space too.
const unsigned char KEY_CTRL_SPACE = 0;

} // namespace

void setUpDemo(int *argc, char **argv) {
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    glutInitWindowPosition(WINDOW_X, WINDOW_Y);
    glutCreateWindow(WINDOW_TITLE);
    initLighting();
    viewCreateQuitMenu();
    viewSetVolume(-12.0f, 12.0f, -12.0f, 12.0f, -500.0f, 500.0f);
    viewSetPanFactor(1.0f);
    glutReshapeFunc(viewReshape);
    glutKeyboardFunc(demoKeyboard);
    glutSpecialFunc(viewSpecialCallback);
    glutMotionFunc(viewMotionCallback);
    glutMouseFunc(viewMouseCallback);
    glutIdleFunc(animate);
    glutDisplayFunc(displayScene);
}

void initLighting() {
    glMaterialfv(GL_FRONT, GL_SPECULAR, colorWhite());
    glMaterialfv(GL_FRONT, GL_SHININESS, SHININESS);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, colorRed());
    glLightfv(GL_LIGHT1, GL_DIFFUSE, colorGreen());
    glLightfv(GL_LIGHT2, GL_DIFFUSE, colorBlue());
    glLightfv(GL_LIGHT0, GL_POSITION, LIGHT0_POSITION);
    glLightfv(GL_LIGHT1, GL_POSITION, LIGHT1_POSITION);
    glLightfv(GL_LIGHT2, GL_POSITION, LIGHT2_POSITION);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHT2);
    glDepthFunc(GL_LESS);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    glEnable(GL_AUTO_NORMAL);
}

float pulseFactor(float spinAngle) {
    const float fromHalfTurn = std::fabs(spinAngle - static_cast<float>(HALF_TURN));
    const float stretch = static_cast<float>((1.0 - fromHalfTurn / HALF_TURN) * PULSE_AMPLITUDE);
    return 1.0f + stretch;
}

void displayScene() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    viewApplyTransform();
    viewApplyKeyRotation();
    glRotatef(angle, 0.0f, 1.0f, 0.0f);
    // Scaled before the spin in model space, so the stretch turns with the torus.
    glScalef(pulseFactor(angle), 1.0f, 1.0f);
    glutSolidTorus(2.7, 7.0, 24, 36);
    glPopMatrix();
    glFlush();
    glutSwapBuffers();
}

void animate() {
    angle = angle + 1.0f;
    if (angle >= 360.0f) {
        angle = 0.0f;
    }
    glutPostRedisplay();
}

void demoKeyboard(unsigned char key, int x, int y) {
    if (viewKeyboard(key, x, y)) {
        glutPostRedisplay();
        return;
    }
    if (key == KEY_SPACE || key == KEY_CTRL_SPACE) {
        animating = animating ? 0 : 1;
        glutIdleFunc(animating ? animate : nullptr);
        glutPostRedisplay();
    }
}
