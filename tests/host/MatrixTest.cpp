// Tests of Matrix: QTransform conventions, composition order, inversion and mapping.
#include "host/Matrix.h"
#include "host/PainterPath.h"

#include <QTransform>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// Checks the affine Matrix against its mapping formula and against Qt's QTransform, which serves
// as the reference for composition and bounding boxes. The helpers compare points and matrix
// entries within a tolerance, while exact comparisons are kept for results that must carry no
// rounding. The tests build up from single points to composition, inversion, rectangles and whole
// paths.
void expectNear(Point const& a, Point const& b, double eps = 1e-9) {
    EXPECT_NEAR(a.x(), b.x(), eps);
    EXPECT_NEAR(a.y(), b.y(), eps);
}

// Compares the six affine entries only; QTransform's projective entries are not looked at.
void expectSame(Matrix const& m, QTransform const& q) {
    EXPECT_NEAR(m.m11(), q.m11(), 1e-12);
    EXPECT_NEAR(m.m12(), q.m12(), 1e-12);
    EXPECT_NEAR(m.m21(), q.m21(), 1e-12);
    EXPECT_NEAR(m.m22(), q.m22(), 1e-12);
    EXPECT_NEAR(m.dx(), q.dx(), 1e-12);
    EXPECT_NEAR(m.dy(), q.dy(), 1e-12);
}

} // namespace

TEST(HostMatrix, MapsByTheStatedFormula) {
    // The arguments run m11, m12, m21, m22, dx, dy. All six differ, so swapping any two would
    // change the result, which is (63, 86).
    Matrix m(2, 3, 5, 7, 11, 13);
    // (m11·x + m21·y + dx, m12·x + m22·y + dy)
    EXPECT_EQ(m.map(Point(1, 10)), Point(2 + 50 + 11, 3 + 70 + 13));
}

TEST(HostMatrix, StepsApplyBeforeTheExistingMappingLikeQTransform) {
    // One step replayed on both matrices: t translates, s scales, and r rotates by a degrees and
    // ignores b.
    struct Step {
        char op;
        double a, b;
    };
    std::vector<std::vector<Step>> sequences = {
        {{'t', 10, 20}, {'s', 2, 3}},
        {{'s', 2, 3}, {'t', 10, 20}},
        {{'t', 5, -5}, {'r', 30, 0}, {'s', 0.5, 4}},
        {{'r', 90, 0}, {'t', 1, 2}, {'r', -45, 0}},
    };
    for (auto const& seq : sequences) {
        Matrix m;
        QTransform q;
        for (Step const& s : seq) {
            if (s.op == 't') {
                m.translate(s.a, s.b);
                q.translate(s.a, s.b);
            } else if (s.op == 's') {
                m.scale(s.a, s.b);
                q.scale(s.a, s.b);
            } else {
                m.rotate(s.a);
                q.rotate(s.a);
            }
        }
        expectSame(m, q);
    }
    // The new step first: translate then scale maps (1, 1) -> (2, 3) -> (12, 23).
    Matrix m;
    m.translate(10, 20);
    m.scale(2, 3);
    EXPECT_EQ(m.map(Point(1, 1)), Point(12, 23));
}

TEST(HostMatrix, ProductMapsThroughTheLeftOperandFirst) {
    Matrix a;
    a.translate(10, 0);
    Matrix b;
    b.scale(2, 3);
    b.rotate(30);
    Point p(3, 4);
    // With a on the left, (3, 4) is first moved to (13, 4) and only then rotated and scaled by b.
    expectNear((a * b).map(p), b.map(a.map(p)));
    expectNear((b * a).map(p), a.map(b.map(p)));
    QTransform qa(a.m11(), a.m12(), a.m21(), a.m22(), a.dx(), a.dy());
    QTransform qb(b.m11(), b.m12(), b.m21(), b.m22(), b.dx(), b.dy());
    expectSame(a * b, qa * qb);
}

