// ChartLoader: reads what chartplug-view opens and builds its chart.
#include "apps/viewer/ChartLoader.h"

#include "apps/chart/Chart.h"
#include "apps/chart/ChartBuilder.h"
#include "apps/description/CsvQuickPlot.h"
#include "apps/description/DescriptionParser.h"

#include <tuple>

namespace chartplug {

ChartLoader::Loaded ChartLoader::load(std::string const& input,
                                      std::optional<std::pair<int, int>> const& size,
                                      PluginLoader const& plugin,
                                      std::optional<char> csvDelimiter) {
    return build(read(input, size, csvDelimiter), plugin);
}

ChartDescription ChartLoader::read(std::string const& input,
                                   std::optional<std::pair<int, int>> const& size,
                                   std::optional<char> csvDelimiter) {
    ChartDescription d =
        CsvQuickPlot::isCsvPath(input)
            ? CsvQuickPlot::describe(input, SeriesKindCode::Line, std::nullopt, csvDelimiter)
            : DescriptionParser::parseFile(input);
    if (size)
        std::tie(d.width, d.height) = *size;
    return d;
}

ChartLoader::Loaded ChartLoader::build(ChartDescription const& d, PluginLoader const& plugin) {
    Loaded loaded;
    loaded.chart = ChartBuilder::build(d, plugin);
    loaded.series = ChartSeries::listed(d, *loaded.chart);
    if (!d.source.empty())
        loaded.files.push_back(d.source);
    loaded.files.insert(loaded.files.end(), d.dataFiles.begin(), d.dataFiles.end());
    return loaded;
}

} // namespace chartplug
