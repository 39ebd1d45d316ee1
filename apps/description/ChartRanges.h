// ChartRanges: the visible data range of both dimensions.
#pragma once

namespace chartplug {

/// Visible x and y ranges handed to the plug-in through the host settings.
struct ChartRanges {
    double xMin = 0.0;
    double xMax = 1.0;
    double yMin = 0.0;
    double yMax = 1.0;
};

} // namespace chartplug
