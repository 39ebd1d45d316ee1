// ThinLineRasterizer: the raster engine's antialiased hairline, and runs blended once.
#include "backends/raster/ThinLineRasterizer.h"

#include "backends/raster/PixelBlend.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <utility>

namespace chartplug {

namespace {

// A run lives in a column this fine, so its segments' pixels and coverages barely differ.
double const kColumnsPerPixel = 2.0;
// A run is accumulated once it has this many segments; shorter ones are drawn one by one.
std::size_t const kLongRun = 8;
// Transmission to coverage: ln T in steps of 1/kLogSteps down to -kLogFloor.
int const kLogSteps = 256;
int const kLogFloor = 16;

// 26.6 fixed point, truncated toward zero as the raster engine converts.
inline int toFixed(double v) {
    return int(v * 64.0);
}

inline int swapCaps(int caps) {
    return ((caps & ThinLineRasterizer::CapBegin) << 1) |
           ((caps & ThinLineRasterizer::CapEnd) >> 1);
}

// The raster engine's walk along a stroke's major axis between fixed-point end points:
// for a mostly vertical stroke rows y to ys, x in 16.16 at row y, and the weights of the
// first and last rows (caps included); `xinc` is the 16.16 step of x per row. A mostly
// horizontal stroke walks the same way with x and y exchanged.
struct SteepWalk {
    std::int64_t x;
    int y;
    int ys;
    int alphaStart;
    int alphaEnd;
};

SteepWalk steepWalk(int x1, int y1, int x2, int y2, int caps, std::int64_t xinc) {
    if (y1 > y2) {
        std::swap(y1, y2);
        std::swap(x1, x2);
        caps = swapCaps(caps);
    }
    // Products, not shifts: the values may be negative (a left shift of one is undefined).
    std::int64_t x = std::int64_t(x1 - 32) * 1024;
    x -= (std::int64_t((y1 & 63) - 32) * xinc) >> 6;
    if (caps & ThinLineRasterizer::CapBegin) {
        y1 -= 32;
        x -= xinc >> 1;
    }
    if (caps & ThinLineRasterizer::CapEnd)
        y2 += 32;
    int const y = y1 >> 6;
    int const ys = y2 >> 6;
    if (y == ys)
        return SteepWalk{x, y, ys, y2 - y1, 0};
    return SteepWalk{x, y, ys, 64 - (y1 & 63), y2 & 63};
}

// 1 - exp(S) as an 8-bit coverage, for S = -index / kLogSteps.
struct CoverageTable {
    std::uint8_t values[kLogSteps * kLogFloor + 1];
    CoverageTable() {
        for (int i = 0; i <= kLogSteps * kLogFloor; ++i)
            values[i] = std::uint8_t(std::lround(255.0 * (1.0 - std::exp(-double(i) / kLogSteps))));
    }
    int operator()(double s) const {
        double const steps = -s * kLogSteps;
        if (!(steps < double(kLogSteps * kLogFloor)))
            return 255;
        return values[int(steps + 0.5)];
    }
};

// The inner rows [y, ys) of a mostly vertical stroke whose row y is at `x`, in at most a few
// stretches of constant column (one per pixel column crossed), each given to
// `add(column, from, to, fraction)` with the fraction of its middle row.
template <typename Add>
void accumulateStretches(std::int64_t x, int y, int ys, std::int64_t xinc, Add&& add) {
    int from = y;
    while (from < ys) {
        int const column = int((x + std::int64_t(from - y) * xinc) >> 16);
        int const lastColumn = int((x + std::int64_t(ys - 1 - y) * xinc) >> 16);
        int to = from + 1;
        // Rows stay in this column until x crosses the next pixel boundary; mostly they
        // never do.
        if (column == lastColumn) {
            to = ys;
        } else if (xinc != 0) {
            std::int64_t const edge = std::int64_t(xinc > 0 ? column + 1 : column) * 65536;
            std::int64_t const start = x + std::int64_t(from - y) * xinc;
            std::int64_t steps =
                xinc > 0 ? (edge - start + xinc - 1) / xinc : (start - edge) / -xinc + 1;
            to = int(std::min<std::int64_t>(ys, from + std::max<std::int64_t>(1, steps)));
        } else {
            to = ys;
        }
        int const mid = from + (to - from - 1) / 2;
        add(column, from, to, int(((x + std::int64_t(mid - y) * xinc) >> 8) & 0xff));
        from = to;
    }
}

CoverageTable const& coverageOf() {
    static CoverageTable const table;
    return table;
}

} // namespace

ThinLineRasterizer::ThinLineRasterizer() {
    std::fill(std::begin(m_logTransmission), std::end(m_logTransmission), 0.0f);
}

void ThinLineRasterizer::setTarget(QImage* image, QRect const& clip) {
    flush();
    m_image = image;
    if (!image) {
        m_pixels = nullptr;
        return;
    }
    // The painter's own buffer: constBits() does not detach, so both draw into one image.
    m_pixels = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image->constBits()));
    m_stride = image->bytesPerLine() / 4;
    m_clip = clip & image->rect();
    // The engine first clips lines roughly to the device, a pixel beyond its edges.
    m_xmin = -1.0;
    m_xmax = image->width() + 1.0;
    m_ymin = -1.0;
    m_ymax = image->height() + 1.0;
    for (int k = 0; k < kColumns; ++k) {
        m_rangeSum[k].assign(std::size_t(image->height()) + 1, 0.0f);
        m_pointSum[k].assign(std::size_t(image->height()) + 1, 0.0f);
    }
}

