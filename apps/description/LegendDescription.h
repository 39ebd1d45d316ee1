// LegendDescription: the legend of a chart description and its entries.
#pragma once

#include "host/Color.h"

#include <optional>
#include <string>
#include <vector>

namespace chartplug {

/// One legend entry: a colour swatch and a line of text.
struct LegendEntryDescription {
    std::wstring text;
    /// Unset: the colour of the series the entry was made for.
    std::optional<Color> color;
    bool visible = true;
};

/// The legend. Without explicit entries the builder makes one per named series.
struct LegendDescription {
    /// 0 left, 1 right, 2 top, 3 bottom.
    int position = 1;
    std::wstring title;
    bool visible = true;
    bool explicitEntries = false;
    std::vector<LegendEntryDescription> entries;
};

} // namespace chartplug
