// PropertyId: the ids of every style property; each id has exactly one value type.
#pragma once

/// Ids up to LastPrimaryProperty live in a view's primary record, the rest in its
/// secondary record (the axis properties).
enum PropertyId {
    BackgroundColor = 0, // colour
    ForegroundColor = 1, // colour
    SelectionColor = 2,  // colour
    PointColor = 3,      // colour
    AlternateColor = 4,  // colour
    PointPattern = 5,    // int
    PointSize = 6,       // double
    LineColor = 7,       // colour
    LinePattern = 8,     // int
    LineWidth = 9,       // double
    ShowPoints = 10,     // bool
    BarColor = 11,       // colour
    OutlineColor = 12,   // colour
    BarSize = 13,        // double
    BarPattern = 14,     // int
    ContourColor = 15,   // colour
    ContourPattern = 16, // int
    ContourSize = 17,    // double
    TitleFont = 18,      // font
    LegendFont = 19,     // font
    AxisFont = 20,       // font
    AxisColor = 21,      // colour
    AxisWidth = 22,      // double
    GridColor = 23,      // colour
    GridColor2 = 24,     // colour
    TickColor = 25,      // colour
    TickColor2 = 26,     // colour
    AxisValueA = 27,     // double
    AxisValueB = 28      // double
};

/// The highest id kept in a view's primary record.
constexpr int LastPrimaryProperty = AxisFont;
