"""A turning teapot in a PyOpenGL GLUT window: the viewer turns, zooms and
pans it; space stops and restarts the turn. Escape and "Quitter" end the
program as any Python program ends: glutMainLoop returns."""
import atexit
import sys

from OpenGL.GL import *
from OpenGL.GLUT import *

import glut_viewer

angle = 0.0
turning = True


def display():
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)
    glPushMatrix()
    glut_viewer.apply_transform()
    glut_viewer.apply_key_rotation()
    glRotatef(angle, 0, 1, 0)
    glutSolidTeapot(5)
    glPopMatrix()
    glutSwapBuffers()


def idle():
    global angle
    angle += 1
    glutPostRedisplay()


def keyboard(key, x, y):
    global turning
    if glut_viewer.keyboard(key, x, y):  # x y z X Y Z, Escape
        glutPostRedisplay()
    elif key == b" ":
        turning = not turning
        glutIdleFunc(idle if turning else None)


def goodbye():
    print("Au revoir")  # atexit: runs once glutMainLoop has returned


glutInit(sys.argv)
glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH)
glutInitWindowSize(400, 300)
glutInitWindowPosition(50, 50)
glutCreateWindow(b"Utah teapot")  # freeglut sets X titles as Latin-1: ASCII here
glEnable(GL_DEPTH_TEST)
glEnable(GL_LIGHTING)
glEnable(GL_LIGHT0)
glLightfv(GL_LIGHT0, GL_POSITION, (1, 1, 1, 0))
glMaterialfv(GL_FRONT, GL_DIFFUSE, glut_viewer.color_red())

glut_viewer.create_quit_menu()  # right button: "Quitter"
glut_viewer.set_volume(-10, 10, -10, 10, -100, 100)
glut_viewer.install()  # reshape, arrow and page keys, drags; Escape ends glutMainLoop
glutDisplayFunc(display)
glutKeyboardFunc(keyboard)
glutIdleFunc(idle)
atexit.register(goodbye)
print("Une théière qui tourne")
glutMainLoop()
