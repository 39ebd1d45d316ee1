// DenseBarColumns: the raster engine's fill and hairline of narrow rectangles, blended per column.
#include "backends/raster/DenseBarColumns.h"

#include "backends/raster/PixelBlend.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace chartplug {

namespace {

// A pass that covers a pixel completely leaves this much of what was under it, in log
// terms: nothing that 8 bits can show.
double const kLogFloor = -32.0;

enum Caps { NoCaps = 0, CapBegin = 1, CapEnd = 2 };

// The hairline's 26.6 fixed point, truncated toward zero.
inline int toStrokeFixed(double v) {
    return int(v * 64.0);
}

// The fill's 26.6 fixed point, rounded.
inline int toFillFixed(double v) {
    return int(std::lround(v * 64.0));
}

// The antialiased fill's coverage of a pixel of which a rectangle covers `area` 64ths of
// 64ths: its cells count signed areas in 256ths, rounded toward minus infinity, so an
// outline turning one way rounds up and the other down; the even-odd rule keeps a whole
// pixel at 255.
inline int fillCoverage(int area, bool roundsUp) {
    int const coverage = roundsUp ? (area + 15) >> 4 : area >> 4;
    return std::min(coverage, 255);
}

// The hairline's walk along its major axis between fixed-point ends a and b (minor
// coordinate `minor` at both): the first cell, the last, and the weights in 64ths of the
// first and the last; the minor coordinate in 16.16 at its centre line.
struct Walk {
    int first, last;
    int weightFirst, weightLast;
    std::int64_t minor;
};

Walk walk(int a, int b, int minor, int caps) {
    if (a > b) {
        std::swap(a, b);
        caps = ((caps & CapBegin) << 1) | ((caps & CapEnd) >> 1);
    }
    if (caps & CapBegin)
        a -= 32;
    if (caps & CapEnd)
        b += 32;
    Walk w{a >> 6, b >> 6, 0, 0, std::int64_t(minor - 32) * 1024};
    if (w.first == w.last) {
        w.weightFirst = b - a;
    } else {
        w.weightFirst = 64 - (a & 63);
        w.weightLast = b & 63;
    }
    return w;
}

} // namespace

int DenseBarColumns::deviceRectangle(PainterPath const& path, Matrix const& m, QRectF const& bounds,
                                     QPointF* device) {
    int const n = path.elementCount();
    if ((n != 4 && n != 5) || m.m12() != 0.0 || m.m21() != 0.0 ||
        path.elementTypeAt(0) != PainterPath::MoveTo)
        return 0;
    for (int i = 1; i < n; ++i) {
        if (path.elementTypeAt(i) != PainterPath::LineTo)
            return 0;
    }
    if (!path.texts().empty())
        return 0;
    double const* xy = path.coordinates();
    for (int i = 0; i < n; ++i) {
        double x = 0, y = 0;
        m.map(xy[2 * i], xy[2 * i + 1], &x, &y);
        // Also false for NaN: the corners are inside, so every pixel index fits.
        if (!(x >= bounds.left() && x <= bounds.right() && y >= bounds.top() &&
              y <= bounds.bottom()))
            return 0;
        device[i] = QPointF(x, y);
    }
    if (n == 5 && device[4] != device[0])
        return 0;
    QPointF const* p = device;
    // Sides along the axes, the first vertical or the first horizontal.
    bool const vertical = p[0].x() == p[1].x() && p[1].y() == p[2].y() && p[2].x() == p[3].x() &&
                          p[3].y() == p[0].y();
    bool const horizontal = p[0].y() == p[1].y() && p[1].x() == p[2].x() && p[2].y() == p[3].y() &&
                            p[3].x() == p[0].x();
    if (!vertical && !horizontal)
        return 0;
    double const width = std::abs(p[2].x() - p[0].x());
    return width < kMaxWidth ? n : 0;
}

void DenseBarColumns::setTarget(QImage* image, QRect const& clip) {
    flush();
    m_pixels = nullptr;
    if (!image)
        return;
    // The painter's own buffer: constBits() does not detach, so both draw into one image.
    m_pixels = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image->constBits()));
    m_stride = image->bytesPerLine() / 4;
    m_clip = clip & image->rect();
    if (m_height != image->height()) {
        m_height = image->height();
        for (Column& column : m_columns)
            for (std::vector<double>& log : column.log)
                log.assign(std::size_t(m_height) + 1, 0.0);
    }
}

