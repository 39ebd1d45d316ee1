// ChartSeries: one series of a chart as the viewer lists it, to hide and show it.
#pragma once

#include "host/Color.h"

#include <QString>

#include <vector>

namespace chartplug {

class Chart;
struct ChartDescription;

/// A series of the description with the model series it became (a contour has one per
/// line) and their kinds as built, so showing it again restores them.
struct ChartSeries {
    QString name;
    std::vector<int> modelSeries;
    std::vector<int> kinds;
    /// The colour it paints with, for the list's swatch.
    Color color;
    bool visible = true;
    /// The legend entry the chart made for it, or -1 (entries given in the description
    /// belong to no series).
    int legendItem = -1;

    /// The series of `description` that draw something, in description order; unnamed
    /// ones are called "series N" (from 1).
    static std::vector<ChartSeries> listed(ChartDescription const& description, Chart& chart);
};

} // namespace chartplug
