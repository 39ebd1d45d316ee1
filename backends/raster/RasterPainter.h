// RasterPainter: the fast Painter backend for image targets.
#pragma once

#include "host/Painter.h"

#include <QBrush>
#include <QPen>
#include <QPointF>
#include <QRect>

#include <memory>
#include <vector>

class QImage;
class QPainter;

namespace chartplug {

// How the backend may reach the picture the calls describe: the one place of the line
// threads' defaults.
struct RasterPainterOptions {
    // Segments of thin lines drawn between two flushes past which other threads
    // rasterise them while the caller goes on (LineRasterWorker); the same picture.
    std::size_t lineThreadThreshold = 16384;
    // How many: 0 draws every line on the caller's thread and starts none. By default four
    // on eight processors or more, two on four, else one (a thread is woken only for the
    // batches that reach its columns, so idle ones cost little), or what the environment's
    // CHARTPLUG_LINE_THREADS says; each draws stripes of `lineStripeWidth` columns (a power
    // of two).
    unsigned lineThreads = defaultLineThreads();
    int lineStripeWidth = 32;
    static unsigned defaultLineThreads();

    // Markers stamped between two flushes past which other threads blend them while the
    // caller goes on (MarkerStampWorker); the same picture.
    std::size_t markerThreadThreshold = 16384;
    // How many: 0 stamps every marker on the caller's thread and starts none. By default
    // as many as line threads, or what the environment's CHARTPLUG_MARKER_THREADS says;
    // each blends stripes of `markerStripeHeight` rows (a power of two).
    unsigned markerThreads = defaultMarkerThreads();
    int markerStripeHeight = 32;
    static unsigned defaultMarkerThreads();
};

// Draws into an image through a QPainter, its own or a borrowed one, with shortcuts of
// its own: thin antialiased strokes go to a rasteriser of Qt's own arithmetic that blends
// dense runs of a series once (ThinLineRasterizer), small markers are stamped from
// pre-rendered copies (MarkerSprites), state changes reach QPainter only when a drawing
// needs them, and a clip around the image stands in when nothing else clips: the picture
// of the plain QtPainter up to antialiasing, faster. On a painter over another device
// every call goes to QPainter. Pens are cosmetic; fonts use pixel sizes.
class RasterPainter : public Painter {
public:
    // Begins painting on the image; ends when destroyed.
    explicit RasterPainter(QImage* image, RasterPainterOptions const& options = {});
    // Borrows an active painter (best over an image).
    explicit RasterPainter(QPainter& painter, RasterPainterOptions const& options = {});
    ~RasterPainter() override;
    RasterPainter(RasterPainter const&) = delete;
    RasterPainter& operator=(RasterPainter const&) = delete;

    // The underlying painter, with everything drawn so far on it and the current state
    // applied. A caller may draw on it directly; the backend takes its state back from it.
    QPainter& qpainter();
    bool isActive() const;
    // Finishes what is still pending (a dense run of a series).
    void flush();

    void save() override;
    void restore() override;

    Matrix matrix() const override;
    void setMatrix(Matrix const& m, bool combine = false) override;
    void resetMatrix() override;
    void translate(double dx, double dy) override;
    void rotate(double degrees) override;

    void setPen(Pen const& pen) override;
    using Painter::setPen;
    Pen pen() const override { return m_state.pen; }
    void setBrush(Color const& color) override;
    void setBrush(enBrushType type) override;
    void setFont(Font const& font) override;
    Font font() const override { return m_state.font; }
    void setRenderHint(int hint, bool on) override;

    void setClipRect(Rect const& r, enClipOperation op = ClipReplace) override;
    void setClipRegion(Region const& region, enClipOperation op = ClipReplace) override;

    using Painter::drawLine;
    using Painter::drawPolygon;
    using Painter::drawPolyline;
    void drawLine(Point const& from, Point const& to) override;
    void drawPath(PainterPath const& path) override;
    void drawRect(Rect const& r) override;
    void drawEllipse(Rect const& r) override;
    void drawPoint(Point const& p) override;
    void drawText(Point const& p, String const& text) override;

    void drawPolyline(Point const* points, std::size_t count) override;
    void drawLines(Point const* points, std::size_t count) override;
    void drawPoints(Point const* points, std::size_t count) override;
    void drawPolygon(Point const* points, std::size_t count) override;

private:
    enum ClipKind { NoClip, RectClip, OtherClip };
    struct State {
        Pen pen;
        Font font;
        // Until a setFont the painter has a font of its own, whatever `font` says.
        bool fontSet = false;
        Color brushColor;
        enBrushType brushType = BrushTypeNone;
        Matrix matrix;
        // Whether `matrix` is the identity, kept with it: a series' every piece asks.
        bool identity = true;
        bool antialiased = false;
        ClipKind clip = NoClip;
        QRect clipRect; // device pixels, for RectClip
    };

    void begin();
    // Takes matrix, clip and hints from the QPainter (at start, and after qpainter()).
    void adoptPainterState();
    void resumeIfLent();
    // Brings the QPainter's pen, brush and matrix up to the current state.
    void applyState();
    void matrixChanged();
    void flushLine();
    // Blends the markers handed to the marker threads: the image is up to date.
    void flushStamps();
    // Flushes batches and applies the state: the QPainter is ready for a direct draw.
    void prepareDirect();
    // Saves on the QPainter the levels saved here alone (see save()).
    void savePainterLevels();
    void setQPen(Pen const& pen);
    void setQBrush();
    void trackClipRect(Rect const& r, enClipOperation op);

    // --- strokes and markers drawn without QPainter ---
    // Whether thin strokes can go to the rasteriser now; sets it up for the current pen.
    bool rasterReady();
    void rasterPolyline(QPointF const* points, std::size_t count);
    // A path of moves and lines, mapped, as subpaths.
    void rasterPolylines(PainterPath const& path);
    // The same under the identity matrix, from the path's own points.
    void rasterUnmappedPolylines(PainterPath const& path);
    static QPointF const* pathPoints(PainterPath const& path);
    // Strokes a path of moves and lines with the rasteriser, if it can (unfilled).
    bool rasterPath(PainterPath const& path);
    bool tryStamp(int shape, Rect const& r);
    // A bar narrower than a pixel, gathered with its neighbours (DenseBarColumns).
    bool tryDenseBar(PainterPath const& path);
    void flushBars();

    QPointF const* toQPoints(Point const* points, std::size_t count);

    RasterPainterOptions m_options;
    std::unique_ptr<QPainter> m_owned;
    QPainter* m_painter = nullptr;
    State m_state;
    std::vector<State> m_saved;
    std::size_t m_painterSaves = 0; // the outermost levels of m_saved, saved on the QPainter too
    std::vector<QPointF> m_buffer;  // reused by the batch operations

    // What the QPainter has, when it differs from m_state.
    bool m_penApplied = true;
    bool m_brushApplied = true;
    bool m_matrixApplied = true;
    bool m_fontApplied = true;
    double m_pixelRatio = 1.0; // device pixels per unit of the device painted on
    QPen m_qpen;               // the current pen, converted
    unsigned m_penSerial = 0;  // counts the conversions
    QBrush m_qbrush;           // the current brush, converted
    bool m_lent = false;       // qpainter() handed the painter out

    // The rasteriser and the marker sprites, with the pen, clip and style they were last
    // set up for.
    struct Shortcuts;
    std::unique_ptr<Shortcuts> m_fast;

    // Stamping into the image device, when it is one and nothing forbids it.
    QImage* m_image = nullptr;
    QRect m_imageRect;
    bool m_stampable = false;
};

} // namespace chartplug
