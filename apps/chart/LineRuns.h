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
    /// What the runs of all lines of a chart may take together in the model. Every model
    /// series holds a cell per point position and the plug-in reads them all on each load
    /// (measured: about 44 ns and 17 bytes a cell), so runs cost runs x points. 10^7 cells
    /// let a line of 10^6 points break into 10 runs, one of 10^4 points into 1000, for at
    /// most about half a second and 170 MB more per load (and per show or hide in the
    /// viewer).
    static constexpr std::int64_t MaxCells = 10'000'000;

    /// The runs of consecutive present rows, in order; none when no row is present.
    static std::vector<RowRun> of(std::vector<DataRow> const& rows);
};

} // namespace chartplug
