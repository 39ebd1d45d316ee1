// VertexState: what a point's paint changes on it, kept per vertex where points are compact.
#pragma once

#include "host/Color.h"

#include <cstring>

/// The part of a point's state that differs from vertex to vertex of one series besides
/// its position and key: what its paint leaves on it (the marker size read from the style
/// and the colour it painted in). Compact vertices keep one of these for each vertex once
/// any differs from the first, lend it to their cursor element and take it back whole.
struct VertexState {
    double size;
    Color color;

    /// Every field, the size bit for bit (a NaN size equals itself, so that it is kept
    /// like any other value). The bindings name every field: one added to the type does
    /// not compile here until it is compared too.
    bool operator==(VertexState const& other) const {
        auto const& [size_, color_] = *this;
        auto const& [otherSize, otherColor] = other;
        return std::memcmp(&size_, &otherSize, sizeof size_) == 0 && color_ == otherColor;
    }
    bool operator!=(VertexState const& other) const { return !(*this == other); }
};
