// SizeArgument: the --size value shared by chartplug-render and chartplug-view.
#include "apps/commandline/SizeArgument.h"

#include "apps/data/InputError.h"
#include "apps/description/ChartDescription.h"

#include <cstdlib>

namespace chartplug {

namespace {

int side(std::string const& text, std::string const& whole, std::string const& program) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // Text that strtol cannot read to its end, such as 80.5, leaves end short of the terminator.
    // The range is checked while v is still a long, so the narrowing at the return keeps the
    // value.
    if (text.empty() || *end != '\0' || v < 1 || v > ChartDescription::MaxSide)
        throw InputError(program + ": --size " + whole +
                         ": width and height must be whole numbers in 1.." +
                         std::to_string(ChartDescription::MaxSide) + " (see --help)");
    return int(v);
}

} // namespace

std::pair<int, int> parseSizeArgument(std::string const& text, std::string const& program) {
    std::size_t x = text.find('x');
    if (x == std::string::npos)
        throw InputError(program + ": --size " + text +
                         ": expected WIDTHxHEIGHT, for example 800x600 (see --help)");
    // The split is at the first x only: 800x600 gives 800 and 600, while 800x600x2 leaves 600x2 as
    // the height, which side refuses.
    return {side(text.substr(0, x), text, program), side(text.substr(x + 1), text, program)};
}

} // namespace chartplug
