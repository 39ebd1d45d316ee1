// Painter: the pen shorthands and the batch operations built on the core operations.
#include "host/Painter.h"

void Painter::setPen(Color const& color) {
    setPen(Pen(color));
}

void Painter::setPen(enPenType type) {
    if (type == PenTypeNone) {
        Pen none = pen();
        none.setPenStyle(PenStyleNone);
        setPen(none);
    } else {
        setPen(Pen());
    }
}

void Painter::drawPolyline(Point const* points, std::size_t count) {
    if (!points)
        return;
    // Single lines, not a path: a path would also be filled with the brush.
    for (std::size_t i = 1; i < count; ++i)
        drawLine(points[i - 1], points[i]);
}

void Painter::drawLines(Point const* points, std::size_t count) {
    if (!points)
        return;
    for (std::size_t i = 1; i < count; i += 2)
        drawLine(points[i - 1], points[i]);
}

void Painter::drawPoints(Point const* points, std::size_t count) {
    if (!points)
        return;
    for (std::size_t i = 0; i < count; ++i)
        drawPoint(points[i]);
}

void Painter::drawPolygon(Point const* points, std::size_t count) {
    if (!points || count == 0)
        return;
    PainterPath path;
    path.moveTo(points[0]);
    for (std::size_t i = 1; i < count; ++i)
        path.lineTo(points[i]);
    path.closeSubpath();
    drawPath(path);
}
