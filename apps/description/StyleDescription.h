// StyleDescription: the style properties a description writes through an IStyle view.
#pragma once

#include "host/Color.h"

#include <optional>
#include <string>

namespace chartplug {

/// A font as a description names it; unset parts keep the style's font.
struct FontDescription {
    std::optional<std::wstring> family;
    std::optional<double> pointSize;
    std::optional<bool> bold;
};

/// Every property a host can write through an IStyle view. Unset fields are not written,
/// so the view keeps what it inherited.
struct StyleDescription {
    std::optional<Color> background;
    std::optional<Color> foreground;
    std::optional<Color> selection;
    std::optional<Color> pointColor;
    std::optional<Color> lineColor;
    std::optional<Color> barColor;
    std::optional<Color> contourColor;
    std::optional<Color> outlineColor;
    std::optional<Color> alternateColor;
    std::optional<Color> axisColor;
    std::optional<Color> gridColor;
    std::optional<Color> tickColor;
    std::optional<double> markerSize;
    std::optional<double> lineWidth;
    std::optional<double> barSize;
    std::optional<double> contourSize;
    std::optional<double> axisWidth;
    std::optional<int> marker;
    std::optional<int> linePattern;
    std::optional<int> barPattern;
    std::optional<int> contourPattern;
    std::optional<bool> showPoints;
    std::optional<FontDescription> titleFont;
    std::optional<FontDescription> legendFont;
    std::optional<FontDescription> axisFont;

    /// True when no field is set (nothing to write, no style to create).
    bool isEmpty() const;
    /// Fields set in `over` replace those of this one.
    void overlay(StyleDescription const& over);
};

} // namespace chartplug
