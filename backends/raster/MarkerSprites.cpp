// MarkerSprites: rendering the phases of a marker and blending them as Qt does.
#include "backends/raster/MarkerSprites.h"

#include "backends/raster/PixelBlend.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace chartplug {

namespace {

// Larger markers are few, and cheap enough to draw one by one.
double const kLargestMarker = 48.0;

bool simplePen(QPen const& pen) {
    return pen.style() == Qt::NoPen || (pen.style() == Qt::SolidLine && pen.widthF() <= 4.0);
}

} // namespace

bool MarkerSprites::accepts(Style const& style) {
    // Brushes other than plain fills, and large markers, are left to Qt.
    bool const sized = style.width > 0 && style.height > 0 && style.width <= kLargestMarker &&
                       style.height <= kLargestMarker;
    Qt::BrushStyle const fill = style.brush.style();
    return sized && simplePen(style.pen) && (fill == Qt::NoBrush || fill == Qt::SolidPattern);
}

bool MarkerSprites::supports(QImage const& image) {
    QImage::Format const f = image.format();
    return (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied) &&
           image.devicePixelRatio() == 1.0;
}

MarkerSprites::Set* MarkerSprites::find(Style const& style) {
    for (std::size_t i = 0; i < m_sets.size(); ++i) {
        if (m_sets[i]->style == style) {
            if (i != 0)
                std::swap(m_sets[i], m_sets[0]);
            return m_sets[0].get();
        }
    }
    return nullptr;
}

MarkerSprites::Set& MarkerSprites::prepare(Style const& style) {
    if (Set* kept = find(style))
        return *kept;
    auto set = std::make_unique<Set>();
    set->style = style;
    set->margin = int(std::ceil(style.pen.widthF() / 2)) + 2;
    set->size = int(std::ceil(std::max(style.width, style.height))) + 2 * set->margin + 1;
    set->sprites.resize(kPhases * kPhases);
    // One opaque colour throughout (outline and fill alike, or either alone)?
    Qt::BrushStyle const fill = style.brush.style();
    bool const stroked = style.pen.style() != Qt::NoPen;
    QColor const colour = stroked ? style.pen.color() : style.brush.color();
    set->solid = colour.alpha() == 255 && (stroked || fill != Qt::NoBrush) &&
                 (fill == Qt::NoBrush || style.brush.color() == colour);
    set->solidColor = colour.rgba() | 0xff000000u;
    if (m_sets.size() == kKeptSets)
        m_sets.pop_back();
    m_sets.insert(m_sets.begin(), std::move(set));
    return *m_sets[0];
}

#if defined(CHARTPLUG_HAVE_SOURCE_OVER_8)
namespace {

// Two quads at once in the 256-bit lanes. A quad that a row's last group moved back over
// its neighbour has that overlap blank, so storing the later quad of a pair first leaves
// the earlier one's pixels to the earlier one, as blending one after the other would.
__attribute__((target("avx2"))) void blendQuadPairs(std::uint32_t* bits, std::ptrdiff_t corner,
                                                    std::uint32_t const* quad, std::size_t count) {
    std::size_t i = 0;
    for (; i + 1 < count; i += 2, quad += 10) {
        auto* first = reinterpret_cast<__m128i*>(bits + (corner + std::ptrdiff_t(quad[0])));
        auto* second = reinterpret_cast<__m128i*>(bits + (corner + std::ptrdiff_t(quad[5])));
        __m256i const dst = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(first)),
                                                    _mm_loadu_si128(second), 1);
        __m256i const src = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<__m128i const*>(quad + 1))),
            _mm_loadu_si128(reinterpret_cast<__m128i const*>(quad + 6)), 1);
        __m256i const out = sourceOver8(dst, src);
        _mm_storeu_si128(second, _mm256_extracti128_si256(out, 1));
        _mm_storeu_si128(first, _mm256_castsi256_si128(out));
    }
    if (i < count)
        sourceOver4(bits + (corner + std::ptrdiff_t(quad[0])), quad + 1);
}

} // namespace
#endif

