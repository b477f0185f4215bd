// What keeps the view drawable whatever a program calls: the setters' checks
// of their values, with the one line a refused call writes, and the guard
// that keeps input from taking the view beyond what single precision holds.
#ifndef GLUT_VIEWER_VIEW_CHECKS_H
#define GLUT_VIEWER_VIEW_CHECKS_H

#include "view_state.h"

// Writes "glut_viewer: CALL: WHAT; ignored" on standard error, WHAT from the
// printf-style format.
void viewRefuse(const char *call, const char *format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// Each answers 1, after writing the refusal, when the setter must ignore the call.
int viewRefusesVolume(float left, float right, float bottom, float top, float nearPlane,
                      float farPlane);
int viewRefusesScene(float x, float y, float z, float radius);
int viewRefusesFieldOfView(float fovyDegrees);
int viewRefusesPanFactor(float factor);

// 1 when the view can be drawn as it stands: both matrices finite, a zoom that
// can still change, and under perspective a frustum OpenGL takes (camera.cpp).
int viewIsDrawable();
// The same, and again with the turns, pan and zoom of viewResetView.
int viewIsDrawableHereAndHome();

// A setting that leaves the view undrawable with the others and the window:
// the state of before it is put back and the call refused. The format and
// what follows it describe the call's values.
void viewKeepDrawableSetting(const ViewState &before, const char *call, const char *format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 3, 4)))
#endif
    ;
// An input's change of the turns, pan or zoom that leaves the view undrawable
// is taken back (the rest of the event, such as the pointer's last position,
// stands); answers handled.
int viewKeepDrawableInput(const ViewState &before, int handled);

#endif
