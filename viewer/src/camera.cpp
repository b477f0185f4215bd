// The camera: the view's matrices under the orthographic and the perspective
// projection, one computation for the fixed-function calls, the shader
// matrices and the pan's scale alike.
//
// Model-view, both projections: T(t) * R * S(s) * K, with R the mouse turns,
// K the key turns and t chosen so that turns and zooms pivot about the
// scene's centre c:
//   orthographic  s = zoom, t = (panX, panY, 0) - zoom * R K c
//   perspective   s = 1,    t = (0, 0, -D) - R K c   (the eye D from the centre)
// Under perspective the pan and the zoom are the frustum's: the picture
// moves and grows on the screen as in orthographic, with no change of depth,
// so the near and far planes hold the scene whatever the zoom.
#include "view_state.h"

#include <GL/gl.h>
#include <cfloat>
#include <cmath>
#include "view_checks.h"

namespace {

const double DEGREES_TO_RADIANS = 3.14159265358979323846 / 180.0; // M_PI is not standard C++
// viewSetScene: the sphere's radius times this is the half-side of the base
// volume, and its depth reaches this many radii either side of the centre.
const double SCENE_MARGIN = 1.1;
const double SCENE_DEPTH = 1000.0;
// The near plane never comes closer to the eye than this share of the distance to the centre.
const double NEAREST = 0.01;

// out = out * (rotation by degrees about the unit axis), column-major.
void multiplyByRotation(double out[16], double degrees, int axis) {
    const double radians = degrees * DEGREES_TO_RADIANS;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const int a = (axis + 1) % 3; // the two columns the rotation mixes
    const int b = (axis + 2) % 3;
    for (int row = 0; row < 4; ++row) {
        const double ca = out[a * 4 + row];
        const double cb = out[b * 4 + row];
        out[a * 4 + row] = ca * c + cb * s;
        out[b * 4 + row] = cb * c - ca * s;
    }
}

void setOrthographic(float out[16], double left, double right, double bottom, double top,
                     double nearPlane, double farPlane) {
    for (int i = 0; i < 16; ++i) {
        out[i] = 0.0f;
    }
    out[0] = static_cast<float>(2.0 / (right - left));
    out[5] = static_cast<float>(2.0 / (top - bottom));
    out[10] = static_cast<float>(-2.0 / (farPlane - nearPlane));
    out[12] = static_cast<float>(-(right + left) / (right - left));
    out[13] = static_cast<float>(-(top + bottom) / (top - bottom));
    out[14] = static_cast<float>(-(farPlane + nearPlane) / (farPlane - nearPlane));
    out[15] = 1.0f;
}

bool perspective() {
    return viewState.fovy > 0.0f;
}

// Distance from the eye to the centre: the base volume's height fills the
// field of view there.
double eyeDistance() {
    const ViewVolume &v = viewState.volume;
    return 0.5 * (v.top - v.bottom) /
           std::tan(0.5 * static_cast<double>(viewState.fovy) * DEGREES_TO_RADIANS);
}

// R * S * K with the scale s, and the translation t that puts the centre where
// the projection expects it.
void modelView(double m[16]) {
    const double s = perspective() ? 1.0 : static_cast<double>(viewState.zoom);
    for (int i = 0; i < 16; ++i) {
        m[i] = (i % 5 == 0) ? s : 0.0;
    }
    m[15] = 1.0;
    // The scale commutes with the rotations on either side of it.
    multiplyByRotation(m, viewState.rotX, 0);
    multiplyByRotation(m, viewState.rotY, 1);
    multiplyByRotation(m, viewState.rotZ, 2);
    multiplyByRotation(m, viewState.keyRotX, 0);
    multiplyByRotation(m, viewState.keyRotY, 1);
    multiplyByRotation(m, viewState.keyRotZ, 2);
    const double c[3] = {viewState.centreX, viewState.centreY, viewState.centreZ};
    double t[3] = {viewState.panX, viewState.panY, 0.0};
    if (perspective()) {
        t[0] = 0.0;
        t[1] = 0.0;
        t[2] = -eyeDistance();
    }
    for (int row = 0; row < 3; ++row) {
        m[12 + row] = t[row] - (m[row] * c[0] + m[4 + row] * c[1] + m[8 + row] * c[2]);
    }
}

// The frustum that frames, at the centre's depth, the reshape's frame moved
// by the pan and shrunk by the zoom: (left, right, bottom, top, near, far) as
// glFrustum takes them.
void frustum(double out[6]) {
    const ViewVolume &f = viewState.frame;
    const double d = eyeDistance();
    const double nearPlane = std::fmax(d + f.nearPlane, NEAREST * d);
    const double farPlane = d + f.farPlane;
    const double k = nearPlane / (d * static_cast<double>(viewState.zoom));
    out[0] = k * (f.left - static_cast<double>(viewState.panX));
    out[1] = k * (f.right - static_cast<double>(viewState.panX));
    out[2] = k * (f.bottom - static_cast<double>(viewState.panY));
    out[3] = k * (f.top - static_cast<double>(viewState.panY));
    out[4] = nearPlane;
    out[5] = farPlane;
}

bool framed() {
    return viewState.frame.right != viewState.frame.left;
}

void loadFixedFunctionFrustum() {
    double b[6];
    frustum(b);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(b[0], b[1], b[2], b[3], b[4], b[5]);
    glMatrixMode(GL_MODELVIEW);
}

// The frustum's matrix, as glFrustum makes it.
void frustumMatrix(float out[16]) {
    double b[6];
    frustum(b);
    for (int i = 0; i < 16; ++i) {
        out[i] = 0.0f;
    }
    out[0] = static_cast<float>(2.0 * b[4] / (b[1] - b[0]));
    out[5] = static_cast<float>(2.0 * b[4] / (b[3] - b[2]));
    out[8] = static_cast<float>((b[1] + b[0]) / (b[1] - b[0]));
    out[9] = static_cast<float>((b[3] + b[2]) / (b[3] - b[2]));
    out[10] = static_cast<float>(-(b[5] + b[4]) / (b[5] - b[4]));
    out[11] = -1.0f;
    out[14] = static_cast<float>(-2.0 * b[5] * b[4] / (b[5] - b[4]));
}

// The base volume with its longer axis widened to the window's shape.
void widenToWindow(ViewVolume &f, const ViewVolume &v, double w, double h) {
    f = v;
    if (w > h) {
        f.left = w * v.left / h;
        f.right = w * v.right / h;
    } else {
        f.bottom = h * v.bottom / w;
        f.top = h * v.top / w;
    }
}

// The base volume widened to a window of width x height pixels (both above
// zero), and the projection for it.
void makeFrame(int width, int height) {
    ViewVolume &f = viewState.frame;
    widenToWindow(f, viewState.volume, width, height);
    viewState.frameWidth = width;
    viewState.frameHeight = height;
    viewState.frameStale = 0;
    if (perspective()) {
        frustumMatrix(viewState.reshapeProjection);
    } else {
        setOrthographic(viewState.reshapeProjection, f.left, f.right, f.bottom, f.top, f.nearPlane,
                        f.farPlane);
    }
}

// The frame's projection into OpenGL's projection matrix; the modelview matrix current after.
void loadFixedFunctionProjection() {
    if (perspective()) {
        loadFixedFunctionFrustum();
        return;
    }
    const ViewVolume &f = viewState.frame;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(f.left, f.right, f.bottom, f.top, f.nearPlane, f.farPlane);
    glMatrixMode(GL_MODELVIEW);
}

// A setting changed: the frame follows it at once where the window's size is
// known, so that the drawable check judges the view the next frame draws;
// OpenGL's own projection is loaded at that frame.
void reframe() {
    if (viewState.frameWidth > 0 && viewState.frameHeight > 0) {
        makeFrame(viewState.frameWidth, viewState.frameHeight);
    }
    viewState.frameStale = 1;
}

} // namespace