void DenseBarColumns::setStyle(QRgba64 fill, bool stroked, QRgba64 pen, double penWidth,
                               bool caps) {
    if (m_styled && fill == m_fillColor && stroked == m_stroked &&
        (!stroked || (pen == m_penColor && penWidth == m_penWidth && caps == m_caps)))
        return;
    flush();
    m_styled = true;
    m_fillColor = fill;
    m_stroked = stroked;
    m_penColor = pen;
    m_penWidth = penWidth;
    m_caps = caps;
    // The brush as the engine blends it; the pen thinner than a pixel drawn one pixel wide
    // at proportionally less opacity, as its hairline does.
    std::uint32_t colors[2] = {fill.premultiplied().toArgb32(), 0};
    if (stroked)
        colors[PenPass] = thinPenColor(pen, penWidth);
    for (int pass = 0; pass < 2; ++pass) {
        m_color[pass] = colors[pass];
        std::uint32_t const alpha = colors[pass] >> 24;
        m_opaque[pass] = (alpha ? qUnpremultiply(colors[pass]) : 0u) | 0xff000000u;
        for (int coverage = 0; coverage < 256; ++coverage) {
            double const t = 1.0 - double(alpha) * coverage / (255.0 * 255.0);
            m_logTransmission[pass][coverage] = t > 0.0 ? std::log(t) : kLogFloor;
        }
    }
}

void DenseBarColumns::draw(QPointF const* device, int count) {
    if (!m_pixels || !m_styled)
        return;
    // The first bars of a column are blended as they come, the raster engine's own
    // arithmetic pass by pass; the rest gather.
    double const left = std::floor(std::min(device[0].x(), device[2].x()));
    m_barsInColumn = left == m_runColumn ? m_barsInColumn + 1 : 1;
    m_runColumn = left;
    m_direct = m_barsInColumn <= kDirectBars;
    fill(device[0], device[1], device[2]);
    if (!m_stroked)
        return;
    bool const closed = device[0] == device[count - 1];
    for (int i = 1; i < count; ++i) {
        int caps = NoCaps;
        if (!closed && m_caps) {
            if (i == 1)
                caps |= CapBegin;
            if (i == count - 1)
                caps |= CapEnd;
        }
        stroke(device[i - 1], device[i], caps);
    }
}

// The rectangle of the outline's first corners a, b, c, rounded as its turn goes.
void DenseBarColumns::fill(QPointF const& a, QPointF const& b, QPointF const& c) {
    int x0 = toFillFixed(a.x()), x1 = toFillFixed(c.x());
    int y0 = toFillFixed(a.y()), y1 = toFillFixed(c.y());
    double const turn = (b.x() - a.x()) * (c.y() - b.y()) - (b.y() - a.y()) * (c.x() - b.x());
    // Turning clockwise on the device (y down) rounds up.
    bool const roundsUp = turn > 0.0;
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    if (x0 == x1 || y0 == y1)
        return;
    int const top = y0 >> 6, bottom = (y1 - 1) >> 6;
    for (int px = x0 >> 6; px <= (x1 - 1) >> 6; ++px) {
        int const across = std::min(x1, px * 64 + 64) - std::max(x0, px * 64);
        if (top == bottom) {
            addRows(FillPass, px, top, top + 1, fillCoverage(across * (y1 - y0), roundsUp));
            continue;
        }
        addRows(FillPass, px, top, top + 1, fillCoverage(across * (top * 64 + 64 - y0), roundsUp));
        addRows(FillPass, px, top + 1, bottom, fillCoverage(across * 64, roundsUp));
        addRows(FillPass, px, bottom, bottom + 1,
                fillCoverage(across * (y1 - bottom * 64), roundsUp));
    }
}

