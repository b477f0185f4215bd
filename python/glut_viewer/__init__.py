"""The interactive viewer for Python programs: mouse and keyboard control of
the view of a PyOpenGL GLUT program, a pyGLFW window or a PySDL2 window, over
the viewer's shared libraries (libglut_viewer.so.1, libglut_viewer_glfw.so.1,
libglut_viewer_sdl.so.1) through ctypes. The guide: docs/viewer.md, "Python".

GLUT, after glutCreateWindow, before glutMainLoop:
    glut_viewer.set_scene(x, y, z, radius)  # or set_volume(l, r, b, t, near, far)
    glut_viewer.set_perspective(fovy)       # optional: orthographic by default
    glut_viewer.keyboard_func(keyboard)     # in place of glutKeyboardFunc: the keys
                                            # the viewer declines go to keyboard
    glut_viewer.reshape_func(reshape)       # in place of glutReshapeFunc (optional)
    glut_viewer.create_menu(menu)           # in place of glutCreateMenu: "Quitter" first
    glut_viewer.install()                   # every other input; Escape and "Quitter"
                                            # make glutMainLoop return
    display: glPushMatrix(); glut_viewer.apply_transform(); glut_viewer.apply_key_rotation(); ...
pyGLFW (import glfw before the first glut_viewer call), context current,
the program's own callbacks installed first:
    glut_viewer.set_scene(...); glut_viewer.glfw_install(window)
    each frame: glut_viewer.model_view_matrix(), glut_viewer.projection_matrix()
PySDL2 (import sdl2 before the first glut_viewer call), context current:
    glut_viewer.set_volume(...); glut_viewer.sdl_install(window)
    each event: if glut_viewer.sdl_handle_event(event): skip it (Escape pushes SDL_QUIT)
The scene, volume and projection may change at any time: the next frame
shows it.
"""
from .glfw_window import glfw_install, glfw_take_redraw
from .sdl_window import sdl_handle_event, sdl_install, sdl_take_redraw
from .glut_callbacks import (
    create_menu,
    create_quit_menu,
    install,
    keyboard,
    keyboard_func,
    motion_func,
    mouse_button,
    mouse_func,
    mouse_motion,
    mouse_wheel,
    mouse_wheel_func,
    reshape,
    reshape_func,
    special_func,
    special_key,
)
from .view import (
    VIEW_ARROW_KEYS,
    VIEW_DEFAULT_CONTROLS,
    VIEW_DRAGS,
    VIEW_ESCAPE,
    VIEW_LETTER_KEYS,
    VIEW_WHEEL_ZOOM,
    apply_key_rotation,
    apply_transform,
    color_blue,
    color_green,
    color_red,
    color_white,
    model_view_matrix,
    projection_matrix,
    reset_view,
    set_controls,
    set_pan_factor,
    set_perspective,
    set_scene,
    set_volume,
)

__version__ = "1.0.0"

# What help(glut_viewer) lists: the whole public API.
__all__ = [
    "VIEW_ARROW_KEYS", "VIEW_DEFAULT_CONTROLS", "VIEW_DRAGS", "VIEW_ESCAPE", "VIEW_LETTER_KEYS",
    "VIEW_WHEEL_ZOOM", "apply_key_rotation", "apply_transform", "color_blue", "color_green",
    "color_red", "color_white", "create_menu", "create_quit_menu", "glfw_install",
    "glfw_take_redraw", "install", "keyboard", "keyboard_func", "model_view_matrix",
    "motion_func", "mouse_button", "mouse_func", "mouse_motion", "mouse_wheel",
    "mouse_wheel_func", "palette", "projection_matrix", "reset_view", "reshape", "reshape_func",
    "sdl_handle_event", "sdl_install", "sdl_take_redraw",
    "set_controls", "set_pan_factor", "set_perspective", "set_scene", "set_volume",
    "special_func", "special_key",
]


def __getattr__(name):
    # The palette is read from the library when first asked for.
    if name == "palette":
        from .view import palette_table

        return palette_table()
    raise AttributeError("module 'glut_viewer' has no attribute %r" % name)
