// ViewerCommand: runs chartplug-view for its command line.
#pragma once

namespace chartplug {

/// Reads the command line and does what it asks: prints the help or the version, exports
/// the chart, or opens it in a window (while the file is read on another thread). Returns
/// the exit status, ToolCommandLine::BadInput for bad input, a bad command line or a
/// missing display.
class ViewerCommand {
public:
    /// The program's own arguments: argv lives until the application ends.
    static int run(int argc, char** argv);
};

} // namespace chartplug
