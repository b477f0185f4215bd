"""A cube in a PySDL2 window: the viewer turns, zooms and pans it; the view's
matrices go to OpenGL as they would to a shader. Escape ends the loop."""
import atexit
import ctypes

import sdl2
from OpenGL.GL import *

import glut_viewer

# A cube 10 units across: each face's normal and its four corners.
FACES = [
    ((1, 0, 0), [(5, -5, -5), (5, 5, -5), (5, 5, 5), (5, -5, 5)]),
    ((-1, 0, 0), [(-5, -5, -5), (-5, -5, 5), (-5, 5, 5), (-5, 5, -5)]),
    ((0, 1, 0), [(-5, 5, -5), (-5, 5, 5), (5, 5, 5), (5, 5, -5)]),
    ((0, -1, 0), [(-5, -5, -5), (5, -5, -5), (5, -5, 5), (-5, -5, 5)]),
    ((0, 0, 1), [(-5, -5, 5), (5, -5, 5), (5, 5, 5), (-5, 5, 5)]),
    ((0, 0, -1), [(-5, -5, -5), (-5, 5, -5), (5, 5, -5), (5, -5, -5)]),
]


def draw(window):
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)
    glMatrixMode(GL_PROJECTION)
    glLoadMatrixf(glut_viewer.projection_matrix())
    glMatrixMode(GL_MODELVIEW)
    glLoadMatrixf(glut_viewer.model_view_matrix())
    glBegin(GL_QUADS)
    for normal, corners in FACES:
        glNormal3f(*normal)
        for corner in corners:
            glVertex3f(*corner)
    glEnd()
    sdl2.SDL_GL_SwapWindow(window)


def goodbye():
    print("Au revoir")


if sdl2.SDL_Init(sdl2.SDL_INIT_VIDEO) != 0:
    raise SystemExit("SDL could not start: %s" % sdl2.SDL_GetError().decode())
sdl2.SDL_GL_SetAttribute(sdl2.SDL_GL_DEPTH_SIZE, 24)
window = sdl2.SDL_CreateWindow(
    b"Un cube", sdl2.SDL_WINDOWPOS_UNDEFINED, sdl2.SDL_WINDOWPOS_UNDEFINED, 300, 300,
    sdl2.SDL_WINDOW_OPENGL | sdl2.SDL_WINDOW_RESIZABLE | sdl2.SDL_WINDOW_ALLOW_HIGHDPI,
)
context = sdl2.SDL_GL_CreateContext(window)
glEnable(GL_DEPTH_TEST)
glEnable(GL_LIGHTING)
glEnable(GL_LIGHT0)

glut_viewer.set_volume(-10, 10, -10, 10, -100, 100)
glut_viewer.sdl_install(window)
atexit.register(goodbye)
event = sdl2.SDL_Event()
running = True
while running and sdl2.SDL_WaitEvent(ctypes.byref(event)):
    redraw = False
    while True:
        if glut_viewer.sdl_handle_event(event):  # the viewer's events first
            pass
        elif event.type == sdl2.SDL_QUIT:  # Escape comes this way too
            running = False
        elif event.type == sdl2.SDL_WINDOWEVENT:  # uncovered or resized
            redraw = True
        if not running or not sdl2.SDL_PollEvent(ctypes.byref(event)):
            break
    if running and (glut_viewer.sdl_take_redraw() or redraw):
        draw(window)
sdl2.SDL_GL_DeleteContext(context)
sdl2.SDL_DestroyWindow(window)
sdl2.SDL_Quit()
