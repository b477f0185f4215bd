"""The package glut_viewer given bad calls, and programs that set no volume,
each in fresh python3 processes on the installed viewer (PYTHONPATH).

    check_calls.py bad-calls   the table below: each call raises its exception,
                               naming the call, before C is reached
    check_calls.py no-volume   a GLUT program and a pyGLFW one that set no
                               volume (the latter installs before set_scene):
                               they draw, with no OpenGL error

Each group of rows runs in a process of its own, in the state it names; a row
whose call reached C and crashed fails its whole group."""
import subprocess
import sys

# (state, call, exception raised; None: the call is taken)
BAD_CALLS = [
    ("fresh", "glut_viewer.install()", RuntimeError),
    ("fresh", "glut_viewer.create_quit_menu()", RuntimeError),
    ("fresh", "glut_viewer.set_volume(1, 1, -1, 1, -1, 1)", ValueError),
    ("fresh", "glut_viewer.set_volume(-1, 1, -1, 1, 0, 1e-50)", ValueError),
    ("fresh", "glut_viewer.set_volume(float('nan'), 1, -1, 1, -1, 1)", ValueError),
    ("fresh", "glut_viewer.set_volume(-1, float('inf'), -1, 1, -1, 1)", ValueError),
    ("fresh", "glut_viewer.set_volume(-1e39, 1, -1, 1, -1, 1)", ValueError),
    ("fresh", "glut_viewer.set_volume('left', 1, -1, 1, -1, 1)", TypeError),
    ("fresh", "glut_viewer.set_scene(0, 0, 0, -1)", ValueError),
    ("fresh", "glut_viewer.set_scene(0, 0, 0, 0)", ValueError),
    ("fresh", "glut_viewer.set_scene(0, 0, 0, 1e-45)", ValueError),
    ("fresh", "glut_viewer.set_scene(float('nan'), 0, 0, 1)", ValueError),
    ("fresh", "glut_viewer.set_perspective(float('nan'))", ValueError),
    ("fresh", "glut_viewer.set_perspective(200)", ValueError),
    ("fresh", "glut_viewer.set_perspective(179.9999999)", ValueError),
    ("fresh", "glut_viewer.set_perspective(-1)", ValueError),
    ("fresh", "glut_viewer.set_pan_factor(float('inf'))", ValueError),
    ("fresh", "glut_viewer.set_pan_factor(None)", TypeError),
    ("fresh", "glut_viewer.set_controls(1 << 40)", ValueError),
    ("fresh", "glut_viewer.set_controls(64)", ValueError),
    ("fresh", "glut_viewer.set_controls(-1)", ValueError),
    ("fresh", "glut_viewer.set_controls(1.0)", TypeError),
    ("fresh", "glut_viewer.keyboard(ord('x') + 256, 0, 0)", ValueError),
    ("fresh", "glut_viewer.keyboard(-1, 0, 0)", ValueError),
    ("fresh", "glut_viewer.keyboard(b'xy', 0, 0)", ValueError),
    ("fresh", "glut_viewer.keyboard(1.5, 0, 0)", TypeError),
    ("fresh", "glut_viewer.reshape(1 << 40, 100)", ValueError),
    ("fresh", "glut_viewer.mouse_motion(0, 1 << 31)", ValueError),
    ("initialised", "glut_viewer.install()", RuntimeError),
    ("initialised", "glut_viewer.create_quit_menu()", RuntimeError),
    ("window", "glut_viewer.set_controls(glut_viewer.VIEW_DRAGS | glut_viewer.VIEW_WHEEL_ZOOM)", None),
    ("window", "glut_viewer.keyboard(b'x', 0, 0)", None),
    ("window", "glut_viewer.create_quit_menu()", None),
    ("window", "glut_viewer.install()", None),
    ("glfw", "glut_viewer.glfw_install(42)", TypeError),
    ("glfw", "glut_viewer.glfw_install('window')", TypeError),
    ("glfw", "glut_viewer.glfw_install(None)", TypeError),
    ("glfw", "glut_viewer.glfw_install(destroyed)", RuntimeError),
    ("glfw", "glut_viewer.glfw_install(not_current)", RuntimeError),
    ("glfw", "glut_viewer.glfw_install(window)", None),
]

# What each state sets up before its rows.
STATES = {
    "fresh": "from OpenGL.GLUT import *\n",
    "initialised": "from OpenGL.GLUT import *\nglutInit(['check'])\n",
    "window": "from OpenGL.GLUT import *\nglutInit(['check'])\nglutCreateWindow(b'check')\n",
    "glfw": """import glfw
assert glfw.init()
glfw.window_hint(glfw.VISIBLE, glfw.FALSE)
destroyed = glfw.create_window(64, 64, "destroyed", None, None)
glfw.make_context_current(destroyed)
glfw.destroy_window(destroyed)
not_current = glfw.create_window(64, 64, "not current", None, None)
window = glfw.create_window(64, 64, "current", None, None)
glfw.make_context_current(window)
""",
}

