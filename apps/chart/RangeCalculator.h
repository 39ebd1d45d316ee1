// RangeCalculator: the visible ranges of a chart, given or derived from its data.
#pragma once

#include "apps/chart/ModelLayout.h"
#include "apps/description/ChartDescription.h"
#include "apps/description/ChartRanges.h"

#include <string>
#include <vector>

#include <string>
#include <vector>

namespace chartplug {

/// A range the description gives is used as it is. Otherwise the range covers the data of
/// every drawn series with a margin of 5 % of its span on each side, except at bounds
/// that are exact: the bar baseline (0) and the bar groups' ends, and the extent of a
/// contour grid (so open contour lines close along the data border). A single value v
/// becomes v ± max(1, |v|·5 %); no data at all gives 0..1.
///
/// Values beyond ±Drawable are left out of automatic ranges, and a given range as wide as
/// the doubles reach is narrowed to ±Drawable: a span that overflows to infinity would
/// leave the whole plot blank. Each case adds a line to `warnings`, which may be null.
class RangeCalculator {
public:
    static constexpr double Margin = 0.05;
    /// Far from the largest double, so that spans, margins and the plug-in's tick
    /// arithmetic over such a range stay finite.
    static constexpr double Drawable = 1e300;

    /// Model series whose kind the model now gives as "hidden" (hidden by a viewer after
    /// the build) count as not drawn.
    static ChartRanges compute(ChartDescription const& description, ModelLayout const& layout,
                               std::vector<std::string>* warnings = nullptr);
    /// What compute reads of a description, without its data (rows, grids, polylines):
    /// to fit the ranges again later from the model alone.
    static ChartDescription rangeInputs(ChartDescription const& description);
};

} // namespace chartplug
