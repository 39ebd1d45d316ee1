// QtPainter: translating painter calls and values to QPainter, with batching.
#include "backends/qt/QtPainter.h"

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

QTransform toQTransform(Matrix const& m) {
    return QTransform(m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy());
}

Matrix fromQTransform(QTransform const& t) {
    return Matrix(t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy());
}

QColor toQColor(Color const& c) {
    return QColor(c.red(), c.green(), c.blue(), c.alpha());
}

QPointF toQPoint(Point const& p) {
    return QPointF(p.x(), p.y());
}

bool isFiniteRect(Rect const& r) {
    return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.width()) &&
           std::isfinite(r.height());
}

QRectF toQRect(Rect const& r) {
    return QRectF(r.left(), r.top(), r.width(), r.height());
}

Qt::PenStyle toQt(enPenStyle s) {
    switch (s) {
    case PenStyleNone:
        return Qt::NoPen;
    case PenStyleDash:
        return Qt::DashLine;
    case PenStyleDot:
        return Qt::DotLine;
    default:
        return Qt::SolidLine;
    }
}

Qt::PenCapStyle toQt(enPenCapStyle c) {
    return c == CapFlat ? Qt::FlatCap : c == CapRound ? Qt::RoundCap : Qt::SquareCap;
}

Qt::PenJoinStyle toQt(enPenJoinStyle j) {
    return j == JoinMiter ? Qt::MiterJoin : j == JoinRound ? Qt::RoundJoin : Qt::BevelJoin;
}

// Cosmetic widths count device pixels, which a device of pixel ratio r has r of per unit:
// the width is scaled so that lines grow with the text (a width of 0 is one unit wide).
QPen toQPen(Pen const& pen, double pixelRatio) {
    QPen q(toQColor(pen.color()));
    double width = pen.widthF() >= 0 ? pen.widthF() : 0.0;
    if (pixelRatio != 1.0)
        width = std::max(width, 1.0) * pixelRatio;
    q.setWidthF(width);
    q.setStyle(toQt(pen.penStyle()));
    q.setCapStyle(toQt(pen.capStyle()));
    q.setJoinStyle(toQt(pen.joinStyle()));
    q.setCosmetic(true);
    return q;
}

QPainter::RenderHint toQtHint(int hint) {
    return hint == RenderHintTextAntialiasing ? QPainter::TextAntialiasing : QPainter::Antialiasing;
}

Qt::ClipOperation toQt(enClipOperation op) {
    return op == ClipIntersect ? Qt::IntersectClip : Qt::ReplaceClip;
}

QPainterPath toQPath(PainterPath const& path) {
    QPainterPath q;
    q.setFillRule(Qt::OddEvenFill);
    int const n = path.elementCount();
    for (int i = 0; i < n; ++i) {
        PainterPath::Element const e = path.elementAt(i);
        switch (e.type) {
        case PainterPath::MoveTo:
            q.moveTo(e.x, e.y);
            break;
        case PainterPath::LineTo:
            q.lineTo(e.x, e.y);
            break;
        case PainterPath::CurveTo:
            if (i + 2 < n) {
                PainterPath::Element const c2 = path.elementAt(i + 1);
                PainterPath::Element const end = path.elementAt(i + 2);
                q.cubicTo(e.x, e.y, c2.x, c2.y, end.x, end.y);
                i += 2;
            }
            break;
        case PainterPath::CurveToData:
            break; // consumed with its CurveTo
        }
    }
    for (PainterPath::Text const& t : path.texts())
        q.addText(toQPoint(t.position), t.font.toQFont(), t.text.toQString());
    return q;
}

QPainterPath toQPath(Region const& region) {
    QPainterPath q;
    q.setFillRule(Qt::OddEvenFill);
    if (region.isRectangular()) {
        for (Rect const& r : region.rects())
            q.addRect(toQRect(r));
        return q;
    }
    for (Polygon const& ring : region.polygons()) {
        QPolygonF polygon;
        polygon.reserve(qsizetype(ring.size()));
        for (Point const& p : ring)
            polygon << toQPoint(p);
        q.addPolygon(polygon);
        q.closeSubpath();
    }
    return q;
}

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

