// Tests of the point element: markers, labels, hit tests and selection through the model.
#include "ElementTestSupport.h"

#include "annotations/TextElementAdapter.h"
#include "elements/PaintVisitor.h"
#include "elements/PointElementAdapter.h"
#include "host/Font.h"
#include "host/FontMetrics.h"
#include "host/String.h"

#include <boost/any.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace elementtest;
using Kind = RecordingPainter::Kind;

namespace {

// NaN compares false with every number, so the cases built on it must come out as misses.
double const notANumber = std::numeric_limits<double>::quiet_NaN();

// styledPoint() leaves its style in `style`, so a test can go on changing the appearance of a
// point it already holds. googletest builds a fresh fixture for each test, so no style, selection
// or model change carries over to the next one.
class PointElement_ : public PlotFixture {
protected:
    /// A point at `at` whose own style draws marker `shape` of half-size `size` in red.
    boost::shared_ptr<PointElementAdapter> styledPoint(Point const& at, int shape, double size) {
        auto p = boost::make_shared<PointElementAdapter>(&graph, at);
        // Replaces the style of any earlier call: in a loop, `style` refers to the newest point's
        // style.
        style = newStyle(PointKind);
        style->setPattern(PointKind, shape);
        style->setSize(PointKind, size);
        style->setColor(PointKind, red);
        p->setStyle(style->primaryHandle(), false);
        return p;
    }

    Color const red = Color(255, 0, 0);
    boost::shared_ptr<PropertyStyle> style;
};

/// Adds a 2 x 2 square around the element's device point to its path.
class SquareVisitor : public PaintVisitor {
public:
    // Appends to the path instead of replacing it, so the result depends on what paint() left in
    // the path beforehand. For the device point (20, 30) the square is (19, 29, 2, 2).
    void visit(GraphElement* element) override {
        ++visits;
        auto* point = dynamic_cast<PointElementAdapter*>(element);
        Point const c = point->devicePoint();
        point->path().addRect(c.x() - 1, c.y() - 1, 2, 2);
    }
    // Tells a visit made by paint() from one made by accept(): two paints after one accept() must
    // leave exactly 2 here.
    int visits = 0;
};

// One expected drawing call. `kind` decides which of the other two members is compared; the unused
// one stays empty.
struct Draw {
    Kind kind;
    std::vector<Point> points; // lines, points, path elements
    Rect rect;                 // rectangles and ellipses
};

// Expected output of one marker. `draws` is in drawing order and compared index by index, so
// swapping two lines of a marker counts as a difference.
struct MarkerCase {
    int shape;
    std::vector<Draw> draws;
    double penWidth;
    // When false, cap and join are not checked at all, whereas a false `filled` does demand that
    // no brush is set.
    bool roundPen;
    bool filled;
};

// Vertex n lies n times 72 degrees around (20, 30) at radius 3, with 3.1428 standing in for pi.
// Vertex 0 is (23, 30). n is not reduced modulo 5, because vertex 5 differs slightly from vertex 0
// and the expected lines need the exact one.
Point starVertex(int n) {
    double const a = n * 3.1428 * 72 / 180;
    return Point(20 + 3 * std::cos(a), 30 + 3 * std::sin(a));
}

std::vector<MarkerCase> markerCases() {
    // Device point (20, 30), half-size 2.
    Rect const box(18, 28, 4, 4);
    std::vector<Draw> star;
    // The five strokes of a pentagram, each joining vertices three steps apart. Numbers above 4
    // are a second turn: 5, 6 and 7 fall almost on 0, 1 and 2, so the strokes run 0-3, 3-1, 1-4,
    // 4-2 and 2-0.
    for (auto const& s : {std::make_pair(0, 3), std::make_pair(3, 6), std::make_pair(1, 4),
                          std::make_pair(4, 7), std::make_pair(2, 5)})
        star.push_back({Kind::DrawLine, {starVertex(s.first), starVertex(s.second)}, Rect()});
    // Every coordinate follows from the centre and half-size: x runs from 20 - 2 = 18 to 22, y
    // from 28 to 32. The star, at radius 3, reaches further out. The triangle of shape 5 has a
    // fourth point because its path returns to the start.
    return {
        {0, {{Kind::DrawPoint, {Point(20, 30)}, Rect()}}, 2.0, false, false},
        {1, {{Kind::DrawEllipse, {}, box}}, 1.0, false, false},
        {2, {{Kind::DrawPoint, {Point(20, 30)}, Rect()}}, 5.0, true, false},
        {3, {{Kind::DrawRect, {}, box}}, 1.0, false, false},
        {4, {{Kind::DrawRect, {}, box}}, 1.0, false, true},
        {5,
         {{Kind::DrawPath, {Point(20, 28), Point(18, 32), Point(22, 32), Point(20, 28)}, Rect()}},
         1.0,
         false,
         false},
        {6, star, 1.0, false, false},
        {7,
         {{Kind::DrawLine, {Point(18, 30), Point(22, 30)}, Rect()},
          {Kind::DrawLine, {Point(20, 32), Point(20, 28)}, Rect()}},
         1.0,
         false,
         false},
        {8,
         {{Kind::DrawLine, {Point(18, 28), Point(22, 32)}, Rect()},
          {Kind::DrawLine, {Point(18, 32), Point(22, 28)}, Rect()}},
         1.0,
         false,
         false},
    };
}

} // namespace

