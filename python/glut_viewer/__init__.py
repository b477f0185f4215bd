"""The interactive viewer for Python programs: mouse and keyboard control of
the view of a PyOpenGL GLUT program or a pyGLFW window, over the viewer's
shared libraries (libglut_viewer.so.1, libglut_viewer_glfw.so.1) through
ctypes. The guide: docs/viewer.md, "Python".

GLUT, after glutCreateWindow:
    glut_viewer.create_quit_menu()
    glut_viewer.set_volume(l, r, b, t, near, far)
    glut_viewer.install()            # reshape, special keys, mouse, motion; Escape and
                                     # "Quitter" make glutMainLoop return
    glutKeyboardFunc(keyboard)       # def keyboard(key, x, y):
                                     #     if glut_viewer.keyboard(key, x, y): glutPostRedisplay()
    display: glPushMatrix(); glut_viewer.apply_transform(); glut_viewer.apply_key_rotation(); ...
pyGLFW (import glfw before the first glut_viewer call), context current:
    glut_viewer.set_volume(...); glut_viewer.glfw_install(window)
    each frame: glut_viewer.model_view_matrix(), glut_viewer.projection_matrix()
PySDL2 (import sdl2 before the first glut_viewer call), context current:
    glut_viewer.set_volume(...); glut_viewer.sdl_install(window)
    each event: if glut_viewer.sdl_handle_event(event): skip it (Escape pushes SDL_QUIT)
"""
from .glfw_window import glfw_install, glfw_take_redraw
from .sdl_window import sdl_handle_event, sdl_install, sdl_take_redraw
from .glut_callbacks import (
    create_quit_menu,
    install,
    keyboard,
    mouse_button,
    mouse_motion,
    reshape,
    special_key,
)
from .view import (
    VIEW_ARROW_KEYS,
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


def __getattr__(name):
    # The palette is read from the library when first asked for.
    if name == "palette":
        from .view import palette_table

        return palette_table()
    raise AttributeError("module 'glut_viewer' has no attribute %r" % name)