// One side of the outline, along an axis, as the engine's hairline walks it.
void DenseBarColumns::stroke(QPointF const& a, QPointF const& b, int caps) {
    int const x1 = toStrokeFixed(a.x()), y1 = toStrokeFixed(a.y());
    int const x2 = toStrokeFixed(b.x()), y2 = toStrokeFixed(b.y());
    if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
        // Vertical: the coverage of each row split between two columns.
        Walk const w = walk(y1, y2, x1, caps);
        int const px = int(w.minor >> 16), share = int((w.minor >> 8) & 0xff);
        auto rows = [&](int from, int to, int weight) {
            addRows(PenPass, px, from, to, (255 - share) * weight >> 6);
            addRows(PenPass, px + 1, from, to, share * weight >> 6);
        };
        rows(w.first, w.first + 1, w.weightFirst);
        if (w.first < w.last) {
            rows(w.first + 1, w.last, 64);
            rows(w.last, w.last + 1, w.weightLast);
        }
        return;
    }
    if (x1 == x2)
        return; // the hairline draws nothing for a side shorter than its fixed point
    // Horizontal: each column's coverage split between two rows.
    Walk const w = walk(x1, x2, y1, caps);
    int const py = int(w.minor >> 16), share = int((w.minor >> 8) & 0xff);
    for (int px = w.first; px <= w.last; ++px) {
        int const weight = px == w.first ? w.weightFirst : px == w.last ? w.weightLast : 64;
        addRows(PenPass, px, py, py + 1, (255 - share) * weight >> 6);
        addRows(PenPass, px, py + 1, py + 2, share * weight >> 6);
    }
}

void DenseBarColumns::addRows(Pass pass, int x, int from, int to, int coverage) {
    if (coverage <= 0 || x < m_clip.left() || x > m_clip.right())
        return;
    from = std::max(from, m_clip.top());
    to = std::min(to, m_clip.bottom() + 1);
    if (from >= to)
        return;
    Column* column = columnFor(x);
    if (m_direct) {
        // What was gathered here was drawn before: it goes under this pass.
        resolve(*column);
        std::uint32_t const source = byteMul(m_color[pass], std::uint32_t(coverage));
        std::uint32_t* p = m_pixels + std::ptrdiff_t(from) * m_stride + x;
        for (int y = from; y < to; ++y, p += m_stride)
            *p = sourceOver(*p, source);
        return;
    }
    double const w = m_logTransmission[pass][coverage];
    column->log[pass][std::size_t(from)] += w;
    column->log[pass][std::size_t(to)] -= w;
    column->firstRow = std::min(column->firstRow, from);
    column->lastRow = std::max(column->lastRow, to - 1);
}

// The slot of column x. One that held another column blends it first: everything gathered
// there was drawn before what comes now, and does not lie under it.
DenseBarColumns::Column* DenseBarColumns::columnFor(int x) {
    Column& column = m_columns[unsigned(x) % kSlots];
    if (column.x != x) {
        resolve(column);
        column.x = x;
    }
    return &column;
}

void DenseBarColumns::flush() {
    for (Column& column : m_columns)
        resolve(column);
    m_barsInColumn = 0;
}

// Each pixel blended once: the colours of the passes over it mixed by their shares of the
// transmission, at the coverage of all of them together.
void DenseBarColumns::resolve(Column& column) {
    if (column.lastRow < column.firstRow)
        return;
    std::vector<double>& fills = column.log[FillPass];
    std::vector<double>& pens = column.log[PenPass];
    std::uint32_t const fillColor = m_opaque[FillPass], penColor = m_opaque[PenPass];
    double fillSum = 0.0, penSum = 0.0;
    for (int y = column.firstRow; y <= column.lastRow; ++y) {
        fillSum += fills[std::size_t(y)];
        penSum += pens[std::size_t(y)];
        fills[std::size_t(y)] = 0.0;
        pens[std::size_t(y)] = 0.0;
        double const total = fillSum + penSum;
        int const coverage = total < 0.0 ? int(std::lround(255.0 * (1.0 - std::exp(total)))) : 0;
        if (coverage <= 0)
            continue;
        std::uint32_t color = penSum >= 0.0 ? fillColor : fillSum >= 0.0 ? penColor : 0u;
        if (!color) {
            double const f = fillSum / total;
            auto channel = [&](int shift) {
                double const v =
                    ((fillColor >> shift) & 0xff) * f + ((penColor >> shift) & 0xff) * (1.0 - f);
                return std::uint32_t(std::lround(v)) << shift;
            };
            color = 0xff000000u | channel(16) | channel(8) | channel(0);
        }
        std::uint32_t& p = m_pixels[std::ptrdiff_t(y) * m_stride + column.x];
        p = sourceOver(p, byteMul(color, std::uint32_t(coverage)));
    }
    fills[std::size_t(column.lastRow) + 1] = 0.0;
    pens[std::size_t(column.lastRow) + 1] = 0.0;
    column.firstRow = kNoRow;
    column.lastRow = -1;
    column.x = kNoColumn;
}

} // namespace chartplug
