// RecordingPainter: recording calls with the painter state, and replaying them.
#include "backends/recording/RecordingPainter.h"

#include <algorithm>

namespace chartplug {

// Keeps painter calls as typed records and can play them back. Calls go through add(), which
// stores a copy of m_state with the record; a state change updates m_state only afterwards, so
// later records carry its effect. save() and restore() also work a stack of whole states in
// m_saved. replay() sends the stored arguments and not the stored states, so the target builds its
// own state from the same sequence of calls.
std::vector<Point> RecordingPainter::Record::devicePoints() const {
    std::vector<Point> out;
    out.reserve(points.size());
    // The matrix stored in the record is used, so later changes to the painter's matrix do not
    // move these points.
    for (Point const& p : points)
        out.push_back(state.matrix.map(p));
    return out;
}

// The returned reference holds only until the next add(), because growing m_records may move its
// elements. Callers fill in their arguments at once.
RecordingPainter::Record& RecordingPainter::add(Kind kind) {
    m_records.emplace_back();
    Record& r = m_records.back();
    r.kind = kind;
    r.state = m_state;
    return r;
}

std::vector<RecordingPainter::Record> RecordingPainter::recordsOf(Kind kind) const {
    std::vector<Record> out;
    for (Record const& r : m_records)
        if (r.kind == kind)
            out.push_back(r);
    return out;
}

std::size_t RecordingPainter::count(Kind kind) const {
    return std::size_t(std::count_if(m_records.begin(), m_records.end(),
                                     [kind](Record const& r) { return r.kind == kind; }));
}

std::size_t RecordingPainter::drawCount() const {
    // Relies on the order of Kind: DrawLine is the first draw kind and no state change follows it.
    // A new state kind must go before DrawLine or it would be counted here.
    return std::size_t(std::count_if(m_records.begin(), m_records.end(),
                                     [](Record const& r) { return r.kind >= DrawLine; }));
}

void RecordingPainter::clear() {
    // Only the records go. m_state and m_saved stay, so a replay after this lacks the calls that
    // set up the current state.
    m_records.clear();
}

void RecordingPainter::save() {
    add(Save);
    m_saved.push_back(m_state);
}

void RecordingPainter::restore() {
    // A restore without a matching save is still recorded, and replayed, but leaves m_state as it
    // is.
    add(Restore);
    if (m_saved.empty())
        return;
    m_state = m_saved.back();
    m_saved.pop_back();
}

void RecordingPainter::setMatrix(Matrix const& m, bool combine) {
    Record& r = add(SetMatrix);
    r.matrix = m;
    r.flag = combine;
    // The new matrix is the left operand when combining. Matrix products do not commute, so the
    // order matters.
    m_state.matrix = combine ? m * m_state.matrix : m;
}

void RecordingPainter::resetMatrix() {
    add(ResetMatrix);
    m_state.matrix.reset();
}

void RecordingPainter::translate(double dx, double dy) {
    Record& r = add(Translate);
    r.dx = dx;
    r.dy = dy;
    m_state.matrix.translate(dx, dy);
}

void RecordingPainter::rotate(double degrees) {
    Record& r = add(Rotate);
    r.angle = degrees;
    m_state.matrix.rotate(degrees);
}

void RecordingPainter::setPen(Pen const& pen) {
    add(SetPen).pen = pen;
    m_state.pen = pen;
}

void RecordingPainter::setPen(Color const& color) {
    add(SetPenColor).color = color;
    // Replaces the whole pen; no width or style set earlier carries over.
    m_state.pen = Pen(color);
}

void RecordingPainter::setPen(enPenType type) {
    add(SetPenType).penType = type;
    // PenTypeNone changes just the style and keeps the rest of the pen, while any other type puts
    // a default pen in place.
    if (type == PenTypeNone)
        m_state.pen.setPenStyle(PenStyleNone);
    else
        m_state.pen = Pen();
}

void RecordingPainter::setBrush(Color const& color) {
    add(SetBrushColor).color = color;
    m_state.brushColor = color;
    // Setting a colour also makes the brush solid, whereas setBrush(enBrushType) leaves the colour
    // alone.
    m_state.brushType = BrushTypeSolid;
}

void RecordingPainter::setBrush(enBrushType type) {
    add(SetBrushType).brushType = type;
    m_state.brushType = type;
}

void RecordingPainter::setFont(Font const& font) {
    add(SetFont).font = font;
    m_state.font = font;
}

void RecordingPainter::setRenderHint(int hint, bool on) {
    Record& r = add(SetRenderHint);
    r.hint = hint;
    r.flag = on;
    // A hint outside 0 to 31 has no bit in the mask, and shifting by it would be undefined. It
    // stays in the record, so replay() still passes it on.
    if (hint < 0 || hint >= 32)
        return;
    if (on)
        m_state.renderHints |= 1u << hint;
    else
        m_state.renderHints &= ~(1u << hint);
}

void RecordingPainter::clipTo(Region const& logical, enClipOperation op) {
    // The clip is mapped with the matrix of this moment and kept in device coordinates, so later
    // matrix changes do not move it.
    Region device = logical.transformed(m_state.matrix);
    // Intersecting needs an active clip; without one the new region becomes the clip, as with a
    // replace.
    if (op == ClipIntersect && m_state.clipping)
        device = m_state.clip.intersect(device);
    m_state.clipping = true;
    m_state.clip = device;
}

void RecordingPainter::setClipRect(Rect const& r, enClipOperation op) {
    // Recorded before clipTo() runs, so the record shows the earlier clip. The rectangle is kept
    // in logical coordinates, since replay() hands it to a painter that has its own matrix.
    Record& rec = add(SetClipRect);
    rec.rect = r;
    rec.clipOp = op;
    clipTo(Region(r), op);
}

void RecordingPainter::setClipRegion(Region const& region, enClipOperation op) {
    Record& rec = add(SetClipRegion);
    rec.region = region;
    rec.clipOp = op;
    clipTo(region, op);
}

void RecordingPainter::drawLine(Point const& from, Point const& to) {
    // replay() reads pts[0] and pts[1] for this kind without checking the size, so both points
    // must be stored.
    add(DrawLine).points = {from, to};
}

void RecordingPainter::drawPath(PainterPath const& path) {
    add(DrawPath).path = path;
}

void RecordingPainter::drawRect(Rect const& r) {
    add(DrawRect).rect = r;
}

void RecordingPainter::drawEllipse(Rect const& r) {
    add(DrawEllipse).rect = r;
}

void RecordingPainter::drawPoint(Point const& p) {
    add(DrawPoint).points = {p};
}

void RecordingPainter::drawText(Point const& p, String const& text) {
    Record& r = add(DrawText);
    r.points = {p};
    r.text = text;
}

void RecordingPainter::drawPolyline(Point const* points, std::size_t count) {
    // A null pointer leaves no record, but a valid pointer with a count of 0 leaves one with no
    // points. The points are copied, so the caller's array may go away afterwards.
    if (points)
        add(DrawPolyline).points.assign(points, points + count);
}

void RecordingPainter::drawLines(Point const* points, std::size_t count) {
    if (points)
        add(DrawLines).points.assign(points, points + count);
}

void RecordingPainter::drawPoints(Point const* points, std::size_t count) {
    if (points)
        add(DrawPoints).points.assign(points, points + count);
}

void RecordingPainter::drawPolygon(Point const* points, std::size_t count) {
    if (points)
        add(DrawPolygon).points.assign(points, points + count);
}

void RecordingPainter::replay(Painter& target) const {
    // The target must not be this recorder, as its add() would grow m_records during the loop.
    for (Record const& r : m_records) {
        // Filled for every kind but read by the point-based ones alone; for an empty batch pts may
        // be null, with n 0.
        Point const* pts = r.points.data();
        std::size_t n = r.points.size();
        // There is no default case, so a kind added to the enum without a case here would be
        // skipped in replay.
        switch (r.kind) {
        case Save:
            target.save();
            break;
        case Restore:
            target.restore();
            break;
        case SetMatrix:
            target.setMatrix(r.matrix, r.flag);
            break;
        case ResetMatrix:
            target.resetMatrix();
            break;
        case Translate:
            target.translate(r.dx, r.dy);
            break;
        case Rotate:
            target.rotate(r.angle);
            break;
        case SetPen:
            target.setPen(r.pen);
            break;
        case SetPenColor:
            target.setPen(r.color);
            break;
        case SetPenType:
            target.setPen(r.penType);
            break;
        case SetBrushColor:
            target.setBrush(r.color);
            break;
        case SetBrushType:
            target.setBrush(r.brushType);
            break;
        case SetFont:
            target.setFont(r.font);
            break;
        case SetRenderHint:
            target.setRenderHint(r.hint, r.flag);
            break;
        case SetClipRect:
            target.setClipRect(r.rect, r.clipOp);
            break;
        case SetClipRegion:
            target.setClipRegion(r.region, r.clipOp);
            break;
        case DrawLine:
            target.drawLine(pts[0], pts[1]);
            break;
        case DrawPath:
            target.drawPath(r.path);
            break;
        case DrawRect:
            target.drawRect(r.rect);
            break;
        case DrawEllipse:
            target.drawEllipse(r.rect);
            break;
        case DrawPoint:
            target.drawPoint(pts[0]);
            break;
        case DrawText:
            target.drawText(pts[0], r.text);
            break;
        case DrawPolyline:
            target.drawPolyline(pts, n);
            break;
        case DrawLines:
            target.drawLines(pts, n);
            break;
        case DrawPoints:
            target.drawPoints(pts, n);
            break;
        case DrawPolygon:
            target.drawPolygon(pts, n);
            break;
        }
    }
}

} // namespace chartplug
