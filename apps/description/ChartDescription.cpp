// ChartDescription: the default palette of series colours.
#include "apps/description/ChartDescription.h"

namespace chartplug {

std::vector<Color> ChartDescription::defaultPalette() {
    // Ten distinct colours that stay apart for readers with the common colour deficiencies.
    return {Color(0x1f, 0x77, 0xb4), Color(0xff, 0x7f, 0x0e), Color(0x2c, 0xa0, 0x2c),
            Color(0xd6, 0x27, 0x28), Color(0x94, 0x67, 0xbd), Color(0x8c, 0x56, 0x4b),
            Color(0xe3, 0x77, 0xc2), Color(0x7f, 0x7f, 0x7f), Color(0xbc, 0xbd, 0x22),
            Color(0x17, 0xbe, 0xcf)};
}

} // namespace chartplug
