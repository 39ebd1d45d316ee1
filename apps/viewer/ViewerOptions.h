// ViewerOptions: what one run of chartplug-view was asked to open.
#pragma once

#include "apps/description/QuickPlotOptions.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace chartplug {

/// The parsed command line of chartplug-view.
struct ViewerOptions {
    bool help = false;
    bool version = false;
    /// A chart description or a data file (told apart by their content); "-": standard
    /// input.
    std::string input;
    /// How a data file is plotted (a chart description takes only the title).
    QuickPlotOptions quickPlot;
    /// The initial window content size; the description's size when not given.
    std::optional<std::pair<int, int>> size;
    std::string plugin;
    /// Writes the chart there (PNG, SVG or PDF by the extension) and exits: no window.
    std::string exportPath;
    /// Reloads the chart when the input file changes.
    bool watch = false;
    /// Options of Qt itself (-platform NAME, -style NAME, ...), handed to the application.
    std::vector<std::string> qtArguments;
};

} // namespace chartplug
