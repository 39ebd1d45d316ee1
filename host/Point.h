// Point: a position in double precision (device or data coordinates).
#pragma once

// A plain pair of doubles, (0, 0) by default, whose arithmetic works on each coordinate and
// returns new points; the setters, rx(), ry() and the compound operators change a point in place.
class Point {
public:
    Point() = default;
    Point(double x, double y) : m_x(x), m_y(y) {}

    double x() const { return m_x; }
    double y() const { return m_y; }
    void setX(double x) { m_x = x; }
    void setY(double y) { m_y = y; }
    double& rx() { return m_x; }
    double& ry() { return m_y; }

    // Exact comparison, without tolerance: 0.1 + 0.2 differs from 0.3, and a NaN coordinate makes
    // a point unequal even to itself.
    bool operator==(Point const& o) const { return m_x == o.m_x && m_y == o.m_y; }
    bool operator!=(Point const& o) const { return !(*this == o); }
    Point operator+(Point const& o) const { return Point(m_x + o.m_x, m_y + o.m_y); }
    Point operator-(Point const& o) const { return Point(m_x - o.m_x, m_y - o.m_y); }
    Point operator-() const { return Point(-m_x, -m_y); }
    Point operator*(double f) const { return Point(m_x * f, m_y * f); }
    Point& operator+=(Point const& o) {
        m_x += o.m_x;
        m_y += o.m_y;
        return *this;
    }
    Point& operator-=(Point const& o) {
        m_x -= o.m_x;
        m_y -= o.m_y;
        return *this;
    }

private:
    double m_x = 0.0;
    double m_y = 0.0;
};