// --- markers ---

TEST_F(PointElement_, BuiltInMarkersDrawTheirGeometryInDeviceUnits) {
    for (MarkerCase const& c : markerCases()) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape);
        auto p = styledPoint(Point(0, 0), c.shape, 2.0);
        // A pure translation takes the data point (0, 0) to the device point (20, 30) that the
        // table is written for.
        p->transform(Matrix(1, 0, 0, 1, 20, 30));
        RecordingPainter painter;
        // Unequal scales and an offset make a leak visible: a marker drawn through this matrix
        // would come out 2 times as wide, 3 times as high and shifted. The marker must be drawn
        // under the identity instead, and this matrix must be back in place after paint().
        Matrix const host(2, 0, 0, 3, 5, 7);
        painter.setMatrix(host);
        p->paint(painter, -1);

        Records const drawn = draws(painter);
        // Fatal, because the loop below indexes c.draws with the position in `drawn`.
        ASSERT_EQ(drawn.size(), c.draws.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            SCOPED_TRACE(i);
            auto const& r = drawn[i];
            Draw const& want = c.draws[i];
            // Fatal as well: the kind selects which geometry is compared next.
            ASSERT_EQ(r.kind, want.kind);
            if (want.kind == Kind::DrawRect || want.kind == Kind::DrawEllipse)
                expectRectNear(r.rect, want.rect);
            // A path record keeps its geometry in r.path, so its points are extracted first; lines
            // and points are compared as recorded.
            std::vector<Point> const got =
                want.kind == Kind::DrawPath ? pathPoints(r.path) : r.points;
            // The small tolerance absorbs rounding in the sines and cosines of the star.
            if (want.kind != Kind::DrawRect && want.kind != Kind::DrawEllipse) {
                ASSERT_EQ(got.size(), want.points.size());
                for (std::size_t k = 0; k < got.size(); ++k)
                    expectNear(got[k], want.points[k], 1e-12);
            }
            // r.state is the painter's state at the moment of the draw, which is why it can show
            // the identity here while the painter ends up with the host matrix.
            EXPECT_TRUE(r.state.matrix.isIdentity());
            EXPECT_EQ(r.state.pen.color(), red);
            EXPECT_EQ(r.state.pen.widthF(), c.penWidth);
            if (c.roundPen) {
                EXPECT_EQ(r.state.pen.capStyle(), CapRound);
                EXPECT_EQ(r.state.pen.joinStyle(), JoinRound);
            }
            EXPECT_EQ(r.state.brushType, c.filled ? BrushTypeSolid : BrushTypeNone);
            if (c.filled) {
                EXPECT_EQ(r.state.brushColor, red);
            }
        }
        EXPECT_EQ(painter.state().matrix, host);
        EXPECT_EQ(p->size(), 2.0);
    }
}

