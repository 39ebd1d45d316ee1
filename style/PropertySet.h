// PropertySet: one style record, a small typed property bag.
#pragma once

#include "host/Font.h"

#include <map>

/// Each property id has one type, so it is stored in exactly one of the maps. Colours are
/// packed 0xAARRGGBB values (Color::rgba()).
struct PropertySet {
    std::map<int, double> doubles;
    std::map<int, unsigned> colours;
    std::map<int, int> integers;
    std::map<int, Font> fonts;
    std::map<int, bool> flags;
    /// The StyleKind given at creation; copies carry it along.
    int kind = 0;

    /// True when no property is stored at all; such a record answers hard defaults.
    bool isEmpty() const {
        return doubles.empty() && colours.empty() && integers.empty() && fonts.empty() &&
               flags.empty();
    }
    /// True when `id` is a key of any of the maps.
    bool contains(int id) const {
        return doubles.count(id) || colours.count(id) || integers.count(id) || fonts.count(id) ||
               flags.count(id);
    }
};
