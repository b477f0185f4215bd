"""The viewer in a pyGLFW window, through the viewer's GLFW library."""
import ctypes

from . import _checks
from ._library import GLFW_LIBRARY, Binding, use_library

_install = Binding("viewGlfwInstall", None, [ctypes.c_void_p], GLFW_LIBRARY)
_take_redraw = Binding("viewGlfwTakeRedraw", ctypes.c_int, [], GLFW_LIBRARY)


def _loaded_glfw_files():
    """The GLFW library files mapped into this process."""
    files = set()
    try:
        with open("/proc/self/maps") as maps:
            for line in maps:
                fields = line.split()
                if len(fields) >= 6 and "libglfw" in fields[5]:
                    files.add(fields[5])
    except OSError:
        pass
    return files


def glfw_install(window):
    """Installs the viewer's callbacks on a pyGLFW window whose context is
    current: sets the viewport and projection for its framebuffer now (the
    scene or volume may be set before or after). Callbacks the program installed before keep
    getting every event the viewer declines. Escape asks the window to close."""
    address = _checks.glfw_window("glfw_install", window)
    use_library(GLFW_LIBRARY)
    files = _loaded_glfw_files()
    if len(files) > 1:
        raise RuntimeError(
            "glut_viewer: two GLFW libraries are loaded (%s): pyGLFW must use the system's, "
            "the one the viewer's library is linked to; set PYGLFW_LIBRARY to it before "
            "importing glfw." % ", ".join(sorted(files))
        )
    _install(address)


def glfw_take_redraw():
    """True once after each change of the view or of the framebuffer's size
    (and after glfw_install): the program should draw a frame."""
    return _take_redraw() != 0
