// PointNumbers: the point number each value of a compact run stands for.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

/// While every value stands for the point at its position (a series loaded without gaps),
/// nothing is stored; from the first value that does not, every value's point number is.
class PointNumbers {
public:
    bool arePositions() const { return m_arePositions; }
    int of(std::size_t i) const { return m_arePositions ? int(i) : m_points[i]; }

    /// Records that the value at `position` (the run's size before it) stands for
    /// `point`; `capacity` is the room the run has for its values.
    void append(std::size_t position, int point, std::size_t capacity) {
        if (m_arePositions && point != int(position)) {
            m_points.reserve(capacity);
            for (std::size_t i = 0; i < position; ++i)
                m_points.push_back(int(i));
            m_arePositions = false;
        }
        if (!m_arePositions)
            m_points.push_back(point);
    }

    /// The position of the value standing for `point` among the run's `size`, if any.
    bool find(int point, std::size_t size, std::size_t& i) const {
        if (m_arePositions) {
            i = std::size_t(point);
            return point >= 0 && i < size;
        }
        auto const at = std::lower_bound(m_points.begin(), m_points.end(), point);
        if (at == m_points.end() || *at != point)
            return false;
        i = std::size_t(at - m_points.begin());
        return true;
    }

    void clear() {
        m_points.clear();
        m_arePositions = true;
    }

private:
    bool m_arePositions = true;
    std::vector<int> m_points; // the point numbers, once they are not the positions
};
