// MarkerSprites: small markers pre-rendered at sub-pixel phases and stamped into images.
#pragma once

#include <QBrush>
#include <QPen>
#include <QRect>

#include <cstdint>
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

    // Whether a marker of this style and corner can be stamped: small, finite, simple pen.
    static bool accepts(Style const& style, double left, double top);
    // Whether `image` has a pixel format the stamp can blend into.
    static bool supports(QImage const& image);
    // Blends the marker whose rectangle has its top-left corner at (left, top) into
    // `image`, inside `clip` (device pixels).
    void stamp(QImage& image, QRect const& clip, Style const& style, double left, double top);

private:
    struct Sprite {
        bool ready = false;
        std::vector<std::uint32_t> pixels; // premultiplied ARGB, size x size
    };
    struct Set {
        Style style;
        int margin = 0; // pixels around the rectangle for the pen and antialiasing
        int size = 0;   // the sprites' side
        std::vector<Sprite> sprites;
    };

    Set& setFor(Style const& style);
    static void render(Set const& set, int phaseX, int phaseY, Sprite& sprite);

    std::vector<Set> m_sets; // most recently used first
};

} // namespace chartplug
