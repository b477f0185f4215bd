/* A cube drawn by a shader in an SDL2 window with an OpenGL 3.3 core context:
   the viewer turns, zooms and pans it; 'b' halves its size. */
#define GL_GLEXT_PROTOTYPES /* OpenGL 3 calls straight from libGL (Linux) */
#include <SDL.h>
#include <SDL_opengl.h>
#include <SDL_opengl_glext.h>
#include "glut_viewer_sdl.h"

/* Sends the cube to the GPU once and afterwards changes only two matrices. makeCube needs a
   current OpenGL context; it leaves its vertex array and program bound and the uniform locations
   in the two static variables, and draw relies on all of that. main handles the waiting events,
   the viewer's first, and draws at most one frame for the batch. The shader lights the cube from
   the eye's side by the z of the turned normal: 1.0 for a face seen straight on, 0.2 for one
   edge-on. */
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
        /* Faces 0 and 1 are x = -5 and x = 5, then y and z follow. For face 2, axis is 1 and side
           is -1: y is -5, z and x come from corners, and the normal is (0, -1, 0). */
        int axis = face / 2;
        float side = face % 2 ? 1.0f : -1.0f;
        for (corner = 0; corner < 6; ++corner) {
            float *v = vertices[face * 6 + corner];
            v[axis] = 5 * side;
            /* Both sides use the same corner order, so faces on the negative side wind clockwise
               seen from outside; they show because face culling is off. */
            v[(axis + 1) % 3] = 5 * corners[corner][0];
            v[(axis + 2) % 3] = 5 * corners[corner][1];
            v[3] = v[4] = v[5] = 0;
            v[3 + axis] = side;
        }
    }
    glGenVertexArrays(1, &array);
    /* A core context has no default vertex array, so one must be bound before the attributes are
       set up. */
    glBindVertexArray(array);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
    /* Each corner takes 6 floats, 24 bytes: the position at byte 0, the normal at byte 12. The
       call records the buffer bound at that moment. */
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof vertices[0], (void *)0);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof vertices[0],
                          (void *)(3 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);

    glAttachShader(program, compile(GL_VERTEX_SHADER, vertexSource));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragmentSource));
    glLinkProgram(program);
    glUseProgram(program);
    /* Locations can be asked for only once the program is linked. */
    modelViewLocation = glGetUniformLocation(program, "modelView");
    projectionLocation = glGetUniformLocation(program, "projection");
}

static void draw(SDL_Window *window, float cubeScale) {
    float modelView[16], projection[16];
    int i;
    viewModelViewMatrix(modelView);
    /* Elements 0 to 11 are the first three columns of a column-major matrix. Scaling them is the
       same as multiplying by a scale on the right; the translation in 12 to 14 is untouched, so
       the cube shrinks about its own centre. */
    for (i = 0; i < 12; ++i) { /* the program's own scale, applied to the model first */
        modelView[i] *= cubeScale;
    }
    viewProjectionMatrix(projection);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUniformMatrix4fv(modelViewLocation, 1, GL_FALSE, modelView);
    glUniformMatrix4fv(projectionLocation, 1, GL_FALSE, projection);
    glDrawArrays(GL_TRIANGLES, 0, 36);
    SDL_GL_SwapWindow(window);
}

int main(int argc, char **argv) {
    SDL_Window *window;
    SDL_GLContext context;
    SDL_Event event;
    float cubeScale = 1.0f;
    int running = 1, redraw = 1; /* the program's own reasons to draw */
    (void)argc, (void)argv;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        SDL_Log("SDL could not start: %s", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow("Un cube", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 300, 300,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    context = window != NULL ? SDL_GL_CreateContext(window) : NULL;
    if (context == NULL) {
        SDL_Log("no OpenGL 3.3 core window: %s", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    glEnable(GL_DEPTH_TEST);
    makeCube();

    viewSetVolume(-10, 10, -10, 10, -100, 100);
    viewSdlInstall(window);
    while (running && SDL_WaitEvent(&event)) {
        do {
            if (viewSdlHandleEvent(&event)) { /* the viewer's events first */
                /* In a do-while, continue goes to the condition, so the next event is still
                   polled. */
                continue;
            }
            if (event.type == SDL_QUIT) { /* Escape comes this way too */
                running = 0;
            } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_b) {
                cubeScale = cubeScale == 1.0f ? 0.5f : 1.0f;
                redraw = 1;
            } else if (event.type == SDL_WINDOWEVENT) { /* uncovered or resized */
                redraw = 1;
            }
        } while (running && SDL_PollEvent(&event));
        if (running && (viewSdlTakeRedraw() | redraw)) { /* both flags taken */
            redraw = 0;
            draw(window, cubeScale);
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
