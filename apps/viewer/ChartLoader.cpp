// ChartLoader: reads what chartplug-view opens and builds its chart.
#include "apps/viewer/ChartLoader.h"

#include "apps/chart/Chart.h"
#include "apps/chart/ChartBuilder.h"
#include "apps/description/ChartInput.h"

#include <tuple>

namespace chartplug {

// Loading runs in two steps: read turns the input into a ChartDescription, with a requested size
// replacing the one it carries, and build makes from it the chart, the series list and the list of
// files behind them. The description is all that passes between the steps, so a caller can run
// them separately.
ChartLoader::Loaded ChartLoader::load(std::string const& input,
                                      std::optional<std::pair<int, int>> const& size,
                                      PluginLoader const& plugin,
                                      QuickPlotOptions const& quickPlot) {
    return build(read(input, size, quickPlot), plugin);
}

ChartDescription ChartLoader::read(std::string const& input,
                                   std::optional<std::pair<int, int>> const& size,
                                   QuickPlotOptions const& quickPlot) {
    ChartDescription d = ChartInput::readChart(input, quickPlot);
    if (size)
        std::tie(d.width, d.height) = *size;
    return d;
}

ChartLoader::Loaded ChartLoader::build(ChartDescription const& d, PluginLoader const& plugin) {
    Loaded loaded;
    loaded.chart = ChartBuilder::build(d, plugin);
    // Needs the finished chart as well as the description, so it follows the build.
    loaded.series = ChartSeries::listed(d, *loaded.chart);
    // An empty source adds no entry; otherwise the source comes before the data files.
    if (!d.source.empty())
        loaded.files.push_back(d.source);
    loaded.files.insert(loaded.files.end(), d.dataFiles.begin(), d.dataFiles.end());
    return loaded;
}

} // namespace chartplug
