// LineRuns: where a line series breaks at its missing rows.
#pragma once

#include "apps/data/DataRow.h"

#include <cstdint>
#include <vector>

namespace chartplug {

/// The rows [begin, end) of one stretch of consecutive present rows.
struct RowRun {
    int begin = 0;
    int end = 0;
};

/// The plug-in draws a line series as one polyline through every present cell, so the
/// host breaks a line by giving each run of present rows a model series of its own.
class LineRuns {
public:
    /// What the runs of all lines of a chart may take together in the model. The plug-in
    /// reads every cell of every model series on each load, so runs cost runs x points
    /// cell reads (measured: about 16 ns a cell; the empty cells after a run take no
    /// room in the model). 2·10^7 cells let a line of 10^6 points break into 20 runs, one
    /// of 10^4 points into 2000, for at most about a third of a second more per load (and
    /// per show or hide in the viewer).
    static constexpr std::int64_t MaxCells = 20'000'000;

    /// The runs of consecutive present rows, in order; none when no row is present.
    static std::vector<RowRun> of(std::vector<DataRow> const& rows);
};

} // namespace chartplug