void MarkerSprites::render(Set const& set, int phaseX, int phaseY, Sprite& sprite) {
    QImage image(set.size, set.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, set.style.antialiased);
        p.setPen(set.style.pen);
        p.setBrush(set.style.brush);
        QRectF const r(set.margin + double(phaseX) / kPhases, set.margin + double(phaseY) / kPhases,
                       set.style.width, set.style.height);
        if (set.style.shape == Ellipse)
            p.drawEllipse(r);
        else
            p.drawRect(r);
    }
    // A marker of one colour: each pixel made exactly that colour at its coverage. Qt
    // blends a marker's strokes one at a time, each keeping a saturated pixel at exactly
    // the colour; blending the sprite's combined pixel must do the same, or the dense band
    // of a big scatter turns into a dither of neighbouring colours.
    if (set.solid) {
        for (int y = 0; y < set.size; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
            for (int x = 0; x < set.size; ++x)
                row[x] = row[x] ? byteMul(set.solidColor, row[x] >> 24) : 0u;
        }
    }
    sprite.spans.clear();
    sprite.pixels.clear();
    for (int y = 0; y < set.size; ++y) {
        auto const* row = reinterpret_cast<std::uint32_t const*>(image.constScanLine(y));
        // Runs of inked pixels; a ring's hollow middle is skipped.
        for (int x = 0; x < set.size;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            int end = x;
            while (end < set.size && row[end] != 0)
                ++end;
            sprite.spans.push_back(Span{std::int16_t(y), std::int16_t(x), std::int16_t(end - x),
                                        std::uint32_t(sprite.pixels.size())});
            sprite.pixels.insert(sprite.pixels.end(), row + x, row + end);
            x = end;
        }
    }
    makeQuads(set, image, sprite);
    sprite.side = set.size;
    sprite.ready = true;
}

void MarkerSprites::makeQuads(Set const& set, QImage const& image, Sprite& sprite) {
    sprite.quads.clear();
    sprite.whole.clear();
    sprite.rowQuads.clear();
    sprite.stride = 0;
    // A row's inked extent in steps of four; a last quad that would leave the sprite moves
    // back inside it (the sprite is at least four wide: margins on both sides), its lanes
    // already covered left blank.
    int const size = set.size;
    for (int y = 0; y < size; ++y) {
        sprite.rowQuads.push_back(std::uint32_t(sprite.quads.size()));
        auto const* row = reinterpret_cast<std::uint32_t const*>(image.constScanLine(y));
        int first = 0, last = size - 1;
        while (first < size && row[first] == 0)
            ++first;
        while (last > first && row[last] == 0)
            --last;
        for (int c = first; c <= last; c += 4) {
            int const start = std::min(c, size - 4);
            std::uint32_t lanes[4];
            for (int i = 0; i < 4; ++i) {
                int const x = start + i;
                lanes[i] = x >= c && x <= last ? row[x] : 0u;
            }
            if ((lanes[0] | lanes[1] | lanes[2] | lanes[3]) == 0)
                continue; // a ring's hollow middle
            sprite.quads.push_back(Quad{std::int16_t(y), std::int16_t(start)});
            sprite.whole.push_back(0); // the offset, once the stride is known
            sprite.whole.insert(sprite.whole.end(), lanes, lanes + 4);
        }
    }
    sprite.rowQuads.push_back(std::uint32_t(sprite.quads.size()));
}

void MarkerSprites::fitToLines(Sprite& sprite, qsizetype pixelsPerLine) {
    std::uint32_t* quad = sprite.whole.data();
    for (std::size_t i = 0; i < sprite.quads.size(); ++i)
        quad[5 * i] = std::uint32_t(sprite.quads[i].row * pixelsPerLine + sprite.quads[i].column);
    sprite.stride = pixelsPerLine;
}

void MarkerSprites::stampWhole(Sprite const& sprite, std::uint32_t* bits, std::ptrdiff_t corner,
                               std::size_t from, std::size_t to) {
    std::uint32_t const* quad = sprite.whole.data() + 5 * from;
    std::size_t const count = to - from;
    // Every quad is blended, blank lanes included: whether a quad would change its pixels
    // (where markers pile up, many are already the solid colour) is no better than a coin
    // toss, and the mispredicted branch costs more than the blend it saves.
#if defined(CHARTPLUG_HAVE_SOURCE_OVER_8)
    if (hasSourceOver8()) {
        blendQuadPairs(bits, corner, quad, count);
        return;
    }
#endif
    for (std::size_t i = 0; i < count; ++i, quad += 5)
        sourceOver4(bits + (corner + std::ptrdiff_t(quad[0])), quad + 1);
}

QRect MarkerSprites::drawableArea(QImage const& image, QRect const& clip) {
    return QRect(QPoint(std::max(clip.left(), 0), std::max(clip.top(), 0)),
                 QPoint(std::min(clip.right(), image.width() - 1),
                        std::min(clip.bottom(), image.height() - 1)));
}