// A moveTo/lineTo path without texts: what a joined polyline can take.
bool isLinePath(PainterPath const& path) {
    if (path.hasTexts())
        return false;
    for (int i = 0, n = path.elementCount(); i < n; ++i) {
        PainterPath::ElementType const t = path.elementTypeAt(i);
        if (t != PainterPath::MoveTo && t != PainterPath::LineTo)
            return false;
    }
    return true;
}

} // namespace

namespace chartplug {

QtPainterOptions QtPainterOptions::fromEnvironment() {
    QtPainterOptions options;
    char const* plain = std::getenv("CHARTPLUG_PLAIN_PAINTER");
    options.plain = plain && plain[0] == '1';
    return options;
}

unsigned QtPainterOptions::defaultLineThreads() {
    return std::thread::hardware_concurrency() >= 4 ? 2 : 1;
}

QtPainter::QtPainter(QPaintDevice* device, QtPainterOptions const& options)
    : m_options(options), m_owned(new QPainter), m_painter(m_owned.get()),
      m_raster(options.lineThreadThreshold, options.lineThreads, options.lineStripeWidth) {
    if (device)
        m_painter->begin(device);
    begin();
}

QtPainter::QtPainter(QPainter& painter, QtPainterOptions const& options)
    : m_options(options), m_painter(&painter),
      m_raster(options.lineThreadThreshold, options.lineThreads, options.lineStripeWidth) {
    begin();
}

QtPainter::~QtPainter() {
    flush();
    if (m_owned && m_owned->isActive())
        m_owned->end();
    else if (m_painter->isActive())
        applyState(); // a borrowed painter is left in the state of the last call
}

void QtPainter::begin() {
    QPaintDevice const* target = m_painter->isActive() ? m_painter->device() : nullptr;
    m_pixelRatio = target ? target->devicePixelRatio() : 1.0;
    setQPen(m_state.pen);
    setQBrush();
    m_painter->setPen(m_qpen);
    m_painter->setBrush(m_qbrush);
    adoptPainterState();
    if (m_options.plain || !m_painter->isActive())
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

void QtPainter::adoptPainterState() {
    m_stampSet = nullptr;
    m_state.matrix = fromQTransform(m_painter->worldTransform());
    m_state.antialiased = m_painter->testRenderHint(QPainter::Antialiasing);
    // A clip set by whoever else drew on the painter has an unknown shape.
    m_state.clip = m_painter->hasClipping() ? OtherClip : NoClip;
    m_image = nullptr;
    m_stampable = false;
    QPaintDevice* device = m_painter->isActive() ? m_painter->device() : nullptr;
    if (device && device->devType() == QInternal::Image) {
        m_image = static_cast<QImage*>(device);
        m_imageRect = m_image->rect();
        m_stampable = !m_options.plain && MarkerSprites::supports(*m_image) &&
                      m_painter->compositionMode() == QPainter::CompositionMode_SourceOver &&
                      m_painter->opacity() == 1.0;
    }
}

void QtPainter::resumeIfLent() {
    if (!m_lent)
        return;
    m_lent = false;
    adoptPainterState();
    // The borrower may have changed anything: apply everything again before drawing.
    m_penApplied = m_brushApplied = m_fontApplied = false;
    m_matrixApplied = true;
}

bool QtPainter::isActive() const {
    return m_painter->isActive();
}

QPainter& QtPainter::qpainter() {
    resumeIfLent();
    flush();
    applyState();
    m_lent = true;
    return *m_painter;
}

void QtPainter::flush() {
    flushLine();
}

void QtPainter::setQPen(Pen const& pen) {
    m_qpen = toQPen(pen, m_pixelRatio);
    ++m_penSerial;
}

void QtPainter::setQBrush() {
    m_qbrush = m_state.brushType == BrushTypeNone ? QBrush(Qt::NoBrush)
                                                  : QBrush(toQColor(m_state.brushColor));
}

void QtPainter::applyState() {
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

void QtPainter::prepareDirect() {
    resumeIfLent();
    flushLine();
    applyState();
}

// --- state ---

void QtPainter::save() {
    prepareDirect();
    m_saved.push_back(m_state);
    m_painter->save();
}

void QtPainter::restore() {
    resumeIfLent();
    // An unbalanced restore is ignored, as QPainter does.
    if (m_saved.empty())
        return;
    flushLine();
    m_state = m_saved.back();
    m_saved.pop_back();
    m_painter->restore();
    // The painter is back in the state it had at save(), which was applied then.
    setQPen(m_state.pen);
    setQBrush();
    m_stampSet = nullptr;
    m_penApplied = m_brushApplied = m_matrixApplied = m_fontApplied = true;
}

// The matrix is kept here, in both modes, so that both hand QPainter the same products
// (text snaps to whole pixels: a last-bit difference would move a label).
Matrix QtPainter::matrix() const {
    // While lent, the borrower may have moved the painter's matrix.
    if (m_lent)
        return fromQTransform(m_painter->worldTransform());
    return m_state.matrix;
}

void QtPainter::matrixChanged() {
    m_matrixApplied = false;
    if (m_options.plain)
        applyState();
}

void QtPainter::setMatrix(Matrix const& m, bool combine) {
    resumeIfLent();
    m_state.matrix = combine ? m * m_state.matrix : m;
    matrixChanged();
}

void QtPainter::resetMatrix() {
    resumeIfLent();
    m_state.matrix = Matrix();
    matrixChanged();
}

void QtPainter::translate(double dx, double dy) {
    resumeIfLent();
    m_state.matrix.translate(dx, dy);
    matrixChanged();
}

void QtPainter::rotate(double degrees) {
    resumeIfLent();
    m_state.matrix.rotate(degrees);
    matrixChanged();
}

void QtPainter::setPen(Pen const& pen) {
    resumeIfLent();
    if (pen == m_state.pen && !m_options.plain)
        return;
    m_state.pen = pen;
    setQPen(pen);
    m_penApplied = false;
    m_stampSet = nullptr;
    if (m_options.plain)
        applyState();
}

void QtPainter::setPen(Color const& color) {
    setPen(Pen(color));
}

void QtPainter::setPen(enPenType type) {
    if (type == PenTypeNone) {
        Pen none = m_state.pen;
        none.setPenStyle(PenStyleNone);
        setPen(none);
    } else {
        setPen(Pen());
    }
}

void QtPainter::setBrush(Color const& color) {
    resumeIfLent();
    if (m_state.brushType == BrushTypeSolid && m_state.brushColor == color && !m_options.plain)
        return;
    m_state.brushColor = color;
    m_state.brushType = BrushTypeSolid;
    setQBrush();
    m_brushApplied = false;
    m_stampSet = nullptr;
    if (m_options.plain)
        applyState();
}

void QtPainter::setBrush(enBrushType type) {
    resumeIfLent();
    if (m_state.brushType == type && !m_options.plain)
        return;
    m_state.brushType = type;
    setQBrush();
    m_brushApplied = false;
    m_stampSet = nullptr;
    if (m_options.plain)
        applyState();
}

void QtPainter::setFont(Font const& font) {
    resumeIfLent();
    if (font == m_state.font && m_state.fontSet && !m_options.plain)
        return;
    m_state.fontSet = true;
    m_state.font = font;
    m_fontApplied = false;
    if (m_options.plain)
        applyState();
}

void QtPainter::setRenderHint(int hint, bool on) {
    resumeIfLent();
    QPainter::RenderHint const q = toQtHint(hint);
    if (m_painter->testRenderHint(q) == on && !m_options.plain)
        return;
    flushLine(); // the joined line takes the hints it was started with
    m_painter->setRenderHint(q, on);
    if (q == QPainter::Antialiasing)
        m_state.antialiased = on;
    m_stampSet = nullptr;
}

// --- clipping ---

void QtPainter::trackClipRect(Rect const& r, enClipOperation op) {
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

void QtPainter::setClipRect(Rect const& r, enClipOperation op) {
    prepareDirect();
    trackClipRect(r, op);
    m_painter->setClipRect(toQRect(r), toQt(op));
}

void QtPainter::setClipRegion(Region const& region, enClipOperation op) {
    prepareDirect();
    m_state.clip = OtherClip;
    // A path keeps double precision (QRegion would round to whole pixels).
    m_painter->setClipPath(toQPath(region), toQt(op));
}

// --- thin strokes ---

bool QtPainter::rasterReady() {
    // The rasteriser does what the raster engine does for antialiased cosmetic hairlines
    // under a rectangular clip; everything else goes to QPainter.
    Pen const& pen = m_state.pen;
    if (!m_stampable || !m_state.antialiased || m_state.clip == OtherClip ||
        pen.penStyle() != PenStyleSolid || !(pen.widthF() <= 1.0))
        return false;
    QRect const clip = m_state.clip == RectClip ? m_state.clipRect : m_imageRect;
    if (!m_rasterSet || clip != m_rasterClip) {
        m_raster.setTarget(m_image, clip);
        m_rasterClip = clip;
    }
    // Comparing pens costs more than a dense series' short paths: only a pen set since is
    // compared (a restore sets the same pen again, which must not end a run).
    if (!m_rasterSet || (m_rasterPenSerial != m_penSerial && m_rasterPen != m_qpen)) {
        m_raster.setPen(m_qpen.color().rgba64(), m_qpen.widthF(), m_qpen.capStyle() != Qt::FlatCap);
        m_rasterPen = m_qpen;
    }
    m_rasterPenSerial = m_penSerial;
    m_rasterSet = true;
    return true;
}

void QtPainter::rasterPolyline(QPointF const* points, std::size_t count) {
    m_raster.drawPolyline(points, count);
}

void QtPainter::flushLine() {
    m_raster.flush();
}

// --- markers ---

bool QtPainter::tryStamp(MarkerSprites::Shape shape, Rect const& r) {
    if (!m_stampable || m_state.clip == OtherClip || !isTranslation(m_state.matrix))
        return false;
    double const left = r.left() + m_state.matrix.dx(), top = r.top() + m_state.matrix.dy();
    if (!MarkerSprites::placeable(left, top))
        return false;
    // The style of the last stamp holds while pen, brush, hints and size stay: a run of
    // identical markers is checked once.
    if (!m_stampSet || m_stampShape != shape || m_stampWidth != r.width() ||
        m_stampHeight != r.height()) {
        MarkerSprites::Style style;
        style.shape = shape;
        style.width = r.width();
        style.height = r.height();
        style.pen = m_qpen;
        style.brush = m_qbrush;
        style.antialiased = m_state.antialiased;
        m_stampSet = MarkerSprites::accepts(style) ? &m_sprites.prepare(style) : nullptr;
        m_stampShape = shape;
        m_stampWidth = r.width();
        m_stampHeight = r.height();
        if (!m_stampSet) {
            m_stampWidth = -1.0; // try again with the next marker
            return false;
        }
    }
    flushLine();
    QRect const clip = m_state.clip == RectClip ? m_state.clipRect : m_imageRect;
    m_sprites.stamp(*m_stampSet, *m_image, clip, left, top);
    return true;
}

// --- drawing ---

void QtPainter::drawLine(Point const& from, Point const& to) {
    resumeIfLent();
    // A line of no length is a dot to Qt; that stays Qt's.
    if (from != to && rasterReady()) {
        Matrix const& m = m_state.matrix;
        m_device.assign({toQPoint(m.map(from)), toQPoint(m.map(to))});
        rasterPolyline(m_device.data(), 2);
        return;
    }
    prepareDirect();
    m_painter->drawLine(QLineF(toQPoint(from), toQPoint(to)));
}

void QtPainter::drawPath(PainterPath const& path) {
    resumeIfLent();
    if (m_state.brushType == BrushTypeNone && isLinePath(path) && rasterReady()) {
        // Subpath by subpath, as the engine strokes a path.
        Matrix const& m = m_state.matrix;
        int const n = path.elementCount();
        if (m_device.size() < std::size_t(n))
            m_device.resize(std::size_t(n));
        QPointF* device = m_device.data();
        std::size_t count = 0;
        for (int i = 0; i < n; ++i) {
            PainterPath::Element const e = path.elementAt(i);
            if (e.type == PainterPath::MoveTo && count) {
                rasterPolyline(device, count);
                count = 0;
            }
            double x = 0, y = 0;
            m.map(e.x, e.y, &x, &y);
            device[count++] = QPointF(x, y);
        }
        rasterPolyline(device, count);
        return;
    }
    prepareDirect();
    m_painter->drawPath(toQPath(path));
}

void QtPainter::drawRect(Rect const& r) {
    resumeIfLent();
    if (tryStamp(MarkerSprites::Rectangle, r))
        return;
    prepareDirect();
    m_painter->drawRect(toQRect(r));
}

void QtPainter::drawEllipse(Rect const& r) {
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

void QtPainter::drawPoint(Point const& p) {
    prepareDirect();
    m_painter->drawPoint(toQPoint(p));
}

void QtPainter::drawText(Point const& p, String const& text) {
    prepareDirect();
    m_painter->drawText(toQPoint(p), text.toQString());
}

QPointF const* QtPainter::toQPoints(Point const* points, std::size_t count) {
    m_buffer.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        m_buffer[i] = QPointF(points[i].x(), points[i].y());
    return m_buffer.data();
}

// Batches go to Qt in chunks: its counts are int, and the conversion buffer stays bounded.
void QtPainter::drawPolyline(Point const* points, std::size_t count) {
    if (!points)
        return;
    resumeIfLent();
    if (count <= std::size_t(std::numeric_limits<int>::max()) && rasterReady()) {
        Matrix const& m = m_state.matrix;
        m_device.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            m_device[i] = toQPoint(m.map(points[i]));
        rasterPolyline(m_device.data(), count);
        return;
    }
    prepareDirect();
    // Consecutive chunks share their end point so the line stays connected.
    for (std::size_t start = 0; start + 1 < count; start += kChunk - 1) {
        std::size_t n = std::min(kChunk, count - start);
        m_painter->drawPolyline(toQPoints(points + start, n), int(n));
    }
}

void QtPainter::drawLines(Point const* points, std::size_t count) {
    if (!points)
        return;
    prepareDirect();
    count -= count % 2;
    for (std::size_t start = 0; start < count; start += kChunk) {
        std::size_t n = std::min(kChunk, count - start);
        m_painter->drawLines(toQPoints(points + start, n), int(n / 2));
    }
}

void QtPainter::drawPoints(Point const* points, std::size_t count) {
    if (!points)
        return;
    prepareDirect();
    for (std::size_t start = 0; start < count; start += kChunk) {
        std::size_t n = std::min(kChunk, count - start);
        m_painter->drawPoints(toQPoints(points + start, n), int(n));
    }
}

void QtPainter::drawPolygon(Point const* points, std::size_t count) {
    prepareDirect();
    // A filled outline cannot be split; Qt's int count is the limit.
    if (points && count > 0 && count <= std::size_t(std::numeric_limits<int>::max()))
        m_painter->drawPolygon(toQPoints(points, count), int(count), Qt::OddEvenFill);
}

} // namespace chartplug
