// ViewDescription: zoom, pan, crosshair and selections applied after the chart is built.
#pragma once

#include <optional>
#include <utility>

namespace chartplug {

/// A selection request in data coordinates: a point (selectAt) or a rectangle (selectIn).
struct SelectionRequest {
    bool isRegion = false;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    /// 0 replaces the selection, 1 toggles, 2 adds.
    int mode = 0;
};

/// View operations in the order the builder applies them. Positions are data
/// coordinates; the builder maps them to device coordinates at the time of the call.
struct ViewDescription {
    std::optional<std::pair<int, int>> zoomLimits; ///< percent
    std::optional<bool> zoomLimited;
    std::optional<std::pair<double, double>> zoom;
    std::optional<std::pair<double, double>> zoomAtFactor;
    std::optional<std::pair<double, double>> zoomAtPoint;
    std::optional<std::pair<double, double>> pan; ///< device units
    std::optional<std::pair<double, double>> crosshair;
    std::optional<SelectionRequest> selection;

    bool isEmpty() const {
        return !zoomLimits && !zoomLimited && !zoom && !zoomAtFactor && !pan && !crosshair &&
               !selection;
    }
};

} // namespace chartplug
