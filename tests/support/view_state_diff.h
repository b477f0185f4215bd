// Names the ViewState fields that differ between two snapshots.
#ifndef TESTS_VIEW_STATE_DIFF_H
#define TESTS_VIEW_STATE_DIFF_H

#include <cstring>
#include <string>
#include "view_state.h"

// Returns an empty string when no compared field differs, otherwise the names in the order of the
// checks below, such as "pan, zoom".
inline std::string changedFields(const ViewState &a, const ViewState &b) {
    std::string changed;
    // Coordinates that belong together share one name, so a change in either panX or panY reports
    // "pan" once.
    auto check = [&](bool same, const char *name) {
        if (!same) {
            changed += changed.empty() ? name : std::string(", ") + name;
        }
    };
    check(a.mode == b.mode, "mode");
    check(a.button == b.button, "button");
    check(a.dragging == b.dragging, "dragging");
    check(a.lastX == b.lastX && a.lastY == b.lastY, "last position");
    // Arrays and nested structs are compared by their bytes, the plain numbers by ==. The two
    // differ for floating-point values: 0.0 and -0.0 are equal under == but not as bytes, while a
    // NaN never equals itself under ==.
    check(std::memcmp(a.projection, b.projection, sizeof a.projection) == 0, "projection");
    check(a.windowWidth == b.windowWidth, "windowWidth");
    check(a.rotX == b.rotX && a.rotY == b.rotY && a.rotZ == b.rotZ, "mouse rotations");
    check(a.panX == b.panX && a.panY == b.panY, "pan");
    check(a.zoom == b.zoom, "zoom");
    check(a.panFactor == b.panFactor, "panFactor");
    check(a.keyRotX == b.keyRotX && a.keyRotY == b.keyRotY && a.keyRotZ == b.keyRotZ,
          "key rotations");
    check(std::memcmp(&a.volume, &b.volume, sizeof a.volume) == 0, "volume");
    check(std::memcmp(a.reshapeProjection, b.reshapeProjection, sizeof a.reshapeProjection) == 0,
          "reshapeProjection");
    check(a.fovy == b.fovy, "fovy");
    check(a.centreX == b.centreX && a.centreY == b.centreY && a.centreZ == b.centreZ, "centre");
    check(std::memcmp(&a.frame, &b.frame, sizeof a.frame) == 0, "frame");
    check(a.controls == b.controls, "controls");
    return changed;
}

#endif
