// RasterPainter: painter calls drawn into an image, with batching and shortcuts of its own.
#include "backends/raster/RasterPainter.h"

#include "backends/qt/QtConversion.h"
#include "backends/raster/DenseBarColumns.h"
#include "backends/raster/LineRasterWorker.h"
#include "backends/raster/MarkerSprites.h"
#include "backends/raster/MarkerStampWorker.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>

namespace {

// Even, so that chunks of line end points keep their pairs.
std::size_t const kChunk = std::size_t(1) << 20;

bool isTranslation(Matrix const& m) {
    return m.m11() == 1.0 && m.m12() == 0.0 && m.m21() == 0.0 && m.m22() == 1.0;
}

// The device pixels the raster engine keeps for a rectangular clip: each edge rounded.
QRect clipPixels(Rect const& r, Matrix const& m) {
    Rect const d = m.mapRect(r);
    auto round = [](double v) {
        double const c = std::floor(v + 0.5);
        return int(std::max(-1e9, std::min(1e9, c)));
    };
    int x1 = round(d.left()), y1 = round(d.top());
    int x2 = round(d.left() + d.width()), y2 = round(d.top() + d.height());
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

} // namespace

namespace chartplug {

struct RasterPainter::Shortcuts {
    explicit Shortcuts(RasterPainterOptions const& options)
        : raster(options.lineThreadThreshold, options.lineThreads, options.lineStripeWidth),
          stamps(options.markerThreadThreshold, options.markerThreads, options.markerStripeHeight) {
    }

    LineRasterWorker raster;
    QPen pen;
    unsigned penSerial = 0;
    QRect clip;
    bool set = false;
    // Set up for the current pen, clip and hints: until one of them changes, a thin
    // stroke goes to the rasteriser without a question (a dense series' every piece asks).
    bool lineReady = false;
    std::vector<QPointF> device; // a subpath in device coordinates

    MarkerSprites sprites;
    // Destroyed before the sprites it stamps.
    MarkerStampWorker stamps;
    // The sprites of the last stamped style, while pen, brush and hints stay as they were.
    MarkerSprites::Set* stampSet = nullptr;
    MarkerSprites::Shape stampShape = MarkerSprites::Ellipse;
    double stampWidth = -1.0, stampHeight = -1.0;