// The same style object is edited between two paints and is not handed to the point again. The
// second paint must still show the new shape, size and colour, so nothing taken from the style may
// outlive a paint unrefreshed.
TEST_F(PointElement_, StyleIsReadAgainAtEveryPaint) {
    auto p = styledPoint(Point(0, 0), 3, 2.0);
    p->transform(Matrix(1, 0, 0, 1, 20, 30));
    RecordingPainter first;
    p->paint(first, -1);
    ASSERT_EQ(draws(first).size(), 1u);
    EXPECT_EQ(draws(first)[0].rect, Rect(18, 28, 4, 4));

    Color const blue(0, 0, 255);
    style->setPattern(PointKind, 1);
    // With half-size 5 the box around (20, 30) starts at 20 - 5 = 15 and 30 - 5 = 25 and is 10
    // wide and high. The point (24, 34) tested at the end is 4 away on both axes: outside the old
    // half-size of 2, inside the new one.
    style->setSize(PointKind, 5.0);
    style->setColor(PointKind, blue);
    RecordingPainter second;
    p->paint(second, -1);
    Records const drawn = draws(second);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].kind, Kind::DrawEllipse);
    EXPECT_EQ(drawn[0].rect, Rect(15, 25, 10, 10));
    EXPECT_EQ(drawn[0].state.pen.color(), blue);
    EXPECT_EQ(p->size(), 5.0);
    EXPECT_TRUE(p->contains(Point(24, 34))); // the hit test follows the new half-size
}

// Five steps make an angle of 6.2856, about 0.0024 more than a full turn. At radius 3 that moves y
// by roughly 0.007, so the vertices are unequal yet agree within 0.01. Putting an exact pi into
// starVertex() alone would break the expected star lines.
TEST_F(PointElement_, StarVerticesDriftBecauseItsPiIsApproximate) {
    Point const v0 = starVertex(0), v5 = starVertex(5);
    EXPECT_NE(v0, v5);
    EXPECT_NEAR(v0.x(), v5.x(), 1e-2);
    EXPECT_NEAR(v0.y(), v5.y(), 1e-2);
}

// Unlike the matrix, the brush is not put back after shape 4, so whatever is drawn next with the
// same painter starts with a solid brush. The test pins this down as existing behaviour.
TEST_F(PointElement_, FilledSquareLeavesTheBrushSet) {
    auto p = styledPoint(Point(1, 1), 4, 2.0);
    RecordingPainter painter;
    p->paint(painter, -1);
    EXPECT_EQ(painter.state().brushType, BrushTypeSolid);
    EXPECT_EQ(painter.state().brushColor, red);
}

// With half-size 0 the marker is still drawn, but the ends of its lines and the corners of its
// path all coincide with the device point (20, 30).
TEST_F(PointElement_, ZeroSizeMarkersDegenerateQuietly) {
    for (int shape : {1, 3, 5, 7, 8}) {
        SCOPED_TRACE(shape);
        auto p = styledPoint(Point(0, 0), shape, 0.0);
        p->transform(Matrix(1, 0, 0, 1, 20, 30));
        RecordingPainter painter;
        p->paint(painter, -1);
        Records const drawn = draws(painter);
        // Without this check a marker that draws nothing would pass, as the loop below would have
        // no record to look at.
        ASSERT_FALSE(drawn.empty());
        for (auto const& r : drawn) {
            for (Point const& q : r.kind == Kind::DrawPath ? pathPoints(r.path) : r.points)
                EXPECT_EQ(q, Point(20, 30));
        }
    }
}

// Numbers outside 0 to 8 have no built-in marker. Without a visitor paint() draws nothing; with
// one, each paint lets the visitor fill the element's path and then draws that path under the
// identity matrix.
TEST_F(PointElement_, OtherShapesUseTheVisitorOrDrawNothing) {
    for (int shape : {9, -1, 12}) {
        SCOPED_TRACE(shape);
        auto p = styledPoint(Point(0, 0), shape, 2.0);
        p->transform(Matrix(1, 0, 0, 1, 20, 30));
        // Seeds the path with one element, so that a paint which clears it without having a
        // visitor is noticed.
        p->path().moveTo(1, 1);
        RecordingPainter painter;
        p->paint(painter, -1);
        EXPECT_TRUE(draws(painter).empty());
        EXPECT_EQ(p->path().elementCount(), 1); // left as it was

        // Attached after the first paint so that both behaviours are seen on the same point.
        // accept() stores the visitor without calling it; the count of 2 below comes from the two
        // paints.
        auto visitor = boost::make_shared<SquareVisitor>();
        p->accept(visitor);
        EXPECT_EQ(p->visitor(), visitor);
        p->paint(painter, -1);
        p->paint(painter, -1);
        EXPECT_EQ(visitor->visits, 2);
        Records const drawn = draws(painter);
        // The painter is the one from the paint without a visitor, which added no record, so
        // exactly the two later paints are counted.
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[1].kind, Kind::DrawPath);
        // The path is cleared before every visit: one square, not two.
        EXPECT_EQ(drawn[1].path.boundingRect(), Rect(19, 29, 2, 2));
        EXPECT_EQ(drawn[1].path, p->path());
        EXPECT_TRUE(drawn[1].state.matrix.isIdentity());
    }
}

