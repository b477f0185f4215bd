"""The viewer in a PySDL2 window, through the viewer's SDL2 library."""
import ctypes

from ._library import SDL_LIBRARY, Binding, use_library

_install = Binding("viewSdlInstall", None, [ctypes.c_void_p], SDL_LIBRARY)
_handle_event = Binding("viewSdlHandleEvent", ctypes.c_int, [ctypes.c_void_p], SDL_LIBRARY)
_take_redraw = Binding("viewSdlTakeRedraw", ctypes.c_int, [], SDL_LIBRARY)


def sdl_install(window):
    """Makes a PySDL2 window (sdl2.SDL_CreateWindow's, or an sdl2.ext.Window)
    whose OpenGL context is current the viewer's, once set_volume (or
    set_scene) has been called: sets the viewport and projection for its
    drawable now. Then offer every event to sdl_handle_event first."""
    import sdl2

    window = getattr(window, "window", window)  # sdl2.ext.Window holds the SDL_Window
    if not isinstance(window, ctypes.POINTER(sdl2.SDL_Window)):
        raise TypeError(
            "glut_viewer.sdl_install: expected a PySDL2 window (sdl2.SDL_CreateWindow's), got %r"
            % (window,)
        )
    if not window:
        raise ValueError("glut_viewer.sdl_install: no window (SDL_CreateWindow failed?)")
    use_library(SDL_LIBRARY)
    _install(ctypes.cast(window, ctypes.c_void_p))


def sdl_handle_event(event):
    """True when the viewer took the event (an sdl2.SDL_Event, or a pointer to
    one): the program skips it. False when it is the program's, SDL_QUIT
    included (Escape pushes one, so the program's own loop ends)."""
    import sdl2

    if isinstance(event, ctypes.POINTER(sdl2.SDL_Event)):
        address = ctypes.cast(event, ctypes.c_void_p).value
    elif isinstance(event, sdl2.SDL_Event):
        address = ctypes.addressof(event)
    else:
        raise TypeError(
            "glut_viewer.sdl_handle_event: expected an sdl2.SDL_Event, got %r" % (event,)
        )
    return _handle_event(address) != 0


def sdl_take_redraw():
    """True once after each change of the view or of the drawable's size (and
    after sdl_install): the program should draw a frame."""
    return _take_redraw() != 0
