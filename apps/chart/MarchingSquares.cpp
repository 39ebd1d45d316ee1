// MarchingSquares: cell segments of a level crossing, joined into polylines.
#include "apps/chart/MarchingSquares.h"

#include <array>
#include <cmath>
#include <unordered_map>

namespace chartplug {

namespace {

using EdgeId = long long;

struct Segment {
    EdgeId a;
    EdgeId b;
};

// Horizontal edge (r, c)-(r, c+1) and vertical edge (r, c)-(r+1, c) get distinct ids.
EdgeId horizontalEdge(ScalarGrid const& g, std::size_t r, std::size_t c) {
    return 2 * EdgeId(r * g.columns() + c);
}
EdgeId verticalEdge(ScalarGrid const& g, std::size_t r, std::size_t c) {
    return 2 * EdgeId(r * g.columns() + c) + 1;
}

double crossing(double from, double to, double level) {
    double d = to - from;
    return d == 0.0 ? 0.5 : (level - from) / d;
}

// Always computed from the edge's own two corners, so both cells sharing an edge give the
// very same point and closed lines end exactly on their first vertex.
Point edgePoint(ScalarGrid const& g, EdgeId id, double level) {
    std::size_t cell = std::size_t(id / 2);
    std::size_t r = cell / g.columns();
    std::size_t c = cell % g.columns();
    if (id % 2 == 0) {
        double t = crossing(g.value(r, c), g.value(r, c + 1), level);
        return Point(g.xAt(c) + t * (g.xAt(c + 1) - g.xAt(c)), g.yAt(r));
    }
    double t = crossing(g.value(r, c), g.value(r + 1, c), level);
    return Point(g.xAt(c), g.yAt(r) + t * (g.yAt(r + 1) - g.yAt(r)));
}

void cellSegments(ScalarGrid const& g, std::size_t r, std::size_t c, double level,
                  std::vector<Segment>& out) {
    std::array<double, 4> v = {g.value(r, c), g.value(r, c + 1), g.value(r + 1, c + 1),
                               g.value(r + 1, c)};
    for (double x : v)
        if (!std::isfinite(x))
            return; // a missing corner leaves the cell out; lines end at its edges
    // Edge k joins corner k and corner k+1 (cyclic): top, right, bottom, left.
    std::array<EdgeId, 4> edges = {horizontalEdge(g, r, c), verticalEdge(g, r, c + 1),
                                   horizontalEdge(g, r + 1, c), verticalEdge(g, r, c)};
    std::array<bool, 4> above;
    int crossed = 0;
    for (int k = 0; k < 4; ++k)
        above[k] = v[k] >= level;
    for (int k = 0; k < 4; ++k)
        crossed += above[k] != above[(k + 1) % 4] ? 1 : 0;
    if (crossed == 2) {
        EdgeId ends[2] = {0, 0};
        int n = 0;
        for (int k = 0; k < 4; ++k)
            if (above[k] != above[(k + 1) % 4])
                ends[n++] = edges[k];
        out.push_back({ends[0], ends[1]});
    } else if (crossed == 4) {
        bool centreAbove = (v[0] + v[1] + v[2] + v[3]) * 0.25 >= level;
        // Each corner on the other side of the centre is cut off by its own segment.
        for (int k = 0; k < 4; ++k)
            if (above[k] != centreAbove)
                out.push_back({edges[(k + 3) % 4], edges[k]});
    }
}

class Joiner {
public:
    explicit Joiner(std::vector<Segment> segments)
        : m_segments(std::move(segments)), m_used(m_segments.size(), false) {
        for (std::size_t i = 0; i < m_segments.size(); ++i) {
            attach(m_segments[i].a, int(i));
            attach(m_segments[i].b, int(i));
        }
    }

    std::vector<std::vector<EdgeId>> chains() {
        std::vector<std::vector<EdgeId>> result;
        // Open lines first, from an end that only one segment touches; walking the
        // segments in grid order keeps the result the same from run to run.
        for (std::size_t i = 0; i < m_segments.size(); ++i)
            for (EdgeId end : {m_segments[i].a, m_segments[i].b})
                if (!m_used[i] && m_ends.at(end).count == 1)
                    result.push_back(walk(end, int(i)));
        for (std::size_t i = 0; i < m_segments.size(); ++i)
            if (!m_used[i])
                result.push_back(walk(m_segments[i].a, int(i)));
        return result;
    }

private:
    struct Ends {
        int seg[2] = {-1, -1};
        int count = 0;
    };

    void attach(EdgeId edge, int segment) {
        Ends& e = m_ends[edge];
        if (e.count < 2)
            e.seg[e.count++] = segment;
    }

    std::vector<EdgeId> walk(EdgeId start, int segment) {
        std::vector<EdgeId> chain{start};
        EdgeId at = start;
        while (segment >= 0) {
            m_used[std::size_t(segment)] = true;
            Segment const& s = m_segments[std::size_t(segment)];
            at = s.a == at ? s.b : s.a;
            chain.push_back(at);
            segment = nextUnused(at);
        }
        return chain;
    }

    int nextUnused(EdgeId edge) const {
        Ends const& e = m_ends.at(edge);
        for (int i = 0; i < e.count; ++i)
            if (!m_used[std::size_t(e.seg[i])])
                return e.seg[i];
        return -1;
    }

    std::vector<Segment> m_segments;
    std::vector<bool> m_used;
    std::unordered_map<EdgeId, Ends> m_ends;
};

} // namespace

std::vector<std::vector<Point>> MarchingSquares::trace(ScalarGrid const& grid, double level) {
    std::vector<std::vector<Point>> lines;
    if (grid.rows() < 2 || grid.columns() < 2 || !std::isfinite(level))
        return lines;
    std::vector<Segment> segments;
    for (std::size_t r = 0; r + 1 < grid.rows(); ++r)
        for (std::size_t c = 0; c + 1 < grid.columns(); ++c)
            cellSegments(grid, r, c, level, segments);
    for (std::vector<EdgeId> const& chain : Joiner(std::move(segments)).chains()) {
        std::vector<Point> line;
        line.reserve(chain.size());
        for (EdgeId id : chain)
            line.push_back(edgePoint(grid, id, level));
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<double> MarchingSquares::evenLevels(ScalarGrid const& grid, int count) {
    std::vector<double> levels;
    double low = 0.0;
    double high = 0.0;
    if (count <= 0 || !grid.valueRange(low, high) || !(high > low))
        return levels;
    for (int i = 1; i <= count; ++i)
        levels.push_back(low + (high - low) * double(i) / double(count + 1));
    return levels;
}

} // namespace chartplug
