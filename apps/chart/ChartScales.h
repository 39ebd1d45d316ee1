// ChartScales: the scales of a chart's axes, shared by the builder, the painting of the
// axes the host draws, and the viewer's status line and tool-tips.
#pragma once

#include "apps/chart/AxisScale.h"
#include "apps/description/ChartDescription.h"

#include <optional>
#include <string>
#include <vector>

namespace chartplug {

/// The x scale (of the horizontal axes), the left one (of y) and, for a chart with a
/// right axis of its own, the right one, which maps its values into y's coordinate.
struct ChartScales {
    AxisScale x;
    AxisScale y;
    std::optional<AxisScale> right;
    /// Per description series: whether it is drawn against the right axis, and its name
    /// (for tool-tips that read its values back).
    std::vector<bool> onRight;
    std::vector<std::wstring> names;

    /// The scales a description asks for, before the right one is mapped into y.
    static ChartScales of(ChartDescription const& description);
    /// Whether the graph's coordinates are the description's values (no copy needed).
    bool passValues() const { return !x.isLog() && !y.isLog() && !right; }
    /// The scale series `s` is drawn against vertically.
    AxisScale const& yOf(SeriesDescription const& s) const {
        return s.rightAxis && right ? *right : y;
    }
};

} // namespace chartplug
