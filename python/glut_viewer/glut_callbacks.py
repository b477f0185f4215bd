"""The viewer in a PyOpenGL GLUT program: its callbacks registered in C, each
handing what the viewer declines to the program's own function; the keys,
buttons and motions a program's own callbacks may hand to it instead; the
menus; and an ending through glutMainLoop's return.

Order: glutInit, glutCreateWindow, then these (they act on the current
window), in any order among themselves, then glutMainLoop."""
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
_mouse_wheel = Binding("viewMouseWheel", _int, [_int, _int, _int, _int], GLUT_LIBRARY)
_create_quit_menu = Binding("viewCreateQuitMenu", None, [], GLUT_LIBRARY)

# The C signatures of GLUT's callbacks, for the program's functions handed to C.
_KEYBOARD = ctypes.CFUNCTYPE(None, ctypes.c_ubyte, _int, _int)
_SPECIAL = ctypes.CFUNCTYPE(None, _int, _int, _int)
_MOUSE = ctypes.CFUNCTYPE(None, _int, _int, _int, _int)
_MOTION = ctypes.CFUNCTYPE(None, _int, _int)
_RESHAPE = ctypes.CFUNCTYPE(None, _int, _int)
_MENU = ctypes.CFUNCTYPE(None, _int)
_WHEEL = ctypes.CFUNCTYPE(None, _int, _int, _int, _int)

# The ctypes wrappers C holds: alive as long as C may call them.
_kept = {}


def glut():
    """The freeglut PyOpenGL loaded (the viewer's library shares it in the process)."""
    try:
        from OpenGL.platform import PLATFORM
    except ImportError:
        return ctypes.CDLL("libglut.so.3")
    return PLATFORM.GLUT


def create_quit_menu():
    """Right button: the menu with the single entry "Quitter". After glutCreateWindow."""
    _checks.require_glut_window("create_quit_menu")
    _create_quit_menu()


def _end_through_main_loop(viewer, freeglut):
    """Escape and "Quitter" leave glutMainLoop, which returns, rather than
    end the process from C (which would skip Python's own ending)."""
    function(freeglut, "glutSetOption", None, [_int, _int])(
        GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION
    )
    function(viewer, "viewSetQuitFunc", None, [ctypes.c_void_p])(
        address(freeglut, "glutLeaveMainLoop")
    )


def install():
    """Registers all of the viewer's GLUT callbacks in the current window:
    keyboard, special keys, mouse (with the wheel), motion and reshape (C
    functions: no Python runs on the events the viewer takes). Functions given
    to keyboard_func, special_func, mouse_func, motion_func and reshape_func,
    before or after, keep getting what the viewer declines. Escape and
    "Quitter" then make glutMainLoop return: the program goes on after it and
    ends as any Python program, its atexit handlers run.

    Call it after glutCreateWindow. A glutKeyboardFunc (or other glut*Func)
    of the program's own called after it replaces the viewer's callback: that
    callback must then hand events to keyboard() (or the others) itself; a
    reshape of its own need not: the viewer then takes the window's size
    itself."""
    _checks.require_glut_window("install")
    viewer = use_library(GLUT_LIBRARY)
    freeglut = glut()
    function(viewer, "viewInstallCallbacks", None, [])()
    _end_through_main_loop(viewer, freeglut)


def _register(name, kind, program, wrap):
    """Hands the program's function (None: none) to the C call name, which
    registers the viewer's callback for that input."""
    _checks.require_glut_window(name[len("view") : -len("Func")].lower() + "_func")
    viewer = use_library(GLUT_LIBRARY)
    callback = kind(wrap(program)) if program is not None else kind()
    _kept[name] = callback
    function(viewer, name, None, [kind])(callback)
    _end_through_main_loop(viewer, glut())


def keyboard_func(keyboard):
    """In place of glutKeyboardFunc(keyboard): registers the viewer's keyboard
    callback, which takes x y z X Y Z and Escape and hands every other key to
    keyboard(key, x, y), key as PyOpenGL gives it (bytes). None: no function.
    After glutCreateWindow."""
    return _register("viewKeyboardFunc", _KEYBOARD, keyboard,
                     lambda f: lambda key, x, y: f(bytes((key,)), x, y))


