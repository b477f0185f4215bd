/* A lit cube in a GLFW window, its projection made with glFrustum in the
   program's framebuffer-size callback: 'b' halves it and brings it back. */
#include <GLFW/glfw3.h>
#include "glut_viewer_glfw.h"

static float cubeScale = 1.0f;

static void drawCube(void) {
    static const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    int face, corner;
    glBegin(GL_QUADS);
    for (face = 0; face < 6; ++face) {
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

static void framebufferSize(GLFWwindow *window, int width, int height) {
    (void)window;
    glViewport(0, 0, width, height);
    /* ...the program's own work on a new size; the viewer sets the projection... */
}

static void key(GLFWwindow *window, int key, int scancode, int action, int mods) {
    (void)scancode, (void)mods;
    if (key == GLFW_KEY_B && action == GLFW_PRESS) {
        cubeScale = cubeScale == 1.0f ? 0.5f : 1.0f;
    } else if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) {
        glfwSetWindowShouldClose(window, GLFW_TRUE);
    }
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
    glfwSetFramebufferSizeCallback(window, framebufferSize);
    viewSetScene(0, 0, 0, 8);
    viewSetPerspective(28.0725f); /* glFrustum's: 2 atan(top / near) = 2 atan(1 / 4) */
    viewSetControls(VIEW_DEFAULT_CONTROLS | VIEW_WHEEL_ZOOM);
    viewGlfwInstall(window); /* after the program's callbacks: it hands them on */
    while (!glfwWindowShouldClose(window)) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        viewApplyTransform(); /* in place of glTranslatef: the viewer's camera */
        viewApplyKeyRotation();
        glScalef(cubeScale, cubeScale, cubeScale);
        drawCube();
        glfwSwapBuffers(window);
        glfwWaitEvents();
    }
    glfwTerminate();
    return 0;
}
