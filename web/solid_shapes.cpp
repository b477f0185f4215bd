// GLUT's solid shapes that Emscripten's GLUT lacks, the torus and the cube,
// drawn as triangle strips of single-precision vertices: the forms the web's
// fixed-function emulation takes.
#include <GL/glut.h>
#include <cmath>

namespace {

const double FULL_TURN = 6.283185307179586;

void torusVertex(double innerRadius, double outerRadius, double ringAngle, double sideAngle) {
    const double cosRing = std::cos(ringAngle), sinRing = std::sin(ringAngle);
    const double cosSide = std::cos(sideAngle), sinSide = std::sin(sideAngle);
    const double distance = outerRadius + innerRadius * cosSide;
    glNormal3f(static_cast<GLfloat>(cosRing * cosSide), static_cast<GLfloat>(sinRing * cosSide),
               static_cast<GLfloat>(sinSide));
    glVertex3f(static_cast<GLfloat>(cosRing * distance), static_cast<GLfloat>(sinRing * distance),
               static_cast<GLfloat>(innerRadius * sinSide));
}

} // namespace

// The tube's circle of radius innerRadius swept round the z axis at distance
// outerRadius, `sides` segments round the tube and `rings` round the axis, with
// the surface's own unit normals at every vertex.
extern "C" void glutSolidTorus(GLdouble innerRadius, GLdouble outerRadius, GLint sides,
                               GLint rings) {
    if (sides < 1 || rings < 1) {
        return;
    }
    // One strip per segment round the tube, running once round the axis.
    for (int side = 0; side < sides; ++side) {
        const double sideAngle = FULL_TURN * side / sides;
        const double nextSideAngle = FULL_TURN * (side + 1) / sides;
        glBegin(GL_TRIANGLE_STRIP);
        for (int ring = 0; ring <= rings; ++ring) {
            const double ringAngle = FULL_TURN * (ring % rings) / rings;
            torusVertex(innerRadius, outerRadius, ringAngle, nextSideAngle);
            torusVertex(innerRadius, outerRadius, ringAngle, sideAngle);
        }
        glEnd();
    }
}

// Centred on the origin, faces square to the axes, one normal per face.
extern "C" void glutSolidCube(GLdouble size) {
    const GLfloat h = static_cast<GLfloat>(size / 2);
    // Per face: its outward axis, then two axes spanning it.
    const int faces[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}};
    for (int face = 0; face < 6; ++face) {
        const int *axes = faces[face % 3];
        const GLfloat out = face < 3 ? 1.0f : -1.0f;
        GLfloat normal[3] = {0, 0, 0};
        normal[axes[0]] = out;
        glBegin(GL_TRIANGLE_STRIP);
        // Counter-clockwise seen from outside.
        const GLfloat corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        for (const auto &corner : corners) {
            GLfloat vertex[3];
            vertex[axes[0]] = out * h;
            vertex[axes[1]] = corner[0] * h * out;
            vertex[axes[2]] = corner[1] * h;
            // The emulation wants every attribute with every vertex.
            glNormal3fv(normal);
            glVertex3fv(vertex);
        }
        glEnd();
    }
}
