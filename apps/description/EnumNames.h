// EnumNames: the names a chart description uses for kinds, edges, positions and shapes.
#pragma once

#include "apps/description/FieldReader.h"
#include "apps/description/SeriesDescription.h"
#include "interfaces/enAxisType.h"

#include <string>

namespace chartplug {

/// Reads the named values of a description; an unknown name fails with the list of
/// accepted ones.
class EnumNames {
public:
    /// point, line, contour, bar, hidden, contactPoint, errorValues, default.
    static SeriesKindCode seriesKind(FieldReader const& r);
    /// The same names for command lines ("points" and "bars" are accepted there too).
    static bool seriesKindFromName(std::string const& name, SeriesKindCode& out);
    static std::string seriesKindName(SeriesKindCode kind);
    /// top, bottom, left, right.
    static enAxisType axisEdge(FieldReader const& r);
    /// left, right, top, bottom → 0..3.
    static int legendPosition(FieldReader const& r);
    /// dot, circle, bigDot, square, filledSquare, triangle, star, plus, cross → 0..8, or any
    /// whole number (codes outside 0..8 draw no built-in marker).
    static int markerShape(FieldReader const& r);
    /// aboveLeft, above, aboveRight, left, right, belowLeft, below, belowRight,
    /// belowVertical → 1..9, or the number itself.
    static int labelPosition(FieldReader const& r);
    /// replace, toggle, add → 0, 1, 2.
    static int selectionMode(FieldReader const& r);
};

} // namespace chartplug
