// RenderOptions: what one run of chartplug-render was asked to do.
#pragma once

#include "apps/description/SeriesDescription.h"

#include <optional>
#include <string>
#include <utility>

namespace chartplug {

/// The parsed command line of chartplug-render.
struct RenderOptions {
    bool help = false;
    bool gallery = false;
    /// A chart description (.json), a CSV file, or with `gallery` a folder of descriptions.
    std::string input;
    /// The output file, or with `gallery` the output folder.
    std::string output;
    std::optional<std::pair<int, int>> size;
    std::string plugin;
    std::optional<SeriesKindCode> kind;
    std::optional<std::wstring> title;
    /// The delimiter of CSV input (',', ';' or '\t'); unset: detected.
    std::optional<char> csvDelimiter;
};

} // namespace chartplug
