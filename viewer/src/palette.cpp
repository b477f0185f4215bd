#include "glut_viewer.h"

const Rgba palette[24] = {
    {1.0f, 1.0f, 1.0f, 1.0f},    // white
    {1.0f, 1.0f, 0.0f, 1.0f},    // yellow
    {0.0f, 1.0f, 1.0f, 1.0f},    // cyan
    {1.0f, 0.0f, 1.0f, 1.0f},    // magenta
    {1.0f, 0.0f, 0.0f, 1.0f},    // red
    {0.0f, 1.0f, 0.0f, 1.0f},    // green
    {0.0f, 0.0f, 1.0f, 1.0f},    // blue
    {0.0f, 0.0f, 0.0f, 1.0f},    // black
    {0.1f, 0.1f, 0.1f, 1.0f},    // near-black grey
    {0.25f, 0.25f, 0.25f, 1.0f}, // dark grey
    {0.5f, 0.5f, 0.5f, 1.0f},    // mid grey
    {0.75f, 0.75f, 0.75f, 1.0f}, // light grey
    {0.75f, 0.75f, 0.0f, 1.0f},  // dark yellow
    {0.5f, 0.5f, 0.0f, 1.0f},    // olive
    {0.0f, 0.5f, 0.5f, 1.0f},    // teal
    {0.5f, 0.0f, 0.5f, 1.0f},    // purple
    {0.5f, 0.0f, 0.0f, 1.0f},    // maroon
    {0.0f, 0.5f, 0.0f, 1.0f},    // dark green
    {0.0f, 0.0f, 0.5f, 1.0f},    // navy
    {0.8f, 0.6f, 0.4f, 1.0f},    // tan
    {1.0f, 0.65f, 0.65f, 1.0f},  // pink
    {0.6f, 0.25f, 0.25f, 1.0f},  // brownish red
    {0.5f, 0.5f, 1.0f, 1.0f},    // light blue
    {0.25f, 0.25f, 0.5f, 1.0f},  // slate blue
};

const float *colorWhite() {
    return palette[0];
}
const float *colorRed() {
    return palette[4];
}
const float *colorGreen() {
    return palette[5];
}
const float *colorBlue() {
    return palette[6];
}
