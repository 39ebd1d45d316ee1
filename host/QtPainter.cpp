// QtPainter: translating painter calls and values to QPainter.
#include "host/QtPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <limits>

namespace {

// Even, so that chunks of line end points keep their pairs.
std::size_t const kChunk = std::size_t(1) << 20;

QTransform toQTransform(Matrix const& m) {
    return QTransform(m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy());
}

QColor toQColor(Color const& c) {
    return QColor(c.red(), c.green(), c.blue(), c.alpha());
}

QPointF toQPoint(Point const& p) {
    return QPointF(p.x(), p.y());
}

QRectF toQRect(Rect const& r) {
    return QRectF(r.left(), r.top(), r.width(), r.height());
}

// Any style without a case of its own is drawn solid.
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

QPen toQPen(Pen const& pen) {
    QPen q(toQColor(pen.color()));
    // A negative or NaN width fails the test and becomes 0, which Qt still draws, as a line one
    // pixel wide.
    q.setWidthF(pen.widthF() >= 0 ? pen.widthF() : 0.0);
    q.setStyle(toQt(pen.penStyle()));
    q.setCapStyle(toQt(pen.capStyle()));
    q.setJoinStyle(toQt(pen.joinStyle()));
    // Without this, a matrix that scales by 10 would draw a width of 2 as 20.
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
    // elements() builds a copy, so it is called once; the reference keeps that copy alive through
    // the loop.
    auto const& elements = path.elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        PainterPath::Element const& e = elements[i];
        switch (e.type) {
        case PainterPath::MoveTo:
            q.moveTo(e.x, e.y);
            break;
        case PainterPath::LineTo:
            q.lineTo(e.x, e.y);
            break;
        case PainterPath::CurveTo:
            // A curve needs two more elements. With five in all, a CurveTo at 2 reads 3 and 4 and
            // the loop goes on at 5; one at 3 is cut short and draws nothing.
            if (i + 2 < elements.size()) {
                q.cubicTo(e.x, e.y, elements[i + 1].x, elements[i + 1].y, elements[i + 2].x,
                          elements[i + 2].y);
                i += 2;
            }
            break;
        case PainterPath::CurveToData:
            break; // consumed with its CurveTo
        }
    }
    // Texts join the path as glyph outlines, so they are filled with the brush and stroked with
    // the pen like the other shapes.
    for (PainterPath::Text const& t : path.texts())
        q.addText(toQPoint(t.position), t.font.toQFont(), t.text.toQString());
    return q;
}

// Odd-even filling lets a ring inside another cut a hole, whichever way the two run.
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
        // addPolygon leaves the outline open; closing it ends this ring before the next one
        // begins.
        q.closeSubpath();
    }
    return q;
}

} // namespace

namespace chartplug {

// Owns its QPainter and begins it here; with a null device it stays inactive. The pen is sent at
// once so that QPainter starts out agreeing with m_state.
QtPainter::QtPainter(QPaintDevice* device) : m_owned(new QPainter), m_painter(m_owned.get()) {
    if (device)
        m_painter->begin(device);
    m_painter->setPen(toQPen(m_state.pen));
    m_painter->setBrush(Qt::NoBrush);
}

// Borrows the caller's painter: its pen and brush are replaced, while its matrix, clip and font
// stay as they were.
QtPainter::QtPainter(QPainter& painter) : m_painter(&painter) {
    m_painter->setPen(toQPen(m_state.pen));
    m_painter->setBrush(Qt::NoBrush);
}

// Ends only a painter created here; a borrowed one stays active for its owner.
QtPainter::~QtPainter() {
    if (m_owned && m_owned->isActive())
        m_owned->end();
}

bool QtPainter::isActive() const {
    return m_painter->isActive();
}

// m_saved and QPainter's own stack must grow and shrink together, so both are pushed here and
// popped in restore().
void QtPainter::save() {
    m_saved.push_back(m_state);
    m_painter->save();
}

void QtPainter::restore() {
    // An unbalanced restore is ignored, as QPainter does.
    if (m_saved.empty())
        return;
    // No setter needs to run: QPainter's restore brings back its own pen, brush and font, and the
    // matrix and clip with them.
    m_state = m_saved.back();
    m_saved.pop_back();
    m_painter->restore();
}

// Read back from QPainter, so the effects of translate() and rotate() are included.
Matrix QtPainter::matrix() const {
    QTransform const& t = m_painter->worldTransform();
    return Matrix(t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy());
}

// With combine, points pass through m first and then the current matrix: after a translation by
// 10, an m that scales by 2 takes x = 3 to 6 and then to 16. Without it, m replaces the matrix.
void QtPainter::setMatrix(Matrix const& m, bool combine) {
    m_painter->setWorldTransform(toQTransform(m), combine);
}

// Qt also drops any window and viewport settings here, which an identity matrix would leave in
// place.
void QtPainter::resetMatrix() {
    m_painter->resetTransform();
}

void QtPainter::translate(double dx, double dy) {
    m_painter->translate(dx, dy);
}

void QtPainter::rotate(double degrees) {
    m_painter->rotate(degrees);
}

void QtPainter::setPen(Pen const& pen) {
    m_state.pen = pen;
    m_painter->setPen(toQPen(pen));
}

// Replaces the whole pen, so width and style go back to 1 and solid.
void QtPainter::setPen(Color const& color) {
    setPen(Pen(color));
}

// PenTypeNone changes just the style and keeps colour and width in m_state. Any other type gives
// the default pen: after a red pen of width 3, black with width 1.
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
    m_state.brushColor = color;
    m_state.brushType = BrushTypeSolid;
    applyBrush();
}