void ThinLineRasterizer::setPen(QRgba64 color, double width, bool caps) {
    flush();
    m_color = thinPenColor(color, width);
    m_colorAlpha = m_color >> 24;
    QRgb const straight = m_colorAlpha ? qUnpremultiply(m_color) : 0u;
    m_opaque = straight | 0xff000000u;
    m_caps = caps;
    double const alpha = m_colorAlpha / 255.0;
    for (int cov = 0; cov < 256; ++cov) {
        double const t = 1.0 - alpha * cov / 255.0;
        m_logTransmission[cov] = t > 0.0 ? float(std::log(t)) : -float(kLogFloor) * 2;
    }
}

void ThinLineRasterizer::drawPolyline(QPointF const* points, std::size_t count) {
    if (!m_pixels || count < 2)
        return;
    bool const closed = points[0] == points[count - 1];
    // Each point's column serves the segments on both sides of it.
    double columnA = std::floor(points[0].x() * kColumnsPerPixel);
    for (std::size_t i = 1; i < count; ++i) {
        int caps = NoCaps;
        if (!closed && m_caps) {
            if (i == 1)
                caps |= CapBegin;
            if (i == count - 1)
                caps |= CapEnd;
        }
        double const columnB = std::floor(points[i].x() * kColumnsPerPixel);
        Segment const s{points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y(), caps};
        if (continuesAccumulatedRun(s, columnA, columnB))
            accumulate(s);
        else
            segment(s, columnA, columnB);
        columnA = columnB;
    }
}

void ThinLineRasterizer::flush() {
    closeRun();
}

void ThinLineRasterizer::setColumnShare(int index, int count, int stripeWidth) {
    m_shareCount = std::max(1, count);
    m_shareIndex = std::max(0, std::min(index, m_shareCount - 1));
    m_shareMask = (m_shareCount & (m_shareCount - 1)) == 0 ? m_shareCount - 1 : 0;
    m_stripeShift = 0;
    while (m_stripeShift < 30 && (2 << m_stripeShift) <= stripeWidth)
        ++m_stripeShift;
}

bool ThinLineRasterizer::mayDrawInShare(Segment const& s) const {
    if (m_shareCount == 1)
        return true;
    return mayDrawBetween(std::min(s.x1, s.x2), std::max(s.x1, s.x2));
}

