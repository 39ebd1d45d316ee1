// ContourTracer: turns the grids of contour series into their contour lines.
#pragma once

#include "apps/description/ChartDescription.h"

namespace chartplug {

/// Traces the contour lines of every series that holds a grid (marching squares) into its
/// polylines, and drops the grid. The ends of an open line are moved just outside the grid
/// border, so that the plug-in closes the enclosed area along it.
class ContourTracer {
public:
    static bool hasGrids(ChartDescription const& description);
    static void traceGrids(ChartDescription& description);
    static void trace(SeriesDescription& series);
};

} // namespace chartplug