TEST(HostMatrix, InvertedRoundTrip) {
    // The determinant is 2 * 3 - 0.5 * (-1) = 6.5, well away from singular.
    Matrix m(2, 0.5, -1, 3, 40, -7);
    ASSERT_TRUE(m.isInvertible());
    for (Point p : {Point(0, 0), Point(1e3, -2e3), Point(-0.25, 7.5)})
        expectNear(m.inverted().map(m.map(p)), p, 1e-9);
    Matrix id = m * m.inverted();
    expectNear(id.map(Point(5, 6)), Point(5, 6), 1e-12);
}

TEST(HostMatrix, SingularOrNonFiniteInvertsToIdentity) {
    // The first has determinant 1 * 4 - 2 * 2 = 0. The third has a sound linear part, but a NaN
    // offset alone is enough to refuse it. Since the fallback is the identity, only isInvertible
    // tells failure from a true identity.
    for (Matrix m : {Matrix(1, 2, 2, 4, 5, 6), Matrix(0, 0, 0, 0, 1, 1), Matrix(1, 0, 0, 1, NAN, 0),
                     Matrix(INFINITY, 0, 0, 1, 0, 0)}) {
        EXPECT_FALSE(m.isInvertible());
        EXPECT_TRUE(m.inverted().isIdentity());
    }
}

TEST(HostMatrix, MapRectIsTheBoundingBox) {
    Matrix m;
    m.translate(100, 50);
    m.rotate(45);
    Rect r(0, 0, 10, 20);
    // At 45 degrees both sides of the box become (10 + 20) * 0.7071, about 21.2.
    QRectF q = QTransform().translate(100, 50).rotate(45).mapRect(QRectF(0, 0, 10, 20));
    Rect got = m.mapRect(r);
    EXPECT_NEAR(got.left(), q.left(), 1e-9);
    EXPECT_NEAR(got.top(), q.top(), 1e-9);
    EXPECT_NEAR(got.width(), q.width(), 1e-9);
    EXPECT_NEAR(got.height(), q.height(), 1e-9);
    // A y flip (data to device) keeps the box positive-sized.
    EXPECT_EQ(Matrix(1, 0, 0, -1, 0, 100).mapRect(Rect(0, 0, 10, 20)), Rect(0, 80, 10, 20));
    // Quarter turns are exact, so rectangles stay exact.
    Matrix quarter;
    // A quarter turn sends (x, y) to (-y, x), so corner (10, 20) goes to (-20, 10). A cosine of 90
    // degrees computed in floating point is not quite zero and would break the exact comparison.
    quarter.rotate(90);
    EXPECT_EQ(quarter.mapRect(Rect(0, 0, 10, 20)), Rect(-20, 0, 20, 10));
}

TEST(HostMatrix, MapPathMovesEveryPointAndTextAnchor) {
    PainterPath path;
    path.moveTo(1, 2);
    path.lineTo(3, 4);
    path.addEllipse(0, 0, 10, 10);
    path.addText(5, 6, Font(), String(L"x"));
    Matrix m(2, 0, 0, 2, 100, 200);
    PainterPath mapped = m.map(path);
    // Asserted rather than expected, because the loop indexes both paths by one count.
    ASSERT_EQ(mapped.elementCount(), path.elementCount());
    for (int i = 0; i < path.elementCount(); ++i) {
        EXPECT_EQ(mapped.elementAt(i).type, path.elementAt(i).type);
        EXPECT_EQ(mapped.elementAt(i).point(), m.map(path.elementAt(i).point()));
    }
    ASSERT_EQ(mapped.texts().size(), 1u);
    // The anchor maps like any point: 5 * 2 + 100 and 6 * 2 + 200.
    EXPECT_EQ(mapped.texts()[0].position, Point(110, 212));
    EXPECT_EQ(mapped.texts()[0].text, String(L"x"));
}
