// QtPainter: every painter call handed to QPainter as it comes.
#include "backends/qt/QtPainter.h"

#include "backends/qt/QtConversion.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace chartplug {

namespace {

// Even, so that chunks of line end points keep their pairs.
std::size_t const kChunk = std::size_t(1) << 20;

} // namespace

QtPainter::QtPainter(QPaintDevice* device) : m_owned(new QPainter), m_painter(m_owned.get()) {
    if (device)
        m_painter->begin(device);
    m_pixelRatio = pixelRatioOf(*m_painter);
    applyPen();
    applyBrush();
    m_state.matrix = fromQTransform(m_painter->worldTransform());
}

QtPainter::QtPainter(QPainter& painter) : m_painter(&painter) {
    m_pixelRatio = pixelRatioOf(*m_painter);
    applyPen();
    applyBrush();
    m_state.matrix = fromQTransform(m_painter->worldTransform());
}

QtPainter::~QtPainter() {
    if (m_owned && m_owned->isActive())
        m_owned->end();
}

bool QtPainter::isActive() const {
    return m_painter->isActive();
}

QPainter& QtPainter::qpainter() {
    resumeIfLent();
    m_lent = true;
    return *m_painter;
}

void QtPainter::resumeIfLent() {
    if (!m_lent)
        return;
    m_lent = false;
    m_state.matrix = fromQTransform(m_painter->worldTransform());
    // The borrower may have changed anything: the current state goes back on.
    applyPen();
    applyBrush();
    if (m_state.fontSet)
        m_painter->setFont(m_state.font.toQFont());
}

void QtPainter::applyPen() {
    m_painter->setPen(toQPen(m_state.pen, m_pixelRatio));
}

void QtPainter::applyBrush() {
    m_painter->setBrush(m_state.brushType == BrushTypeNone ? QBrush(Qt::NoBrush)
                                                           : QBrush(toQColor(m_state.brushColor)));
}

// The matrix is kept here and handed to QPainter whole, so that this backend and the
// raster one give QPainter the same products (text snaps to whole pixels: a last-bit
// difference would move a label).
void QtPainter::applyMatrix() {
    m_painter->setWorldTransform(toQTransform(m_state.matrix));
}

// --- state ---

void QtPainter::save() {
    resumeIfLent();
    m_saved.push_back(m_state);
    m_painter->save();
}

void QtPainter::restore() {
    resumeIfLent();
    // An unbalanced restore is ignored, as QPainter does.
    if (m_saved.empty())
        return;
    m_state = m_saved.back();
    m_saved.pop_back();
    m_painter->restore();
}

Matrix QtPainter::matrix() const {
    // While lent, the borrower may have moved the painter's matrix.
    if (m_lent)
        return fromQTransform(m_painter->worldTransform());
    return m_state.matrix;
}

void QtPainter::setMatrix(Matrix const& m, bool combine) {
    resumeIfLent();
    m_state.matrix = combine ? m * m_state.matrix : m;
    applyMatrix();
}

void QtPainter::resetMatrix() {
    resumeIfLent();
    m_state.matrix = Matrix();
    applyMatrix();
}

void QtPainter::translate(double dx, double dy) {
    resumeIfLent();
    m_state.matrix.translate(dx, dy);
    applyMatrix();
}

void QtPainter::rotate(double degrees) {
    resumeIfLent();
    m_state.matrix.rotate(degrees);
    applyMatrix();
}

void QtPainter::setPen(Pen const& pen) {
    resumeIfLent();
    m_state.pen = pen;
    applyPen();
}

void QtPainter::setBrush(Color const& color) {
    resumeIfLent();
    m_state.brushColor = color;
    m_state.brushType = BrushTypeSolid;
    applyBrush();
}

void QtPainter::setBrush(enBrushType type) {
    resumeIfLent();
    m_state.brushType = type;
    applyBrush();
}

void QtPainter::setFont(Font const& font) {
    resumeIfLent();
    m_state.fontSet = true;
    m_state.font = font;
    m_painter->setFont(font.toQFont());
}

void QtPainter::setRenderHint(int hint, bool on) {
    resumeIfLent();
    m_painter->setRenderHint(toQtHint(hint), on);
}

// --- clipping ---

void QtPainter::setClipRect(Rect const& r, enClipOperation op) {
    resumeIfLent();
    m_painter->setClipRect(toQRect(r), toQtClip(op));
}

void QtPainter::setClipRegion(Region const& region, enClipOperation op) {
    resumeIfLent();
    m_painter->setClipPath(toQPath(region), toQtClip(op));
}

// --- drawing ---

void QtPainter::drawLine(Point const& from, Point const& to) {
    resumeIfLent();
    m_painter->drawLine(QLineF(toQPoint(from), toQPoint(to)));
}

void QtPainter::drawPath(PainterPath const& path) {
    resumeIfLent();
    m_painter->drawPath(toQPath(path));
}

void QtPainter::drawRect(Rect const& r) {
    resumeIfLent();
    m_painter->drawRect(toQRect(r));
}

void QtPainter::drawEllipse(Rect const& r) {
    resumeIfLent();
    // Qt builds the ellipse from arcs and warns that a NaN parameter gives an undefined
    // result; an ellipse that is not finite has nothing to show.
    if (!isFiniteRect(r))
        return;
    m_painter->drawEllipse(toQRect(r));
}

void QtPainter::drawPoint(Point const& p) {
    resumeIfLent();
    m_painter->drawPoint(toQPoint(p));
}

void QtPainter::drawText(Point const& p, String const& text) {
    resumeIfLent();
    m_painter->drawText(toQPoint(p), text.toQString());
}

QPointF const* QtPainter::toQPoints(Point const* points, std::size_t count) {
    m_buffer.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        m_buffer[i] = toQPoint(points[i]);
    return m_buffer.data();
}

// Batches go to Qt in chunks: its counts are int, and the conversion buffer stays bounded.
void QtPainter::drawPolyline(Point const* points, std::size_t count) {
    if (!points)
        return;
    resumeIfLent();
    // Consecutive chunks share their end point so the line stays connected.
    for (std::size_t start = 0; start + 1 < count; start += kChunk - 1) {
        std::size_t const n = std::min(kChunk, count - start);
        m_painter->drawPolyline(toQPoints(points + start, n), int(n));
    }
}

void QtPainter::drawLines(Point const* points, std::size_t count) {
    if (!points)
        return;
    resumeIfLent();
    count -= count % 2;
    for (std::size_t start = 0; start < count; start += kChunk) {
        std::size_t const n = std::min(kChunk, count - start);
        m_painter->drawLines(toQPoints(points + start, n), int(n / 2));
    }
}

void QtPainter::drawPoints(Point const* points, std::size_t count) {
    if (!points)
        return;
    resumeIfLent();
    for (std::size_t start = 0; start < count; start += kChunk) {
        std::size_t const n = std::min(kChunk, count - start);
        m_painter->drawPoints(toQPoints(points + start, n), int(n));
    }
}

void QtPainter::drawPolygon(Point const* points, std::size_t count) {
    resumeIfLent();
    // A filled outline cannot be split; Qt's int count is the limit.
    if (points && count > 0 && count <= std::size_t(std::numeric_limits<int>::max()))
        m_painter->drawPolygon(toQPoints(points, count), int(count), Qt::OddEvenFill);
}

} // namespace chartplug
