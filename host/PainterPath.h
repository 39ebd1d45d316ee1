// PainterPath: subpaths of lines and cubic curves, plus texts placed at baseline points.
#pragma once

#include "host/Font.h"
#include "host/Point.h"
#include "host/Polygon.h"
#include "host/Rect.h"
#include "host/String.h"

#include <vector>

class PainterPath {
public:
    enum ElementType { MoveTo = 0, LineTo = 1, CurveTo = 2, CurveToData = 3 };

    // A curve is CurveTo (first control point) followed by two CurveToData elements
    // (second control point, end point), as in QPainterPath.
    struct Element {
        ElementType type;
        double x;
        double y;
        Point point() const { return Point(x, y); }
        bool operator==(Element const& o) const { return type == o.type && x == o.x && y == o.y; }
    };

    struct Text {
        Point position; // left end of the baseline
        Font font;
        String text;
        bool operator==(Text const& o) const {
            return position == o.position && font == o.font && text == o.text;
        }
    };

    void moveTo(double x, double y);
    void moveTo(Point const& p) { moveTo(p.x(), p.y()); }
    // Without a current subpath, the line starts at (0, 0) as in QPainterPath.
    void lineTo(double x, double y);
    void lineTo(Point const& p) { lineTo(p.x(), p.y()); }
    void cubicTo(Point const& c1, Point const& c2, Point const& end);
    // Draws a line back to the start of the current subpath.
    void closeSubpath();
    // A closed subpath clockwise from the top-left corner.
    void addRect(Rect const& r);
    void addRect(double x, double y, double w, double h) { addRect(Rect(x, y, w, h)); }
    // A closed subpath of four cubic curves inscribed in the rectangle.
    void addEllipse(double x, double y, double w, double h);
    void addEllipse(Rect const& r) { addEllipse(r.left(), r.top(), r.width(), r.height()); }
    void addPolygon(Polygon const& polygon);
    void addText(double x, double y, Font const& font, String const& text);
    void addText(Point const& p, Font const& font, String const& text) {
        addText(p.x(), p.y(), font, text);
    }

    int elementCount() const { return int(m_elements.size()); }
    Element const& elementAt(int i) const { return m_elements[std::size_t(i)]; }
    std::vector<Element> const& elements() const { return m_elements; }
    std::vector<Text> const& texts() const { return m_texts; }
    // For Matrix::map: the same structure with moved points.
    void setElementPosition(int i, double x, double y);
    void setTextPosition(int i, Point const& p);

    bool isEmpty() const { return m_elements.empty() && m_texts.empty(); }
    // Box of all points (control points included) and of the texts' logical boxes.
    Rect boundingRect() const;
    void clear();

    bool operator==(PainterPath const& o) const {
        return m_elements == o.m_elements && m_texts == o.m_texts;
    }
    bool operator!=(PainterPath const& o) const { return !(*this == o); }

private:
    std::vector<Element> m_elements;
    std::vector<Text> m_texts;
    int m_subpathStart = -1;
};
