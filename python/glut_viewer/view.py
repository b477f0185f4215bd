"""The view: its volume, pan factor, projection and scene, the transform for
the fixed-function pipeline, the matrices for shaders, and the palette.
Goes to the library the program uses (GLUT's or GLFW's)."""
import ctypes

from . import _checks
from ._library import Binding

# The inputs the viewer may take, for set_controls (glut_viewer.h's VIEW_*).
VIEW_LETTER_KEYS = 1  # x y z X Y Z
VIEW_ARROW_KEYS = 2  # arrow and page keys, with Alt and Ctrl
VIEW_ESCAPE = 4
VIEW_DRAGS = 8  # the left-button drags with Shift, Shift+Ctrl, Ctrl, Alt
VIEW_WHEEL_ZOOM = 16
# What the viewer takes unless told otherwise: all but the wheel.
VIEW_DEFAULT_CONTROLS = VIEW_LETTER_KEYS | VIEW_ARROW_KEYS | VIEW_ESCAPE | VIEW_DRAGS

_float = ctypes.c_float
_matrix = _float * 16
_rgba = ctypes.POINTER(_float)

_set_volume = Binding("viewSetVolume", None, [_float] * 6)
_set_pan_factor = Binding("viewSetPanFactor", None, [_float])
_reset_view = Binding("viewResetView", None, [])
_set_perspective = Binding("viewSetPerspective", None, [_float])
_set_scene = Binding("viewSetScene", None, [_float] * 4)
_set_controls = Binding("viewSetControls", None, [ctypes.c_int])
_apply_transform = Binding("viewApplyTransform", None, [])
_apply_key_rotation = Binding("viewApplyKeyRotation", None, [])
_model_view_matrix = Binding("viewModelViewMatrix", None, [_matrix])
_projection_matrix = Binding("viewProjectionMatrix", None, [_matrix])
_colors = {
    name: Binding(name, _rgba, []) for name in ("colorWhite", "colorRed", "colorGreen", "colorBlue")
}


def set_volume(left, right, bottom, top, near, far):
    """The base orthographic volume, in world units: the window shows at
    least left..right across and bottom..top up and down (its longer axis is
    widened to the window's shape), near..far in depth. At any time: the next
    frame shows it."""
    _checks.volume("set_volume", left, right, bottom, top, near, far)
    _set_volume(left, right, bottom, top, near, far)


def set_pan_factor(factor):
    """Multiplies every Alt-drag's pan: 1, the default, keeps the picture
    under the pointer."""
    _checks.floats("set_pan_factor", factor=factor)
    _set_pan_factor(factor)


def reset_view():
    """Back to the view of the start: no turn (mouse or keys), no pan, zoom 1."""
    _reset_view()


def set_perspective(fovy_degrees):
    """0, the default, is the orthographic projection; a field of view in
    (0, 180) degrees a perspective one, as gluPerspective's fovy (a glFrustum
    program's is 2 * atan(top / near)). The eye looks at the scene's centre
    from where the base volume's height fills that field. At any time: the
    next frame shows it, with no reshape. A pyGLFW program may call it before
    or after glfw_install."""
    _checks.field_of_view("set_perspective", fovy_degrees)
    _set_perspective(fovy_degrees)


def set_scene(x, y, z, radius):
    """The scene: the point (x, y, z) that turns and zooms pivot about and
    that the view keeps in the middle, and the radius of a sphere about it
    that holds the model; sets the base volume to 1.1 radii each way across.
    At any time: the next frame shows it."""
    _checks.scene("set_scene", x, y, z, radius)
    _set_scene(x, y, z, radius)


def set_controls(controls):
    """The inputs the viewer takes: VIEW_* flags or-ed together, by default
    VIEW_DEFAULT_CONTROLS (VIEW_DEFAULT_CONTROLS | VIEW_WHEEL_ZOOM adds the
    wheel). An input left out is the program's."""
    _checks.controls("set_controls", controls, _known_controls())
    _set_controls(controls)


def _known_controls():
    """Every VIEW_* bit this module names."""
    known = 0
    for name, value in globals().items():
        if name.startswith("VIEW_") and isinstance(value, int):
            known |= value
    return known


def apply_transform():
    """Multiplies the current matrix by the mouse-driven pan, rotations and zoom."""
    _apply_transform()


def apply_key_rotation():
    """Multiplies the current matrix by the key-driven rotations; after apply_transform."""
    _apply_key_rotation()


def model_view_matrix():
    """The matrix apply_transform and apply_key_rotation multiply onto the
    identity: 16 floats, column-major, as glUniformMatrix4fv and glLoadMatrixf take them."""
    out = _matrix()
    _model_view_matrix(out)
    return list(out)


def projection_matrix():
    """The projection for the window as the viewer frames it, with the
    present pan and zoom under perspective (the identity before the window
    has a size): 16 floats, column-major."""
    out = _matrix()
    _projection_matrix(out)
    return list(out)


def _color(name):
    return tuple(_colors[name]()[:4])


def color_white():
    """(1, 1, 1, 1): the palette's white, for glLightfv and glMaterialfv."""
    return _color("colorWhite")


def color_red():
    """(1, 0, 0, 1): the palette's red."""
    return _color("colorRed")


def color_green():
    """(0, 1, 0, 1): the palette's green."""
    return _color("colorGreen")


def color_blue():
    """(0, 0, 1, 1): the palette's blue."""
    return _color("colorBlue")


def palette_table():
    """The 24-colour palette: (red, green, blue, alpha) tuples in [0, 1]."""
    from ._library import view_library

    table = ((_float * 4) * 24).in_dll(view_library(), "palette")
    return tuple(tuple(rgba) for rgba in table)
