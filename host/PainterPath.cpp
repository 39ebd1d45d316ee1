// PainterPath: building subpaths and measuring them.
#include "host/PainterPath.h"

#include "host/FontMetrics.h"

#include <algorithm>

namespace {

// Control-point distance of a cubic quarter ellipse, as QPainterPath uses.
double const kKappa = 0.5522847498;

// Running bounds; unlike Rect::united it also stretches over zero-size boxes.
struct Extent {
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    void add(double left, double top, double right, double bottom) {
        if (!any) {
            l = left, t = top, r = right, b = bottom;
            any = true;
            return;
        }
        l = std::min(l, left), t = std::min(t, top);
        r = std::max(r, right), b = std::max(b, bottom);
    }
    Rect rect() const { return any ? Rect(l, t, r - l, b - t) : Rect(); }
};

} // namespace

void PainterPath::moveTo(double x, double y) {
    // A move right after a move replaces it, so empty subpaths do not pile up.
    if (!m_elements.empty() && m_elements.back().type == MoveTo) {
        m_elements.back().x = x;
        m_elements.back().y = y;
        return;
    }
    m_subpathStart = int(m_elements.size());
    m_elements.push_back(Element{MoveTo, x, y});
}

void PainterPath::lineTo(double x, double y) {
    if (m_subpathStart < 0)
        moveTo(0.0, 0.0);
    m_elements.push_back(Element{LineTo, x, y});
}

void PainterPath::cubicTo(Point const& c1, Point const& c2, Point const& end) {
    if (m_subpathStart < 0)
        moveTo(0.0, 0.0);
    m_elements.push_back(Element{CurveTo, c1.x(), c1.y()});
    m_elements.push_back(Element{CurveToData, c2.x(), c2.y()});
    m_elements.push_back(Element{CurveToData, end.x(), end.y()});
}

void PainterPath::closeSubpath() {
    if (m_subpathStart < 0)
        return;
    Element const start = m_elements[std::size_t(m_subpathStart)];
    Element const& last = m_elements.back();
    if (last.x != start.x || last.y != start.y)
        m_elements.push_back(Element{LineTo, start.x, start.y});
}

void PainterPath::addRect(Rect const& r) {
    moveTo(r.left(), r.top());
    lineTo(r.right(), r.top());
    lineTo(r.right(), r.bottom());
    lineTo(r.left(), r.bottom());
    lineTo(r.left(), r.top());
}

void PainterPath::addEllipse(double x, double y, double w, double h) {
    double rx = w / 2, ry = h / 2;
    double cx = x + rx, cy = y + ry;
    double kx = rx * kKappa, ky = ry * kKappa;
    moveTo(x + w, cy);
    cubicTo(Point(x + w, cy + ky), Point(cx + kx, y + h), Point(cx, y + h));
    cubicTo(Point(cx - kx, y + h), Point(x, cy + ky), Point(x, cy));
    cubicTo(Point(x, cy - ky), Point(cx - kx, y), Point(cx, y));
    cubicTo(Point(cx + kx, y), Point(x + w, cy - ky), Point(x + w, cy));
}

void PainterPath::addPolygon(Polygon const& polygon) {
    if (polygon.empty())
        return;
    moveTo(polygon[0]);
    for (std::size_t i = 1; i < polygon.size(); ++i)
        lineTo(polygon[i]);
}

void PainterPath::addText(double x, double y, Font const& font, String const& text) {
    m_texts.push_back(Text{Point(x, y), font, text});
}

void PainterPath::setElementPosition(int i, double x, double y) {
    Element& e = m_elements[std::size_t(i)];
    e.x = x;
    e.y = y;
}

void PainterPath::setTextPosition(int i, Point const& p) {
    m_texts[std::size_t(i)].position = p;
}

Rect PainterPath::boundingRect() const {
    Extent extent;
    for (Element const& e : m_elements)
        extent.add(e.x, e.y, e.x, e.y);
    for (Text const& text : m_texts) {
        Rect tb = FontMetrics(text.font).boundingRect(text.text).translated(text.position.x(),
                                                                            text.position.y());
        extent.add(tb.left(), tb.top(), tb.right(), tb.bottom());
    }
    return extent.rect();
}

void PainterPath::clear() {
    m_elements.clear();
    m_texts.clear();
    m_subpathStart = -1;
}
