// ViewerOptions: what one run of chartplug-view was asked to open.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace chartplug {

/// The parsed command line of chartplug-view.
struct ViewerOptions {
    bool help = false;
    /// A chart description (.json) or a CSV file (drawn as lines).
    std::string input;
    /// The initial window content size; the description's size when not given.
    std::optional<std::pair<int, int>> size;
    std::string plugin;
};

} // namespace chartplug
