"""The viewer in a PyOpenGL GLUT program: its callbacks installed in C, the
keys, buttons and motions a program's own callbacks hand to it, the quit menu,
and an ending through glutMainLoop's return."""
import ctypes

from . import _checks
from ._library import GLUT_LIBRARY, Binding, address, function, use_library

# freeglut's glutSetOption names (GL/freeglut_std.h, GL/freeglut_ext.h).
GLUT_ACTION_ON_WINDOW_CLOSE = 0x01F9
GLUT_ACTION_CONTINUE_EXECUTION = 2

_int = ctypes.c_int
_reshape = Binding("viewReshape", None, [_int, _int], GLUT_LIBRARY)
_keyboard = Binding("viewKeyboard", _int, [ctypes.c_ubyte, _int, _int], GLUT_LIBRARY)
_special_key = Binding("viewSpecialKey", _int, [_int, _int, _int], GLUT_LIBRARY)
_mouse_button = Binding("viewMouseButton", _int, [_int, _int, _int, _int], GLUT_LIBRARY)
_mouse_motion = Binding("viewMouseMotion", _int, [_int, _int], GLUT_LIBRARY)
_create_quit_menu = Binding("viewCreateQuitMenu", None, [], GLUT_LIBRARY)


def glut():
    """The freeglut PyOpenGL loaded (the viewer's library shares it in the process)."""
    try:
        from OpenGL.platform import PLATFORM
    except ImportError:
        return ctypes.CDLL("libglut.so.3")
    return PLATFORM.GLUT


def create_quit_menu():
    """Right button: the menu with the single entry "Quitter". Once the window exists."""
    _checks.require_glut_window("create_quit_menu")
    _create_quit_menu()


def install():
    """Installs the viewer's reshape, special-key, mouse and motion callbacks
    (C functions: no Python runs on those events) in the current window, and
    makes Escape and "Quitter" leave glutMainLoop, which then returns: the
    program goes on after it and ends as any Python program, its atexit
    handlers run. The program's keyboard callback hands keys to keyboard()."""
    _checks.require_glut_window("install")
    viewer = use_library(GLUT_LIBRARY)
    freeglut = glut()
    for setter, callback in (
        ("glutReshapeFunc", "viewReshape"),
        ("glutSpecialFunc", "viewSpecialCallback"),
        ("glutMouseFunc", "viewMouseCallback"),
        ("glutMotionFunc", "viewMotionCallback"),
    ):
        function(freeglut, setter, None, [ctypes.c_void_p])(address(viewer, callback))
    function(freeglut, "glutSetOption", None, [_int, _int])(
        GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION
    )
    function(viewer, "viewSetQuitFunc", None, [ctypes.c_void_p])(
        address(freeglut, "glutLeaveMainLoop")
    )


def reshape(width, height):
    """For a reshape callback of the program's own, which must call it."""
    _checks.c_ints("reshape", width=width, height=height)
    _reshape(width, height)


def keyboard(key, x, y):
    """Offers a key to the viewer: True when it took it (then call
    glutPostRedisplay), False when the key is the program's. key: PyOpenGL's
    bytes, a one-character str or an int."""
    key = _checks.key_code("keyboard", key)
    _checks.c_ints("keyboard", x=x, y=y)
    return _keyboard(key, x, y) != 0


def special_key(key, x, y):
    """Arrow and page keys: True when the view changed."""
    _checks.c_ints("special_key", key=key, x=x, y=y)
    return _special_key(key, x, y) != 0


def mouse_button(button, state, x, y):
    _checks.c_ints("mouse_button", button=button, state=state, x=x, y=y)
    return _mouse_button(button, state, x, y) != 0


def mouse_motion(x, y):
    _checks.c_ints("mouse_motion", x=x, y=y)
    return _mouse_motion(x, y) != 0