bool ThinLineRasterizer::mayDrawInShare(QPointF const* points, std::size_t count) const {
    if (m_shareCount == 1 || count == 0)
        return true;
    double low = points[0].x(), high = low;
    for (std::size_t i = 1; i < count; ++i) {
        low = std::min(low, points[i].x());
        high = std::max(high, points[i].x());
    }
    return mayDrawBetween(low, high);
}

bool ThinLineRasterizer::mayDrawBetween(double lowX, double highX) const {
    if (!std::isfinite(lowX) || !std::isfinite(highX))
        return true;
    // A stroke stays within a pixel and a half of its ends' columns (its caps included);
    // two keep the test a function of the ends' pixel columns alone, as a run needs.
    // Clamped to the clip first (a pixel beyond it on the far side), the values fit an int
    // and are above -8 (the clip lies in the image), where truncating x + 8 floors x.
    double const left = m_clip.left(), right = m_clip.right();
    int const low = int(std::clamp(lowX, left + 2, right + 3) + 8.0) - 10;
    int const high = int(std::clamp(highX, left - 3, right - 2) + 8.0) - 6;
    if (low > high)
        return false;
    int const first = low >> m_stripeShift, last = high >> m_stripeShift;
    if (first == last)
        return ownsStripe(first);
    if (last - first + 1 >= m_shareCount)
        return true;
    for (int stripe = first; stripe <= last; ++stripe) {
        if (ownsStripe(stripe))
            return true;
    }
    return false;
}

void ThinLineRasterizer::segment(Segment const& s, double columnA, double columnB) {
    if (!mayDrawInShare(s)) {
        // Where this segment lies, a run drawn in the share cannot go on.
        closeRun();
        return;
    }
    // Only columns near the clip make runs: a column far outside cannot be drawn, and its
    // number would overflow the int the accumulated run is kept in.
    bool const narrow = std::isfinite(columnA) && columnA == columnB && std::isfinite(s.y1) &&
                        std::isfinite(s.y2) && s.x1 >= m_xmin - 2 && s.x1 <= m_xmax + 2;
    if (m_runOpen && narrow && columnA == m_runColumn && QPointF(s.x1, s.y1) == m_runEnd) {
        m_runEnd = QPointF(s.x2, s.y2);
        if (m_accumulating) {
            accumulate(s);
            return;
        }
        m_pending.push_back(s);
        if (m_pending.size() < kLongRun)
            return;
        // Long enough: from here on the run is accumulated, its first segments included.
        m_accumulating = true;
        m_baseColumn = int(std::floor(m_runColumn / kColumnsPerPixel - 0.5)) - 1;
        for (Segment const& p : m_pending)
            accumulate(p);
        m_pending.clear();
        return;
    }
    closeRun();
    if (narrow)
        beginRun(s, columnA);
    else
        stroke(s, false);
}

// What segment() finds for most segments of a dense series, in a few comparisons: the
// segment starts exactly where the accumulated run ended and stays in its column, so it
// may draw in the share as the run did and goes on the run.
bool ThinLineRasterizer::continuesAccumulatedRun(Segment const& s, double columnA, double columnB) {
    if (!(m_accumulating && columnA == m_runColumn && columnB == columnA && s.x1 == m_runEnd.x() &&
          s.y1 == m_runEnd.y() && std::isfinite(s.y2) && s.x1 >= m_xmin - 2 && s.x1 <= m_xmax + 2))
        return false;
    m_runEnd = QPointF(s.x2, s.y2);
    return true;
}

void ThinLineRasterizer::beginRun(Segment const& s, double column) {
    m_runOpen = true;
    m_accumulating = false;
    m_runColumn = column;
    m_runEnd = QPointF(s.x2, s.y2);
    m_pending.clear();
    m_pending.push_back(s);
}

void ThinLineRasterizer::closeRun() {
    if (!m_runOpen)
        return;
    m_runOpen = false;
    if (m_accumulating) {
        resolveRun();
        m_accumulating = false;
        return;
    }
    for (Segment const& p : m_pending)
        stroke(p, false);
    m_pending.clear();
}

