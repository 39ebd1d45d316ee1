// Rect: an axis-aligned rectangle given by its top-left corner and its size.
#pragma once

#include "host/Point.h"

#include <algorithm>

class Rect {
public:
    Rect() = default;
    Rect(double left, double top, double width, double height)
        : m_left(left), m_top(top), m_width(width), m_height(height) {}
    Rect(Point const& topLeft, Point const& bottomRight)
        : m_left(topLeft.x()), m_top(topLeft.y()), m_width(bottomRight.x() - topLeft.x()),
          m_height(bottomRight.y() - topLeft.y()) {}

    double left() const { return m_left; }
    double top() const { return m_top; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    double right() const { return m_left + m_width; }
    double bottom() const { return m_top + m_height; }
    Point topLeft() const { return Point(m_left, m_top); }
    Point topRight() const { return Point(right(), m_top); }
    Point bottomLeft() const { return Point(m_left, bottom()); }
    Point bottomRight() const { return Point(right(), bottom()); }
    Point center() const { return Point(m_left + m_width / 2, m_top + m_height / 2); }

    // The negated comparisons make NaN sizes count as empty.
    bool isEmpty() const { return !(m_width > 0) || !(m_height > 0); }

    void moveLeft(double x) { m_left = x; }
    void moveTop(double y) { m_top = y; }
    void moveTo(Point const& p) {
        m_left = p.x();
        m_top = p.y();
    }
    void setWidth(double w) { m_width = w; }
    void setHeight(double h) { m_height = h; }

    Rect translated(double dx, double dy) const {
        return Rect(m_left + dx, m_top + dy, m_width, m_height);
    }
    // Grows each side outward by the given amounts (negative values shrink).
    Rect adjusted(double dl, double dt, double dr, double db) const {
        return Rect(m_left + dl, m_top + dt, m_width - dl + dr, m_height - dt + db);
    }
    // Same rectangle with non-negative width and height.
    Rect normalized() const {
        double l = std::min(m_left, right()), r = std::max(m_left, right());
        double t = std::min(m_top, bottom()), b = std::max(m_top, bottom());
        return Rect(l, t, r - l, b - t);
    }

    // Half-open like a pixel grid: the left and top edges are inside, right and bottom not.
    bool contains(Point const& p) const {
        return p.x() >= m_left && p.x() < right() && p.y() >= m_top && p.y() < bottom();
    }
    bool intersects(Rect const& o) const {
        return !isEmpty() && !o.isEmpty() && m_left < o.right() && o.m_left < right() &&
               m_top < o.bottom() && o.m_top < bottom();
    }
    // Common part; Rect() when the two do not overlap.
    Rect intersected(Rect const& o) const {
        double l = std::max(m_left, o.m_left), r = std::min(right(), o.right());
        double t = std::max(m_top, o.m_top), b = std::min(bottom(), o.bottom());
        if (!(l < r) || !(t < b))
            return Rect();
        return Rect(l, t, r - l, b - t);
    }
    // Smallest rectangle holding both; an empty operand is ignored.
    Rect united(Rect const& o) const {
        if (isEmpty())
            return o;
        if (o.isEmpty())
            return *this;
        double l = std::min(m_left, o.m_left), r = std::max(right(), o.right());
        double t = std::min(m_top, o.m_top), b = std::max(bottom(), o.bottom());
        return Rect(l, t, r - l, b - t);
    }

    bool operator==(Rect const& o) const {
        return m_left == o.m_left && m_top == o.m_top && m_width == o.m_width &&
               m_height == o.m_height;
    }
    bool operator!=(Rect const& o) const { return !(*this == o); }

private:
    double m_left = 0.0;
    double m_top = 0.0;
    double m_width = 0.0;
    double m_height = 0.0;
};
