// CommandLine: parses the arguments of chartplug-render.
#pragma once

#include "apps/rendering/RenderOptions.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace chartplug {

/// Turns argv into RenderOptions; a wrong command line throws InputError.
class CommandLine {
public:
    static RenderOptions parse(std::vector<std::string> const& arguments);
    /// Parses `arguments` and does what they ask: prints the help or the version, or renders.
    /// Returns the exit status (RenderCommand::BadInput for bad input or a bad command line).
    static int run(std::vector<std::string> const& arguments, std::ostream& out, std::ostream& err);
    static std::string usage();
    /// "chartplug-render VERSION" and a newline.
    static std::string versionText();
};

} // namespace chartplug
