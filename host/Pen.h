// Pen: colour, width and dash/cap/join style of stroked lines.
#pragma once

#include "host/Color.h"
#include "host/PaintTypes.h"

// Pens are cosmetic: the width is in device units whatever the painter's matrix.
class Pen {
public:
    // Black, solid, width 1.
    Pen() = default;
    Pen(Color const& color) : m_color(color) {}
    Pen(Color const& color, double width) : m_color(color), m_width(width) {}

    Color const& color() const { return m_color; }
    void setColor(Color const& c) { m_color = c; }
    double widthF() const { return m_width; }
    void setWidthF(double w) { m_width = w; }
    enPenStyle penStyle() const { return m_style; }
    void setPenStyle(enPenStyle s) { m_style = s; }
    enPenCapStyle capStyle() const { return m_cap; }
    void setCapStyle(enPenCapStyle c) { m_cap = c; }
    enPenJoinStyle joinStyle() const { return m_join; }
    void setJoinStyle(enPenJoinStyle j) { m_join = j; }

    bool operator==(Pen const& o) const {
        return m_color == o.m_color && m_width == o.m_width && m_style == o.m_style &&
               m_cap == o.m_cap && m_join == o.m_join;
    }
    bool operator!=(Pen const& o) const { return !(*this == o); }

private:
    Color m_color;
    double m_width = 1.0;
    enPenStyle m_style = PenStyleSolid;
    enPenCapStyle m_cap = CapSquare;
    enPenJoinStyle m_join = JoinBevel;
};
