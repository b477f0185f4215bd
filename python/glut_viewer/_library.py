"""Finding and loading the viewer's shared libraries, and binding their
functions on first use.

The GLUT library (libglut_viewer.so.1), the GLFW one
(libglut_viewer_glfw.so.1) and the SDL2 one (libglut_viewer_sdl.so.1) each
hold a view of their own: the view functions
go to the one the program uses, chosen at their first call (see view_library).
"""
import ctypes
import os
import sys
import sysconfig

GLUT_LIBRARY = "libglut_viewer.so.1"
GLFW_LIBRARY = "libglut_viewer_glfw.so.1"
SDL_LIBRARY = "libglut_viewer_sdl.so.1"
# Set to a folder, it is searched first.
DIRECTORY_VARIABLE = "GLUT_VIEWER_LIBRARY_DIR"

_loaded = {}
_view_soname = None


def _beside_package():
    """The folders where an install puts the library beside this package:
    the package's own, and the lib folders of the prefix it sits in
    (PREFIX/lib/pythonX.Y/site-packages/glut_viewer, PREFIX/lib/python3/dist-packages/glut_viewer)."""
    package = os.path.dirname(os.path.abspath(__file__))
    prefix_lib = os.path.normpath(os.path.join(package, "..", "..", ".."))
    folders = [package]
    multiarch = sysconfig.get_config_var("MULTIARCH")
    if multiarch:
        folders.append(os.path.join(prefix_lib, multiarch))
    folders += [prefix_lib, prefix_lib + "64"]
    return folders


def search_folders():
    chosen = os.environ.get(DIRECTORY_VARIABLE)
    return ([chosen] if chosen else []) + _beside_package()


def load(soname):
    """The library named soname, loaded once: from the first search folder
    holding it, else wherever the dynamic loader finds it."""
    if soname in _loaded:
        return _loaded[soname]
    folders = search_folders()
    for folder in folders:
        path = os.path.join(folder, soname)
        if os.path.exists(path):
            library = ctypes.CDLL(path)
            break
    else:
        try:
            library = ctypes.CDLL(soname)
        except OSError as error:
            package = {
                GLUT_LIBRARY: "libglut-viewer1",
                GLFW_LIBRARY: "libglut-viewer-glfw1",
                SDL_LIBRARY: "libglut-viewer-sdl1",
            }[soname]
            raise OSError(
                "glut_viewer needs the viewer's shared library %s and found it neither in %s "
                "nor where the dynamic loader looks (%s). Install Debian's %s, or build the "
                "viewer with -DBUILD_SHARED_LIBS=ON and cmake --install it into the prefix "
                "this package is installed in, or set %s to the folder holding %s."
                % (soname, ", ".join(folders), error, package, DIRECTORY_VARIABLE, soname)
            ) from None
    _loaded[soname] = library
    return library


def path_of(library):
    return library._name


def _glfw_program():
    return "glfw" in sys.modules and "OpenGL.GLUT" not in sys.modules


def _sdl_program():
    return "sdl2" in sys.modules and "OpenGL.GLUT" not in sys.modules


def view_library():
    """The library whose view the program turns: the GLFW one for a program
    that imported pyGLFW's glfw and not PyOpenGL's GLUT, the SDL2 one for one
    that imported PySDL2's sdl2 and not PyOpenGL's GLUT, the GLUT one
    otherwise. Chosen once, at the first call of a view function."""
    global _view_soname
    if _view_soname is None:
        if _glfw_program():
            _view_soname = GLFW_LIBRARY
        elif _sdl_program():
            _view_soname = SDL_LIBRARY
        else:
            _view_soname = GLUT_LIBRARY
    return load(_view_soname)


def use_library(soname):
    """The library of soname, which must also be the view's: a GLUT call in a
    program whose view is GLFW's (or the reverse) would turn a view never drawn."""
    global _view_soname
    if _view_soname is None:
        _view_soname = soname
    if _view_soname != soname:
        raise RuntimeError(
            "glut_viewer: the view functions already went to %s, but this call needs %s. "
            "A pyGLFW program imports glfw (and a PySDL2 one sdl2), and not OpenGL.GLUT, before "
            "its first glut_viewer call; a GLUT program imports OpenGL.GLUT." % (_view_soname, soname)
        )
    return load(soname)


def function(library, name, restype, argtypes):
    """A fresh ctypes function of library (not the cached attribute other code may
    have typed differently), or an error naming what lacks it."""
    try:
        found = library[name]
    except AttributeError:
        raise NotImplementedError(
            "glut_viewer: %s has no %s; it is older than this package: install the viewer "
            "of the same version." % (path_of(library), name)
        ) from None
    found.restype = restype
    found.argtypes = argtypes
    return found


def address(library, name):
    """The address of a C function, to hand to C as a callback."""
    return ctypes.cast(library[name], ctypes.c_void_p)


class Binding:
    """A C function of the view's (or a given) library, looked up at its first
    call, so that the package imports against a library that lacks it."""

    __slots__ = ("name", "restype", "argtypes", "soname", "bound")

    def __init__(self, name, restype, argtypes, soname=None):
        self.name = name
        self.restype = restype
        self.argtypes = argtypes
        self.soname = soname
        self.bound = None

    def __call__(self, *arguments):
        if self.bound is None:
            library = view_library() if self.soname is None else use_library(self.soname)
            self.bound = function(library, self.name, self.restype, self.argtypes)
        return self.bound(*arguments)
