// The baseline the benchmarks compare the demo against: the same window, menu,
// lights, material, projection and spinning, pulsing torus, and no view control
// at all (no viewer, no keyboard or mouse callback, no reshape of its own).
#include <GL/glut.h>
#include <cmath>
#include <cstdlib>

namespace {

float angle = 0.0f;

const GLfloat WHITE[] = {1.0f, 1.0f, 1.0f, 1.0f};
const GLfloat RED[] = {1.0f, 0.0f, 0.0f, 1.0f};
const GLfloat GREEN[] = {0.0f, 1.0f, 0.0f, 1.0f};
const GLfloat BLUE[] = {0.0f, 0.0f, 1.0f, 1.0f};
const GLfloat SHININESS[] = {50.0f};
const GLfloat LIGHT0_POSITION[] = {1.0f, 1.0f, 1.0f, 0.0f};
const GLfloat LIGHT1_POSITION[] = {-1.0f, 1.0f, 1.0f, 0.0f};
const GLfloat LIGHT2_POSITION[] = {1.0f, -1.0f, 1.0f, 0.0f};

void quit(int) {
    std::exit(0);
}

void initScene() {
    glMaterialfv(GL_FRONT, GL_SPECULAR, WHITE);
    glMaterialfv(GL_FRONT, GL_SHININESS, SHININESS);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, RED);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, GREEN);
    glLightfv(GL_LIGHT2, GL_DIFFUSE, BLUE);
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
    // Fixed for a 2:1 window (400 x 200, 1600 x 800); GLUT's default reshape
    // only sets the viewport.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-24.0, 24.0, -12.0, 12.0, -500.0, 500.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

float pulseFactor(float spinAngle) {
    const float fromHalfTurn = std::fabs(spinAngle - 180.0f);
    return 1.0f + static_cast<float>((1.0 - fromHalfTurn / 180.0) * 1.3);
}

void display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glRotatef(angle, 0.0f, 1.0f, 0.0f);
    glScalef(pulseFactor(angle), 1.0f, 1.0f);
    glutSolidTorus(2.7, 7.0, 24, 36);
    glPopMatrix();
    glFlush();
    glutSwapBuffers();
}

void idle() {
    angle = angle + 1.0f;
    if (angle >= 360.0f) {
        angle = 0.0f;
    }
    glutPostRedisplay();
}

} // namespace

int main(int argc, char **argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(400, 200);
    glutInitWindowPosition(50, 50);
    glutCreateWindow("Un tore en rotation");
    initScene();
    glutCreateMenu(quit);
    glutAddMenuEntry("Quitter", 0);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
    glutIdleFunc(idle);
    glutDisplayFunc(display);
    glutMainLoop();
    return 0;
}