namespace {

// A corner coordinate split into a whole pixel and a phase in 1/kPhases steps.
struct Split {
    int pixel;
    int phase;
};
Split split(double v, int phases) {
    double const whole = std::floor(v);
    Split s{int(whole), int((v - whole) * phases + 0.5)};
    if (s.phase == phases)
        s.phase = 0, ++s.pixel;
    return s;
}

bool meets(QRect const& area, int x0, int y0, int size) {
    return !area.isEmpty() && x0 <= area.right() && y0 <= area.bottom() &&
           x0 + size > area.left() && y0 + size > area.top();
}

} // namespace

bool MarkerSprites::place(Set& set, qsizetype pixelsPerLine, QRect const& area, double left,
                          double top, Placed& placed) {
    Split const x = split(left, kPhases), y = split(top, kPhases);
    Sprite& sprite = set.sprites[std::size_t(y.phase * kPhases + x.phase)];
    if (!sprite.ready)
        render(set, x.phase, y.phase, sprite);
    if (sprite.stride != pixelsPerLine)
        fitToLines(sprite, pixelsPerLine);
    int const x0 = x.pixel - set.margin, y0 = y.pixel - set.margin;
    if (!meets(area, x0, y0, set.size))
        return false;
    placed = Placed{&sprite, x0, y0};
    return true;
}

void MarkerSprites::makeEveryPhase(Set& set, qsizetype pixelsPerLine) {
    for (int py = 0; py < kPhases; ++py) {
        for (int px = 0; px < kPhases; ++px) {
            Sprite& sprite = set.sprites[std::size_t(py * kPhases + px)];
            if (!sprite.ready)
                render(set, px, py, sprite);
            if (sprite.stride != pixelsPerLine)
                fitToLines(sprite, pixelsPerLine);
        }
    }
    set.everyPhaseFor = pixelsPerLine;
}

int MarkerSprites::topRow(Set const& set, double top) {
    return split(top, kPhases).pixel - set.margin;
}

bool MarkerSprites::placeMade(Set const& set, QRect const& area, double left, double top,
                              Placed& placed) {
    Split const x = split(left, kPhases), y = split(top, kPhases);
    int const x0 = x.pixel - set.margin, y0 = y.pixel - set.margin;
    if (!meets(area, x0, y0, set.size))
        return false;
    placed = Placed{&set.sprites[std::size_t(y.phase * kPhases + x.phase)], x0, y0};
    return true;
}

void MarkerSprites::blend(Placed const& placed, std::uint32_t* bits, qsizetype pixelsPerLine,
                          QRect const& area, int rowFrom, int rowTo) {
    Sprite const& sprite = *placed.sprite;
    int const x0 = placed.x, y0 = placed.y, size = sprite.side;
    int const from = std::max({rowFrom, y0, area.top()});
    int const to = std::min({rowTo, y0 + size, area.bottom() + 1}); // rows [from, to)
    if (from >= to)
        return;
    if (x0 >= area.left() && x0 + size - 1 <= area.right()) {
        // Whole rows: their quads (a blank lane blends to the pixel as it was).
        stampWhole(sprite, bits, y0 * pixelsPerLine + x0, sprite.rowQuads[std::size_t(from - y0)],
                   sprite.rowQuads[std::size_t(to - y0)]);
        return;
    }
    for (Span const& span : sprite.spans) {
        int const y = y0 + span.row;
        if (y < from || y >= to)
            continue;
        int const first = std::max(x0 + span.column, area.left());
        int const end = std::min(x0 + span.column + span.length, area.right() + 1);
        std::uint32_t* row = bits + y * pixelsPerLine;
        std::uint32_t const* src = sprite.pixels.data() + span.first + (first - x0 - span.column);
        for (int x = first; x < end; ++x, ++src)
            row[x] = sourceOver(row[x], *src);
    }
}

void MarkerSprites::stamp(Set& set, QImage& image, QRect const& clip, double left, double top) {
    QRect const area = drawableArea(image, clip);
    qsizetype const pixelsPerLine = image.bytesPerLine() / 4;
    Placed placed;
    if (!place(set, pixelsPerLine, area, left, top, placed))
        return;
    // Written through the painter's own buffer (constBits does not detach), as Qt would.
    auto* bits = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image.constBits()));
    blend(placed, bits, pixelsPerLine, area, area.top(), area.bottom() + 1);
}

} // namespace chartplug
