// PointColumns: data points kept as columns, x as a start and a step while evenly spaced.
#pragma once

#include "host/Point.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

/// The data points of compact vertices, in order: a y each, and an x each only once the
/// x values stop being evenly spaced. While point i's x is x0 + i * dx, bit for bit (a
/// series sampled at even steps, as most are), the x values are those two numbers and a
/// point costs 8 bytes instead of 16. Every point reads back exactly as it was appended.
///
/// withPoints(f) calls f with a view of the points, `view[i]` giving point i, of one of
/// two types (steps or x column), indexed and offset as a `Point const*` is: loops over
/// the points are made for each once.
class PointColumns {
public:
    /// Points i with x = x0 + i * dx; view + k starts at point k, as a pointer would.
    struct Steps {
        double x0, dx;
        double const* ys;
        std::size_t first;
        Point operator[](std::size_t i) const {
            return Point(stepX(x0, dx, first + i), ys[first + i]);
        }
        Steps operator+(std::size_t k) const { return Steps{x0, dx, ys, first + k}; }
    };
    /// Points i with x = xs[i].
    struct Columns {
        double const* xs;
        double const* ys;
        Point operator[](std::size_t i) const { return Point(xs[i], ys[i]); }
        Columns operator+(std::size_t k) const { return Columns{xs + k, ys + k}; }
    };

    bool empty() const { return m_ys.empty(); }
    std::size_t size() const { return m_ys.size(); }
    std::size_t capacity() const { return m_ys.capacity(); }
    void reserve(std::size_t count) {
        m_ys.reserve(count);
        if (!m_evenlySpaced)
            m_xs.reserve(count);
    }
    void clear() {
        m_ys.clear();
        m_xs = std::vector<double>();
        m_evenlySpaced = true;
        m_stepsFixed = 0;
    }

    void push_back(Point const& p) {
        if (!m_evenlySpaced || !fitsSteps(m_ys.size(), p.x()))
            pushX(p.x());
        m_ys.push_back(p.y());
    }
    /// push_back for each of the `count` points from `data` on.
    void append(Point const* data, std::size_t count);

    Point operator[](std::size_t i) const {
        return Point(m_evenlySpaced ? stepX(m_x0, m_dx, i) : m_xs[i], m_ys[i]);
    }
    template <class F> decltype(auto) withPoints(F f) const {
        if (m_evenlySpaced)
            return f(Steps{m_x0, m_dx, m_ys.data(), 0});
        return f(Columns{m_xs.data(), m_ys.data()});
    }

private:
    // Through a signed count, which converts in one instruction (positions stay far below
    // its limit).
    static double stepX(double x0, double dx, std::size_t i) {
        return x0 + double(std::int64_t(i)) * dx;
    }
    static bool sameBits(double a, double b) {
        std::uint64_t x = 0, y = 0;
        std::memcpy(&x, &a, sizeof x);
        std::memcpy(&y, &b, sizeof y);
        return x == y;
    }
    /// Whether x is what the steps give for point i; points 0 and 1 fix them.
    bool fitsSteps(std::size_t i, double x) {
        if (m_stepsFixed == 2)
            return sameBits(stepX(m_x0, m_dx, i), x);
        return fixSteps(i, x);
    }
    bool fixSteps(std::size_t i, double x);
    /// Keeps x in the x column, which takes the steps' x values first if it has none.
    void pushX(double x);

    std::vector<double> m_ys;
    std::vector<double> m_xs; // empty while evenly spaced
    bool m_evenlySpaced = true;
    int m_stepsFixed = 0; // 0: neither yet, 1: x0 (from point 0), 2: both (point 1 gave dx)
    double m_x0 = 0.0;
    double m_dx = 0.0;
};
