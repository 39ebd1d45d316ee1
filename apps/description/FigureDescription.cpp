// FigureDescription: a page holding a grid of charts, each a description of its own.
#include "apps/description/FigureDescription.h"

#include <utility>

namespace chartplug {

FigureDescription FigureDescription::single(ChartDescription chart) {
    FigureDescription f;
    f.width = chart.width;
    f.height = chart.height;
    f.source = chart.source;
    f.charts.push_back(std::move(chart));
    return f;
}

} // namespace chartplug
