// The view's two matrices as a shader program gets them.
#ifndef TESTS_VIEW_MATRICES_H
#define TESTS_VIEW_MATRICES_H

#include <cmath>
#include "glut_viewer.h"

struct ViewMatrices {
    float modelView[16];
    float projection[16];
};

// Both matrices are read back to back, with no input handled between them, so they belong to the
// same view.
inline ViewMatrices viewMatrices() {
    ViewMatrices m;
    viewModelViewMatrix(m.modelView);
    viewProjectionMatrix(m.projection);
    return m;
}

// A NaN fails this as well as an infinity.
inline bool finiteMatrices(const ViewMatrices &m) {
    for (int i = 0; i < 16; ++i) {
        if (!std::isfinite(m.modelView[i]) || !std::isfinite(m.projection[i])) {
            return false;
        }
    }
    return true;
}

#endif
