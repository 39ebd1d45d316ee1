// PolylineReducer: thins a polyline far denser than the device, column by column.
#pragma once

#include <QPointF>

#include <cstddef>
#include <vector>

namespace chartplug {

// Streams device points into `out`. Consecutive points that fall into one narrow column
// (1 / columnsPerPixel wide) form a run; a run of more than four points is replaced by its
// first point, its lowest and highest points (in their original order) and its last
// point. Every segment of a run lies inside its column and between its lowest and highest
// point, so the thinned line covers the same pixels: a dense band stays a dense band, and
// a sparse line (no run longer than four) passes through unchanged.
class PolylineReducer {
public:
    explicit PolylineReducer(std::vector<QPointF>& out, double columnsPerPixel = 4.0)
        : m_out(out), m_scale(columnsPerPixel) {}

    void add(QPointF const& p);
    // Closes the open run; call at the end of a subpath.
    void finish();
    // Points taken in since the last finish(), before thinning.
    std::size_t taken() const { return m_taken; }

private:
    void emitRun();

    std::vector<QPointF>& m_out;
    double m_scale;
    std::size_t m_taken = 0;
    // The open run: its column, its first four points, and once it is longer, its extremes.
    bool m_open = false;
    double m_column = 0.0;
    std::size_t m_count = 0;
    QPointF m_head[4];
    QPointF m_low, m_high, m_last;
    std::size_t m_lowAt = 0, m_highAt = 0;
};

} // namespace chartplug
