// MarkerSprites: small markers pre-rendered at sub-pixel phases and stamped into images.
#pragma once

#include <QBrush>
#include <QPen>
#include <QRect>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class QImage;

namespace chartplug {

// A scatter plot draws one marker shape, of one size, pen and brush, thousands of times.
// Rasterising each is the slow part; this keeps the marker rendered by Qt itself at
// kPhases x kPhases sub-pixel offsets and blends a copy per marker with Qt's own
// source-over arithmetic, so a stamped marker equals a drawn one up to the rounding of its
// position to 1/kPhases pixel.
class MarkerSprites {
public:
    enum Shape { Ellipse, Rectangle };
    struct Style {
        Shape shape = Ellipse;
        double width = 0.0;
        double height = 0.0;
        QPen pen;
        QBrush brush;
        bool antialiased = false;
        bool operator==(Style const& o) const {
            return shape == o.shape && width == o.width && height == o.height &&
                   antialiased == o.antialiased && pen == o.pen && brush == o.brush;
        }
    };

    static constexpr int kPhases = 16;
    struct Set;

    // Whether markers of this style can be stamped: small, plain pen and brush.
    static bool accepts(Style const& style);
    // Whether a corner is near enough to be placed on whole pixels exactly.
    static bool placeable(double left, double top) {
        return std::abs(left) < 1e7 && std::abs(top) < 1e7;
    }
    // Whether `image` has a pixel format the stamp can blend into.
    static bool supports(QImage const& image);
    // The sprites of an accepted style, made on first use. The set stays valid until
    // kKeptSets other styles have been prepared since.
    Set& prepare(Style const& style);
    // The sprites of `style` when they are kept, else null (prepare() makes them, and may
    // drop the sets of other styles, with their sprites, to do so).
    Set* find(Style const& style);
    // Blends the marker of `set` whose rectangle has its top-left corner at (left, top)
    // into `image`, inside `clip` (device pixels); the corner must be placeable.
    void stamp(Set& set, QImage& image, QRect const& clip, double left, double top);

    struct Placed;
    // The pixels a stamp may write: the clip within the image.
    static QRect drawableArea(QImage const& image, QRect const& clip);
    // Where the marker of `set` with its rectangle's corner at (left, top) goes in an
    // image of `pixelsPerLine` pixels a line, its sprite made ready for it there; false
    // when none of it lies in `area`. The corner must be placeable.
    static bool place(Set& set, qsizetype pixelsPerLine, QRect const& area, double left, double top,
                      Placed& placed);
    // Blends the part of a placed marker in image rows [rowFrom, rowTo) and in `area`.
    // Markers whose rows do not meet may be blended at once on different threads.
    static void blend(Placed const& placed, std::uint32_t* bits, qsizetype pixelsPerLine,
                      QRect const& area, int rowFrom, int rowTo);

    // Makes the sprites of every phase, for an image of `pixelsPerLine` pixels a line:
    // then placeMade() places markers of the set without changing it, on any thread.
    static void makeEveryPhase(Set& set, qsizetype pixelsPerLine);
    // place() of a set made in every phase.
    static bool placeMade(Set const& set, QRect const& area, double left, double top,
                          Placed& placed);
    // The first image row a marker of `set` with its rectangle's top at `top` covers; it
    // covers set.size rows.
    static int topRow(Set const& set, double top);
    // prepare() and stamp() in one.
    void stamp(QImage& image, QRect const& clip, Style const& style, double left, double top) {
        stamp(prepare(style), image, clip, left, top);
    }

private:
    // The inked pixels only, as runs of a row; the runs one after another.
    struct Span {
        std::int16_t row;
        std::int16_t column;
        std::int16_t length;
        std::uint32_t first; // index into pixels
    };
    // Four neighbouring pixels of a row, blended together when the sprite is stamped whole.
    // Lanes that are not the quad's own (a row's end, a ring's hollow) hold no ink, which
    // blends to the pixel as it was.
    struct Quad {
        std::int16_t row;
        std::int16_t column;
    };
    struct Sprite {
        bool ready = false;
        int side = 0; // of the set
        // Per quad, its offset from the sprite's corner in an image of `stride` pixels per
        // line and its four pixels, side by side: a sprite stamped whole is one flat loop
        // over one block.
        qsizetype stride = 0;
        std::vector<std::uint32_t> whole;
        std::vector<Quad> quads;
        std::vector<std::uint32_t> rowQuads; // per row, its first quad; one more at the end
        std::vector<Span> spans;
        std::vector<std::uint32_t> pixels; // premultiplied ARGB
    };

public:
    // A marker put on the image: its sprite and the image pixel of the sprite's corner.
    // Valid while the sprite's set is kept and the image keeps its line length.
    struct alignas(16) Placed {
        Sprite const* sprite;
        int x;
        int y;
    };
    struct Set {
        Style style;
        int margin = 0;     // pixels around the rectangle for the pen and antialiasing
        bool solid = false; // one opaque colour: solidColor
        std::uint32_t solidColor = 0;
        int size = 0;                // the sprites' side
        qsizetype everyPhaseFor = 0; // the line length makeEveryPhase() made them for
        std::vector<Sprite> sprites;
    };

private:
    static void render(Set const& set, int phaseX, int phaseY, Sprite& sprite);
    static void makeQuads(Set const& set, QImage const& image, Sprite& sprite);
    // Quads [from, to) of a sprite whose corner is pixel `corner` of `bits` (an image of
    // the line length the sprite was fitted to).
    static void stampWhole(Sprite const& sprite, std::uint32_t* bits, std::ptrdiff_t corner,
                           std::size_t from, std::size_t to);
    // The quads' offsets for an image of `pixelsPerLine` pixels a line.
    static void fitToLines(Sprite& sprite, qsizetype pixelsPerLine);

    static constexpr std::size_t kKeptSets = 8;
    std::vector<std::unique_ptr<Set>> m_sets; // most recently used first
};

} // namespace chartplug
