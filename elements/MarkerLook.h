// MarkerLook: what a point's paint reads from its resolved style.
#pragma once

class IStyle;
class PropertyStyle;

/// The colour, half-size and shape a point's paint reads from its resolved style, read in
/// that order. Points that share one style read it once for all of them: a big series
/// would otherwise look the same three properties up for every point.
struct MarkerLook {
    unsigned color = 0; // packed
    double size = 1.0;
    int shape = 0;

    static MarkerLook of(IStyle& style);
    static MarkerLook of(PropertyStyle& style);
};
