"""Runs a Python GLUT client (by default the guide's teapot) and reports its
time per frame as bench/frame_counter.cpp does for C programs: glutSwapBuffers
counted (here wrapped in Python, as PyOpenGL calls it through dlsym, past any
preload), BENCH_WARMUP frames, then BENCH_FRAMES measured; one line
"frames=N wall_ns=T cpu_ns=C" to BENCH_REPORT, then straight out.
With BENCH_CALLS=N it then also times N rounds of the viewer's per-frame
calls through the package (apply_transform, apply_key_rotation) and through
bare ctypes functions, inside the running window, and adds
"package_ns=... ctypes_ns=..." per round.

usage: python3 bench/python_frames.py [CLIENT.py]
"""
import os
import runpy
import sys
import time

import OpenGL.GL
import OpenGL.GLUT

warmup = int(os.environ.get("BENCH_WARMUP", "20"))
frames = int(os.environ.get("BENCH_FRAMES", "1000"))
calls = int(os.environ.get("BENCH_CALLS", "0"))
report = os.environ.get("BENCH_REPORT")
client = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "examples", "teapot_python", "teapot.py")

swap = OpenGL.GLUT.glutSwapBuffers
state = {"swaps": 0, "wall": 0, "cpu": 0}


def per_call_ns(function, rounds):
    start = time.perf_counter_ns()
    for _ in range(rounds):
        function()
    return (time.perf_counter_ns() - start) / rounds


def viewer_calls():
    import ctypes

    import glut_viewer
    from glut_viewer import _library

    library = _library.load(_library.GLUT_LIBRARY)
    transform = _library.function(library, "viewApplyTransform", None, [])
    key_rotation = _library.function(library, "viewApplyKeyRotation", None, [])

    def through_package():
        glut_viewer.apply_transform()
        glut_viewer.apply_key_rotation()

    def through_ctypes():
        transform()
        key_rotation()

    OpenGL.GL.glPushMatrix()
    package = per_call_ns(through_package, calls)
    bare = per_call_ns(through_ctypes, calls)
    OpenGL.GL.glPopMatrix()
    return " package_ns=%.0f ctypes_ns=%.0f" % (package, bare)


def counted_swap():
    swap()
    state["swaps"] += 1
    if state["swaps"] == 1 + warmup:
        state["wall"] = time.perf_counter_ns()
        state["cpu"] = time.process_time_ns()
    elif state["swaps"] == 1 + warmup + frames:
        line = "frames=%d wall_ns=%d cpu_ns=%d" % (
            frames, time.perf_counter_ns() - state["wall"], time.process_time_ns() - state["cpu"])
        if calls:
            line += viewer_calls()
        with open(report, "w") if report else sys.stderr as out:
            out.write(line + "\n")
        os._exit(0)


OpenGL.GLUT.glutSwapBuffers = counted_swap  # before the client's "from OpenGL.GLUT import *"
sys.argv = [client]
runpy.run_path(client, run_name="__main__")
