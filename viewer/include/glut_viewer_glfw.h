// The interactive viewer for GLFW programs: the same turn, zoom and pan as
// with GLUT, for a window opened with GLFW 3. C or C++. CMake: link
// GlutViewer::glut_viewer_glfw (it brings glfw); elsewhere: pkg-config
// glut-viewer-glfw. The view's own functions (viewSetVolume,
// viewModelViewMatrix, viewProjectionMatrix, the palette) are in glut_viewer.h;
// the GLUT ones there (callbacks, menu) are not for GLFW programs.
//
// 1. Once the window's context is current and the volume (or the scene,
//    viewSetScene) is set, and the projection and controls if not the default:
//      viewSetVolume(l, r, b, t, near, far);
//      viewGlfwInstall(window);
//    Callbacks of your own installed before this keep working: the viewer
//    hands them every key, character, button, motion and scroll event it
//    declines, and every framebuffer size after its own reshape.
// 2. Each frame, the two matrices for your shader:
//      viewModelViewMatrix(m);  glUniformMatrix4fv(modelViewLocation, 1, GL_FALSE, m);
//      viewProjectionMatrix(p); glUniformMatrix4fv(projectionLocation, 1, GL_FALSE, p);
//    or, in a context with the fixed-function pipeline:
//      glMatrixMode(GL_PROJECTION); glLoadMatrixf(p);
//      glMatrixMode(GL_MODELVIEW);  glLoadMatrixf(m);
// 3. A loop that waits for events draws when viewGlfwTakeRedraw() says so.
//
// Left-button drags with Shift, Shift+Ctrl, Ctrl or Alt turn, zoom and pan;
// the characters x, y, z, X, Y, Z and the arrow and page keys (with Alt or
// Ctrl) turn the model; Escape asks the window to close; with VIEW_WHEEL_ZOOM
// the scroll wheel zooms about the pointer (viewSetControls picks these). A
// key the viewer takes reaches neither your key callback nor your character
// callback: for the letters, the key that types x, y or z in the present
// keyboard layout, press to release. GLFW has no menus: the right button is
// the program's. Positions and widths are in GLFW's screen coordinates, so a
// drag pans exactly where the framebuffer has more pixels than the window.
// One window at a time; everything runs on GLFW's main thread.
#ifndef GLUT_VIEWER_GLFW_H
#define GLUT_VIEWER_GLFW_H

#include "glut_viewer.h"

#ifdef __cplusplus
extern "C" {
#endif

struct GLFWwindow;

// Sets the viewport and projection for the window's framebuffer now (GLFW
// sends no event for the first size) and installs the viewer's callbacks.
GLUT_VIEWER_API void viewGlfwInstall(struct GLFWwindow *window);

// 1 once after each change of the view or of the framebuffer's size (and
// after viewGlfwInstall): the program should draw a frame. 0 otherwise.
GLUT_VIEWER_API int viewGlfwTakeRedraw(void);

#ifdef __cplusplus
}
#endif

#endif
