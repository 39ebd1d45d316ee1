// StyleParser: reads style objects and the style shorthands of series and points.
#include "apps/description/StyleParser.h"

#include "apps/description/EnumNames.h"

namespace chartplug {

namespace {

// Reads JSON objects through a FieldReader into StyleDescriptions, leaving a field unset when its
// key is absent. parse reads a full style object under the property names. shorthand reads the
// short keys of a series or point, lets the series kind decide which property "color" and "size"
// mean, and then lays the result of parse for "style" over them. withShorthandKeys names the keys
// shorthand reads, so the two must change together. Neither reader keeps state between calls.
std::optional<FontDescription> font(FieldReader const& r, char const* key) {
    std::optional<FieldReader> f = r.member(key);
    if (!f)
        return std::nullopt;
    f->expectObject({"family", "size", "bold"});
    FontDescription d;
    d.family = f->optionalText("family");
    d.pointSize = f->optionalPositive("size");
    d.bold = f->optionalBoolean("bold");
    return d;
}

std::optional<int> pattern(FieldReader const& r, char const* key) {
    if (auto m = r.member(key))
        return m->integer();
    return std::nullopt;
}

// The series' own colour property: the one its elements paint with.
std::optional<Color>& kindColor(StyleDescription& s, SeriesKindCode kind) {
    // The reference points into s, so shorthand uses this one mapping both to store "color" and to
    // test afterwards whether the kind has a colour. Kinds without a case of their own paint with
    // pointColor.
    switch (kind) {
    case SeriesKindCode::Line:
        return s.lineColor;
    case SeriesKindCode::Bar:
        return s.barColor;
    case SeriesKindCode::Contour:
        return s.contourColor;
    default:
        return s.pointColor;
    }
}

} // namespace

StyleDescription StyleParser::parse(FieldReader const& r) {
    // The 25 names here are exactly the keys read below. A new property needs its name in this
    // list as well as a line that reads it.
    r.expectObject(
        {"background",     "foreground",   "selection",    "pointColor",     "lineColor",
         "barColor",       "contourColor", "outlineColor", "alternateColor", "axisColor",
         "gridColor",      "tickColor",    "markerSize",   "lineWidth",      "barSize",
         "contourSize",    "axisWidth",    "marker",       "linePattern",    "barPattern",
         "contourPattern", "showPoints",   "titleFont",    "legendFont",     "axisFont"});
    StyleDescription s;
    s.background = r.optionalColor("background");
    s.foreground = r.optionalColor("foreground");
    s.selection = r.optionalColor("selection");
    s.pointColor = r.optionalColor("pointColor");
    s.lineColor = r.optionalColor("lineColor");
    s.barColor = r.optionalColor("barColor");
    s.contourColor = r.optionalColor("contourColor");
    s.outlineColor = r.optionalColor("outlineColor");
    s.alternateColor = r.optionalColor("alternateColor");
    s.axisColor = r.optionalColor("axisColor");
    s.gridColor = r.optionalColor("gridColor");
    s.tickColor = r.optionalColor("tickColor");
    s.markerSize = r.optionalPositive("markerSize");
    s.lineWidth = r.optionalPositive("lineWidth");
    s.barSize = r.optionalPositive("barSize");
    s.contourSize = r.optionalPositive("contourSize");
    s.axisWidth = r.optionalPositive("axisWidth");
    if (auto m = r.member("marker"))
        s.marker = EnumNames::markerShape(*m);
    s.linePattern = pattern(r, "linePattern");
    s.barPattern = pattern(r, "barPattern");
    s.contourPattern = pattern(r, "contourPattern");
    s.showPoints = r.optionalBoolean("showPoints");
    s.titleFont = font(r, "titleFont");
    s.legendFont = font(r, "legendFont");
    s.axisFont = font(r, "axisFont");
    return s;
}

StyleDescription StyleParser::shorthand(FieldReader const& r, SeriesKindCode kind, bool& hasColor) {
    StyleDescription s;
    if (std::optional<Color> c = r.optionalColor("color")) {
        kindColor(s, kind) = c;
        // A line's markers take the line's colour unless told otherwise.
        if (kind == SeriesKindCode::Line)
            s.pointColor = c;
    }
    // The kind picks the target: size 3 on a bar series sets barSize to 3, on a line series
    // lineWidth.
    if (std::optional<double> size = r.optionalPositive("size")) {
        if (kind == SeriesKindCode::Line || kind == SeriesKindCode::Contour)
            s.lineWidth = size;
        else if (kind == SeriesKindCode::Bar)
            s.barSize = size;
        else
            s.markerSize = size;
    }
    if (auto m = r.member("marker"))
        s.marker = EnumNames::markerShape(*m);
    // Read after "size" so that the specific key wins: on a line, size 3 with lineWidth 2 ends as
    // lineWidth 2. An absent key leaves what "size" stored.
    if (std::optional<double> v = r.optionalPositive("markerSize"))
        s.markerSize = v;
    if (std::optional<double> v = r.optionalPositive("lineWidth"))
        s.lineWidth = v;
    s.showPoints = r.optionalBoolean("showPoints");
    s.outlineColor = r.optionalColor("outlineColor");
    s.alternateColor = r.optionalColor("alternateColor");
    // Comes last because overlay replaces fields already set: with color red and a style whose
    // lineColor is blue, a line turns blue while its markers stay red.
    if (auto style = r.member("style"))
        s.overlay(parse(*style));
    // Tested after the overlay, so a barColor inside "style" counts for a bar series but not for a
    // line series. It is assigned on each normal return, whatever the caller passed in.
    hasColor = kindColor(s, kind).has_value();
    return s;
}

std::vector<std::string> StyleParser::withShorthandKeys(std::vector<std::string> keys) {
    for (char const* k : {"color", "size", "marker", "markerSize", "lineWidth", "showPoints",
                          "outlineColor", "alternateColor", "style"})
        keys.push_back(k);
    return keys;
}

} // namespace chartplug
