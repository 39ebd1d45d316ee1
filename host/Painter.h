// Painter: the abstract painting interface every backend implements.
#pragma once

#include "host/Color.h"
#include "host/Font.h"
#include "host/Matrix.h"
#include "host/PaintTypes.h"
#include "host/PainterPath.h"
#include "host/Pen.h"
#include "host/Point.h"
#include "host/Polygon.h"
#include "host/Rect.h"
#include "host/Region.h"
#include "host/String.h"

#include <cstddef>

// Every operation is virtual so a host can supply its own backend. Coordinates pass
// through the current matrix; pens are cosmetic. The batch operations have defaults built
// on the core operations; backends override them only for speed.
class Painter {
public:
    virtual ~Painter() = default;

    // Saves and restores pen, brush, font, matrix, clip and render hints.
    virtual void save() = 0;
    virtual void restore() = 0;

    virtual Matrix matrix() const = 0;
    // combine == false replaces the matrix; true applies m first, then the current one.
    virtual void setMatrix(Matrix const& m, bool combine = false) = 0;
    virtual void resetMatrix() = 0;
    virtual void translate(double dx, double dy) = 0;
    virtual void rotate(double degrees) = 0;

    // setPen(Color): solid, width 1. setPen(PenTypeNone): no outline; PenTypeSolid: the
    // default pen. Both have defaults built on setPen(Pen).
    virtual void setPen(Pen const& pen) = 0;
    virtual void setPen(Color const& color);
    virtual void setPen(enPenType type);
    virtual Pen pen() const = 0;
    // setBrush(Color): solid fill; setBrush(BrushTypeSolid) fills with the last colour.
    virtual void setBrush(Color const& color) = 0;
    virtual void setBrush(enBrushType type) = 0;
    virtual void setFont(Font const& font) = 0;
    virtual Font font() const = 0;
    // Hint 0 is antialiasing.
    virtual void setRenderHint(int hint, bool on) = 0;

    // The clip is given in current (logical) coordinates. ClipReplace drops the old clip.
    virtual void setClipRect(Rect const& r, enClipOperation op = ClipReplace) = 0;
    virtual void setClipRegion(Region const& region, enClipOperation op = ClipReplace) = 0;

    virtual void drawLine(Point const& from, Point const& to) = 0;
    // Fills with the brush (odd-even) and strokes with the pen; texts filled in pen colour.
    virtual void drawPath(PainterPath const& path) = 0;
    virtual void drawRect(Rect const& r) = 0;
    virtual void drawEllipse(Rect const& r) = 0;
    virtual void drawPoint(Point const& p) = 0;
    // p is the left end of the text's baseline.
    virtual void drawText(Point const& p, String const& text) = 0;

    // --- batch operations ---
    // An open line through count points (stroked, never filled).
    virtual void drawPolyline(Point const* points, std::size_t count);
    // count / 2 separate lines from consecutive pairs of points.
    virtual void drawLines(Point const* points, std::size_t count);
    virtual void drawPoints(Point const* points, std::size_t count);
    // A closed, filled and stroked polygon (odd-even).
    virtual void drawPolygon(Point const* points, std::size_t count);

    void drawPolyline(Polygon const& p) { drawPolyline(p.data(), p.size()); }
    void drawPolygon(Polygon const& p) { drawPolygon(p.data(), p.size()); }
    void drawLine(double x1, double y1, double x2, double y2) {
        drawLine(Point(x1, y1), Point(x2, y2));
    }
};
