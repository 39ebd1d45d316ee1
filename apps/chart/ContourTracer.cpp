// ContourTracer: turns the grids of contour series into their contour lines.
#include "apps/chart/ContourTracer.h"

#include "apps/chart/MarchingSquares.h"

#include <algorithm>

namespace chartplug {

namespace {

// The plug-in bends the curve of an open line round to its other end when the end lies
// inside the visible range, and closes the line along the border when the end lies within
// 0.01 data units of it. An end just outside the grid meets both: the curve stops at the
// border and the enclosed area follows it.
constexpr double BorderOffset = 0.005;

void pushOutward(Point& p, ScalarGrid const& g) {
    double xLow = std::min(g.x0(), g.x1());
    double xHigh = std::max(g.x0(), g.x1());
    double yLow = std::min(g.y0(), g.y1());
    double yHigh = std::max(g.y0(), g.y1());
    if (p.x() == xLow)
        p.rx() -= BorderOffset;
    else if (p.x() == xHigh)
        p.rx() += BorderOffset;
    if (p.y() == yLow)
        p.ry() -= BorderOffset;
    else if (p.y() == yHigh)
        p.ry() += BorderOffset;
}

} // namespace

bool ContourTracer::hasGrids(ChartDescription const& d) {
    return std::any_of(d.series.begin(), d.series.end(),
                       [](SeriesDescription const& s) { return s.contourGrid.has_value(); });
}

void ContourTracer::traceGrids(ChartDescription& d) {
    for (SeriesDescription& s : d.series)
        trace(s);
}

void ContourTracer::trace(SeriesDescription& s) {
    if (!s.contourGrid)
        return;
    ScalarGrid const& grid = *s.contourGrid;
    std::vector<double> levels = s.contourLevels.empty()
                                     ? MarchingSquares::evenLevels(grid, s.contourLevelCount)
                                     : s.contourLevels;
    for (double level : levels)
        for (std::vector<Point>& line : MarchingSquares::trace(grid, level)) {
            if (line.size() < 2)
                continue;
            if (line.front() != line.back()) {
                pushOutward(line.front(), grid);
                pushOutward(line.back(), grid);
            }
            s.polylines.push_back(std::move(line));
        }
    s.contourGrid.reset();
}

} // namespace chartplug
