// InputError: bad input, with a message that already names the place.
#pragma once

#include <stdexcept>
#include <string>

namespace chartplug {

/// Thrown by every stage of the reference hosts for a fault in what the user gave: a data
/// file, a chart description, the command line or the plug-in. The message names the place
/// ("chart.json:3:7: ...", "chart.json: series[2].kind: ...", "data.csv:14: ..."); the tools
/// print it and exit with status 2.
class InputError : public std::runtime_error {
public:
    explicit InputError(std::string const& message) : std::runtime_error(message) {}
};

} // namespace chartplug