void viewSetPerspective(float fovyDegrees) {
    if (viewRefusesFieldOfView(fovyDegrees)) {
        return;
    }
    const ViewState before = viewState;
    viewState.fovy = fovyDegrees;
    reframe();
    viewKeepDrawableSetting(before, "viewSetPerspective", "fovy %g",
                            static_cast<double>(fovyDegrees));
}

void viewSetScene(float x, float y, float z, float radius) {
    if (viewRefusesScene(x, y, z, radius)) {
        return;
    }
    const ViewState before = viewState;
    viewState.centreX = x;
    viewState.centreY = y;
    viewState.centreZ = z;
    const double half = SCENE_MARGIN * radius;
    const double depth = SCENE_DEPTH * radius;
    viewState.volume = {-half, half, -half, half, -depth, depth};
    reframe();
    viewKeepDrawableSetting(before, "viewSetScene", "centre (%g, %g, %g), radius %g",
                            static_cast<double>(x), static_cast<double>(y), static_cast<double>(z),
                            static_cast<double>(radius));
}

void viewSetVolume(float left, float right, float bottom, float top, float nearPlane,
                   float farPlane) {
    if (viewRefusesVolume(left, right, bottom, top, nearPlane, farPlane)) {
        return;
    }
    const ViewState before = viewState;
    viewState.volume = {left, right, bottom, top, nearPlane, farPlane};
    reframe();
    viewKeepDrawableSetting(before, "viewSetVolume", "(%g, %g, %g, %g, %g, %g)",
                            static_cast<double>(left), static_cast<double>(right),
                            static_cast<double>(bottom), static_cast<double>(top),
                            static_cast<double>(nearPlane), static_cast<double>(farPlane));
}