// --- painting and the model ---

TEST_F(PointElement_, SelectedPointPaintsInTheSelectionColour) {
    auto p = styledPoint(Point(2, 3), 1, 2.0);
    // Ties the point to an item of the model. The selection is kept there under this index, and
    // the element looks it up instead of holding a flag of its own.
    p->setDataIndex(1, 2);
    model->setSelected(1, 2, true);
    Color const selection(graph.graphStyle()->selectionColor());
    RecordingPainter painter;
    p->paint(painter, -1);
    Records const drawn = draws(painter);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].state.pen.color(), selection);
    // Shape 1 has no brush in its normal look, as markerCases() lists; being selected adds a solid
    // one and overrides the red of the point's own style.
    EXPECT_EQ(drawn[0].state.brushType, BrushTypeSolid);
    EXPECT_EQ(drawn[0].state.brushColor, selection);
    EXPECT_TRUE(p->isSelected());
}

TEST_F(PointElement_, UnselectablePointPaintsNothingAtAll) {
    auto p = styledPoint(Point(2, 3), 1, 2.0);
    p->setDataIndex(1, 2);
    p->setLabel(L"label", false);
    // Selected first and made unselectable afterwards: isSelected() must answer false even though
    // a selection was requested earlier.
    model->setSelected(1, 2, true);
    model->setSelectable(1, 2, false);
    RecordingPainter painter;
    p->paint(painter, -1);
    EXPECT_TRUE(draws(painter).empty());
    EXPECT_FALSE(p->isSelected());
    EXPECT_EQ(p->select(0), HitNothing);
}

TEST_F(PointElement_, KeyedPointWithoutAModelPaintsUnselected) {
    // The index is set but there is nothing to look it up in. Painting falls back to the point's
    // own colour, and select() reports a miss instead of reaching for the model.
    graph.setModel(boost::shared_ptr<IGraphModel>());
    auto p = styledPoint(Point(2, 3), 3, 2.0);
    p->setDataIndex(1, 2);
    RecordingPainter painter;
    p->paint(painter, -1);
    Records const drawn = draws(painter);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].state.pen.color(), red);
    EXPECT_FALSE(p->isSelected());
    EXPECT_EQ(p->select(0), HitNothing);
}

TEST_F(PointElement_, SelectTogglesInModeOneAndSelectsOtherwise) {
    PointElementAdapter p(&graph, Point(2, 3));
    p.setDataIndex(2, 3);
    struct Step {
        // The steps share one item, so each starts from the state the previous one left. Mode 1
        // flips it: off to on, then on to off. Modes 0, 2 and 5 switch it on, and mode 2 here
        // finds it already on and leaves it so.
        int mode;
        bool selectedAfter;
    } const steps[] = {{1, true}, {1, false}, {0, true}, {2, true}, {1, false}, {5, true}};
    for (auto const& s : steps) {
        // The answer is HitPoint whether the item gets selected, deselected or stays as it was; it
        // does not tell if anything changed.
        EXPECT_EQ(p.select(s.mode), HitPoint);
        EXPECT_EQ(model->isSelected(2, 3), s.selectedAfter);
        EXPECT_EQ(p.isSelected(), s.selectedAfter);
    }
}

TEST_F(PointElement_, SelectNeedsAnIndex) {
    // A -1 in either half is enough to make the key unusable, so both mixed pairs are tried
    // besides the fully unset one.
    for (auto key : {std::make_pair(-1, -1), std::make_pair(0, -1), std::make_pair(-1, 0)}) {
        PointElementAdapter p(&graph, Point(2, 3));
        p.setIndex(key.first, key.second);
        EXPECT_EQ(p.select(0), HitNothing);
        EXPECT_FALSE(p.isSelected());
    }
    EXPECT_EQ(model->selectedCount(), 0);
}

// --- hit tests ---

