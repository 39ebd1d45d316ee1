// QtConversion: values and paths of the painting library turned into Qt's.
#include "backends/qt/QtConversion.h"

#include <QPolygonF>

#include <cmath>

namespace chartplug {

namespace {

// A style without a case of its own falls through to a solid line, so an unmapped pattern still
// shows up instead of vanishing.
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

// The last branch catches the rest: a value that is neither flat nor round gets the square cap.
Qt::PenCapStyle toQt(enPenCapStyle c) {
    return c == CapFlat ? Qt::FlatCap : c == CapRound ? Qt::RoundCap : Qt::SquareCap;
}

Qt::PenJoinStyle toQt(enPenJoinStyle j) {
    return j == JoinMiter ? Qt::MiterJoin : j == JoinRound ? Qt::RoundJoin : Qt::BevelJoin;
}

} // namespace

QTransform toQTransform(Matrix const& m) {
    return QTransform(m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy());
}

// Takes the affine part only; the projection terms of a perspective transform are dropped.
Matrix fromQTransform(QTransform const& t) {
    return Matrix(t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy());
}

QColor toQColor(Color const& c) {
    return QColor(c.red(), c.green(), c.blue(), c.alpha());
}

QRectF toQRect(Rect const& r) {
    return QRectF(r.left(), r.top(), r.width(), r.height());
}

// One NaN or infinite component is enough to fail. Drawing code tests this before handing Qt a
// shape built from arcs.
bool isFiniteRect(Rect const& r) {
    return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.width()) &&
           std::isfinite(r.height());
}

QPen toQPen(Pen const& pen) {
    QPen q(toQColor(pen.color()));
    // A negative or NaN width fails the comparison and becomes 0, which Qt strokes as a one-pixel
    // line.
    q.setWidthF(pen.widthF() >= 0 ? pen.widthF() : 0.0);
    q.setStyle(toQt(pen.penStyle()));
    q.setCapStyle(toQt(pen.capStyle()));
    q.setJoinStyle(toQt(pen.joinStyle()));
    q.setCosmetic(true);
    return q;
}

QPainter::RenderHint toQtHint(int hint) {
    return hint == RenderHintTextAntialiasing ? QPainter::TextAntialiasing : QPainter::Antialiasing;
}

Qt::ClipOperation toQtClip(enClipOperation op) {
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
            // A curve spans three elements: first control point, second control point, end. With n
            // = 4 and the curve at i = 1, elements 1 to 3 are used and i ends at 4. A curve cut
            // short is left out.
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
    // Glyph outlines join the same path, so under odd-even filling text lying over a filled shape
    // is cut out of it.
    for (PainterPath::Text const& t : path.texts())
        q.addText(toQPoint(t.position), t.font.toQFont(), t.text.toQString());
    return q;
}

QPainterPath toQPath(Region const& region) {
    QPainterPath q;
    q.setFillRule(Qt::OddEvenFill);
    // Odd-even filling would blank an area covered by two rectangles, so this relies on rects()
    // not overlapping.
    if (region.isRectangular()) {
        for (Rect const& r : region.rects())
            q.addRect(toQRect(r));
        return q;
    }
    // A ring inside another becomes a hole, whichever way either one winds.
    for (Polygon const& ring : region.polygons()) {
        QPolygonF polygon;
        polygon.reserve(qsizetype(ring.size()));
        for (Point const& p : ring)
            polygon << toQPoint(p);
        q.addPolygon(polygon);
        // addPolygon leaves the ring open unless its last point repeats the first.
        q.closeSubpath();
    }
    return q;
}

} // namespace chartplug
