// The spinning, pulsing torus: its start-up, lighting, drawing and animation.
#ifndef TORUS_DEMO_H
#define TORUS_DEMO_H

// 1 while the spin runs (animate installed as the idle callback), 0 while stopped.
extern int animating;
// Spin about the vertical axis, degrees, in [0, 360) when drawn.
extern float angle;

// Everything main does before glutMainLoop: GLUT takes its options from the
// command line, then the window, lighting, viewer and callbacks are set up.
void setUpDemo(int *argc, char **argv);

void initLighting();
// Stretch along the torus's own x axis: 1 at 0 degrees, 2.3 at 180, back to 1 at 360.
float pulseFactor(float spinAngle);
void displayScene();
void animate();
void demoKeyboard(unsigned char key, int x, int y);

#endif