ROW_RUNNER = """
import sys
import glut_viewer
%s
for call, expected in %r:
    try:
        eval(call)
        raised = None
    except Exception as error:
        raised = error
    name = type(raised).__name__ if raised is not None else "None"
    print("%%s\\t%%s\\t%%s" %% (call, name, raised if raised is not None else ""), flush=True)
"""


def run_bad_calls():
    failures = 0
    for state, setup in STATES.items():
        rows = [(call, expected) for s, call, expected in BAD_CALLS if s == state]
        program = ROW_RUNNER % (setup, [(call, e.__name__ if e else "None") for call, e in rows])
        done = subprocess.run([sys.executable, "-c", program], capture_output=True, text=True)
        seen = {}
        for line in done.stdout.splitlines():
            call, name, message = line.split("\t")
            seen[call] = (name, message)
        for call, expected in rows:
            want = expected.__name__ if expected else "None"
            name, message = seen.get(call, ("nothing (the process ended)", ""))
            # A message names the call: glut_viewer.set_volume: ...
            function = call.split("(")[0]
            named = expected is None or message.startswith(function + ":")
            ok = name == want and named
            failures += not ok
            print("%s: [%s] %s -> %s%s" % ("ok" if ok else "FAIL", state, call, name,
                                          ": " + message if message else ""))
        if done.returncode != 0:
            failures += 1
            print("FAIL: [%s] the process ended with status %d: %s"
                  % (state, done.returncode, done.stderr.strip()[-2000:]))
    return failures


NO_VOLUME_GLUT = """
from OpenGL.GL import *
from OpenGL.GLUT import *
import glut_viewer

glutInit(["no volume"])
glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH)
glutInitWindowSize(300, 300)
glutCreateWindow(b"no volume")
glut_viewer.install()  # and never set_volume nor set_scene
frames = []
errors = []


def display():
    glClear(GL_COLOR_BUFFER_BIT)
    glPushMatrix()
    glut_viewer.apply_transform()
    glut_viewer.apply_key_rotation()
    glutSolidCube(1.0)
    glPopMatrix()
    frames.append(bytes(glReadPixels(150, 150, 1, 1, GL_RGB, GL_UNSIGNED_BYTE)))
    errors.append(glGetError())
    glutSwapBuffers()
    if len(frames) == 1:
        glutPostRedisplay()
    else:
        glutLeaveMainLoop()


glutDisplayFunc(display)
glutMainLoop()
"""

NO_VOLUME_GLFW = """
import glfw
from OpenGL.GL import *
import glut_viewer

assert glfw.init()
window = glfw.create_window(300, 300, "no volume", None, None)
glfw.make_context_current(window)
glut_viewer.glfw_install(window)  # before set_scene: one line too early
glut_viewer.set_scene(0, 0, 0, 1)
glClear(GL_COLOR_BUFFER_BIT)
glMatrixMode(GL_PROJECTION)
glLoadMatrixf(glut_viewer.projection_matrix())
glMatrixMode(GL_MODELVIEW)
glLoadMatrixf(glut_viewer.model_view_matrix())
glBegin(GL_QUADS)
for x, y in ((-0.5, -0.5), (0.5, -0.5), (0.5, 0.5), (-0.5, 0.5)):
    glVertex3f(x, y, 0)
glEnd()
frames = [bytes(glReadPixels(150, 150, 1, 1, GL_RGB, GL_UNSIGNED_BYTE))]
errors = [glGetError()]
glfw.terminate()
"""

NO_VOLUME_END = """
import math
assert all(math.isfinite(v) for v in glut_viewer.model_view_matrix() + glut_viewer.projection_matrix())
print("centre pixel", [tuple(pixel) for pixel in frames], "OpenGL errors", errors)
assert errors and not any(errors), "an OpenGL error"
assert all(pixel[0] > 200 for pixel in frames), "the square or cube is not drawn in the middle"
"""


def run_no_volume():
    failures = 0
    for name, program in (("GLUT", NO_VOLUME_GLUT), ("pyGLFW", NO_VOLUME_GLFW)):
        done = subprocess.run([sys.executable, "-c", program + NO_VOLUME_END],
                              capture_output=True, text=True)
        ok = done.returncode == 0
        failures += not ok
        print("%s: %s program with no volume: %s" % ("ok" if ok else "FAIL", name,
              (done.stdout + done.stderr).strip()))
    return failures


if __name__ == "__main__":
    failures = {"bad-calls": run_bad_calls, "no-volume": run_no_volume}[sys.argv[1]]()
    print("%d failed" % failures)
    sys.exit(1 if failures else 0)