// --- the hairline ---

bool ThinLineRasterizer::clipLine(double& x1, double& y1, double& x2, double& y2) const {
    // Rough clipping in floating point keeps the fixed-point arithmetic from overflowing.
    if (!(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2)))
        return true;
    if (x1 < m_xmin) {
        if (x2 <= m_xmin)
            return true;
        y1 += (y2 - y1) / (x2 - x1) * (m_xmin - x1);
        x1 = m_xmin;
    } else if (x1 > m_xmax) {
        if (x2 >= m_xmax)
            return true;
        y1 += (y2 - y1) / (x2 - x1) * (m_xmax - x1);
        x1 = m_xmax;
    }
    if (x2 < m_xmin) {
        y2 += (y2 - y1) / (x2 - x1) * (m_xmin - x2);
        x2 = m_xmin;
    } else if (x2 > m_xmax) {
        y2 += (y2 - y1) / (x2 - x1) * (m_xmax - x2);
        x2 = m_xmax;
    }
    if (y1 < m_ymin) {
        if (y2 <= m_ymin)
            return true;
        x1 += (x2 - x1) / (y2 - y1) * (m_ymin - y1);
        y1 = m_ymin;
    } else if (y1 > m_ymax) {
        if (y2 >= m_ymax)
            return true;
        x1 += (x2 - x1) / (y2 - y1) * (m_ymax - y1);
        y1 = m_ymax;
    }
    if (y2 < m_ymin) {
        x2 += (x2 - x1) / (y2 - y1) * (m_ymin - y2);
        y2 = m_ymin;
    } else if (y2 > m_ymax) {
        x2 += (x2 - x1) / (y2 - y1) * (m_ymax - y2);
        y2 = m_ymax;
    }
    return false;
}

void ThinLineRasterizer::stroke(Segment const& s, bool accumulate) {
    double rx1 = s.x1, ry1 = s.y1, rx2 = s.x2, ry2 = s.y2;
    if (clipLine(rx1, ry1, rx2, ry2))
        return;
    int x1 = toFixed(rx1), y1 = toFixed(ry1), x2 = toFixed(rx2), y2 = toFixed(ry2);
    int const dx = x2 - x1, dy = y2 - y1;
    int caps = s.caps;
    auto plot = [&](int x, int y, int coverage) {
        if (accumulate)
            accumulatePixel(x, y, coverage);
        else
            blendPixel(x, y, coverage);
    };

    if (std::abs(dx) < std::abs(dy)) {
        // Mostly vertical: one row at a time, the coverage split between two columns.
        std::int64_t const xinc = std::int64_t(dx) * 65536 / dy;
        SteepWalk const walk = steepWalk(x1, y1, x2, y2, caps, xinc);
        std::int64_t x = walk.x;
        int y = walk.y;
        int const ys = walk.ys;
        int const alphaStart = walk.alphaStart, alphaEnd = walk.alphaEnd;
        auto row = [&](std::int64_t at, int yy, int weight) {
            int const a = int((at >> 8) & 0xff);
            int const px = int(at >> 16);
            plot(px, yy, (255 - a) * weight >> 6);
            plot(px + 1, yy, a * weight >> 6);
        };
        row(x, y, alphaStart);
        x += xinc;
        ++y;
        if (y < ys) {
            if (accumulate) {
                accumulateStretches(x, y, ys, xinc, [this](int column, int from, int to, int a) {
                    accumulateRows(column, from, to, 255 - a);
                    accumulateRows(column + 1, from, to, a);
                });
                x += std::int64_t(ys - y) * xinc;
                y = ys;
            } else {
                do {
                    row(x, y, 64);
                    x += xinc;
                } while (++y < ys);
            }
        }
        if (alphaEnd)
            row(x, y, alphaEnd);
        return;
    }

    // Mostly horizontal: one column at a time, the coverage split between two rows. A run's
    // segments are this way only when they are a fraction of a pixel long: drawn at once.
    if (!dx)
        return;
    std::int64_t const yinc = std::int64_t(dy) * 65536 / dx;
    SteepWalk const walk = steepWalk(y1, x1, y2, x2, caps, yinc); // x and y exchanged
    std::int64_t y = walk.x;
    int x = walk.y;
    int const xs = walk.ys;
    int const alphaStart = walk.alphaStart, alphaEnd = walk.alphaEnd;
    auto column = [&](std::int64_t at, int xx, int weight) {
        int const a = int((at >> 8) & 0xff);
        int const py = int(at >> 16);
        blendPixel(xx, py, (255 - a) * weight >> 6);
        blendPixel(xx, py + 1, a * weight >> 6);
    };
    column(y, x, alphaStart);
    y += yinc;
    ++x;
    for (; x < xs; ++x, y += yinc)
        column(y, x, 64);
    if (alphaEnd)
        column(y, x, alphaEnd);
}

