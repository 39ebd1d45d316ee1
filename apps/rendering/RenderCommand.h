// RenderCommand: runs chartplug-render for a set of options.
#pragma once

#include "apps/rendering/RenderOptions.h"

#include <iosfwd>

namespace chartplug {

class Chart;
class PluginLoader;

/// Renders one chart, or every description of a gallery folder. Messages go to `err`,
/// the written gallery paths to `out`.
class RenderCommand {
public:
    static constexpr int BadInput = 2;

    /// The exit status: 0 on success, BadInput when anything could not be rendered. Help and
    /// version are the command line's (CommandLine::run).
    static int run(RenderOptions const& options, std::ostream& out, std::ostream& err);

    /// Reads and renders one description or CSV file to `output` (throws InputError);
    /// what the chart cannot show is reported to `err` as a warning.
    static void renderOne(RenderOptions const& options, std::string const& input,
                          std::string const& output, PluginLoader const& plugin, std::ostream& err);
};

} // namespace chartplug
