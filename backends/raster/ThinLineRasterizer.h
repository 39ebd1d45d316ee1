// ThinLineRasterizer: antialiased hairlines drawn into 32-bit images as the raster engine does.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>

#include <cstdint>
#include <limits>
#include <vector>

namespace chartplug {

// Draws antialiased cosmetic strokes of width up to one pixel into an RGB32 or
// premultiplied ARGB32 image with the raster engine's own arithmetic (26.6 fixed-point end
// points, two pixels per row or column, half-pixel caps at open ends, its source-over
// blend), so a stroke comes out as QPainter draws it under a rectangular clip.
//
// What it adds is for series far denser than the device: consecutive, connected segments
// that stay inside one column half a pixel wide form a run. Once a run holds many
// segments, its nearly vertical segments are no longer blended one by one; each pixel
// collects the product of the transmissions of every pass over it, and is blended once
// when the run ends. That is the same blend up to 8-bit rounding and the slope of a
// segment across that half pixel, at a cost per segment that does not grow with
// its length.
class ThinLineRasterizer {
public:
    enum Caps { NoCaps = 0, CapBegin = 1, CapEnd = 2 };

    ThinLineRasterizer();

    // Sets where to draw; ends an open run first. The pixels are written into the image's
    // buffer as it stands, without detaching it, as an active QPainter writes.
    void setTarget(QImage* image, QRect const& clip);
    // `color` is the pen colour as Qt holds it (QColor::rgba64), `width` the pen width,
    // `caps` whether open ends get caps.
    void setPen(QRgba64 color, double width, bool caps);

    // An open or closed polyline (closed when its ends coincide: no caps then), as one
    // subpath of a stroked path.
    void drawPolyline(QPointF const* points, std::size_t count);
    // Blends the open run, if any. Call before anything else draws on the image.
    void flush();

    // Draws only the pixels of its share of the columns: stripes `stripeWidth` columns
    // wide (rounded down to a power of two), the `index`-th of every `count` (count 1:
    // every column). Rasterisers given
    // the same calls and shares 0 to count - 1 draw together, each on a thread of its
    // own, exactly what one draws alone: a segment none of whose pixels is in the share is
    // passed over, and as every segment of a run lies in one pixel column, a run is
    // followed by every share it draws in.
    void setColumnShare(int index, int count, int stripeWidth);
    // Whether any segment of the polyline may draw in the share. One that may not can be
    // left out, a flush() in its place: on reaching it the rasteriser would only have
    // ended its run.
    bool mayDrawInShare(QPointF const* points, std::size_t count) const;
    // The same for polylines whose finite x all lie in [lowX, highX] (a segment with an
    // end that is not finite draws nothing).
    bool mayDrawInShare(double lowX, double highX) const { return mayDrawBetween(lowX, highX); }

private:
    struct Segment {
        double x1, y1, x2, y2;
        int caps;
    };

    // `columnA` and `columnB`: the half-pixel columns of the ends.
    void segment(Segment const& s, double columnA, double columnB);
    bool continuesAccumulatedRun(Segment const& s, double columnA, double columnB);
    void closeRun();
    void beginRun(Segment const& s, double column);
    // Qt's drawLineAA: draws directly, or into the run's accumulator.
    void stroke(Segment const& s, bool accumulate);
    bool clipLine(double& x1, double& y1, double& x2, double& y2) const;
    // Columns are never negative here: they lie in the clip, inside the image.
    bool ownsStripe(int stripe) const {
        return m_shareMask ? (stripe & m_shareMask) == m_shareIndex
                           : stripe % m_shareCount == m_shareIndex;
    }
    bool ownsColumn(int x) const { return m_shareCount == 1 || ownsStripe(x >> m_stripeShift); }
    bool mayDrawInShare(Segment const& s) const;
    bool mayDrawBetween(double lowX, double highX) const;
    void blendPixel(int x, int y, int coverage);
    void accumulate(Segment const& s);
    bool accumulateInside(Segment const& s);
    void accumulatePixel(int x, int y, int coverage);
    void accumulateRows(int x, int fromRow, int toRow, int coverage);
    void resolveRun();

    QImage* m_image = nullptr;
    std::uint32_t* m_pixels = nullptr;
    qsizetype m_stride = 0; // pixels per line
    QRect m_clip;
    double m_xmin = 0, m_xmax = 0, m_ymin = 0, m_ymax = 0;
    std::uint32_t m_color = 0;  // premultiplied, with the width's opacity
    std::uint32_t m_opaque = 0; // the same colour at full alpha, for a run's single blend
    std::uint32_t m_colorAlpha = 255;
    bool m_caps = true;
    int m_shareIndex = 0, m_shareCount = 1;
    int m_shareMask = 0; // count - 1 when the count is a power of two
    int m_stripeShift = 0;
    float m_logTransmission[256]; // ln(1 - alpha * coverage) per coverage

    // The run: its column, its first segments (drawn one by one if it stays short), and the
    // accumulator of transmissions once it grew long.
    bool m_runOpen = false;
    bool m_accumulating = false;
    double m_runColumn = 0.0;
    QPointF m_runEnd;
    std::vector<Segment> m_pending;
    int m_baseColumn = 0; // accumulator column 0
    static constexpr int kNoRow = std::numeric_limits<int>::max();
    int m_firstRow = kNoRow, m_lastRow = -1;         // rows touched (none while last < first)
    int m_firstColumn = kColumns, m_lastColumn = -1; // accumulator columns touched
    static constexpr int kColumns = 4;
    std::vector<float> m_rangeSum[kColumns]; // difference arrays over rows
    std::vector<float> m_pointSum[kColumns]; // single-row terms
};

} // namespace chartplug
