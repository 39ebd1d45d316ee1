// Matrix: a 2D affine transform following QTransform's conventions.
#pragma once

#include "host/Point.h"
#include "host/Polygon.h"
#include "host/Rect.h"

class PainterPath;

// Maps (x, y) to (m11·x + m21·y + dx, m12·x + m22·y + dy). translate/scale/rotate add a
// step that applies before the existing mapping; a * b maps through a first, then b.
class Matrix {
public:
    Matrix() = default;
    Matrix(double m11, double m12, double m21, double m22, double dx, double dy)
        : m_11(m11), m_12(m12), m_21(m21), m_22(m22), m_dx(dx), m_dy(dy) {}

    double m11() const { return m_11; }
    double m12() const { return m_12; }
    double m21() const { return m_21; }
    double m22() const { return m_22; }
    double dx() const { return m_dx; }
    double dy() const { return m_dy; }

    void setMatrix(double m11, double m12, double m21, double m22, double dx, double dy) {
        *this = Matrix(m11, m12, m21, m22, dx, dy);
    }
    void reset() { *this = Matrix(); }
    bool isIdentity() const { return *this == Matrix(); }

    Matrix& translate(double dx, double dy);
    Matrix& scale(double sx, double sy);
    Matrix& rotate(double degrees);

    double determinant() const { return m_11 * m_22 - m_12 * m_21; }
    bool isInvertible() const;
    // The identity when the matrix is singular (or not finite).
    Matrix inverted() const;

    Point map(Point const& p) const {
        return Point(m_11 * p.x() + m_21 * p.y() + m_dx, m_12 * p.x() + m_22 * p.y() + m_dy);
    }
    void map(double x, double y, double* tx, double* ty) const {
        *tx = m_11 * x + m_21 * y + m_dx;
        *ty = m_12 * x + m_22 * y + m_dy;
    }
    Polygon map(Polygon const& polygon) const;
    PainterPath map(PainterPath const& path) const;
    // The same into `out`, reusing its storage: no allocation once `out` is big enough.
    void map(PainterPath const& path, PainterPath& out) const;
    // The corners of the rectangle as a polygon (exact under rotation and shear).
    Polygon mapToPolygon(Rect const& r) const;
    // Bounding box of the mapped rectangle.
    Rect mapRect(Rect const& r) const;

    Matrix operator*(Matrix const& o) const;
    Matrix& operator*=(Matrix const& o) { return *this = *this * o; }
    bool operator==(Matrix const& o) const {
        return m_11 == o.m_11 && m_12 == o.m_12 && m_21 == o.m_21 && m_22 == o.m_22 &&
               m_dx == o.m_dx && m_dy == o.m_dy;
    }
    bool operator!=(Matrix const& o) const { return !(*this == o); }

private:
    double m_11 = 1.0;
    double m_12 = 0.0;
    double m_21 = 0.0;
    double m_22 = 1.0;
    double m_dx = 0.0;
    double m_dy = 0.0;
};
