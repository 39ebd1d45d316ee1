// VectorPainter: every coordinate mapped to device units here, strokes in device units.
#include "backends/vector/VectorPainter.h"

#include "backends/qt/QtConversion.h"
#include "backends/vector/DevicePolyline.h"
#include "backends/vector/SvgDocument.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace chartplug {

namespace {

// Lines in device units, as the cosmetic pens of the other backends draw them; QPainter
// draws a width of 0 as one unit too.
QPen devicePen(Pen const& pen) {
    QPen q = toQPen(pen);
    q.setCosmetic(false);
    if (q.widthF() <= 0.0)
        q.setWidthF(1.0);
    return q;
}

} // namespace

// m_painter points at the painter owned here; in the other constructor it points at one lent by
// the document. If the device cannot be opened, the painter stays inactive and begin() leaves the
// bounds unset.
VectorPainter::VectorPainter(QPaintDevice* device) : m_ownPainter(new QPainter) {
    m_painter = m_ownPainter.get();
    if (device && m_painter->begin(device))
        begin(QSizeF(device->width(), device->height()));
    else
        begin(QSizeF());
}

// The lent painter lasts only until the next part, so out() fetches a new one at each clip change.
VectorPainter::VectorPainter(SvgDocument& document) : m_document(&document) {
    m_painter = &document.beginPart(std::nullopt);
    begin(document.size());
}

void VectorPainter::begin(QSizeF page) {
    if (m_painter->isActive())
        m_bounds = QRectF(-page.width(), -page.height(), 3 * page.width(), 3 * page.height());
    // Font and hints start from what the painter has, so that applyState() can give them to a
    // later part's fresh painter.
    m_state.qtFont = m_painter->font();
    m_state.hints = m_painter->renderHints();
    applyPen();
    applyBrush();
}

VectorPainter::~VectorPainter() {
    // A destructor cannot pass a failure on; what was drawn stays drawn.
    try {
        // The last strokes may still wait in m_run. They must be drawn before the painter ends.
        flush();
    } catch (...) {
    }
    if (m_ownPainter && m_ownPainter->isActive())
        m_ownPainter->end();
}

bool VectorPainter::isActive() const {
    return m_painter->isActive();
}

void VectorPainter::applyPen() {
    m_painter->setPen(devicePen(m_state.pen));
}

// The colour stays in the state while the type is none, so choosing another type later brings it
// back. Any type other than none fills solid.
void VectorPainter::applyBrush() {
    m_painter->setBrush(m_state.brushType == BrushTypeNone ? QBrush(Qt::NoBrush)
                                                           : QBrush(toQColor(m_state.brushColor)));
}

// Brings a painter in line with m_state after a restore or at the start of a new part. The clip is
// left out, because out() compares and applies it.
void VectorPainter::applyState() {
    applyPen();
    applyBrush();
    m_painter->setFont(m_state.qtFont);
    // setRenderHints touches only the flags it is passed, so one call clears those absent from the
    // state and a second sets the rest.
    m_painter->setRenderHints(~m_state.hints, false);
    m_painter->setRenderHints(m_state.hints, true);
}

// Applies a changed clip only when something is about to be drawn, so clips that are set and
// replaced unused create no document part. Callers must take the painter from here for each
// drawing, since a clip change may replace it.
QPainter& VectorPainter::out() {
    if (m_appliedClip != m_state.clip) {
        m_appliedClip = m_state.clip;
        if (m_document) {
            m_painter = &m_document->beginPart(m_state.clip);
            // The new part's painter starts in its default state and knows nothing of the pen,
            // brush, font or hints set so far.
            applyState();
        } else if (m_state.clip) {
            m_painter->setClipPath(*m_state.clip);
        } else {
            m_painter->setClipping(false);
        }
    }
    return *m_painter;
}

bool VectorPainter::isAxisAligned() const {
    // A quarter turn also fails this test, although its edges stay upright; such rectangles go the
    // polygon way.
    return m_state.matrix.m12() == 0.0 && m_state.matrix.m21() == 0.0;
}

QPointF VectorPainter::map(Point const& p) const {
    return toQPoint(m_state.matrix.map(p));
}

// The result is the shared buffer m_device, valid until the next call; whoever keeps the points
// must copy them, as strokeDevicePolyline() does.
std::vector<QPointF> const& VectorPainter::mapAll(Point const* points, std::size_t count) {
    m_device.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        m_device[i] = map(points[i]);
    return m_device;
}

