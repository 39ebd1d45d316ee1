// enAxisType: the edge of the plot area an axis sits on.
#pragma once

/// Key of the graph's axis map, iterated in ascending order. Top and bottom axes run
/// horizontally, left and right axes vertically.
enum enAxisType { AxisNone = 0, AxisTop = 1, AxisBottom = 2, AxisLeft = 3, AxisRight = 4 };