namespace {

// Whether the view stays drawable in a window of that size; when not, a line
// naming call (none for a null call).
int drawableInWindow(int width, int height, const char *call) {
    const ViewVolume kept = viewState.frame;
    widenToWindow(viewState.frame, viewState.volume, width, height);
    const int drawable = viewIsDrawableHereAndHome();
    viewState.frame = kept;
    if (!drawable && call != nullptr) {
        viewRefuse(call,
                   "%d x %d would leave a view single precision cannot draw with the settings",
                   width, height);
    }
    return drawable;
}

// Whether OpenGL takes the bounds (left, right, bottom, top, near, far) for
// glOrtho, or for glFrustum (near and far then in front of the eye): Mesa
// hands them on in single precision, and refuses two equal ones.
bool takenByOpenGL(const double b[6], bool forFrustum) {
    float f[6];
    for (int i = 0; i < 6; ++i) {
        if (!(std::fabs(b[i]) <= FLT_MAX)) {
            return false;
        }
        f[i] = static_cast<float>(b[i]);
    }
    return f[0] != f[1] && f[2] != f[3] && f[4] != f[5] && (!forFrustum || (f[4] > 0 && f[5] > 0));
}

} // namespace

void viewRefreshFrame() {
    int width = viewState.frameWidth;
    int height = viewState.frameHeight;
    if (viewState.reshaped == 0) {
        // The program's own reshape (or GLUT's default one) set the viewport to the window.
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        width = viewport[2];
        height = viewport[3];
    }
    if ((viewState.frameStale == 0 && width == viewState.frameWidth &&
         height == viewState.frameHeight) ||
        width <= 0 || height <= 0 || !drawableInWindow(width, height, nullptr)) {
        return;
    }
    makeFrame(width, height);
    if (viewContextHasFixedFunction()) {
        GLint mode = GL_MODELVIEW;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        loadFixedFunctionProjection();
        glMatrixMode(static_cast<GLenum>(mode));
    }
}

