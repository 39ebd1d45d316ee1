// ChartBuilder: drives a graph adapter from a chart description, in the host call order.
#pragma once

#include "apps/chart/Chart.h"
#include "apps/description/ChartDescription.h"

#include <memory>

namespace chartplug {

class PluginLoader;

/// Builds a chart the way a host drives the plug-in: setModel, setSettings, addAxis for
/// each axis, setRegion, loadSeries, setRegion again, styles, legend entries and labels,
/// a last setRegion (fonts and legend entries change the bands), then the view
/// operations. The chart is then ready to paint.
class ChartBuilder {
public:
    /// The chart's widget region has its top left corner at (`left`, `top`). Contour
    /// lines of grids are traced first.
    static std::unique_ptr<Chart> build(ChartDescription const& description,
                                        PluginLoader const& plugin, int left = 0, int top = 0);
    /// The same from a description the chart may consume: the rows no step needs once the
    /// model holds them go before the plug-in loads the series, so that a big series is
    /// not held as rows, model cells and elements at once.
    static std::unique_ptr<Chart> build(ChartDescription&& description, PluginLoader const& plugin,
                                        int left = 0, int top = 0);

private:
    /// `owned` is `description` when the chart may consume it, else null.
    static std::unique_ptr<Chart> buildTraced(ChartDescription const& description,
                                              ChartDescription* owned, PluginLoader const& plugin,
                                              int left, int top);
};

} // namespace chartplug
