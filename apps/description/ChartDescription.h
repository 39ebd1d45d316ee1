// ChartDescription: everything a chart description file tells the host to set.
#pragma once

#include "apps/description/AxisDescription.h"
#include "apps/description/LabelDescription.h"
#include "apps/description/LegendDescription.h"
#include "apps/description/SeriesDescription.h"
#include "apps/description/StyleDescription.h"
#include "apps/description/ViewDescription.h"
#include "host/Color.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace chartplug {

/// A whole chart: size, titles, ranges, axes, legend, series, labels, styles and view.
struct ChartDescription {
    static constexpr int DefaultWidth = 640;
    static constexpr int DefaultHeight = 480;
    /// Larger images are refused: they would take gigabytes and no chart needs them.
    static constexpr int MaxSide = 10000;

    int width = DefaultWidth;
    int height = DefaultHeight;
    std::optional<std::wstring> title;
    std::optional<std::wstring> subtitle;
    bool titleVisible = true;
    bool equalScale = false;
    std::optional<std::pair<double, double>> xRange;
    std::optional<std::pair<double, double>> yRange;
    /// The kind a series of kind "default" takes.
    SeriesKindCode defaultKind = SeriesKindCode::Point;
    /// Colours given in turn to series without a colour of their own; empty: none.
    std::vector<Color> palette;
    std::vector<AxisDescription> axes;
    std::optional<LegendDescription> legend;
    std::vector<SeriesDescription> series;
    std::vector<LabelDescription> labels;
    StyleDescription graphStyle;
    /// The locale numeric labels are formatted in ("C": no digit grouping, a decimal point).
    std::string locale = "C";
    /// The IANA time zone time axes show their dates in ("Europe/Berlin"); empty: UTC.
    std::string timezone;
    ViewDescription view;
    /// The file the description came from (messages name it), or empty.
    std::string source;
    /// The data files it read (CSV tables and grids), resolved: what a reload depends on.
    std::vector<std::string> dataFiles;

    /// The ten-colour palette used when a description does not choose one.
    static std::vector<Color> defaultPalette();
    /// Eight colours that stay apart for the common colour-vision deficiencies
    /// ("palette": "okabe-ito").
    static std::vector<Color> okabeItoPalette();
};

} // namespace chartplug
