// StyleWriter: writes a StyleDescription through an IStyle view.
#include "apps/chart/StyleWriter.h"

#include "interfaces/IStyle.h"
#include "style/StyleKind.h"

#include <QString>

namespace chartplug {

namespace {

// Carries the set fields of a style description over to a style view. Colours, sizes and patterns
// go straight to their setters, those tied to a drawing kind with that kind as key. Fonts take a
// detour: the view's present font is read, the described family, size and weight are laid over
// this copy, and the result is stored back.
Font merged(Font font, FontDescription const& d) {
    if (d.family)
        font.setFamily(String(*d.family));
    if (d.pointSize)
        font.setPointSize(*d.pointSize);
    if (d.bold)
        font.setBold(*d.bold);
    return font;
}

void writeColours(IStyle& s, StyleDescription const& d) {
    if (d.background)
        s.setBackgroundColor(*d.background);
    if (d.foreground)
        s.setForegroundColor(*d.foreground);
    if (d.selection)
        s.setSelectionColor(*d.selection);
    if (d.pointColor)
        s.setColor(PointKind, *d.pointColor);
    if (d.lineColor)
        s.setColor(LineKind, *d.lineColor);
    if (d.barColor)
        s.setColor(BarKind, *d.barColor);
    if (d.contourColor)
        s.setColor(ContourKind, *d.contourColor);
    if (d.outlineColor)
        s.setOutlineColor(*d.outlineColor);
    if (d.alternateColor)
        s.setAlternateColor(*d.alternateColor);
    if (d.axisColor)
        s.setColor(AxisKind, *d.axisColor);
    // The description has a single grid colour and names no edge, so AxisNone is passed where an
    // axis is expected; the tick colour is handled the same way.
    if (d.gridColor)
        s.setGridColor(AxisNone, *d.gridColor);
    if (d.tickColor)
        s.setTickColor(AxisNone, *d.tickColor);
}

// Size and pattern of a kind are independent: setting only markerSize makes no setPattern call for
// points. The axis takes a width here but no pattern.
void writeSizesAndPatterns(IStyle& s, StyleDescription const& d) {
    if (d.markerSize)
        s.setSize(PointKind, *d.markerSize);
    if (d.lineWidth)
        s.setSize(LineKind, *d.lineWidth);
    if (d.barSize)
        s.setSize(BarKind, *d.barSize);
    if (d.contourSize)
        s.setSize(ContourKind, *d.contourSize);
    if (d.axisWidth)
        s.setSize(AxisKind, *d.axisWidth);
    if (d.marker)
        s.setPattern(PointKind, *d.marker);
    if (d.linePattern)
        s.setPattern(LineKind, *d.linePattern);
    if (d.barPattern)
        s.setPattern(BarKind, *d.barPattern);
    if (d.contourPattern)
        s.setPattern(ContourKind, *d.contourPattern);
    if (d.showPoints)
        s.setShowPoints(*d.showPoints);
}

// The getter has to run before the setter, since the setter takes a whole font. A title font
// described by pointSize 14 alone keeps the family and weight it had.
void writeFonts(IStyle& s, StyleDescription const& d) {
    if (d.titleFont)
        s.setTitleFont(merged(s.titleFont(), *d.titleFont));
    if (d.legendFont)
        s.setLegendFont(merged(s.legendFont(), *d.legendFont));
    if (d.axisFont)
        s.setAxisFont(merged(s.axisFont(), *d.axisFont));
}

} // namespace

void StyleWriter::write(IStyle& style, StyleDescription const& d) {
    writeColours(style, d);
    writeSizesAndPatterns(style, d);
    writeFonts(style, d);
}

} // namespace chartplug
