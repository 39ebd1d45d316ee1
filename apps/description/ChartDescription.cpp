// ChartDescription: the default palette of series colours.
#include "apps/description/ChartDescription.h"

namespace chartplug {

std::vector<Color> ChartDescription::defaultPalette() {
    // matplotlib's ten-colour cycle: distinct for most readers, though not chosen for colour
    // deficiencies (green and red, orange and olive come close under deuteranopia; the
    // "okabe-ito" palette is).
    return {Color(0x1f, 0x77, 0xb4), Color(0xff, 0x7f, 0x0e), Color(0x2c, 0xa0, 0x2c),
            Color(0xd6, 0x27, 0x28), Color(0x94, 0x67, 0xbd), Color(0x8c, 0x56, 0x4b),
            Color(0xe3, 0x77, 0xc2), Color(0x7f, 0x7f, 0x7f), Color(0xbc, 0xbd, 0x22),
            Color(0x17, 0xbe, 0xcf)};
}

std::vector<Color> ChartDescription::okabeItoPalette() {
    // Okabe and Ito's eight colours, black last so that no first series looks like an axis.
    return {Color(0xe6, 0x9f, 0x00), Color(0x56, 0xb4, 0xe9), Color(0x00, 0x9e, 0x73),
            Color(0xf0, 0xe4, 0x42), Color(0x00, 0x72, 0xb2), Color(0xd5, 0x5e, 0x00),
            Color(0xcc, 0x79, 0xa7), Color(0x00, 0x00, 0x00)};
}

} // namespace chartplug