// --- state ---

void VectorPainter::save() {
    flush();
    m_saved.push_back(m_state);
}

void VectorPainter::restore() {
    // The pending run was drawn under the state that is about to be dropped.
    flush();
    // An unbalanced restore is ignored, as QPainter does.
    if (m_saved.empty())
        return;
    m_state = m_saved.back();
    m_saved.pop_back();
    applyState();
}

// None of the matrix calls needs a flush: points in m_run are already in device units, so a new
// matrix affects later calls only.
void VectorPainter::setMatrix(Matrix const& m, bool combine) {
    m_state.matrix = combine ? m * m_state.matrix : m;
}

void VectorPainter::resetMatrix() {
    m_state.matrix = Matrix();
}

void VectorPainter::translate(double dx, double dy) {
    m_state.matrix.translate(dx, dy);
}

void VectorPainter::rotate(double degrees) {
    m_state.matrix.rotate(degrees);
}

void VectorPainter::setPen(Pen const& pen) {
    // Strokes collected so far belong to the old pen. Each setter that changes how a run looks
    // flushes first for this reason.
    flush();
    m_state.pen = pen;
    applyPen();
}

void VectorPainter::setBrush(Color const& color) {
    flush();
    m_state.brushColor = color;
    m_state.brushType = BrushTypeSolid;
    applyBrush();
}

void VectorPainter::setBrush(enBrushType type) {
    flush();
    m_state.brushType = type;
    applyBrush();
}

void VectorPainter::setFont(Font const& font) {
    flush();
    m_state.font = font;
    m_state.qtFont = font.toQFont();
    m_painter->setFont(m_state.qtFont);
}

void VectorPainter::setRenderHint(int hint, bool on) {
    flush();
    m_state.hints.setFlag(toQtHint(hint), on);
    m_painter->setRenderHint(toQtHint(hint), on);
}

// --- clipping ---

void VectorPainter::setClipRect(Rect const& r, enClipOperation op) {
    flush();
    QPainterPath path;
    path.addRect(toQRect(r));
    // Mapped as a path, a rectangle under a rotation clips to its turned shape. The clip is fixed
    // in device units here, and later matrix changes do not move it.
    setDeviceClip(toQTransform(m_state.matrix).map(path), op);
}

void VectorPainter::setClipRegion(Region const& region, enClipOperation op) {
    flush();
    setDeviceClip(toQTransform(m_state.matrix).map(toQPath(region)), op);
}

// As QPainter does: an intersection with no clip set replaces it.
void VectorPainter::setDeviceClip(QPainterPath const& path, enClipOperation op) {
    if (op == ClipIntersect && m_state.clip)
        m_state.clip = m_state.clip->intersected(path);
    else
        m_state.clip = path;
}

// --- drawing ---

void VectorPainter::strokeDevicePolyline(std::vector<QPointF> const& points) {
    if (points.empty())
        return;
    if (!m_run.empty() && m_run.back() == points.front()) {
        m_run.insert(m_run.end(), points.begin() + 1, points.end());
        return;
    }
    flush();
    m_run = points;
}

// Draws and empties the pending run. Every other kind of drawing calls it first, so that strokes
// made earlier stay underneath.
void VectorPainter::flush() {
    if (m_run.empty())
        return;
    QPainter& painter = out();
    for (std::vector<QPointF> const& piece : DevicePolyline::cut(m_run, m_bounds)) {
        // A polyline needs two vertices to show anything, so a lone one is drawn as a point.
        if (piece.size() == 1)
            painter.drawPoint(piece.front());
        else
            painter.drawPolyline(piece.data(), int(piece.size()));
    }
    m_run.clear();
}

void VectorPainter::fillDevicePolygon(std::vector<QPointF> const& points) {
    flush();
    std::vector<QPointF> clipped = DevicePolyline::clipPolygon(points, m_bounds);
    // Fewer than three vertices enclose no area, which includes a polygon wholly outside the
    // bounds.
    if (clipped.size() >= 3)
        out().drawPolygon(clipped.data(), int(clipped.size()), Qt::OddEvenFill);
}

void VectorPainter::drawLine(Point const& from, Point const& to) {
    strokeDevicePolyline({map(from), map(to)});
}

