// RenderOptions: what one run of chartplug-render was asked to do.
#pragma once

#include "apps/description/SeriesDescription.h"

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
    /// A chart description (.json), a CSV file, "-" for CSV on standard input, or with
    /// `gallery` a folder of descriptions.
    std::string input;
    /// The output file, or with `gallery` the output folder.
    std::string output;
    std::optional<std::pair<int, int>> size;
    /// Device pixels per unit of the chart's size: images get this many times the pixels,
    /// text and lines included.
    double scale = 1.0;
    std::string plugin;
    std::optional<SeriesKindCode> kind;
    std::optional<std::wstring> title;
    /// The field separator of CSV input; unset: detected from the file.
    std::optional<char> csvDelimiter;

    bool readsStandardInput() const { return input == StandardInput; }
};

} // namespace chartplug
