// StyleDescription: emptiness test and overlaying of style descriptions.
#include "apps/description/StyleDescription.h"

namespace chartplug {

namespace {

// Combines partial styles in which each property is optional and an unset one means no opinion.
// Overlaying copies just the properties set in the upper style, so lower values show through
// elsewhere, and the emptiness test tells whether any property is set. Both walk the same
// properties by hand, so a new one has to be added to both.
template <typename T> void take(std::optional<T>& into, std::optional<T> const& from) {
    if (from)
        into = from;
}

} // namespace

// Tests presence, not value: showPoints set to false still makes the style non-empty.
bool StyleDescription::isEmpty() const {
    return !background && !foreground && !selection && !pointColor && !lineColor && !barColor &&
           !contourColor && !outlineColor && !alternateColor && !axisColor && !gridColor &&
           !tickColor && !markerSize && !lineWidth && !barSize && !contourSize && !axisWidth &&
           !marker && !linePattern && !barPattern && !contourPattern && !showPoints && !titleFont &&
           !legendFont && !axisFont;
}

// The argument wins where both are set, so the order of several overlays matters: the last one
// applied prevails. It can replace a value but never unset one.
void StyleDescription::overlay(StyleDescription const& o) {
    take(background, o.background);
    take(foreground, o.foreground);
    take(selection, o.selection);
    take(pointColor, o.pointColor);
    take(lineColor, o.lineColor);
    take(barColor, o.barColor);
    take(contourColor, o.contourColor);
    take(outlineColor, o.outlineColor);
    take(alternateColor, o.alternateColor);
    take(axisColor, o.axisColor);
    take(gridColor, o.gridColor);
    take(tickColor, o.tickColor);
    take(markerSize, o.markerSize);
    take(lineWidth, o.lineWidth);
    take(barSize, o.barSize);
    take(contourSize, o.contourSize);
    take(axisWidth, o.axisWidth);
    take(marker, o.marker);
    take(linePattern, o.linePattern);
    take(barPattern, o.barPattern);
    take(contourPattern, o.contourPattern);
    take(showPoints, o.showPoints);
    take(titleFont, o.titleFont);
    take(legendFont, o.legendFont);
    take(axisFont, o.axisFont);
}

} // namespace chartplug
