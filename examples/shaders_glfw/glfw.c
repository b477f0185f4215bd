/* A cube drawn by a shader in a GLFW window: the viewer turns, zooms and pans
   it; 'b' halves its size. */
#define GLFW_INCLUDE_GLCOREARB
#define GL_GLEXT_PROTOTYPES /* OpenGL 3 calls straight from libGL (Linux) */
#include <GLFW/glfw3.h>
#include "glut_viewer_glfw.h"

/* Keeps the cube in a GPU buffer and redraws it only on request. main makes the context current,
   then makeCube fills the buffer and leaves the vertex array and program bound for draw. The
   callbacks run inside glfwWaitEvents and only set cubeScale and redraw; the drawing itself
   happens in main's loop. The shader normalizes the turned normal, so halving the cube does not
   change its brightness. */
static const char *vertexSource =
    "#version 330 core\n"
    "layout(location = 0) in vec3 position;\n"
    "layout(location = 1) in vec3 normal;\n"
    "uniform mat4 modelView, projection;\n"
    "out float shade;\n"
    "void main() {\n"
    "    shade = 0.2 + 0.8 * max(normalize(mat3(modelView) * normal).z, 0.0);\n"
    "    gl_Position = projection * modelView * vec4(position, 1.0);\n"
    "}\n";
static const char *fragmentSource = "#version 330 core\n"
                                    "in float shade;\n"
                                    "out vec4 color;\n"
                                    "void main() { color = vec4(shade, shade, shade, 1.0); }\n";
static GLint modelViewLocation, projectionLocation;
static float cubeScale = 1.0f;
static int redraw = 1; /* the program's own reasons to draw */

static GLuint compile(GLenum type, const char *source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, NULL);
    glCompileShader(shader);
    return shader;
}

/* A cube 10 units across: two triangles per face, a position and a normal per corner. */
static void makeCube(void) {
    static const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    static float vertices[36][6];
    GLuint program = glCreateProgram(), array, buffer;
    int face, corner;
    for (face = 0; face < 6; ++face) {
        int axis = face / 2;
        float side = face % 2 ? 1.0f : -1.0f;
        for (corner = 0; corner < 6; ++corner) {
            /* The six corners of face f fill rows 6f to 6f + 5, so face 5 ends at row 35, the
               last. */
            float *v = vertices[face * 6 + corner];
            v[axis] = 5 * side;
            /* The modulo wraps round to the other two axes: with axis 2, x takes the first corner
               value and y the second. */
            v[(axis + 1) % 3] = 5 * corners[corner][0];
            v[(axis + 2) % 3] = 5 * corners[corner][1];
            v[3] = v[4] = v[5] = 0;
            v[3 + axis] = side;
        }
    }
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    /* sizeof gives the whole array, 36 * 6 floats or 864 bytes, because vertices is an array here
       and not a pointer. */
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof vertices[0], (void *)0);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof vertices[0],
                          (void *)(3 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);

    glAttachShader(program, compile(GL_VERTEX_SHADER, vertexSource));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragmentSource));
    glLinkProgram(program);
    /* Stays in use from here on: glUniformMatrix4fv in draw writes to the current program. */
    glUseProgram(program);
    modelViewLocation = glGetUniformLocation(program, "modelView");
    projectionLocation = glGetUniformLocation(program, "projection");
}

static void draw(GLFWwindow *window) {
    float modelView[16], projection[16];
    int i;
    viewModelViewMatrix(modelView);
    /* Only the three axis columns are scaled, as glScalef would do: at 0.5 a corner at 5 lands
       where 2.5 would, and the translation in elements 12 to 14 stays. */
    for (i = 0; i < 12; ++i) { /* the program's own scale, applied to the model first */
        modelView[i] *= cubeScale;
    }
    viewProjectionMatrix(projection);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    /* GL_FALSE means no transposing: the elements are already stored column by column. */
    glUniformMatrix4fv(modelViewLocation, 1, GL_FALSE, modelView);
    glUniformMatrix4fv(projectionLocation, 1, GL_FALSE, projection);
    glDrawArrays(GL_TRIANGLES, 0, 36);
    glfwSwapBuffers(window);
}

/* Installed before the viewer, which hands on every key it does not take. */
static void key(GLFWwindow *window, int key, int scancode, int action, int mods) {
    (void)window, (void)scancode, (void)mods;
    /* Testing for GLFW_PRESS leaves out the repeats of a held key, which would flip the size back
       and forth. */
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
    /* Hints apply only to windows created after them. */
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    window = glfwCreateWindow(300, 300, "Un cube", NULL, NULL);
    if (window == NULL) {
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glEnable(GL_DEPTH_TEST);
    makeCube();
    glfwSetKeyCallback(window, key);
    glfwSetWindowRefreshCallback(window, refresh);

    viewSetVolume(-10, 10, -10, 10, -100, 100);
    viewGlfwInstall(window); /* Escape asks the window to close */
    while (!glfwWindowShouldClose(window)) {
        /* redraw starts at 1, so a frame is drawn before the first wait. */
        if (viewGlfwTakeRedraw() | redraw) { /* both flags taken */
            redraw = 0;
            draw(window);
        }
        glfwWaitEvents();
    }
    glfwTerminate();
    return 0;
}