void viewApplyTransform() {
    if (!viewContextHasFixedFunction()) {
        return; // a core profile has no matrix stack: viewModelViewMatrix serves it
    }
    viewRefreshFrame();
    double m[16];
    modelView(m);
    if (perspective() && framed()) {
        loadFixedFunctionFrustum(); // the pan and zoom live there
    }
    const float s = perspective() ? 1.0f : viewState.zoom;
    glTranslatef(static_cast<float>(m[12]), static_cast<float>(m[13]), static_cast<float>(m[14]));
    glRotatef(viewState.rotX, 1.0f, 0.0f, 0.0f);
    glRotatef(viewState.rotY, 0.0f, 1.0f, 0.0f);
    glRotatef(viewState.rotZ, 0.0f, 0.0f, 1.0f);
    glScalef(s, s, s);
}

void viewApplyKeyRotation() {
    if (!viewContextHasFixedFunction()) {
        return;
    }
    glRotatef(viewState.keyRotX, 1.0f, 0.0f, 0.0f);
    glRotatef(viewState.keyRotY, 0.0f, 1.0f, 0.0f);
    glRotatef(viewState.keyRotZ, 0.0f, 0.0f, 1.0f);
}

// The product the two apply operations leave on the identity, in the same
// order, worked out in double precision and rounded once.
void viewModelViewMatrix(float out[16]) {
    double m[16];
    modelView(m);
    for (int i = 0; i < 16; ++i) {
        out[i] = static_cast<float>(m[i]);
    }
}

void viewProjectionMatrix(float out[16]) {
    viewRefreshFrame();
    if (!perspective() || !framed()) {
        for (int i = 0; i < 16; ++i) {
            out[i] = viewState.reshapeProjection[i];
        }
        return;
    }
    frustumMatrix(out);
}

void viewFrameProjection(float out[16]) {
    const ViewVolume &f = viewState.frame;
    setOrthographic(out, f.left, f.right, f.bottom, f.top, f.nearPlane, f.farPlane);
}

void viewReshape(int width, int height) {
    glViewport(0, 0, width > 0 ? width : 0, height > 0 ? height : 0); // negative: GL_INVALID_VALUE
    viewForgetContext();
    viewState.reshaped = 1;
    const int fixedFunction = viewContextHasFixedFunction();
    // A minimised window may report a zero dimension: keep the last projection
    // rather than divide by zero; the next real size restores it. So does a
    // size whose projection single precision cannot hold.
    if (width > 0 && height > 0 && drawableInWindow(width, height, "viewReshape")) {
        makeFrame(width, height);
        if (fixedFunction) {
            loadFixedFunctionProjection();
        }
    }
    if (fixedFunction) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
}

int viewIsDrawable() {
    if (!framed()) {
        // Before the first reshape: as a square window will frame it.
        const ViewVolume kept = viewState.frame;
        viewState.frame = viewState.volume;
        const int drawable = viewIsDrawable();
        viewState.frame = kept;
        return drawable;
    }
    const float zoom = viewState.zoom;
    if (!(zoom >= FLT_MIN && zoom <= FLT_MAX)) {
        return 0; // no zoom comes back from 0 or infinity
    }
    // The frame must make an orthographic projection under either projection,
    // so that viewSetPerspective(0) is always taken at home.
    const ViewVolume &f = viewState.frame;
    const double bounds[6] = {f.left, f.right, f.bottom, f.top, f.nearPlane, f.farPlane};
    if (!takenByOpenGL(bounds, false)) {
        return 0;
    }
    float m[16];
    float p[16];
    viewModelViewMatrix(m);
    viewFrameProjection(p);
    if (perspective()) {
        double b[6];
        frustum(b);
        if (!takenByOpenGL(b, true)) {
            return 0;
        }
        frustumMatrix(p);
    }
    for (int i = 0; i < 16; ++i) {
        if (!std::isfinite(m[i]) || !std::isfinite(p[i])) {
            return 0;
        }
    }
    return 1;
}
