// QtConversion: the painting library's values as Qt's, for backends drawing through QPainter.
#pragma once

#include "host/Color.h"
#include "host/Matrix.h"
#include "host/PaintTypes.h"
#include "host/PainterPath.h"
#include "host/Pen.h"
#include "host/Point.h"
#include "host/Rect.h"
#include "host/Region.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QTransform>

namespace chartplug {

QTransform toQTransform(Matrix const& m);
Matrix fromQTransform(QTransform const& t);
QColor toQColor(Color const& c);
inline QPointF toQPoint(Point const& p) {
    return QPointF(p.x(), p.y());
}
QRectF toQRect(Rect const& r);
bool isFiniteRect(Rect const& r);
// Cosmetic: the width is in device units whatever the matrix.
QPen toQPen(Pen const& pen);
QPainter::RenderHint toQtHint(int hint);
Qt::ClipOperation toQtClip(enClipOperation op);
// Odd-even filled, texts included.
QPainterPath toQPath(PainterPath const& path);
// Odd-even filled; keeps double precision, where QRegion would round to whole pixels.
QPainterPath toQPath(Region const& region);

} // namespace chartplug
