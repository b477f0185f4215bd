// What the current OpenGL context offers. A core profile has no matrix stack:
// there the viewer keeps its projection to itself and calls nothing that
// would raise an error.
#include "view_state.h"

#include <GL/gl.h>

// OpenGL 3 names, absent from headers that stop at 1.1 (Windows').
#ifndef GL_CONTEXT_FLAGS
#define GL_CONTEXT_FLAGS 0x821E
#endif
#ifndef GL_CONTEXT_FLAG_FORWARD_COMPATIBLE_BIT
#define GL_CONTEXT_FLAG_FORWARD_COMPATIBLE_BIT 0x00000001
#endif
#ifndef GL_CONTEXT_PROFILE_MASK
#define GL_CONTEXT_PROFILE_MASK 0x9126
#endif
#ifndef GL_CONTEXT_CORE_PROFILE_BIT
#define GL_CONTEXT_CORE_PROFILE_BIT 0x00000001
#endif

static int askContextHasFixedFunction() {
    // "major.minor..." everywhere on the desktop; queries that exist in every version.
    const GLubyte *version = glGetString(GL_VERSION);
    if (version == nullptr || version[0] < '0' || version[0] > '9') {
        return 1; // no context: nothing the viewer calls can raise an error
    }
    int major = 0;
    const GLubyte *p = version;
    for (; *p >= '0' && *p <= '9'; ++p) {
        major = major * 10 + (*p - '0');
    }
    int minor = 0;
    if (*p == '.') {
        for (++p; *p >= '0' && *p <= '9'; ++p) {
            minor = minor * 10 + (*p - '0');
        }
    }
    if (major < 3) {
        return 1;
    }
    GLint flags = 0;
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    if ((flags & GL_CONTEXT_FLAG_FORWARD_COMPATIBLE_BIT) != 0) {
        return 0;
    }
    if (major == 3 && minor < 2) {
        return 1; // profiles came with 3.2
    }
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    return (profile & GL_CONTEXT_CORE_PROFILE_BIT) != 0 ? 0 : 1;
}

int viewContextHasFixedFunction() {
    if (viewState.contextKind == 0) {
        viewState.contextKind = askContextHasFixedFunction() ? 1 : 2;
    }
    return viewState.contextKind == 1;
}

void viewForgetContext() {
    viewState.contextKind = 0;
}

void viewCurrentProjection(float out[16]) {
    if (viewState.fovy > 0.0f) {
        viewFrameProjection(out); // the frustum's pan and zoom are the view's, not a scale
        return;
    }
    if (viewContextHasFixedFunction()) {
        glGetFloatv(GL_PROJECTION_MATRIX, out);
        return;
    }
    viewProjectionMatrix(out);
}
