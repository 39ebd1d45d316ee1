// DenseBarColumns: filled, outlined rectangles narrower than a pixel, gathered per pixel column.
#pragma once

#include "host/Matrix.h"
#include "host/PainterPath.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRgba64>

#include <cstdint>
#include <limits>
#include <vector>

namespace chartplug {

// Draws the bars of a bar chart far denser than the device (a filled rectangle outlined by
// an antialiased hairline, each a fraction of a pixel wide) into an RGB32 or premultiplied
// ARGB32 image, at a cost per bar that does not grow with its height.
//
// Each bar is covered as the raster engine covers it: the fill from its 26.6 fixed-point
// corners with the antialiased fill's coverage of each pixel's area, the outline's sides as
// its hairline walks them (two pixels per row or column, half-pixel caps at open ends). The
// passes do not go to the image one by one: each pixel of the few columns the bars are in
// collects the transmissions of every fill and every stroke over it, per colour, and is
// blended once when bars move to other columns or the run is flushed. That is the same
// blend up to 8-bit rounding and the order of the passes over one pixel.
class DenseBarColumns {
public:
    // A rectangle narrower than this, in device pixels, is gathered; wider ones are cheap
    // enough for the raster engine, and their fills would weigh too much in a blend of mixed
    // colours.
    static constexpr double kMaxWidth = 0.25;

    // The outline of `path` in device coordinates under `m`, into `device` (room for 5
    // points), when it is one rectangle this class draws: a move and three or four lines
    // along the axes (open along one side, or closed), no wider than kMaxWidth, inside
    // `bounds`. Returns the number of points, or 0.
    static int deviceRectangle(PainterPath const& path, Matrix const& m, QRectF const& bounds,
                               QPointF* device);

    DenseBarColumns() = default;
    DenseBarColumns(DenseBarColumns const&) = delete;
    DenseBarColumns& operator=(DenseBarColumns const&) = delete;

    // Sets where to draw, flushing first. The pixels are written into the image's buffer as
    // it stands, as an active QPainter writes.
    void setTarget(QImage* image, QRect const& clip);
    // The colours as Qt holds them (QColor::rgba64): the brush's, and the pen's with its
    // width (at most a pixel, 0 being one pixel) and whether open ends get caps; `stroked`
    // false draws no outline. A change flushes.
    void setStyle(QRgba64 fill, bool stroked, QRgba64 pen, double penWidth, bool caps);
    // One rectangle as deviceRectangle() gave it.
    void draw(QPointF const* device, int count);
    // Blends everything gathered. Call before anything else draws on the image.
    // The first kDirectBars bars whose left edges share a pixel column are blended as they
    // come; the rest are gathered.
    void flush();

private:
    enum Pass { FillPass, PenPass };
    static constexpr int kSlots = 8; // columns gathered at once; column c in slot c % kSlots
    // Bars in a column blended pass by pass before the rest gather: a sparse chart is the
    // raster engine's picture to the bit.
    static constexpr int kDirectBars = 8;
    static constexpr int kNoColumn = std::numeric_limits<int>::min();
    static constexpr int kNoRow = std::numeric_limits<int>::max();
    struct Column {
        int x = kNoColumn;
        int firstRow = kNoRow, lastRow = -1;
        // Difference arrays over rows of the log transmission of each pass (in double: a
        // column of a dense chart sums thousands of passes at its baseline).
        std::vector<double> log[2];
    };

    void fill(QPointF const& a, QPointF const& b, QPointF const& c);
    void stroke(QPointF const& a, QPointF const& b, int caps);
    // Rows [from, to) of column x, each with the pass at `coverage`.
    void addRows(Pass pass, int x, int from, int to, int coverage);
    Column* columnFor(int x);
    void resolve(Column& column);

    std::uint32_t* m_pixels = nullptr;
    qsizetype m_stride = 0;
    QRect m_clip;
    int m_height = 0;
    bool m_styled = false;
    QRgba64 m_fillColor{}, m_penColor{};
    double m_penWidth = -1.0;
    bool m_stroked = false;
    bool m_caps = true;
    std::uint32_t m_color[2] = {0, 0};        // each pass's colour, premultiplied
    std::uint32_t m_opaque[2] = {0, 0};       // the same at full alpha
    double m_logTransmission[2][256] = {{0}}; // ln(1 - alpha * coverage) per coverage
    Column m_columns[kSlots];
    // The bars so far whose left edges lie in one pixel column, and whether the current
    // one is blended as it comes.
    double m_runColumn = 0.0;
    int m_barsInColumn = 0;
    bool m_direct = false;
};

} // namespace chartplug