TEST_F(PointElement_, ContainsTruncatesItsBoundsTowardZero) {
    // The box is the device point minus and plus the half-size, with each bound truncated and the
    // bounds themselves excluded. For 10.5 and 1 the bounds 9.5 and 11.5 become 9 and 11, so the
    // box is not centred on the point. Truncation and rounding down differ below zero: -2.5
    // becomes -2, not -3, which is why (-2, 0) misses.
    struct Case {
        Point device;
        double size;
        Point pos;
        bool hit;
    } const cases[] = {
        // Half-size 1 before the first paint: strictly between 9 and 11.
        {Point(10.5, 10.5), 1.0, Point(10, 10), true},
        {Point(10.5, 10.5), 1.0, Point(9.01, 10.99), true},
        {Point(10.5, 10.5), 1.0, Point(9, 10), false},
        {Point(10.5, 10.5), 1.0, Point(11, 10), false},
        {Point(10.5, 10.5), 1.0, Point(10, 11), false},
        // trunc(-2.5) = -2 and trunc(3.5) = 3.
        {Point(0.5, 0.5), 3.0, Point(-1.99, 2.99), true},
        {Point(0.5, 0.5), 3.0, Point(-2, 0), false},
        {Point(0.5, 0.5), 3.0, Point(3, 0), false},
        {Point(0.5, 0.5), 3.0, Point(0, -2), false},
        // Non-finite and huge coordinates miss without overflowing.
        {Point(10.5, 10.5), 1.0, Point(notANumber, 10), false},
        {Point(10.5, 10.5), 1.0, Point(10, notANumber), false},
        {Point(notANumber, notANumber), 1.0, Point(10, 10), false},
        {Point(1e300, 1e300), 1.0, Point(10, 10), false},
        {Point(1e300, 1e300), 1.0, Point(1e300, 1e300), false},
        {Point(10.5, 10.5), 1.0, Point(1e300, -1e300), false},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.device.x() << " size " << c.size << " at " << c.pos.x()
                                        << "," << c.pos.y());
        auto p = styledPoint(Point(0, 0), 3, c.size);
        // contains() works with the size taken over by the latest paint, not with the style
        // directly. A point not yet painted has half-size 1, so the other sizes need one paint
        // first.
        if (c.size != 1.0) {
            RecordingPainter painter;
            p->paint(painter, -1); // takes the size from the style
        }
        p->transform(Matrix(1, 0, 0, 1, c.device.x(), c.device.y()));
        EXPECT_EQ(p->contains(c.pos), c.hit);
    }
}

TEST_F(PointElement_, ToolTipAnswersTheCellTextOrAnEmptyOne) {
    // Gives the item a cell without text, to tell "no text" apart from "no index", the third case.
    // Both must answer with an empty string.
    model->setCell(1, 1, 0, 0); // no text
    struct Case {
        int series, point;
        std::wstring text;
    } const cases[] = {{0, 2, L"s0p2"}, {1, 1, L""}, {-1, -1, L""}};
    for (auto const& c : cases) {
        PointElementAdapter p(&graph, Point(2, 3));
        p.setDataIndex(c.series, c.point);
        p.transform(graph.dataToDevice());
        boost::any result;
        EXPECT_EQ(p.toolTipAt(device(2, 3), result), HitToolTip);
        // Checked before the cast because boost::any_cast throws on a type mismatch. Even an empty
        // answer has to be a std::wstring, not an empty boost::any.
        ASSERT_EQ(result.type(), typeid(std::wstring));
        EXPECT_EQ(boost::any_cast<std::wstring>(result), c.text);
    }
}

TEST_F(PointElement_, SelectAtWritesTheKeyEvenWhenNothingChanged) {
    PointElementAdapter unkeyed(&graph, Point(2, 3));
    unkeyed.transform(graph.dataToDevice());
    // Starts as an int so that a selectAt() which leaves the result alone is caught by the type
    // check. A point without an index writes the key (-1, -1) although it returns HitNothing.
    boost::any result = 42;
    EXPECT_EQ(unkeyed.selectAt(device(2, 3), result, 0), HitNothing);
    ASSERT_EQ(result.type(), typeid(Key));
    EXPECT_EQ(boost::any_cast<Key>(result), std::make_pair(-1, -1));

    PointElementAdapter keyed(&graph, Point(2, 3));
    keyed.setDataIndex(0, 3);
    keyed.transform(graph.dataToDevice());
    // Mode 1 toggles, and the item was unselected, so this call selects it. The same result object
    // is reused and its old key must be replaced.
    EXPECT_EQ(keyed.selectAt(device(2, 3), result, 1), HitPoint);
    EXPECT_EQ(boost::any_cast<Key>(result), std::make_pair(0, 3));
    EXPECT_TRUE(model->isSelected(0, 3));
}

