// ViewerCommandLine: parses the arguments of chartplug-view.
#pragma once

#include "apps/viewer/ViewerOptions.h"

#include <string>
#include <vector>

namespace chartplug {

/// Turns the arguments (without the program name) into options; a wrong command line
/// throws InputError. Qt's own options (-platform, -style, -stylesheet, -display,
/// -geometry, -reverse) are kept apart for the application, which would otherwise also
/// take --plugin for its own.
class ViewerCommandLine {
public:
    static ViewerOptions parse(std::vector<std::string> const& arguments);
    /// The usage text of --help, with the mouse and keyboard controls.
    static std::string usage();
    static std::string version();
};

} // namespace chartplug
