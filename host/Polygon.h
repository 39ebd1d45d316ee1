// Polygon: an ordered list of vertices; closed implicitly where it is filled.
#pragma once

#include "host/Point.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

// Wraps a vector of points and hands out its iterators, references and data pointer directly, so
// adding points can invalidate what a caller still holds. Nothing here repeats the first vertex at
// the end or checks the shape.
class Polygon {
public:
    using const_iterator = std::vector<Point>::const_iterator;
    using iterator = std::vector<Point>::iterator;

    Polygon() = default;
    Polygon(std::initializer_list<Point> points) : m_points(points) {}
    // Taken by value and moved on: a temporary vector gives up its storage, a named one is copied
    // once.
    explicit Polygon(std::vector<Point> points) : m_points(std::move(points)) {}

    void push_back(Point const& p) { m_points.push_back(p); }
    std::size_t size() const { return m_points.size(); }
    bool empty() const { return m_points.empty(); }
    void clear() { m_points.clear(); }
    void reserve(std::size_t n) { m_points.reserve(n); }
    // No bounds check: i must be below size().
    Point& operator[](std::size_t i) { return m_points[i]; }
    Point const& operator[](std::size_t i) const { return m_points[i]; }
    iterator begin() { return m_points.begin(); }
    iterator end() { return m_points.end(); }
    const_iterator begin() const { return m_points.begin(); }
    const_iterator end() const { return m_points.end(); }
    Point const* data() const { return m_points.data(); }
    std::vector<Point> const& points() const { return m_points; }

    // Order counts: the same ring started at another vertex compares unequal.
    bool operator==(Polygon const& o) const { return m_points == o.m_points; }
    bool operator!=(Polygon const& o) const { return !(*this == o); }

private:
    std::vector<Point> m_points;
};
