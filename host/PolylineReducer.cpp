// PolylineReducer: runs of points per narrow column, each kept as first, extremes, last.
#include "host/PolylineReducer.h"

#include <cmath>

namespace chartplug {

void PolylineReducer::add(QPointF const& p) {
    ++m_taken;
    double const column = std::floor(p.x() * m_scale);
    // Points off the number line (NaN, infinities) never join a run: they pass as they are.
    bool const usable = std::isfinite(column) && std::isfinite(p.y());
    if (m_open && usable && column == m_column) {
        if (m_count < 4)
            m_head[m_count] = p;
        if (p.y() < m_low.y())
            m_low = p, m_lowAt = m_count;
        if (p.y() > m_high.y())
            m_high = p, m_highAt = m_count;
        m_last = p;
        ++m_count;
        return;
    }
    emitRun();
    if (!usable) {
        m_out.push_back(p);
        return;
    }
    m_open = true;
    m_column = column;
    m_count = 1;
    m_head[0] = m_low = m_high = m_last = p;
    m_lowAt = m_highAt = 0;
}

void PolylineReducer::finish() {
    emitRun();
    m_taken = 0;
}

void PolylineReducer::emitRun() {
    if (!m_open)
        return;
    m_open = false;
    if (m_count <= 4) {
        m_out.insert(m_out.end(), m_head, m_head + m_count);
        return;
    }
    m_out.push_back(m_head[0]);
    // The extremes in the order the line visits them; the ends stand for themselves.
    std::size_t const last = m_count - 1;
    bool const lowFirst = m_lowAt < m_highAt;
    std::size_t const at[2] = {lowFirst ? m_lowAt : m_highAt, lowFirst ? m_highAt : m_lowAt};
    QPointF const extreme[2] = {lowFirst ? m_low : m_high, lowFirst ? m_high : m_low};
    for (int i = 0; i < 2; ++i) {
        if (at[i] != 0 && at[i] != last && (i == 0 || at[1] != at[0]))
            m_out.push_back(extreme[i]);
    }
    m_out.push_back(m_last);
}

} // namespace chartplug
