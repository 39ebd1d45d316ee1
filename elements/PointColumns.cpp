// PointColumns: the steps of evenly spaced x values, and the x column once they end.
#include "elements/PointColumns.h"

bool PointColumns::fixSteps(std::size_t i, double x) {
    if (i != std::size_t(m_stepsFixed))
        return false; // beyond the points that fix the steps
    // Point 0 fixes x0, point 1 dx: taken only when every point so far reads back as it
    // was appended.
    double const x0 = i == 0 ? x : m_x0;
    double const dx = i == 0 ? 0.0 : x - m_x0;
    if (!sameBits(stepX(x0, dx, i), x) || (i == 1 && !sameBits(stepX(x0, dx, 0), m_x0)))
        return false;
    m_x0 = x0;
    m_dx = dx;
    m_stepsFixed = int(i) + 1;
    return true;
}

void PointColumns::pushX(double x) {
    if (m_evenlySpaced) {
        std::vector<double> xs;
        xs.reserve(m_ys.capacity());
        for (std::size_t i = 0; i < m_ys.size(); ++i)
            xs.push_back(stepX(m_x0, m_dx, i));
        m_xs.swap(xs);
        m_evenlySpaced = false;
    }
    m_xs.push_back(x);
}

void PointColumns::append(Point const* data, std::size_t count) {
    std::size_t k = 0;
    if (m_evenlySpaced) {
        // Only the y values while the steps hold.
        for (; k < count && fitsSteps(m_ys.size(), data[k].x()); ++k)
            m_ys.push_back(data[k].y());
    }
    for (; k < count; ++k)
        push_back(data[k]);
}
