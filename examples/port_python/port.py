"""A turning teapot seen through gluPerspective and gluLookAt, in a PyOpenGL
GLUT window: space stops and restarts the turn, 'b' halves the teapot and
brings it back, the right button's menu does the same."""
import atexit
import sys

from OpenGL.GL import *
from OpenGL.GLU import *
from OpenGL.GLUT import *
import glut_viewer

angle = 0.0
turning = True
size = 5.0


def display():
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)
    glLoadIdentity()
    glut_viewer.apply_transform()  # in place of gluLookAt
    glut_viewer.apply_key_rotation()
    glRotatef(angle, 0, 1, 0)
    glutSolidTeapot(size)
    glutSwapBuffers()


def reshape(width, height):
    glViewport(0, 0, width, height)
    glMatrixMode(GL_PROJECTION)
    glLoadIdentity()
    gluPerspective(30, width / height, 1, 100)
    glMatrixMode(GL_MODELVIEW)


def idle():
    global angle
    angle += 1
    glutPostRedisplay()


def keyboard(key, x, y):
    global turning, size
    if key == b" ":
        turning = not turning
        glutIdleFunc(idle if turning else None)
    elif key == b"b":
        size = 2.5 if size == 5.0 else 5.0
        glutPostRedisplay()


def menu(value):
    global size
    size = 2.5 if value == 1 else 5.0
    glutPostRedisplay()
    return 0


def goodbye():
    print("Au revoir")  # atexit: runs once glutMainLoop has returned


glutInit(sys.argv)
glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH)
glutInitWindowSize(400, 300)
glutInitWindowPosition(50, 50)
glutCreateWindow(b"Teapot port")
glEnable(GL_DEPTH_TEST)
glEnable(GL_LIGHTING)
glEnable(GL_LIGHT0)
glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION)
glut_viewer.create_menu(menu)  # "Quitter" comes first
glutAddMenuEntry(b"Petit", 1)
glutAddMenuEntry(b"Grand", 2)
glutAttachMenu(GLUT_RIGHT_BUTTON)
glutDisplayFunc(display)
glut_viewer.set_scene(0, 0, 0, 10)
glut_viewer.set_perspective(30)
glut_viewer.set_controls(glut_viewer.VIEW_DEFAULT_CONTROLS | glut_viewer.VIEW_WHEEL_ZOOM)
glut_viewer.reshape_func(reshape)
glut_viewer.keyboard_func(keyboard)
glut_viewer.install()
glutIdleFunc(idle)
atexit.register(goodbye)
print("Une théière qui tourne")
glutMainLoop()