def special_func(special):
    """In place of glutSpecialFunc(special): the viewer takes the arrow and
    page keys (GLUT_KEY_*), special(key, x, y) gets the others."""
    return _register("viewSpecialFunc", _SPECIAL, special, lambda f: f)


def mouse_func(mouse):
    """In place of glutMouseFunc(mouse): the viewer takes the left button
    with Shift, Ctrl or Alt (and the wheel, buttons 3 and 4, with
    VIEW_WHEEL_ZOOM); mouse(button, state, x, y) gets the others."""
    return _register("viewMouseFunc", _MOUSE, mouse, lambda f: f)


def motion_func(motion):
    """In place of glutMotionFunc(motion): motion(x, y) gets the moves of
    drags the viewer does not follow."""
    return _register("viewMotionFunc", _MOTION, motion, lambda f: f)


def reshape_func(reshape):
    """In place of glutReshapeFunc(reshape): reshape(width, height) runs
    first, then the viewer's, whose viewport and projection stand."""
    return _register("viewReshapeFunc", _RESHAPE, reshape, lambda f: f)


def mouse_wheel_func(wheel):
    """In place of freeglut's glutMouseWheelFunc(wheel), for a program with a
    wheel callback of its own (without one, freeglut reports the wheel to the
    mouse callback, as buttons 3 and 4): with VIEW_WHEEL_ZOOM the viewer
    zooms about the pointer, else wheel(number, direction, x, y) gets it."""
    use_library(GLUT_LIBRARY)

    def on_wheel(number, direction, x, y):
        if mouse_wheel(number, direction, x, y):
            glut_post_redisplay()
        elif wheel is not None:
            wheel(number, direction, x, y)

    _kept["glutMouseWheelFunc"] = _WHEEL(on_wheel)
    function(glut(), "glutMouseWheelFunc", None, [_WHEEL])(_kept["glutMouseWheelFunc"])


def glut_post_redisplay():
    function(glut(), "glutPostRedisplay", None, [])()


def create_menu(menu):
    """In place of glutCreateMenu(menu) for a menu of the program's own: the
    same menu, made current, with "Quitter" as its first entry (which ends the
    program as Escape does); menu(value) gets the values of the program's
    entries, added after with glutAddMenuEntry and attached with
    glutAttachMenu. Returns the menu's id. After glutCreateWindow."""
    _checks.require_glut_window("create_menu")
    viewer = use_library(GLUT_LIBRARY)
    callback = _MENU(menu)
    identifier = function(viewer, "viewCreateMenu", _int, [_MENU])(callback)
    _kept.setdefault("menus", []).append(callback)
    _end_through_main_loop(viewer, glut())
    return identifier


def reshape(width, height):
    """The viewer's reshape: viewport and projection for a window of width x
    height pixels, for a reshape callback of the program's own registered with
    glutReshapeFunc (reshape_func needs none)."""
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
    """Offers a special key (GLUT_KEY_*) to the viewer: True when it took it
    (then call glutPostRedisplay), False when the key is the program's."""
    _checks.c_ints("special_key", key=key, x=x, y=y)
    return _special_key(key, x, y) != 0


def mouse_button(button, state, x, y):
    """Offers a button event (GLUT's numbers) to the viewer: True when it took
    it (then call glutPostRedisplay), False when it is the program's."""
    _checks.c_ints("mouse_button", button=button, state=state, x=x, y=y)
    return _mouse_button(button, state, x, y) != 0


def mouse_motion(x, y):
    """Offers a move with a button held to the viewer: True when it follows a
    drag (then call glutPostRedisplay)."""
    _checks.c_ints("mouse_motion", x=x, y=y)
    return _mouse_motion(x, y) != 0


def mouse_wheel(number, direction, x, y):
    """Offers a wheel notch (freeglut's glutMouseWheelFunc arguments;
    direction +1 away from the user zooms in) to the viewer: True when it
    zoomed (with VIEW_WHEEL_ZOOM), False when the wheel is the program's."""
    _checks.c_ints("mouse_wheel", number=number, direction=direction, x=x, y=y)
    return _mouse_wheel(number, direction, x, y) != 0