// The colour is kept, so switching to BrushTypeNone and back to BrushTypeSolid fills with the
// earlier colour again.
void QtPainter::setBrush(enBrushType type) {
    m_state.brushType = type;
    applyBrush();
}

// Every type but BrushTypeNone becomes a solid fill.
void QtPainter::applyBrush() {
    if (m_state.brushType == BrushTypeNone)
        m_painter->setBrush(Qt::NoBrush);
    else
        m_painter->setBrush(QBrush(toQColor(m_state.brushColor)));
}

void QtPainter::setFont(Font const& font) {
    m_state.font = font;
    m_painter->setFont(font.toQFont());
}

void QtPainter::setRenderHint(int hint, bool on) {
    m_painter->setRenderHint(toQtHint(hint), on);
}

// Qt takes the rectangle through the matrix in force at this call; later matrix changes do not
// move the clip.
void QtPainter::setClipRect(Rect const& r, enClipOperation op) {
    m_painter->setClipRect(toQRect(r), toQt(op));
}

void QtPainter::setClipRegion(Region const& region, enClipOperation op) {
    // A path keeps double precision (QRegion would round to whole pixels).
    m_painter->setClipPath(toQPath(region), toQt(op));
}

void QtPainter::drawLine(Point const& from, Point const& to) {
    m_painter->drawLine(QLineF(toQPoint(from), toQPoint(to)));
}

void QtPainter::drawPath(PainterPath const& path) {
    m_painter->drawPath(toQPath(path));
}

void QtPainter::drawRect(Rect const& r) {
    m_painter->drawRect(toQRect(r));
}

void QtPainter::drawEllipse(Rect const& r) {
    m_painter->drawEllipse(toQRect(r));
}

void QtPainter::drawPoint(Point const& p) {
    m_painter->drawPoint(toQPoint(p));
}

// p is the left end of the baseline, not the top-left corner of the text.
void QtPainter::drawText(Point const& p, String const& text) {
    m_painter->drawText(toQPoint(p), text.toQString());
}

// The result points into m_buffer and holds until the next call. Resizing keeps the capacity, so
// repeated batches soon stop allocating.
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
    // Consecutive chunks share their end point so the line stays connected.
    for (std::size_t start = 0; start + 1 < count; start += kChunk - 1) {
        // For 2000000 points the first chunk takes 0 to 1048575, and the second starts again at
        // 1048575 with the remaining 951425. A lone point draws nothing.
        std::size_t n = std::min(kChunk, count - start);
        m_painter->drawPolyline(toQPoints(points + start, n), int(n));
    }
}

void QtPainter::drawLines(Point const* points, std::size_t count) {
    if (!points)
        return;
    // An unpaired last point is dropped: 7 points give 3 lines.
    count -= count % 2;
    for (std::size_t start = 0; start < count; start += kChunk) {
        std::size_t n = std::min(kChunk, count - start);
        // Qt counts lines here, not points, hence n / 2.
        m_painter->drawLines(toQPoints(points + start, n), int(n / 2));
    }
}

void QtPainter::drawPoints(Point const* points, std::size_t count) {
    if (!points)
        return;
    // Chunks do not overlap here: a shared point would be drawn twice, which shows with a
    // translucent pen.
    for (std::size_t start = 0; start < count; start += kChunk) {
        std::size_t n = std::min(kChunk, count - start);
        m_painter->drawPoints(toQPoints(points + start, n), int(n));
    }
}

// Qt joins the last point to the first. The whole outline goes through m_buffer at once, and a
// count beyond int draws nothing.
void QtPainter::drawPolygon(Point const* points, std::size_t count) {
    // A filled outline cannot be split; Qt's int count is the limit.
    if (points && count > 0 && count <= std::size_t(std::numeric_limits<int>::max()))
        m_painter->drawPolygon(toQPoints(points, count), int(count), Qt::OddEvenFill);
}

} // namespace chartplug