    // Bars narrower than a pixel, and the clip they were set up for.
    DenseBarColumns bars;
    QRect barClip;
    bool barsSet = false;
    // Bars drawn since the last flush: a line's every piece flushes the bars before it,
    // and looking through empty columns each time cost more than the piece itself.
    bool barsGathered = false;
    QPointF barCorners[5];
};

unsigned RasterPainterOptions::defaultLineThreads() {
    // CHARTPLUG_LINE_THREADS=N overrides the default (0: none), to compare.
    if (char const* wanted = std::getenv("CHARTPLUG_LINE_THREADS"); wanted && *wanted) {
        char* end = nullptr;
        unsigned long const n = std::strtoul(wanted, &end, 10);
        if (*end == '\0' && n <= 64)
            return unsigned(n);
    }
    unsigned const processors = std::thread::hardware_concurrency();
    return processors >= 8 ? 4 : processors >= 4 ? 2 : 1;
}

unsigned RasterPainterOptions::defaultMarkerThreads() {
    // CHARTPLUG_MARKER_THREADS=N overrides the default (0: none), to compare.
    if (char const* wanted = std::getenv("CHARTPLUG_MARKER_THREADS"); wanted && *wanted) {
        char* end = nullptr;
        unsigned long const n = std::strtoul(wanted, &end, 10);
        if (*end == '\0' && n <= 64)
            return unsigned(n);
    }
    return defaultLineThreads();
}

RasterPainter::RasterPainter(QImage* image, RasterPainterOptions const& options)
    : m_options(options), m_owned(new QPainter), m_painter(m_owned.get()),
      m_fast(new Shortcuts(options)) {
    if (image)
        m_painter->begin(image);
    begin();
}

RasterPainter::RasterPainter(QPainter& painter, RasterPainterOptions const& options)
    : m_options(options), m_painter(&painter), m_fast(new Shortcuts(options)) {
    begin();
}

RasterPainter::~RasterPainter() {
    // A destructor cannot pass a failure of the line threads on (flush() does); what was
    // drawn stays drawn.
    try {
        flush();
    } catch (...) {
    }
    if (m_owned && m_owned->isActive())
        m_owned->end();
    else if (m_painter->isActive())
        applyState(); // a borrowed painter is left in the state of the last call
}

void RasterPainter::begin() {
    m_pixelRatio = pixelRatioOf(*m_painter);
    setQPen(m_state.pen);
    setQBrush();
    m_painter->setPen(m_qpen);
    m_painter->setBrush(m_qbrush);
    adoptPainterState();
    if (!m_painter->isActive())
        return;
    // With nothing clipping, a clip around the device changes no pixel but makes the raster
    // engine's antialiased strokes much faster.
    // Only on a painter of our own: a borrowed one is handed back without it.
    QPaintDevice* device = m_painter->device();
    if (m_owned && !m_painter->hasClipping() && device && device->devType() == QInternal::Image) {
        QTransform const t = m_painter->worldTransform();
        m_painter->resetTransform();
        m_painter->setClipRect(QRect(0, 0, device->width(), device->height()));
        m_painter->setWorldTransform(t);
    }
}

void RasterPainter::adoptPainterState() {
    m_fast->stampSet = nullptr;
    m_fast->lineReady = false;
    m_state.matrix = fromQTransform(m_painter->worldTransform());
    m_state.identity = m_state.matrix.isIdentity();
    m_state.antialiased = m_painter->testRenderHint(QPainter::Antialiasing);
    // A clip set by whoever else drew on the painter has an unknown shape.
    m_state.clip = m_painter->hasClipping() ? OtherClip : NoClip;
    m_image = nullptr;
    m_stampable = false;
    QPaintDevice* device = m_painter->isActive() ? m_painter->device() : nullptr;
    if (device && device->devType() == QInternal::Image) {
        m_image = static_cast<QImage*>(device);
        m_imageRect = m_image->rect();
        m_stampable = MarkerSprites::supports(*m_image) &&
                      m_painter->compositionMode() == QPainter::CompositionMode_SourceOver &&
                      m_painter->opacity() == 1.0;
    }
    m_fast->stamps.setTarget(m_stampable ? m_image : nullptr);
}

void RasterPainter::resumeIfLent() {
    if (!m_lent)
        return;
    m_lent = false;
    adoptPainterState();
    // The borrower may have changed anything: apply everything again before drawing.
    m_penApplied = m_brushApplied = m_fontApplied = false;
    m_matrixApplied = true;
}

bool RasterPainter::isActive() const {
    return m_painter->isActive();
}

QPainter& RasterPainter::qpainter() {
    resumeIfLent();
    flush();
    applyState();
    // The borrower may change anything a restore brings back.
    savePainterLevels();
    m_lent = true;
    return *m_painter;
}

void RasterPainter::flush() {
    flushBars();
    flushStamps();
    flushLine();
}

void RasterPainter::setQPen(Pen const& pen) {
    m_qpen = toQPen(pen, m_pixelRatio);
    ++m_penSerial;
    m_fast->lineReady = false;
}

void RasterPainter::setQBrush() {
    m_qbrush = m_state.brushType == BrushTypeNone ? QBrush(Qt::NoBrush)
                                                  : QBrush(toQColor(m_state.brushColor));
}

void RasterPainter::applyState() {
    if (!m_penApplied)
        m_painter->setPen(m_qpen);
    if (!m_brushApplied)
        m_painter->setBrush(m_qbrush);
    if (!m_matrixApplied)
        m_painter->setWorldTransform(toQTransform(m_state.matrix));
    if (!m_fontApplied)
        m_painter->setFont(m_state.font.toQFont());
    m_penApplied = m_brushApplied = m_matrixApplied = m_fontApplied = true;
}

void RasterPainter::prepareDirect() {
    resumeIfLent();
    flushBars();
    flushStamps();
    flushLine();
    applyState();
}

// --- state ---

// Saving draws nothing: a run of dense bars, each drawn between a save and a restore, goes
// on across it. The QPainter saves only once something it keeps and this backend does not
// (hints, clip, font) is about to change, or it is lent: a save and restore around drawing
// of our own never reach it.
void RasterPainter::save() {
    resumeIfLent();
    flushStamps();
    flushLine();
    m_saved.push_back(m_state);
}

void RasterPainter::savePainterLevels() {
    if (m_painterSaves == m_saved.size())
        return;
    // Hints, clip and font have not changed since the saves that are still ours alone.
    applyState();
    for (; m_painterSaves < m_saved.size(); ++m_painterSaves)
        m_painter->save();
}

void RasterPainter::restore() {
    resumeIfLent();
    // An unbalanced restore is ignored, as QPainter does.
    if (m_saved.empty())
        return;
    flushLine();
    bool const painterSaved = m_saved.size() <= m_painterSaves;
    m_state = m_saved.back();
    m_saved.pop_back();
    if (painterSaved) {
        m_painter->restore();
        --m_painterSaves;
    }
    setQPen(m_state.pen);
    setQBrush();
    m_fast->stampSet = nullptr;
    m_fast->lineReady = false;
    // The QPainter holds what was applied when it saved, or since; the font is the one
    // restored either way (a font set in between made it save first).
    m_penApplied = m_brushApplied = m_matrixApplied = false;
    if (painterSaved)
        m_fontApplied = true;
}

// The matrix is kept here, as the plain backend keeps it, so that both hand QPainter the
// same products (text snaps to whole pixels: a last-bit difference would move a label).
Matrix RasterPainter::matrix() const {
    // While lent, the borrower may have moved the painter's matrix.
    if (m_lent)
        return fromQTransform(m_painter->worldTransform());
    return m_state.matrix;
}

void RasterPainter::matrixChanged() {
    m_matrixApplied = false;
    m_state.identity = m_state.matrix.isIdentity();
}

void RasterPainter::setMatrix(Matrix const& m, bool combine) {
    resumeIfLent();
    m_state.matrix = combine ? m * m_state.matrix : m;
    matrixChanged();
}

void RasterPainter::resetMatrix() {
    resumeIfLent();
    m_state.matrix = Matrix();
    matrixChanged();
}

void RasterPainter::translate(double dx, double dy) {
    resumeIfLent();
    m_state.matrix.translate(dx, dy);
    matrixChanged();
}

void RasterPainter::rotate(double degrees) {
    resumeIfLent();
    m_state.matrix.rotate(degrees);
    matrixChanged();
}

void RasterPainter::setPen(Pen const& pen) {
    resumeIfLent();
    if (pen == m_state.pen)
        return;
    m_state.pen = pen;
    setQPen(pen);
    m_penApplied = false;
    m_fast->stampSet = nullptr;
}

void RasterPainter::setBrush(Color const& color) {
    resumeIfLent();
    if (m_state.brushType == BrushTypeSolid && m_state.brushColor == color)
        return;
    m_state.brushColor = color;
    m_state.brushType = BrushTypeSolid;
    setQBrush();
    m_brushApplied = false;
    m_fast->stampSet = nullptr;
}

void RasterPainter::setBrush(enBrushType type) {
    resumeIfLent();
    if (m_state.brushType == type)
        return;
    m_state.brushType = type;
    setQBrush();
    m_brushApplied = false;
    m_fast->stampSet = nullptr;
}

void RasterPainter::setFont(Font const& font) {
    resumeIfLent();
    if (font == m_state.font && m_state.fontSet)
        return;
    savePainterLevels();
    m_state.fontSet = true;
    m_state.font = font;
    m_fontApplied = false;
}

void RasterPainter::setRenderHint(int hint, bool on) {
    resumeIfLent();
    QPainter::RenderHint const q = toQtHint(hint);
    if (m_painter->testRenderHint(q) == on)
        return;
    savePainterLevels();
    flushLine(); // the joined line takes the hints it was started with
    m_painter->setRenderHint(q, on);
    if (q == QPainter::Antialiasing)
        m_state.antialiased = on;
    m_fast->stampSet = nullptr;
    m_fast->lineReady = false;
}

// --- clipping ---

void RasterPainter::trackClipRect(Rect const& r, enClipOperation op) {
    m_fast->lineReady = false;
    Matrix const& m = m_state.matrix;
    // The raster engine keeps a rectangle under scaling and translation; anything else
    // becomes a path clip whose pixels only Qt knows.
    bool const axisAligned = m.m12() == 0.0 && m.m21() == 0.0;
    if (!axisAligned) {
        m_state.clip = OtherClip;
        return;
    }
    QRect const pixels = clipPixels(r, m);
    if (op == ClipReplace || m_state.clip == NoClip) {
        m_state.clip = RectClip;
        m_state.clipRect = pixels;
    } else if (m_state.clip == RectClip) {
        m_state.clipRect &= pixels;
    }
}

void RasterPainter::setClipRect(Rect const& r, enClipOperation op) {
    prepareDirect();
    savePainterLevels();
    trackClipRect(r, op);
    m_painter->setClipRect(toQRect(r), toQtClip(op));
}

void RasterPainter::setClipRegion(Region const& region, enClipOperation op) {
    prepareDirect();
    savePainterLevels();
    m_state.clip = OtherClip;
    m_fast->lineReady = false;
    // A path keeps double precision (QRegion would round to whole pixels).
    m_painter->setClipPath(toQPath(region), toQtClip(op));
}

// --- thin strokes ---

bool RasterPainter::rasterReady() {
    if (m_fast->lineReady)
        return true;
    // The rasteriser does what the raster engine does for antialiased cosmetic hairlines
    // under a rectangular clip; everything else goes to QPainter.
    Pen const& pen = m_state.pen;
    if (!m_stampable || !m_state.antialiased || m_state.clip == OtherClip ||
        pen.penStyle() != PenStyleSolid || !(pen.widthF() <= 1.0))
        return false;
    QRect const clip = m_state.clip == RectClip ? m_state.clipRect : m_imageRect;
    if (!m_fast->set || clip != m_fast->clip) {
        m_fast->raster.setTarget(m_image, clip);
        m_fast->clip = clip;
    }
    // Comparing pens costs more than a dense series' short paths: only a pen set since is
    // compared (a restore sets the same pen again, which must not end a run).
    if (!m_fast->set || (m_fast->penSerial != m_penSerial && m_fast->pen != m_qpen)) {
        m_fast->raster.setPen(m_qpen.color().rgba64(), m_qpen.widthF(),
                              m_qpen.capStyle() != Qt::FlatCap);
        m_fast->pen = m_qpen;
    }
    m_fast->penSerial = m_penSerial;
    m_fast->set = true;
    m_fast->lineReady = true;
    return true;
}

void RasterPainter::rasterPolyline(QPointF const* points, std::size_t count) {
    flushBars();
    flushStamps(); // the markers before go under the line
    m_fast->raster.drawPolyline(points, count);
}

void RasterPainter::rasterPolylines(PainterPath const& path) {
    // A series' pieces come in device units, the matrix reset: their points go on as the
    // path holds them.
    if (m_state.identity) {
        rasterUnmappedPolylines(path);
        return;
    }
    int const n = path.elementCount();
    if (m_fast->device.size() < std::size_t(n))
        m_fast->device.resize(std::size_t(n));
    QPointF* device = m_fast->device.data();
    // A copy: the compiler cannot tell that the mapped points do not change the matrix,
    // and would load it again for every point.
    Matrix const m = m_state.matrix;
    // Subpath by subpath, as the engine strokes a path.
    int start = 0;
    for (int i = 0; i < n; ++i) {
        PainterPath::Element const e = path.elementAt(i);
        if (e.type == PainterPath::MoveTo && i > start) {
            rasterPolyline(device + start, std::size_t(i - start));
            start = i;
        }
        double x = 0, y = 0;
        m.map(e.x, e.y, &x, &y);
        device[i] = QPointF(x, y);
    }
    rasterPolyline(device + start, std::size_t(n - start));
}

QPointF const* RasterPainter::pathPoints(PainterPath const& path) {
    // The path keeps its points as x, y pairs, the layout of QPointF.
    static_assert(sizeof(QPointF) == 2 * sizeof(double));
    return reinterpret_cast<QPointF const*>(path.coordinates());
}

void RasterPainter::rasterUnmappedPolylines(PainterPath const& path) {
    QPointF const* points = pathPoints(path);
    int const n = path.elementCount();
    int start = 0;
    for (int i = 1; i < n; ++i) {
        if (path.elementTypeAt(i) == PainterPath::MoveTo) {
            rasterPolyline(points + start, std::size_t(i - start));
            start = i;
        }
    }
    rasterPolyline(points + start, std::size_t(n - start));
}

bool RasterPainter::rasterPath(PainterPath const& path) {
    if (m_state.identity && path.isOnePolyline()) {
        // A series' piece, in device units already: its points go on as the path holds them.
        if (!rasterReady())
            return false;
        rasterPolyline(pathPoints(path), std::size_t(path.elementCount()));
        return true;
    }
    if (!path.isPolylines() || !rasterReady())
        return false;
    rasterPolylines(path);
    return true;
}

void RasterPainter::flushLine() {
    m_fast->raster.flush();
}

void RasterPainter::flushStamps() {
    m_fast->stamps.flush();
}

// --- markers ---

bool RasterPainter::tryStamp(int shapeCode, Rect const& r) {
    auto const shape = MarkerSprites::Shape(shapeCode);
    if (!m_stampable || m_state.clip == OtherClip || !isTranslation(m_state.matrix))
        return false;
    double const left = r.left() + m_state.matrix.dx(), top = r.top() + m_state.matrix.dy();
    if (!MarkerSprites::placeable(left, top))
        return false;
    // The style of the last stamp holds while pen, brush, hints and size stay: a run of
    // identical markers is checked once.
    if (!m_fast->stampSet || m_fast->stampShape != shape || m_fast->stampWidth != r.width() ||
        m_fast->stampHeight != r.height()) {
        MarkerSprites::Style style;
        style.shape = shape;
        style.width = r.width();
        style.height = r.height();
        style.pen = m_qpen;
        style.brush = m_qbrush;
        style.antialiased = m_state.antialiased;
        m_fast->stampSet = nullptr;
        if (MarkerSprites::accepts(style)) {
            m_fast->stampSet = m_fast->sprites.find(style);
            if (!m_fast->stampSet) {
                // Making a set may drop another, whose markers must be blended first.
                flushStamps();
                m_fast->stampSet = &m_fast->sprites.prepare(style);
            }
        }
        m_fast->stampShape = shape;
        m_fast->stampWidth = r.width();
        m_fast->stampHeight = r.height();
        if (!m_fast->stampSet) {
            m_fast->stampWidth = -1.0; // try again with the next marker
            return false;
        }
    }
    flushBars();
    flushLine();
    QRect const clip = m_state.clip == RectClip ? m_state.clipRect : m_imageRect;
    m_fast->stamps.stamp(*m_fast->stampSet, clip, left, top);
    return true;
}

// --- bars narrower than a pixel ---

bool RasterPainter::tryDenseBar(PainterPath const& path) {
    // What DenseBarColumns does is the raster engine's antialiased fill and cosmetic
    // hairline under a rectangular clip; everything else goes to QPainter.
    Pen const& pen = m_state.pen;
    bool const stroked = pen.penStyle() != PenStyleNone;
    if (!m_stampable || !m_state.antialiased || m_state.clip == OtherClip ||
        m_state.brushType != BrushTypeSolid || m_pixelRatio != 1.0 ||
        (stroked && (pen.penStyle() != PenStyleSolid || !(pen.widthF() <= 1.0))))
        return false;
    QPointF* corners = m_fast->barCorners;
    int const count =
        DenseBarColumns::deviceRectangle(path, m_state.matrix, QRectF(m_imageRect), corners);
    if (count == 0)
        return false;
    QRect const clip = m_state.clip == RectClip ? m_state.clipRect : m_imageRect;
    if (!m_fast->barsSet || clip != m_fast->barClip) {
        m_fast->bars.setTarget(m_image, clip);
        m_fast->barClip = clip;
        m_fast->barsSet = true;
    }
    // The line and the markers before go under the bars.
    flushStamps();
    flushLine();
    m_fast->bars.setStyle(m_qbrush.color().rgba64(), stroked, m_qpen.color().rgba64(),
                          m_qpen.widthF(), m_qpen.capStyle() != Qt::FlatCap);
    m_fast->bars.draw(corners, count);
    m_fast->barsGathered = true;
    return true;
}

void RasterPainter::flushBars() {
    if (!m_fast->barsGathered)
        return;
    m_fast->bars.flush();
    m_fast->barsGathered = false;
}

// --- drawing ---

void RasterPainter::drawLine(Point const& from, Point const& to) {
    resumeIfLent();
    // A line of no length is a dot to Qt; that stays Qt's.
    if (from != to && rasterReady()) {
        Matrix const& m = m_state.matrix;
        m_fast->device.assign({toQPoint(m.map(from)), toQPoint(m.map(to))});
        rasterPolyline(m_fast->device.data(), 2);
        return;
    }
    prepareDirect();
    m_painter->drawLine(QLineF(toQPoint(from), toQPoint(to)));
}

void RasterPainter::drawPath(PainterPath const& path) {
    resumeIfLent();
    if (m_state.brushType == BrushTypeNone && rasterPath(path))
        return;
    if (tryDenseBar(path))
        return;
    prepareDirect();
    m_painter->drawPath(toQPath(path));
}

void RasterPainter::drawRect(Rect const& r) {
    resumeIfLent();
    if (tryStamp(MarkerSprites::Rectangle, r))
        return;
    prepareDirect();
    m_painter->drawRect(toQRect(r));
}

void RasterPainter::drawEllipse(Rect const& r) {
    resumeIfLent();
    // Qt builds the ellipse from arcs and warns that a NaN parameter gives an undefined
    // result; an ellipse that is not finite has nothing to show.
    if (!isFiniteRect(r))
        return;
    if (tryStamp(MarkerSprites::Ellipse, r))
        return;
    prepareDirect();
    m_painter->drawEllipse(toQRect(r));
}

void RasterPainter::drawPoint(Point const& p) {
    prepareDirect();
    m_painter->drawPoint(toQPoint(p));
}

void RasterPainter::drawText(Point const& p, String const& text) {
    prepareDirect();
    m_painter->drawText(toQPoint(p), text.toQString());
}

QPointF const* RasterPainter::toQPoints(Point const* points, std::size_t count) {
    m_buffer.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        m_buffer[i] = QPointF(points[i].x(), points[i].y());
    return m_buffer.data();
}

// Batches go to Qt in chunks: its counts are int, and the conversion buffer stays bounded.
void RasterPainter::drawPolyline(Point const* points, std::size_t count) {
    if (!points)
        return;
    resumeIfLent();
    if (count <= std::size_t(std::numeric_limits<int>::max()) && rasterReady()) {
        Matrix const& m = m_state.matrix;
        m_fast->device.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            m_fast->device[i] = toQPoint(m.map(points[i]));
        rasterPolyline(m_fast->device.data(), count);
        return;
    }
    prepareDirect();
    // Consecutive chunks share their end point so the line stays connected.
    for (std::size_t start = 0; start + 1 < count; start += kChunk - 1) {
        std::size_t n = std::min(kChunk, count - start);
        m_painter->drawPolyline(toQPoints(points + start, n), int(n));
    }
}

void RasterPainter::drawLines(Point const* points, std::size_t count) {
    if (!points)
        return;
    prepareDirect();
    count -= count % 2;
    for (std::size_t start = 0; start < count; start += kChunk) {
        std::size_t n = std::min(kChunk, count - start);
        m_painter->drawLines(toQPoints(points + start, n), int(n / 2));
    }
}

void RasterPainter::drawPoints(Point const* points, std::size_t count) {
    if (!points)
        return;
    prepareDirect();
    for (std::size_t start = 0; start < count; start += kChunk) {
        std::size_t n = std::min(kChunk, count - start);
        m_painter->drawPoints(toQPoints(points + start, n), int(n));
    }
}

void RasterPainter::drawPolygon(Point const* points, std::size_t count) {
    prepareDirect();
    // A filled outline cannot be split; Qt's int count is the limit.
    if (points && count > 0 && count <= std::size_t(std::numeric_limits<int>::max()))
        m_painter->drawPolygon(toQPoints(points, count), int(count), Qt::OddEvenFill);
}

} // namespace chartplug
