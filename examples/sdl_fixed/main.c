/* A lit cube in an SDL2 window with OpenGL's fixed-function pipeline: the
   viewer turns, zooms and pans it; 'b' halves its size. */
#include <SDL.h>
#include <SDL_opengl.h>
#include "glut_viewer_sdl.h"

/* A cube 10 units across: each face's normal and its four corners. */
static void drawCube(float size) {
    /* In each row the unit normal comes first, then the corners counter-clockwise as seen from
       outside, at plus or minus 1 so that size alone sets the scale. */
    static const float faces[6][5][3] = {
        {{1, 0, 0}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},
        {{-1, 0, 0}, {-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}},
        {{0, 1, 0}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}},
        {{0, -1, 0}, {-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},
        {{0, 0, 1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},
        {{0, 0, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}};
    int face, corner;
    glBegin(GL_QUADS);
    for (face = 0; face < 6; ++face) {
        glNormal3fv(faces[face][0]);
        for (corner = 1; corner < 5; ++corner) {
            /* Half the size on either side of the origin: 10 gives corners at 5 and -5. The size
               goes into the corners and not the matrix, so it does not change the normals' length. */
            glVertex3f(faces[face][corner][0] * size / 2, faces[face][corner][1] * size / 2,
                       faces[face][corner][2] * size / 2);
        }
    }
    glEnd();
}

static void draw(SDL_Window *window, float cubeSize) {
    float modelView[16], projection[16];
    viewModelViewMatrix(modelView);
    viewProjectionMatrix(projection);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    /* Both matrices are replaced whole, so nothing builds up from frame to frame. */
    glLoadMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(modelView);
    drawCube(cubeSize);
    SDL_GL_SwapWindow(window);
}

int main(int argc, char **argv) {
    SDL_Window *window;
    SDL_GLContext context;
    SDL_Event event;
    float cubeSize = 10.0f;
    int running = 1, redraw = 1; /* the program's own reasons to draw */
    (void)argc, (void)argv;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        SDL_Log("SDL could not start: %s", SDL_GetError());
        return 1;
    }
    /* Read when the window and context are made, so it has to be set before them. */
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow("Un cube", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 300, 300,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    /* A failed window leaves the context NULL too, so one test covers both failures. */
    context = window != NULL ? SDL_GL_CreateContext(window) : NULL;
    if (context == NULL) {
        SDL_Log("no OpenGL window: %s", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);

    viewSetVolume(-10, 10, -10, 10, -100, 100);
    viewSdlInstall(window);
    /* SDL_WaitEvent returns 0 on an error, which also ends the loop. */
    while (running && SDL_WaitEvent(&event)) {
        /* Events already queued are handled before a frame is drawn, so a burst of mouse moves
           costs one frame, not one each. */
        do {
            if (viewSdlHandleEvent(&event)) { /* the viewer's events first */
                /* In a do-while, continue jumps to the condition, so the next event is still
                   polled. */
                continue;
            }
            if (event.type == SDL_QUIT) { /* Escape comes this way too */
                running = 0;
            } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_b) {
                cubeSize = cubeSize == 10.0f ? 5.0f : 10.0f;
                redraw = 1;
            } else if (event.type == SDL_WINDOWEVENT) { /* uncovered or resized */
                redraw = 1;
            }
        } while (running && SDL_PollEvent(&event));
        /* No frame is drawn once the program is quitting. */
        if (running && (viewSdlTakeRedraw() | redraw)) { /* both flags taken */
            redraw = 0;
            draw(window, cubeSize);
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
