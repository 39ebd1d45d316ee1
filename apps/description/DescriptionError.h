// DescriptionError: bad input, with a message that already names the place.
#pragma once

#include <stdexcept>
#include <string>

namespace chartplug {

/// Thrown for every fault in a chart description, its data files, the command line or the
/// plug-in. The message names the place ("chart.json:3:7: ...", "chart.json: series[2].kind:
/// ...", "data.csv:14: ..."); the command-line tool prints it and exits with status 2.
class DescriptionError : public std::runtime_error {
public:
    explicit DescriptionError(std::string const& message) : std::runtime_error(message) {}
};

} // namespace chartplug
