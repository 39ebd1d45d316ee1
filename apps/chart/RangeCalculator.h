// RangeCalculator: the visible ranges of a chart, given or derived from its data.
#pragma once

#include "apps/description/ChartDescription.h"
#include "apps/description/ChartRanges.h"
#include "apps/chart/ModelLayout.h"

namespace chartplug {

/// A range the description gives is used as it is. Otherwise the range covers the data of
/// every drawn series with a margin of 5 % of its span on each side, except at bounds
/// that are exact: the bar baseline (0) and the bar groups' ends, and the extent of a
/// contour grid (so open contour lines close along the data border). A single value v
/// becomes v ± max(1, |v|·5 %); no data at all gives 0..1.
class RangeCalculator {
public:
    static constexpr double Margin = 0.05;

    static ChartRanges compute(ChartDescription const& description, ModelLayout const& layout);
};

} // namespace chartplug
