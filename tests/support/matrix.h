// Column-major 4x4 matrices in double precision, computed independently of GL
// to check what GL was asked to do.
#ifndef TESTS_MATRIX_H
#define TESTS_MATRIX_H

#include <array>
#include <cmath>
#include <string>

using Matrix = std::array<double, 16>;

inline Matrix identityMatrix() {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// Applied to a column vector, the product does b first and then a, so multiplying a running matrix
// on the right appends a step as OpenGL's own calls do. The entry at a row and column sits at col
// * 4 + row.
inline Matrix multiply(const Matrix &a, const Matrix &b) {
    Matrix out{};
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += a[k * 4 + row] * b[col * 4 + k];
            }
            out[col * 4 + row] = sum;
        }
    }
    return out;
}

inline Matrix translation(double x, double y, double z) {
    Matrix m = identityMatrix();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

inline Matrix scaling(double x, double y, double z) {
    Matrix m = identityMatrix();
    m[0] = x;
    m[5] = y;
    m[10] = z;
    return m;
}

// Rotation by degrees about one of the unit axes (0 x, 1 y, 2 z), right-handed.
inline Matrix rotation(double degrees, int axis) {
    const double r = degrees * M_PI / 180.0;
    const double c = std::cos(r);
    const double s = std::sin(r);
    // The two axes that turn follow the fixed one cyclically, which keeps the sign of s right for
    // each axis. For axis 1, a is 2 and b is 0, so s lands in m[8] and -s in m[2].
    const int a = (axis + 1) % 3;
    const int b = (axis + 2) % 3;
    Matrix m = identityMatrix();
    m[a * 4 + a] = c;
    m[b * 4 + b] = c;
    m[a * 4 + b] = s;
    m[b * 4 + a] = -s;
    return m;
}

// Each pair of bounds must differ, as their difference is a divisor. With l = -12 and r = 12, m[0]
// is 2 / 24 and the x offset is zero.
inline Matrix orthographic(double l, double r, double b, double t, double n, double f) {
    Matrix m{};
    m[0] = 2 / (r - l);
    m[5] = 2 / (t - b);
    m[10] = -2 / (f - n);
    m[12] = -(r + l) / (r - l);
    m[13] = -(t + b) / (t - b);
    m[14] = -(f + n) / (f - n);
    m[15] = 1;
    return m;
}

inline double largestDifference(const float *actual, const Matrix &expected) {
    double largest = 0;
    for (int i = 0; i < 16; ++i) {
        largest = std::fmax(largest, std::fabs(actual[i] - expected[i]));
    }
    return largest;
}

// Walks row by row although storage runs by column, so a translation reads down the right-hand
// side.
inline std::string describe(const float *m) {
    std::string text;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            text += std::to_string(m[col * 4 + row]) + (col < 3 ? " " : "\n");
        }
    }
    return text;
}

#endif
