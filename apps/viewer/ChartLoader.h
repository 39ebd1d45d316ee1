// ChartLoader: reads what chartplug-view opens and builds its chart.
#pragma once

#include "apps/chart/Chart.h"
#include "apps/description/ChartDescription.h"
#include "apps/description/QuickPlotOptions.h"
#include "apps/viewer/ChartSeries.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace chartplug {

class Chart;
class PluginLoader;

/// Reads a chart description or a data file (a quick plot) and builds its chart with the
/// list of its series. Bad input throws InputError naming the place.
class ChartLoader {
public:
    struct Loaded {
        std::unique_ptr<Chart> chart;
        std::vector<ChartSeries> series;
        /// The input and the data files it read: what a reload depends on.
        std::vector<std::string> files;
    };

    /// `quickPlot` says how a data file is plotted.
    static Loaded load(std::string const& input, std::optional<std::pair<int, int>> const& size,
                       PluginLoader const& plugin, QuickPlotOptions const& quickPlot = {});
    /// The reading half of load: touches neither the plug-in nor Qt's GUI, so it may run on
    /// another thread while the application starts.
    static ChartDescription read(std::string const& input,
                                 std::optional<std::pair<int, int>> const& size,
                                 QuickPlotOptions const& quickPlot = {});
    /// The building half: on the thread that runs the plug-in and the GUI.
    static Loaded build(ChartDescription const& description, PluginLoader const& plugin);
};

} // namespace chartplug
