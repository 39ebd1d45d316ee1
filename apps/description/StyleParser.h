// StyleParser: reads style objects and the style shorthands of series and points.
#pragma once

#include "apps/description/FieldReader.h"
#include "apps/description/SeriesDescription.h"
#include "apps/description/StyleDescription.h"

#include <string>
#include <vector>

namespace chartplug {

/// Turns the JSON style fields of a description into StyleDescriptions.
class StyleParser {
public:
    /// A full style object ("style": {...}): every property by its own name.
    static StyleDescription parse(FieldReader const& r);
    /// The shorthands a series or point object may carry ("color", "size", "marker",
    /// "markerSize", "lineWidth", "showPoints", "outlineColor", "alternateColor"), resolved
    /// for the series kind, then its "style" object on top. Sets `hasColor` when "color"
    /// (or the kind's own colour in "style") was given.
    static StyleDescription shorthand(FieldReader const& r, SeriesKindCode kind, bool& hasColor);
    /// `keys` plus the keys `shorthand` reads, for an object's list of allowed fields.
    static std::vector<std::string> withShorthandKeys(std::vector<std::string> keys);
};

} // namespace chartplug