TEST_F(PointElement_, SelectInTestsTheMappedDataPoint) {
    PointElementAdapter p(&graph, Point(2, 3));
    p.setDataIndex(1, 0);
    // No transform was given: selectIn maps with the graph itself.
    EXPECT_EQ(p.selectIn(Region(Rect(100, 100, 5, 5)), 0), HitNothing);
    EXPECT_FALSE(model->isSelected(1, 0));
    // The region covers the spot to which the graph maps (2, 3). Mode 0 selects the item, and the
    // same region with mode 1 then toggles it off; the miss before left the model as it was.
    EXPECT_EQ(p.selectIn(Region(Rect(10, 69, 4, 4)), 0), HitPoint);
    EXPECT_TRUE(model->isSelected(1, 0));
    EXPECT_EQ(p.selectIn(Region(Rect(10, 69, 4, 4)), 1), HitPoint);
    EXPECT_FALSE(model->isSelected(1, 0));
}

// --- data ---

TEST_F(PointElement_, TransposeSwapsTheDataPointOnly) {
    PointElementAdapter p(&graph, Point(2, 5));
    p.transform(graph.dataToDevice());
    // Swaps x and y of the data point while the device point keeps its old place. Until
    // transform() is called again the two disagree, so a caller has to map the point anew after
    // transposing.
    p.transpose();
    EXPECT_EQ(p.dataPoint(), Point(5, 2));
    EXPECT_EQ(p.devicePoint(), device(2, 5));
    p.transform(graph.dataToDevice());
    EXPECT_EQ(p.devicePoint(), device(5, 2));
}

// The answer comes from the settings of the graph, not from the point: once they are removed, (2,
// 5), which was inside a moment ago, counts as outside.
TEST_F(PointElement_, IsInRangeAsksTheSettings) {
    struct Case {
        Point at;
        bool inside;
    } const cases[] = {
        {Point(2, 5), true}, {Point(0, -64), true}, {Point(200, 5), false}, {Point(2, 65), false}};
    for (auto const& c : cases) {
        PointElementAdapter p(&graph, c.at);
        EXPECT_EQ(p.isInRange(0), c.inside);
    }
    graph.setSettings(nullptr);
    EXPECT_FALSE(PointElementAdapter(&graph, Point(2, 5)).isInRange(0));
}

// --- labels ---

TEST(PointLabel, RectangleFollowsThePositionCode) {
    // Codes 1 to 3 lie above the anchor, 4 and 5 beside it, 6 to 8 below, with s as the gap. Code
    // 1 gives x = 100 - 40 = 60 and y = 50 - 10 - 3 = 37; code 5 gives x = 100 + 3 and y = 50 - 10
    // / 2 = 45. Codes outside 1 to 9 keep the size but stay at the origin.
    Point const anchor(100, 50);
    double const w = 40, h = 10, s = 3;
    struct Case {
        int code;
        Rect rect;
    } const cases[] = {
        {1, Rect(60, 37, w, h)}, {2, Rect(80, 37, w, h)},  {3, Rect(100, 37, w, h)},
        {4, Rect(57, 45, w, h)}, {5, Rect(103, 45, w, h)}, {6, Rect(60, 53, w, h)},
        {7, Rect(80, 53, w, h)}, {8, Rect(100, 53, w, h)}, {9, Rect(95, 68, w, h)},
        {0, Rect(0, 0, w, h)},   {10, Rect(0, 0, w, h)},   {-3, Rect(0, 0, w, h)},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(PointElementAdapter::labelRect(c.code, anchor, w, h, s), c.rect);
    }
}

