// SizeArgument: reads the WIDTHxHEIGHT value of a reference host's --size option.
#pragma once

#include <string>
#include <utility>

namespace chartplug {

/// Width and height of `text` ("800x600"), each a whole number in 1..ChartDescription::MaxSide.
/// Throws InputError with a message starting with `program` otherwise.
std::pair<int, int> parseSizeArgument(std::string const& text, std::string const& program);

} // namespace chartplug
