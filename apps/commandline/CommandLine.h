// CommandLine: parses the arguments of chartplug-render.
#pragma once

#include "apps/rendering/RenderOptions.h"

#include <string>
#include <vector>

namespace chartplug {

/// Turns argv into RenderOptions; a wrong command line throws DescriptionError.
class CommandLine {
public:
    static RenderOptions parse(std::vector<std::string> const& arguments);
    static std::string usage();
    /// "chartplug-render VERSION" and a newline.
    static std::string versionText();
};

} // namespace chartplug
