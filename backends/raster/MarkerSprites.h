// MarkerSprites: small markers pre-rendered at sub-pixel phases and stamped into images.
#pragma once

#include <QBrush>
#include <QPen>
#include <QRect>

#include <cmath>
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
    // Blends the marker of `set` whose rectangle has its top-left corner at (left, top)
    // into `image`, inside `clip` (device pixels); the corner must be placeable.
    void stamp(Set& set, QImage& image, QRect const& clip, double left, double top);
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
        // Per quad, its offset from the sprite's corner in an image of `stride` pixels per
        // line and its four pixels, side by side: a sprite stamped whole is one flat loop
        // over one block.
        qsizetype stride = 0;
        std::vector<std::uint32_t> whole;
        std::vector<Quad> quads;
        std::vector<Span> spans;
        std::vector<std::uint32_t> pixels; // premultiplied ARGB
    };

public:
    struct Set {
        Style style;
        int margin = 0;     // pixels around the rectangle for the pen and antialiasing
        bool solid = false; // one opaque colour: solidColor
        std::uint32_t solidColor = 0;
        int size = 0; // the sprites' side
        std::vector<Sprite> sprites;
    };

private:
    static void render(Set const& set, int phaseX, int phaseY, Sprite& sprite);
    static void makeQuads(Set const& set, QImage const& image, Sprite& sprite);
    static void stampWhole(Sprite& sprite, std::uint32_t* corner, qsizetype pixelsPerLine);

    static constexpr std::size_t kKeptSets = 8;
    std::vector<std::unique_ptr<Set>> m_sets; // most recently used first
};

} // namespace chartplug