TEST_F(PointElement_, LabelIsPlacedAtThePaintersMappingOfTheDataPoint) {
    auto p = styledPoint(Point(2, 3), 0, 4.0);
    p->setLabel(L"peak", true);
    ASSERT_NE(p->label(), nullptr);
    EXPECT_EQ(p->label()->text(), L"peak");
    EXPECT_EQ(p->label()->vertical, 1);
    // The size before the first paint; painting replaces the font, as checked at the end.
    EXPECT_EQ(p->label()->font().pointSize(), 6);
    p->setLabelPosition(5);

    RecordingPainter painter;
    // p->transform() is not called in this test. The label's anchor therefore has to come from the
    // painter's matrix, applied to the data point.
    Matrix const m = graph.dataToDevice();
    painter.setMatrix(m);
    p->paint(painter, -1);

    Font const font;
    FontMetrics const metrics(font);
    // The gap passed as the last argument is the marker's half-size, 4, so with code 5 the label
    // begins 4 units to the right of the mapped point.
    Rect const expected = PointElementAdapter::labelRect(
        5, m.map(Point(2, 3)), metrics.width(String(std::wstring(L"peak"))), metrics.height(), 4.0);
    EXPECT_EQ(p->label()->rect, expected);
    EXPECT_EQ(p->label()->font(), font); // the 6-point font gives way to the default
    EXPECT_EQ(p->label()->textColor, Color(graph.graphStyle()->foregroundColor()));
    EXPECT_EQ(painter.count(Kind::DrawText), 1u);
}

TEST_F(PointElement_, EmptyLabelTextKeepsTheOldLabelWhereItWas) {
    PointElementAdapter p(&graph, Point(2, 3));
    // On a point without a label, empty text creates none.
    p.setLabel(L"", false);
    EXPECT_EQ(p.label(), nullptr);
    p.setLabel(L"first", false);
    // Kept to show below that the same label object survives, not just an equal one.
    TextElementAdapter* label = p.label();
    ASSERT_NE(label, nullptr);
    RecordingPainter painter;
    painter.setMatrix(graph.dataToDevice());
    p.paint(painter, -1);
    Rect const placed = label->rect;

    p.setLabel(L"", false);
    EXPECT_TRUE(p.labelText().empty());
    EXPECT_EQ(p.label(), label);
    EXPECT_EQ(label->text(), L"first");
    // This matrix maps (2, 3) to (502, 503). If paint() still placed the old label it would move
    // there; with empty label text it has to stay at its earlier position.
    painter.setMatrix(Matrix(1, 0, 0, 1, 500, 500));
    p.paint(painter, -1);
    EXPECT_EQ(label->rect.topLeft(), placed.topLeft());
}

namespace {

// A point of another kind: its own transform is the caller's to call, in order.
class LoggingPoint : public PointElementAdapter {
public:
    // The log is borrowed and must outlive the point; the test declares it first for that reason.
    LoggingPoint(IGraphAdapter* owner, Point const& at, std::vector<int>* log, int id)
        : PointElementAdapter(owner, at), m_log(log), m_id(id) {}
    void transform(Matrix const& m) override {
        // The base maps the point first, so an entry in the log means the device point is already
        // up to date.
        PointElementAdapter::transform(m);
        m_log->push_back(m_id);
    }

private:
    std::vector<int>* m_log;
    int m_id;
};

} // namespace

// Exactly plain points are mapped; every other element (and an empty entry) is left to the
// caller, untouched.
TEST_F(PointElement_, TransformIfPlainMapsOnlyPlainPoints) {
    Matrix const m(2, 0, 0, -3, 10, 500);
    std::vector<int> log;
    PointElementAdapter plain(&graph, Point(4, 5));
    LoggingPoint derived(&graph, Point(1, 2), &log, 1);
    // The cast hides the concrete class, so the function has to find out by itself what it was
    // given. m maps (4, 5) to x = 2 * 4 + 10 = 18 and y = -3 * 5 + 500 = 485.
    EXPECT_TRUE(PointElementAdapter::transformIfPlain(static_cast<::PointElement*>(&plain), m));
    EXPECT_EQ(plain.devicePoint(), m.map(plain.dataPoint()));
    // False hands the work back to the caller. The derived point overrides transform(), and the
    // empty log proves that the override was not run behind the caller's back.
    EXPECT_FALSE(PointElementAdapter::transformIfPlain(static_cast<::PointElement*>(&derived), m));
    EXPECT_TRUE(log.empty()) << "the others are the caller's";
    EXPECT_FALSE(PointElementAdapter::transformIfPlain(static_cast<::PointElement*>(nullptr), m));
}