// --- accumulation ---

void ThinLineRasterizer::accumulate(Segment const& s) {
    if (!accumulateInside(s))
        stroke(s, true);
}

// stroke(s, true) for the common segment of a dense run: mostly vertical, inside the
// device, the clip and the accumulator's columns, so that no pixel needs a check of its
// own. The same sums in the same order: the picture does not depend on which path a
// segment took.
bool ThinLineRasterizer::accumulateInside(Segment const& s) {
    // Inside the device the rough clip changes nothing (and NaN fails here).
    if (!(s.x1 >= m_xmin && s.x1 <= m_xmax && s.x2 >= m_xmin && s.x2 <= m_xmax && s.y1 >= m_ymin &&
          s.y1 <= m_ymax && s.y2 >= m_ymin && s.y2 <= m_ymax))
        return false;
    int const x1 = toFixed(s.x1), y1 = toFixed(s.y1), x2 = toFixed(s.x2), y2 = toFixed(s.y2);
    int const dx = x2 - x1, dy = y2 - y1;
    if (!(std::abs(dx) < std::abs(dy)))
        return false;
    // |dx| * 65536 is far below 2^53, so the rounded quotient truncates to the integer
    // quotient: a division of doubles is much cheaper than one of 64-bit integers.
    std::int64_t const xinc = std::int64_t(double(dx) * 65536.0 / double(dy));
    SteepWalk const walk = steepWalk(x1, y1, x2, y2, s.caps, xinc);
    std::int64_t const x = walk.x;
    int const y = walk.y, ys = walk.ys;
    int const alphaStart = walk.alphaStart, alphaEnd = walk.alphaEnd;
    // x moves one way, so the end rows bound the columns.
    std::int64_t const xLast = x + std::int64_t(ys - y) * xinc;
    int const low = int(std::min(x, xLast) >> 16), high = int(std::max(x, xLast) >> 16) + 1;
    if (low < m_clip.left() || high > m_clip.right() || y < m_clip.top() || ys > m_clip.bottom() ||
        low < m_baseColumn || high >= m_baseColumn + kColumns)
        return false;

    auto point = [this](std::int64_t at, int row, int weight) {
        int const a = int((at >> 8) & 0xff);
        int const k = int(at >> 16) - m_baseColumn;
        m_pointSum[k][std::size_t(row)] += m_logTransmission[(255 - a) * weight >> 6];
        m_pointSum[k + 1][std::size_t(row)] += m_logTransmission[a * weight >> 6];
    };
    auto rows = [this](int k, int from, int to, int coverage) {
        if (coverage == 0)
            return;
        float const w = m_logTransmission[coverage];
        m_rangeSum[k][std::size_t(from)] += w;
        m_rangeSum[k][std::size_t(to)] -= w;
    };
    point(x, y, alphaStart);
    if (y + 1 < ys)
        accumulateStretches(x + xinc, y + 1, ys, xinc, [&](int column, int from, int to, int a) {
            rows(column - m_baseColumn, from, to, 255 - a);
            rows(column + 1 - m_baseColumn, from, to, a);
        });
    if (alphaEnd)
        point(xLast, ys, alphaEnd);
    m_firstColumn = std::min(m_firstColumn, low - m_baseColumn);
    m_lastColumn = std::max(m_lastColumn, high - m_baseColumn);
    m_firstRow = std::min(m_firstRow, y);
    m_lastRow = std::max(m_lastRow, alphaEnd ? ys : std::max(y, ys - 1));
    return true;
}

