"""The checks each public function makes before C is reached: a value the
viewer would refuse, a number C cannot hold, a window that is not one, or
GLUT not ready. Each raises with the call's name and what it wanted."""
import ctypes
import math

FLT_MAX = 3.4028234663852886e38
FLT_MIN = 1.1754943508222875e-38
INT_MIN = -(2**31)
INT_MAX = 2**31 - 1
GLUT_INIT_STATE = 0x007C


def _single(value):
    """value as C's float receives it."""
    return ctypes.c_float(value).value


def _name(call):
    return "glut_viewer." + call


def floats(call, **values):
    """Each value a real number that single precision holds as a finite one;
    answers them rounded as C gets them, in the order given."""
    rounded = []
    for name, value in values.items():
        if isinstance(value, bool) or not isinstance(value, (int, float)):
            try:
                value = float(value)
            except (TypeError, ValueError):
                raise TypeError(
                    "%s: %s must be a number, got %r" % (_name(call), name, value)
                ) from None
        if not (math.isfinite(value) and abs(value) <= FLT_MAX):
            raise ValueError(
                "%s: %s must be a finite number within single precision (|x| <= %g), got %r"
                % (_name(call), name, FLT_MAX, value)
            )
        rounded.append(_single(value))
    return rounded


def volume(call, left, right, bottom, top, near, far):
    """What viewSetVolume takes: finite bounds, each pair apart enough for
    2 / (high - low) to be a float."""
    bounds = floats(call, left=left, right=right, bottom=bottom, top=top, near=near, far=far)
    for (low_name, high_name, extent), low, high in zip(
        (("left", "right", "width"), ("bottom", "top", "height"), ("near", "far", "depth")),
        bounds[0::2],
        bounds[1::2],
    ):
        if abs(high - low) < 2.0 / FLT_MAX:
            raise ValueError(
                "%s: %s and %s must differ (the volume needs a %s), got %r and %r"
                % (_name(call), low_name, high_name, extent, low, high)
            )


def scene(call, x, y, z, radius):
    """What viewSetScene takes: a finite centre, a radius above 0 (at least FLT_MIN)."""
    radius = floats(call, x=x, y=y, z=z, radius=radius)[3]
    if not radius >= FLT_MIN:
        raise ValueError(
            "%s: radius must be a positive number (at least %g in single precision), got %r"
            % (_name(call), FLT_MIN, radius)
        )


def field_of_view(call, fovy):
    """What viewSetPerspective takes: degrees in [0, 180) once in single precision."""
    (rounded,) = floats(call, fovy_degrees=fovy)
    if not 0.0 <= rounded < 180.0:
        raise ValueError(
            "%s: fovy_degrees must be in [0, 180) (0: orthographic), got %r" % (_name(call), fovy)
        )


def c_ints(call, **values):
    """Each value an int that a C int holds."""
    for name, value in values.items():
        if isinstance(value, bool) or not isinstance(value, int):
            raise TypeError("%s: %s must be an int, got %r" % (_name(call), name, value))
        if not INT_MIN <= value <= INT_MAX:
            raise ValueError(
                "%s: %s must fit a C int (%d to %d), got %d"
                % (_name(call), name, INT_MIN, INT_MAX, value)
            )


def controls(call, value, known):
    """A set of the viewer's VIEW_* bits (known: all of them or-ed)."""
    c_ints(call, controls=value)
    if value < 0 or value & ~known:
        raise ValueError(
            "%s: controls must be VIEW_* flags or-ed together (bits within %#x), got %#x"
            % (_name(call), known, value)
        )


def key_code(call, key):
    """A key as PyOpenGL hands it (one byte), a one-character str or an int,
    as the code 0 to 255 C takes."""
    if isinstance(key, (bytes, bytearray)):
        if len(key) != 1:
            raise ValueError("%s: key must be a single byte, got %r" % (_name(call), key))
        return key[0]
    if isinstance(key, str):
        if len(key) != 1:
            raise ValueError("%s: key must be a single character, got %r" % (_name(call), key))
        key = ord(key)
    elif isinstance(key, bool) or not isinstance(key, int):
        raise TypeError(
            "%s: key must be bytes, a one-character str or an int, got %r" % (_name(call), key)
        )
    if not 0 <= key <= 255:
        raise ValueError("%s: key must be a code from 0 to 255, got %d" % (_name(call), key))
    return key


def require_glut_window(call):
    """GLUT initialised (glutInit) and a current window (glutCreateWindow), asked
    of the freeglut PyOpenGL loaded: freeglut ends the process on most calls
    made before glutInit, but answers glutGet(GLUT_INIT_STATE)."""
    from ._library import function
    from .glut_callbacks import glut

    freeglut = glut()
    if not function(freeglut, "glutGet", ctypes.c_int, [ctypes.c_int])(GLUT_INIT_STATE):
        raise RuntimeError("%s: call glutInit first (GLUT is not initialised)" % _name(call))
    if not function(freeglut, "glutGetWindow", ctypes.c_int, [])():
        raise RuntimeError(
            "%s: needs a current GLUT window: call glutCreateWindow first" % _name(call)
        )


def glfw_window(call, window):
    """A pyGLFW window whose context is current, as the address C takes. A
    destroyed window cannot be current, so this catches it too."""
    import glfw

    window_type = ctypes.POINTER(glfw._GLFWwindow)
    if not isinstance(window, window_type):
        raise TypeError(
            "%s: window must be a pyGLFW window (glfw.create_window's), got %r"
            % (_name(call), window)
        )
    address = ctypes.cast(window, ctypes.c_void_p).value
    if not address:
        raise ValueError("%s: no window (glfw.create_window failed?)" % _name(call))
    current = ctypes.cast(glfw.get_current_context(), ctypes.c_void_p).value
    if current != address:
        raise RuntimeError(
            "%s: the window's context must be current: call glfw.make_context_current(window) "
            "first (a destroyed window has none)" % _name(call)
        )
    return address
