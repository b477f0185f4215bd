/*
 * Keeps values and changes that cannot be drawn out of viewState, in two stages. The viewRefuses
 * functions test a setter's arguments before anything is stored, and a failed test writes one line
 * through viewRefuse. The viewKeep functions run once the change is already in viewState and
 * compare nothing themselves: they ask viewIsDrawable, and on a no they copy back from the state
 * the caller saved beforehand. A refused setting is reported, while refused input is undone
 * silently.
 */
#include "view_checks.h"

#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

void writeRefusal(const char *call, const char *format, va_list values) {
    std::fprintf(stderr, "glut_viewer: %s: ", call);
    std::vfprintf(stderr, format, values);
    std::fprintf(stderr, "; ignored\n");
}

// 1, after the refusal, when one of the count values is not finite.
int refusesNonFinite(const char *call, const char *const names[], const float values[], int count) {
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(values[i])) {
            viewRefuse(call, "%s %g is not a finite number", names[i],
                       static_cast<double>(values[i]));
            return 1;
        }
    }
    return 0;
}

// Two bounds of the volume must be far enough apart for 2 / (high - low), the
// projection's scale, to be a float.
int refusesFlat(const char *call, const char *lowName, float low, const char *highName, float high,
                const char *extent) {
    // Subtracted in double, because finite floats such as -3e38 and 3e38 differ by more than a
    // float holds. Equal bounds give 0 and are refused; reversed bounds pass, as only the size of
    // the gap counts.
    if (std::fabs(static_cast<double>(high) - static_cast<double>(low)) >= 2.0 / FLT_MAX) {
        return 0;
    }
    viewRefuse(call, "%s %g and %s %g give the volume no %s", lowName, static_cast<double>(low),
               highName, static_cast<double>(high), extent);
    return 1;
}

} // namespace

void viewRefuse(const char *call, const char *format, ...) {
    va_list values;
    va_start(values, format);
    writeRefusal(call, format, values);
    va_end(values);
}

int viewRefusesVolume(float left, float right, float bottom, float top, float nearPlane,
                      float farPlane) {
    const char *const call = "viewSetVolume";
    const char *const names[] = {"left", "right", "bottom", "top", "near", "far"};
    const float values[] = {left, right, bottom, top, nearPlane, farPlane};
    // The finite test comes first, and || stops at the first refusal, so a bad call writes a
    // single line.
    return refusesNonFinite(call, names, values, 6) ||
           refusesFlat(call, "left", left, "right", right, "width") ||
           refusesFlat(call, "bottom", bottom, "top", top, "height") ||
           refusesFlat(call, "near", nearPlane, "far", farPlane, "depth");
}

int viewRefusesScene(float x, float y, float z, float radius) {
    const char *const call = "viewSetScene";
    const char *const names[] = {"x", "y", "z", "radius"};
    const float values[] = {x, y, z, radius};
    if (refusesNonFinite(call, names, values, 4)) {
        return 1;
    }
    if (!(radius > 0.0f)) {
        viewRefuse(call, "radius %g is not a positive number", static_cast<double>(radius));
        return 1;
    }
    // A subnormal radius such as 1e-39 is positive, so it passes the test above and is stopped
    // here.
    if (radius < FLT_MIN) {
        viewRefuse(call, "radius %g is too small (under %g)", static_cast<double>(radius),
                   static_cast<double>(FLT_MIN));
        return 1;
    }
    return 0;
}

int viewRefusesFieldOfView(float fovyDegrees) {
    const char *const names[] = {"fovy"};
    if (refusesNonFinite("viewSetPerspective", names, &fovyDegrees, 1)) {
        return 1;
    }
    // 0 is let through because it selects the orthographic projection.
    if (fovyDegrees < 0.0f || fovyDegrees >= 180.0f) {
        viewRefuse("viewSetPerspective", "fovy %g is outside [0, 180)",
                   static_cast<double>(fovyDegrees));
        return 1;
    }
    return 0;
}

int viewRefusesPanFactor(float factor) {
    const char *const names[] = {"factor"};
    return refusesNonFinite("viewSetPanFactor", names, &factor, 1);
}

int viewIsDrawableHereAndHome() {
    if (!viewIsDrawable()) {
        return 0;
    }
    const ViewState here = viewState;
    // Works on the shared viewState itself, so the copy must be put back before returning. The
    // settings are untouched by the reset and are thus tested with the home position too.
    viewResetView();
    const int home = viewIsDrawable();
    viewState = here;
    return home;
}

void viewKeepDrawableSetting(const ViewState &before, const char *call, const char *format, ...) {
    if (viewIsDrawableHereAndHome()) {
        return;
    }
    viewState = before;
    char described[160];
    va_list values;
    va_start(values, format);
    // Longer text is cut to 159 characters and still ends in a null.
    std::vsnprintf(described, sizeof described, format, values);
    va_end(values);
    viewRefuse(call,
               "%s would leave a view single precision cannot draw with the other settings and "
               "the window",
               described);
}

int viewKeepDrawableInput(const ViewState &before, int handled) {
    if (!viewIsDrawable()) {
        ViewState &s = viewState;
        // The touch contacts keep their new positions, so after a refused move from 100 to 110, a
        // move to 112 turns by 2, not 12.
        s.rotX = before.rotX;
        s.rotY = before.rotY;
        s.rotZ = before.rotZ;
        s.panX = before.panX;
        s.panY = before.panY;
        s.zoom = before.zoom;
        s.keyRotX = before.keyRotX;
        s.keyRotY = before.keyRotY;
        s.keyRotZ = before.keyRotZ;
    }
    return handled;
}
