// The interactive viewer for SDL2 programs: the same turn, zoom and pan as
// with GLUT, for a window opened with SDL2 and an OpenGL context. C or C++.
// CMake: link GlutViewer::glut_viewer_sdl (it brings SDL2); elsewhere:
// pkg-config glut-viewer-sdl. The view's own functions (viewSetVolume,
// viewSetScene, viewModelViewMatrix, viewProjectionMatrix, the palette) are in
// glut_viewer.h; the GLUT ones there (callbacks, menu) are not for SDL programs.
//
// 1. Once the window's context is current and the volume (or the scene,
//    viewSetScene) is set, and the projection and controls if not the default:
//      viewSetVolume(l, r, b, t, near, far);
//      viewSdlInstall(window);
// 2. Offer every event to the viewer first; skip it when the viewer took it:
//      while (SDL_PollEvent(&event)) {
//          if (viewSdlHandleEvent(&event)) continue;
//          ... the program's own handling, SDL_QUIT included ...
//      }
// 3. Each frame, the two matrices for your shader:
//      viewModelViewMatrix(m);  glUniformMatrix4fv(modelViewLocation, 1, GL_FALSE, m);
//      viewProjectionMatrix(p); glUniformMatrix4fv(projectionLocation, 1, GL_FALSE, p);
//    or, in a context with the fixed-function pipeline:
//      glMatrixMode(GL_PROJECTION); glLoadMatrixf(p);
//      glMatrixMode(GL_MODELVIEW);  glLoadMatrixf(m);
//    A loop that waits for events (SDL_WaitEvent) draws when
//    viewSdlTakeRedraw() says so.
//
// Left-button drags with Shift, Shift+Ctrl, Ctrl or Alt turn, zoom and pan;
// the characters x, y, z, X, Y, Z and the arrow and page keys (with Alt or
// Ctrl) turn the model; Escape pushes SDL_QUIT, so the program's own loop and
// clean-up end it; with VIEW_WHEEL_ZOOM the wheel zooms about the pointer
// (viewSetControls picks these). A key the viewer takes reaches the program
// neither as SDL_KEYDOWN/SDL_KEYUP nor as SDL_TEXTINPUT: for the letters, the
// key that types x, y or z in the present keyboard layout, press to release.
// Caps Lock is not Shift. A change of the window's size reshapes the view and
// is the program's too. SDL has no menus: the right button is the program's.
// Positions and widths are in window coordinates, so a drag pans exactly where
// the drawable has more pixels than the window (SDL_WINDOW_ALLOW_HIGHDPI).
// One window at a time; everything runs on the thread that handles events.
#ifndef GLUT_VIEWER_SDL_H
#define GLUT_VIEWER_SDL_H

#include "glut_viewer.h"

#ifdef __cplusplus
extern "C" {
#endif

struct SDL_Window;
union SDL_Event;

// Sets the viewport and projection for the window's drawable now
// (SDL_GL_GetDrawableSize), and makes it the window whose events the viewer
// takes.
GLUT_VIEWER_API void viewSdlInstall(struct SDL_Window *window);

// 1 when the viewer took the event (the program skips it), 0 when it is the
// program's: every event of another window, every event the viewer declines,
// window events (after the viewer's reshape) and SDL_QUIT.
GLUT_VIEWER_API int viewSdlHandleEvent(const union SDL_Event *event);

// 1 once after each change of the view or of the drawable's size (and after
// viewSdlInstall): the program should draw a frame. 0 otherwise.
GLUT_VIEWER_API int viewSdlTakeRedraw(void);

#ifdef __cplusplus
}
#endif

#endif
