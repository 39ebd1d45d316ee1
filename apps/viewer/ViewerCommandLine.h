// ViewerCommandLine: parses the arguments of chartplug-view and opens its chart.
#pragma once

#include "apps/viewer/ViewerOptions.h"

#include <memory>
#include <string>
#include <vector>

namespace chartplug {

class Chart;
class PluginLoader;

/// Turns the arguments (without the program name and Qt's own options) into options;
/// a wrong command line throws DescriptionError.
class ViewerCommandLine {
public:
    static ViewerOptions parse(std::vector<std::string> const& arguments);
    /// The usage text of --help, with the mouse and keyboard controls.
    static std::string usage();
    /// Reads the input (description or CSV) and builds its chart (throws DescriptionError).
    static std::unique_ptr<Chart> open(ViewerOptions const& options, PluginLoader const& plugin);
};

} // namespace chartplug
