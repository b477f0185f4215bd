/* A lit cube in a GLFW window with the fixed-function pipeline, in perspective:
   the viewer's two matrices loaded each frame; 'b' halves the cube. */
#include <GLFW/glfw3.h>
#include "glut_viewer_glfw.h"

/* Draws only when something has asked for it, and sleeps in glfwWaitEvents the rest of the time.
   The key and refresh callbacks run inside that wait and change nothing but cubeScale and redraw;
   the loop in main then sees the flag, clears it and calls draw. draw loads both matrices afresh
   from the viewer, so no matrix state carries over between frames. */
static float cubeScale = 1.0f;
static int redraw = 1;

static void drawCube(void) {
    static const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    int face, corner;
    glBegin(GL_QUADS);
    for (face = 0; face < 6; ++face) {
        /* Faces go in pairs along x, y and z, the negative side first: face 3 has axis 1 and side
           1, so its y is 5 while z and x run over the corners. */
        int axis = face / 2;
        float side = face % 2 ? 1.0f : -1.0f, v[3], n[3] = {0, 0, 0};
        n[axis] = side;
        glNormal3fv(n);
        for (corner = 0; corner < 4; ++corner) {
            int c = side > 0 ? corner : 3 - corner; /* counter-clockwise from outside */
            v[axis] = 5 * side;
            v[(axis + 1) % 3] = 5 * corners[c][0];
            v[(axis + 2) % 3] = 5 * corners[c][1];
            glVertex3fv(v);
        }
    }
    glEnd();
}

static void draw(GLFWwindow *window) {
    float modelView[16], projection[16];
    viewProjectionMatrix(projection);
    viewModelViewMatrix(modelView);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(modelView);
    glScalef(cubeScale, cubeScale, cubeScale); /* the program's own, on the model */
    drawCube();
    glfwSwapBuffers(window);
}

static void key(GLFWwindow *window, int key, int scancode, int action, int mods) {
    (void)window, (void)scancode, (void)mods;
    if (key == GLFW_KEY_B && action == GLFW_PRESS) {
        cubeScale = cubeScale == 1.0f ? 0.5f : 1.0f;
        redraw = 1;
    }
}

static void refresh(GLFWwindow *window) {
    (void)window;
    redraw = 1;
}

int main(void) {
    GLFWwindow *window;
    if (!glfwInit()) {
        return 1;
    }
    window = glfwCreateWindow(300, 300, "Un cube", NULL, NULL);
    if (window == NULL) {
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE); /* the program's own scale shrinks the normals */
    glEnable(GL_DEPTH_TEST);
    glfwSetKeyCallback(window, key);
    glfwSetWindowRefreshCallback(window, refresh);

    /* The corners lie 5 * sqrt(3) = 8.66 from the centre, so a radius of 9 holds the cube however
       it is turned. */
    viewSetScene(0, 0, 0, 9);
    viewSetPerspective(30);
    viewSetControls(VIEW_LETTER_KEYS | VIEW_ARROW_KEYS | VIEW_ESCAPE | VIEW_DRAGS |
                    VIEW_WHEEL_ZOOM);
    viewGlfwInstall(window);
    while (!glfwWindowShouldClose(window)) {
        /* redraw starts at 1, so the first frame is drawn before the loop waits. */
        if (viewGlfwTakeRedraw() | redraw) {
            redraw = 0;
            draw(window);
        }
        glfwWaitEvents();
    }
    glfwTerminate();
    return 0;
}