void ThinLineRasterizer::blendPixel(int x, int y, int coverage) {
    if (x < m_clip.left() || x > m_clip.right() || y < m_clip.top() || y > m_clip.bottom() ||
        !ownsColumn(x))
        return;
    std::uint32_t& p = m_pixels[std::ptrdiff_t(y) * m_stride + x];
    p = sourceOver(p, byteMul(m_color, std::uint32_t(coverage)));
}

void ThinLineRasterizer::accumulatePixel(int x, int y, int coverage) {
    if (x < m_clip.left() || x > m_clip.right() || y < m_clip.top() || y > m_clip.bottom())
        return;
    int const k = x - m_baseColumn;
    if (k < 0 || k >= kColumns) {
        blendPixel(x, y, coverage); // outside the run's columns: blend now
        return;
    }
    m_pointSum[k][std::size_t(y)] += m_logTransmission[coverage];
    m_firstColumn = std::min(m_firstColumn, k);
    m_lastColumn = std::max(m_lastColumn, k);
    m_firstRow = std::min(m_firstRow, y);
    m_lastRow = std::max(m_lastRow, y);
}

void ThinLineRasterizer::accumulateRows(int x, int fromRow, int toRow, int coverage) {
    if (x < m_clip.left() || x > m_clip.right())
        return;
    fromRow = std::max(fromRow, m_clip.top());
    toRow = std::min(toRow, m_clip.bottom() + 1);
    if (fromRow >= toRow || coverage == 0)
        return;
    int const k = x - m_baseColumn;
    if (k < 0 || k >= kColumns) {
        for (int y = fromRow; y < toRow; ++y)
            blendPixel(x, y, coverage);
        return;
    }
    float const w = m_logTransmission[coverage];
    m_firstColumn = std::min(m_firstColumn, k);
    m_lastColumn = std::max(m_lastColumn, k);
    m_rangeSum[k][std::size_t(fromRow)] += w;
    m_rangeSum[k][std::size_t(toRow)] -= w;
    m_firstRow = std::min(m_firstRow, fromRow);
    m_lastRow = std::max(m_lastRow, toRow - 1);
}

void ThinLineRasterizer::resolveRun() {
    if (m_lastRow < m_firstRow)
        return;
    CoverageTable const& coverage = coverageOf();
    for (int k = m_firstColumn; k <= m_lastColumn; ++k) {
        std::vector<float>& ranges = m_rangeSum[k];
        std::vector<float>& points = m_pointSum[k];
        int const x = m_baseColumn + k;
        if (!ownsColumn(x)) {
            std::fill(ranges.begin() + m_firstRow, ranges.begin() + m_lastRow + 2, 0.0f);
            std::fill(points.begin() + m_firstRow, points.begin() + m_lastRow + 1, 0.0f);
            continue;
        }
        double running = 0.0;
        for (int y = m_firstRow; y <= m_lastRow; ++y) {
            running += ranges[std::size_t(y)];
            double const s = running + points[std::size_t(y)];
            ranges[std::size_t(y)] = 0.0f;
            points[std::size_t(y)] = 0.0f;
            int const cov = s < 0.0 ? coverage(s) : 0;
            if (cov > 0) {
                std::uint32_t& p = m_pixels[std::ptrdiff_t(y) * m_stride + x];
                p = sourceOver(p, byteMul(m_opaque, std::uint32_t(cov)));
            }
        }
        ranges[std::size_t(m_lastRow) + 1] = 0.0f;
    }
    m_firstRow = kNoRow;
    m_lastRow = -1;
    m_firstColumn = kColumns;
    m_lastColumn = -1;
}

} // namespace chartplug
