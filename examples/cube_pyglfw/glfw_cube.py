"""A cube in a pyGLFW window: the viewer turns, zooms and pans it; the view's
matrices go to OpenGL as they would to a shader. Escape closes the window."""
import atexit

import glfw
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
    glfw.swap_buffers(window)


def goodbye():
    print("Au revoir")


if not glfw.init():
    raise SystemExit("GLFW could not start")
window = glfw.create_window(300, 300, "Un cube", None, None)
glfw.make_context_current(window)
glEnable(GL_DEPTH_TEST)
glEnable(GL_LIGHTING)
glEnable(GL_LIGHT0)
glfw.set_window_refresh_callback(window, draw)  # uncovered: drawn again

glut_viewer.set_volume(-10, 10, -10, 10, -100, 100)
glut_viewer.glfw_install(window)  # Escape asks the window to close
atexit.register(goodbye)
while not glfw.window_should_close(window):
    if glut_viewer.glfw_take_redraw():
        draw(window)
    glfw.wait_events()
glfw.terminate()
