// Matrix: composition, inversion and mapping of paths, polygons and rectangles.
#include "host/Matrix.h"

#include "host/PainterPath.h"

#include <algorithm>
#include <cmath>

namespace {

double const kPi = 3.14159265358979323846;

// Exact values for the quarter turns keep axis-aligned rectangles exactly axis-aligned.
void sinCos(double degrees, double* s, double* c) {
    // The result of fmod takes the sign of its first operand, so negative angles are shifted up by
    // a full turn: -90 becomes 270 and reaches the exact branch with s = -1, c = 0.
    double turn = std::fmod(degrees, 360.0);
    if (turn < 0)
        turn += 360.0;
    if (turn == 0.0) {
        *s = 0.0, *c = 1.0;
    } else if (turn == 90.0) {
        *s = 1.0, *c = 0.0;
    } else if (turn == 180.0) {
        *s = 0.0, *c = -1.0;
    } else if (turn == 270.0) {
        *s = -1.0, *c = 0.0;
    } else {
        double rad = degrees * kPi / 180.0;
        *s = std::sin(rad), *c = std::cos(rad);
    }
}

} // namespace

// The step goes before the existing mapping, so the offset passes through the linear part first:
// on a matrix scaled by (2, 3), translate(5, 1) adds 10 to m_dx and 3 to m_dy.
Matrix& Matrix::translate(double dx, double dy) {
    m_dx += dx * m_11 + dy * m_21;
    m_dy += dx * m_12 + dy * m_22;
    return *this;
}

// m_dx and m_dy stay untouched because the scale acts on the incoming point, ahead of the existing
// offset.
Matrix& Matrix::scale(double sx, double sy) {
    m_11 *= sx;
    m_12 *= sx;
    m_21 *= sy;
    m_22 *= sy;
    return *this;
}

Matrix& Matrix::rotate(double degrees) {
    double s, c;
    sinCos(degrees, &s, &c);
    // The rotation (x, y) -> (c·x - s·y, s·x + c·y) applies first.
    *this = Matrix(c, s, -s, c, 0.0, 0.0) * *this;
    return *this;
}

bool Matrix::isInvertible() const {
    double det = determinant();
    // A NaN determinant passes the != 0.0 test, so the isfinite check is what rejects it.
    return det != 0.0 && std::isfinite(det) && std::isfinite(m_dx) && std::isfinite(m_dy);
}

Matrix Matrix::inverted() const {
    if (!isInvertible())
        return Matrix();
    double det = determinant();
    double i11 = m_22 / det, i12 = -m_12 / det;
    double i21 = -m_21 / det, i22 = m_11 / det;
    // The old offset, sent through the inverse linear part and negated: with scale 2 and m_dx =
    // 10, i11 is 0.5 and idx is -5, so 14 maps back to 2.
    double idx = -(m_dx * i11 + m_dy * i21);
    double idy = -(m_dx * i12 + m_dy * i22);
    return Matrix(i11, i12, i21, i22, idx, idy);
}

Matrix Matrix::operator*(Matrix const& b) const {
    return Matrix(m_11 * b.m_11 + m_12 * b.m_21, m_11 * b.m_12 + m_12 * b.m_22,
                  m_21 * b.m_11 + m_22 * b.m_21, m_21 * b.m_12 + m_22 * b.m_22,
                  m_dx * b.m_11 + m_dy * b.m_21 + b.m_dx, m_dx * b.m_12 + m_dy * b.m_22 + b.m_dy);
}

Polygon Matrix::map(Polygon const& polygon) const {
    Polygon out;
    out.reserve(polygon.size());
    for (Point const& p : polygon)
        out.push_back(map(p));
    return out;
}

PainterPath Matrix::map(PainterPath const& path) const {
    PainterPath out;
    map(path, out);
    return out;
}

void Matrix::map(PainterPath const& path, PainterPath& out) const {
    out.assignMapped(path,
                     [this](double x, double y, double* tx, double* ty) { map(x, y, tx, ty); });
}

Polygon Matrix::mapToPolygon(Rect const& r) const {
    return Polygon{map(r.topLeft()), map(r.topRight()), map(r.bottomRight()), map(r.bottomLeft())};
}

// Rotation or shear can move the extremes to other corners, so all four are compared: a 2 x 1
// rectangle at the origin turned by 90 degrees gives left -1, top 0, width 1, height 2.
Rect Matrix::mapRect(Rect const& r) const {
    Polygon corners = mapToPolygon(r);
    double l = corners[0].x(), t = corners[0].y(), rt = l, b = t;
    for (Point const& p : corners) {
        l = std::min(l, p.x());
        rt = std::max(rt, p.x());
        t = std::min(t, p.y());
        b = std::max(b, p.y());
    }
    return Rect(l, t, rt - l, b - t);
}
