// ModelLayout: the host table model built from a description, and how its series map back.
#pragma once

#include "apps/chart/BarLayout.h"
#include "apps/chart/LineRuns.h"
#include "apps/description/SeriesDescription.h"
#include "hostkit/TableModel.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace chartplug {

/// The model the graph loads, with the description series each model series came from.
/// A contour series spans one model series per line, a line series with missing rows
/// between present ones one per run of present rows; error magnitudes given with point
/// series live in one extra error-value series at the end. A line's cells start at model
/// point 0, so its model point indexes are not its row numbers (see rowsOf).
struct ModelLayout {
    boost::shared_ptr<TableModel> model;
    /// Per model series: the description series, or -1 for the added error-value series.
    std::vector<int> descriptionOf;
    /// Per model series: the kind after "default" is resolved.
    std::vector<SeriesKindCode> kindOf;
    /// Per model series: the rows of its description series it holds, row `begin` in
    /// model point 0. A line holds its rows from the first present one to the last (a run
    /// of them when it is broken at its gaps), any other series all its rows; contour lines
    /// and error values hold none.
    std::vector<RowRun> rowsOf;
    /// Per description series: its model series in order.
    std::vector<std::vector<int>> modelSeriesOf;
    /// The first error-value series, or -1: with one, point series become error bars.
    int errorSeries = -1;
    int seriesCount = 0;
    int pointCount = 0;
    BarLayout bars;
};

} // namespace chartplug
