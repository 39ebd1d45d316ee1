// AxisDescription: one axis of a chart description.
#pragma once

#include "apps/data/TextList.h"
#include "interfaces/enAxisType.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace chartplug {

/// How an axis places its values: evenly, by their logarithm, or as points in time.
enum class AxisScaleKind { Linear, Log, Time };

/// An axis on one edge of the plot area with the settings the Axis interface takes.
struct AxisDescription {
    enAxisType edge = AxisBottom;
    std::optional<std::wstring> title;
    /// Visible range of the axis's dimension (x for top/bottom, y for left/right).
    std::optional<std::pair<double, double>> range;
    std::optional<double> majorStep;
    std::optional<double> minorStep;
    std::optional<bool> majorGrid;
    std::optional<bool> minorGrid;
    std::optional<bool> majorTicks;
    std::optional<bool> minorTicks;
    std::optional<bool> zeroLine;
    std::optional<bool> labels;
    std::optional<bool> visible;
    TextList textLabels;
    /// "scale": unset lets the data choose (time for an x column of dates).
    std::optional<AxisScaleKind> scale;
    /// Where the description names this axis, for messages ("axes[1]").
    std::string path;

    bool isHorizontal() const { return edge == AxisTop || edge == AxisBottom; }
};

} // namespace chartplug
