// RenderOptions: what one run of chartplug-render was asked to do.
#pragma once

#include "apps/description/QuickPlotOptions.h"

#include <optional>
#include <string>
#include <utility>

namespace chartplug {

/// The parsed command line of chartplug-render.
struct RenderOptions {
    /// The input path that names standard input.
    static constexpr char const* StandardInput = "-";
    /// The largest --scale: beyond it images of ordinary size outgrow ChartDescription::MaxSide.
    static constexpr double MaxScale = 10.0;

    bool help = false;
    bool version = false;
    bool gallery = false;
    /// A chart description or a data file (told apart by their content), "-" for either on
    /// standard input, or with `gallery` a folder of descriptions (*.json).
    std::string input;
    /// The output file, or with `gallery` the output folder.
    std::string output;
    std::optional<std::pair<int, int>> size;
    /// Device pixels per unit of the chart's size: images get this many times the pixels,
    /// text and lines included.
    double scale = 1.0;
    std::string plugin;
    /// How a data file is plotted (a chart description refuses these options but the
    /// title).
    QuickPlotOptions quickPlot;

    bool readsStandardInput() const { return input == StandardInput; }
};

} // namespace chartplug
