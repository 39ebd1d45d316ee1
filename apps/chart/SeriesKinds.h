// SeriesKinds: what a model series kind means for its style and its drawing.
#pragma once

#include "apps/description/SeriesDescription.h"
#include "style/StyleKind.h"

namespace chartplug {

/// The style kind whose colour and size a series of this kind is drawn with.
inline int styleKindOf(SeriesKindCode kind) {
    switch (kind) {
    case SeriesKindCode::Line:
        return LineKind;
    case SeriesKindCode::Bar:
        return BarKind;
    case SeriesKindCode::Contour:
        return ContourKind;
    default:
        return PointKind;
    }
}

/// Whether the series shows in the chart (and so takes a colour of the palette).
inline bool drawsSomething(SeriesKindCode kind) {
    return kind != SeriesKindCode::Hidden && kind != SeriesKindCode::ErrorValues;
}

} // namespace chartplug