void VectorPainter::drawPath(PainterPath const& path) {
    // A line path unfilled: each subpath cut and thinned like a polyline.
    if (path.isPolylines() && m_state.brushType == BrushTypeNone) {
        std::vector<QPointF> subpath;
        for (int i = 0, n = path.elementCount(); i < n; ++i) {
            PainterPath::Element const e = path.elementAt(i);
            // A MoveTo ends the subpath collected so far: elements M L L M L give one polyline of
            // three points and one of two. The last has no MoveTo after it and is handed over
            // behind the loop.
            if (e.type == PainterPath::MoveTo && !subpath.empty()) {
                strokeDevicePolyline(subpath);
                subpath.clear();
            }
            subpath.push_back(map(Point(e.x, e.y)));
        }
        if (!subpath.empty())
            strokeDevicePolyline(subpath);
        return;
    }
    // Curves, fills and texts: the whole path mapped (an affine map keeps Bezier curves).
    flush();
    out().drawPath(toQTransform(m_state.matrix).map(toQPath(path)));
}

void VectorPainter::drawRect(Rect const& r) {
    flush();
    if (!isFiniteRect(r))
        return;
    if (isAxisAligned()) {
        // A mirrored axis can give a negative width or height, which normalizing turns round
        // before the intersection.
        QRectF const device = toQRect(m_state.matrix.mapRect(r)).normalized();
        // Cut to the bounds: a bar up to 1e300 keeps its visible part.
        QRectF const shown = device.intersected(m_bounds);
        // An empty intersection means either a rectangle off the bounds, which is dropped, or one
        // without width or height, which is drawn uncut so that its outline still shows as a line.
        if (!shown.isEmpty() || (device.width() == 0.0 || device.height() == 0.0))
            out().drawRect(shown.isEmpty() ? device : shown);
        return;
    }
    // The corners go round the outline in order; swapping two would make the polygon cross itself.
    Point const corners[4] = {r.topLeft(), Point(r.left() + r.width(), r.top()),
                              Point(r.left() + r.width(), r.top() + r.height()),
                              Point(r.left(), r.top() + r.height())};
    fillDevicePolygon(mapAll(corners, 4));
}

void VectorPainter::drawEllipse(Rect const& r) {
    flush();
    // Qt builds the ellipse from arcs and warns that a NaN parameter gives an undefined
    // result; an ellipse that is not finite has nothing to show.
    if (!isFiniteRect(r))
        return;
    QPainterPath path;
    path.addEllipse(toQRect(r));
    // Built in logical units and then mapped, so a rotation turns the ellipse. It is not cut, only
    // left out when its bounding box misses the bounds.
    QPainterPath const device = toQTransform(m_state.matrix).map(path);
    if (m_bounds.intersects(device.boundingRect()))
        out().drawPath(device);
}

void VectorPainter::drawPoint(Point const& p) {
    flush();
    QPointF const d = map(p);
    if (m_bounds.contains(d))
        out().drawPoint(d);
}

void VectorPainter::drawText(Point const& p, String const& text) {
    flush();
    // Glyphs are filled, not stroked: they may keep the matrix (a turned axis title).
    QPainter& painter = out();
    // The matrix is set for this text alone. Without the restore, later shapes, already in device
    // units, would be mapped twice.
    painter.save();
    painter.setWorldTransform(toQTransform(m_state.matrix));
    painter.drawText(toQPoint(p), text.toQString());
    painter.restore();
}

void VectorPainter::drawPolyline(Point const* points, std::size_t count) {
    if (!points || count == 0)
        return;
    strokeDevicePolyline(mapAll(points, count));
}

void VectorPainter::drawLines(Point const* points, std::size_t count) {
    if (!points)
        return;
    // Points are taken in pairs and an odd last one is ignored: five points give two lines. Pairs
    // that touch end to end join into one run.
    for (std::size_t i = 0; i + 1 < count; i += 2)
        drawLine(points[i], points[i + 1]);
}

void VectorPainter::drawPoints(Point const* points, std::size_t count) {
    if (!points)
        return;
    for (std::size_t i = 0; i < count; ++i)
        drawPoint(points[i]);
}

void VectorPainter::drawPolygon(Point const* points, std::size_t count) {
    // Qt's int count is the limit of a filled outline.
    if (!points || count == 0 || count > std::size_t(std::numeric_limits<int>::max()))
        return;
    // The mapped points stay in m_device while they are clipped and filled; nothing on that way
    // maps again.
    fillDevicePolygon(mapAll(points, count));
}

} // namespace chartplug
