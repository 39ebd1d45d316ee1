// MarchingSquares: contour lines of a scalar grid at a given level.
#pragma once

#include "apps/data/ScalarGrid.h"
#include "host/Point.h"

#include <vector>

namespace chartplug {

/// Traces the lines where a grid crosses a level. Cell segments are joined into
/// polylines; a closed line ends with exactly its first vertex, an open one ends on the
/// grid border (or next to a missing value). Saddle cells are decided by the cell's mean.
class MarchingSquares {
public:
    static std::vector<std::vector<Point>> trace(ScalarGrid const& grid, double level);
    /// `count` levels evenly spaced strictly inside the grid's value range.
    static std::vector<double> evenLevels(ScalarGrid const& grid, int count);
};

} // namespace chartplug
