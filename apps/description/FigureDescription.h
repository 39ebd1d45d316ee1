// FigureDescription: a page holding a grid of charts, each a description of its own.
#pragma once

#include "apps/description/ChartDescription.h"

#include <string>
#include <vector>

namespace chartplug {

/// A figure: `rows` by `columns` cells on a page of `width` by `height`, filled row by row
/// with `charts`; cells without a chart stay empty. The charts share nothing but the page:
/// each has its own ranges, axes, legend, series, style and locale, and takes the size of
/// its cell. A plain chart description is a figure of one cell.
struct FigureDescription {
    /// The page of a figure whose description gives no size: a default chart per cell, up
    /// to the largest side.
    static constexpr int DefaultCellWidth = ChartDescription::DefaultWidth;
    static constexpr int DefaultCellHeight = ChartDescription::DefaultHeight;

    int width = ChartDescription::DefaultWidth;
    int height = ChartDescription::DefaultHeight;
    int rows = 1;
    int columns = 1;
    std::vector<ChartDescription> charts;
    /// Whether the description was a figure ("charts") rather than one chart.
    bool isGrid = false;
    std::string source;

    /// The one chart of a plain description as a figure of one cell of its size.
    static FigureDescription single(ChartDescription chart);
};

} // namespace chartplug
