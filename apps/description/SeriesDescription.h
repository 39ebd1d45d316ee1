// SeriesDescription: one series of a chart description with its data and its style.
#pragma once

#include "apps/data/DataRow.h"
#include "apps/data/ScalarGrid.h"
#include "apps/data/TextList.h"
#include "apps/description/StyleDescription.h"
#include "host/Color.h"
#include "host/Point.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace chartplug {

/// The series kinds of the host model, with the codes the plug-in expects.
enum class SeriesKindCode {
    Point = 0,
    Line = 1,
    Contour = 2,
    Bar = 3,
    Hidden = 4,
    ContactPoint = 5,
    ErrorValues = 7,
    Default = 8,
};

/// A per-point style: written through a new style of the series' kind and applied to one
/// point of the series.
struct PointStyleDescription {
    int point = 0;
    StyleDescription style;
};

/// One series. A contour series expands to one model series per polyline, a line with
/// gaps to one per run of present rows; every other series is one model series whose
/// cells are `rows`.
struct SeriesDescription {
    SeriesKindCode kind = SeriesKindCode::Point;
    std::wstring name;
    bool visible = true;
    /// Everything the description sets for the series' style (shorthands resolved).
    StyleDescription style;
    /// Whether the description gave the series a colour (else the palette may give one).
    bool hasColor = false;
    std::vector<DataRow> rows;
    /// A line runs on across missing rows ("gaps": "join") instead of breaking there.
    bool joinGaps = false;
    /// Contour lines in data coordinates; a closed one repeats its first vertex at the end.
    std::vector<std::vector<Point>> polylines;
    /// A grid whose contour lines the chart traces when it is built, at `contourLevels`
    /// or, when there are none, at `contourLevelCount` levels spread over its values.
    std::optional<ScalarGrid> contourGrid;
    std::vector<double> contourLevels;
    int contourLevelCount = 8;
    /// Translucent fill of the areas the contour lines enclose (drawn by the host).
    std::optional<Color> fill;
    std::vector<PointStyleDescription> pointStyles;
    /// Position code (1..9) of per-point labels, unset for none.
    std::optional<int> pointLabels;
    /// Extent of the grid the series came from, when any: automatic ranges keep it exact.
    std::optional<std::pair<Point, Point>> gridExtent;
    /// The dates of the rows, when its CSV x column of dates is placed by row position
    /// ("dates": "labels"): a horizontal axis without text labels shows them.
    TextList dateLabels;
    /// The x values are points in time, seconds since 1970-01-01 UTC (an x column of dates,
    /// or dates written in the data): the horizontal axis becomes a time axis (unless the chart has
    /// bars, which stand at their groups' positions).
    bool timeX = false;
    /// The series is drawn against the right axis ("axis": "right"), which then has a range
    /// and ticks of its own.
    bool rightAxis = false;
    /// Where the description names this series, for messages ("series[2]").
    std::string path;
};

} // namespace chartplug
