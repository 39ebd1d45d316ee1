// Tests of the contact-point element: rounding, grid snapping, painting and the hit test.
#include "ElementTestSupport.h"

#include "elements/ContactPointElementAdapter.h"

#include <boost/any.hpp>
#include <boost/make_shared.hpp>

#include <cmath>
#include <limits>
#include <utility>

using namespace elementtest;
using Kind = RecordingPainter::Kind;
using Contact = ContactPointElementAdapter;

namespace {

double const notANumber = std::numeric_limits<double>::quiet_NaN();

// The style gives a half-size of 3 and two distinct colours, so a check can tell whether a pen
// took the fill or the outline colour.
class ContactPointElement_ : public PlotFixture {
protected:
    ContactPointElement_() {
        style = newStyle(PointKind);
        style->setSize(PointKind, 3.0);
        // The colours are initialised where they are declared, which happens before this
        // constructor body runs, so they can be used here.
        style->setColor(PointKind, fill);
        style->setAlternateColor(outline);
    }

    boost::shared_ptr<Contact> cell(Point const& at, int series = 1, int point = 2) {
        auto c = boost::make_shared<Contact>(&graph, at);
        c->setDataIndex(series, point);
        c->setStyle(style->primaryHandle(), false);
        return c;
    }

    Color const fill = Color(0, 128, 0);
    Color const outline = Color(0, 0, 200);
    boost::shared_ptr<PropertyStyle> style;
};

} // namespace

// Ties go towards minus infinity, not towards zero: 2.5 gives 2 but -2.5 gives -3, as ceil(x -
// 0.5) would. The usual rounding functions treat ties differently and cannot replace it.
TEST(ContactPointGrid, RoundHalfDown) {
    struct Case {
        double x, rounded;
    } const cases[] = {{2.5, 2},   {-2.5, -3}, {2.51, 3},   {2.4, 2},  {-2.6, -3},
                       {-2.4, -2}, {0, 0},     {46.67, 47}, {-0.5, -1}};
    for (auto const& c : cases)
        EXPECT_EQ(Contact::roundHalfDown(c.x), c.rounded) << c.x;
}

// The value is counted in steps, d = roundHalfDown(value / step), and moves to d * step only when
// d is beyond two steps either way. For example 7 / 0.15 = 46.67 gives d = 47 and 7.05. The tie
// rule makes the limit lopsided: 2.5 stays at d = 2, while -2.5 reaches d = -3 and snaps.
TEST(ContactPointGrid, SnapToStep) {
    struct Case {
        double step, value, snapped;
    } const cases[] = {
        {0.15, 0.2, 0.2}, // d = 1 is not beyond two steps
        {0.15, 0, 0},     // 0 never moves
        {0, 5, 5},        // no grid
        {0.15, 7, 47 * 0.15},
        {0.15, 2, 13 * 0.15},
        {0.15, -7, -47 * 0.15}, // negative values snap onto the same grid
        {0.15, -2, -13 * 0.15},
        {0.15, -0.3, -0.3},
        {1, 2.5, 2.5}, // d = 2 stays
        {1, -2.5, -3}, // d = -3 snaps
        {1, 3.4, 3},
        {1, -3.4, -3},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << " " << c.value);
        EXPECT_NEAR(Contact::snapToStep(c.step, c.value), c.snapped, 1e-12);
    }
}

TEST(ContactPointGrid, SnapToStepNeverOverflows) {
    // The quotient 1e600 is beyond a double and becomes infinity, which the multiplication keeps.
    EXPECT_EQ(Contact::snapToStep(1e-300, 1e300), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(Contact::snapToStep(0.5, notANumber)));
    // Here d is 2e300, far beyond an integer type, so the step count has to stay a double.
    EXPECT_DOUBLE_EQ(Contact::snapToStep(0.5, 1e300), 1e300);
}

TEST(ContactPointGrid, CellOfTheWorkedExample) {
    // The numbers fit a step of 3 / 20 = 0.15. The centre snaps to 47 * 0.15 = 7.05 and 13 * 0.15
    // = 1.95, and half of the side 5.1 is 2.55, so the corner lies at 4.5 and -0.6.
    expectRectNear(Contact::cellRect(Point(7, 2), 3, 20), Rect(4.5, -0.6, 5.1, 5.1), 1e-12);
}

TEST_F(ContactPointElement_, TransformKeepsTheSmallerScale) {
    Contact c(&graph, Point(1, 1));
    EXPECT_EQ(c.cellSize(), 5.0);
    // The scales are compared by magnitude, so the flipped y axis counts as 30 and the smaller 20
    // is kept. A signed comparison would pick -30.
    c.transform(Matrix(20, 0, 0, -30, 4, 4));
    EXPECT_EQ(c.cellSize(), 20.0);
    c.transform(Matrix(7, 0, 0, 3, 0, 0));
    EXPECT_EQ(c.cellSize(), 3.0);
    EXPECT_EQ(c.devicePoint(), Point(0, 0)); // not moved by its transform
}

TEST_F(ContactPointElement_, PaintsTheSnappedSquareInDataUnits) {
    auto c = cell(Point(7, 2));
    // This transform only supplies the cell size of 20. The painter below has a matrix of its own,
    // and the rectangle is drawn through that one in data units.
    c->transform(Matrix(20, 0, 0, 20, 0, 0));
    c->setLabel(L"never painted", false);
    RecordingPainter painter;
    Matrix const m = graph.dataToDevice();
    painter.setMatrix(m);
    c->paint(painter, -1);
    Records const drawn = draws(painter);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].kind, Kind::DrawRect);
    expectRectNear(drawn[0].rect, Rect(4.5, -0.6, 5.1, 5.1), 1e-12);
    EXPECT_EQ(drawn[0].state.matrix, m);
    EXPECT_EQ(drawn[0].state.brushColor, fill);
    EXPECT_EQ(drawn[0].state.pen.color(), outline);
    // The element takes its size from the style while painting.
    EXPECT_EQ(c->size(), 3.0);
}

// The limit is strict: a cell of exactly 4 gets no separate outline. Its pen takes the fill colour
// instead, so the edge does not stand out.
TEST_F(ContactPointElement_, OutlineOnlyOnCellsLargerThanFour) {
    struct Case {
        double scale;
        Color pen;
    } const cases[] = {{4.0, fill}, {4.01, outline}, {3.0, fill}, {20, outline}};
    for (auto const& k : cases) {
        SCOPED_TRACE(k.scale);
        auto c = cell(Point(7, 2));
        c->transform(Matrix(k.scale, 0, 0, k.scale, 0, 0));
        RecordingPainter painter;
        c->paint(painter, -1);
        ASSERT_EQ(draws(painter).size(), 1u);
        EXPECT_EQ(draws(painter)[0].state.pen.color(), k.pen);
    }
}

TEST_F(ContactPointElement_, SelectedCellIsEntirelyInTheSelectionColour) {
    auto c = cell(Point(7, 2));
    model->setSelected(1, 2, true);
    Color const selection(graph.graphStyle()->selectionColor());
    RecordingPainter painter;
    // No transform has run, so the cell still has its initial size of 5. That is above 4 and would
    // normally bring the outline colour, which shows that selection overrides the pen as well as
    // the brush.
    c->paint(painter, -1);
    ASSERT_EQ(draws(painter).size(), 1u);
    EXPECT_EQ(draws(painter)[0].state.brushColor, selection);
    EXPECT_EQ(draws(painter)[0].state.pen.color(), selection);
}

TEST_F(ContactPointElement_, DrawsNothingWithoutAPaintableKey) {
    struct Case {
        char const* name;
        int series, point;
        bool selectable;
        bool withModel;
    } const cases[] = {
        {"no series", -1, 2, true, true},
        {"no point", 1, -1, true, true},
        {"not selectable", 1, 2, false, true},
        {"no model", 1, 2, true, false},
    };
    for (auto const& k : cases) {
        SCOPED_TRACE(k.name);
        // Both the flag and the model are set again for each row, since the row before may have
        // switched one of them off.
        model->setSelectable(1, 2, k.selectable);
        graph.setModel(k.withModel ? model : boost::shared_ptr<chartplug::TableModel>());
        auto c = cell(Point(7, 2), k.series, k.point);
        RecordingPainter painter;
        c->paint(painter, -1);
        EXPECT_EQ(painter.drawCount(), 0u);
    }
}

TEST_F(ContactPointElement_, CollapsedTransformDrawsNothing) {
    auto c = cell(Point(7, 2));
    // A scale of 0 gives a cell size of 0, and no grid step can be derived by dividing by it.
    c->transform(Matrix(0, 0, 0, 0, 0, 0));
    RecordingPainter painter;
    c->paint(painter, -1);
    EXPECT_EQ(painter.drawCount(), 0u);
}

// A hit needs both |dx| < 3 and |dy| < 3, so the area is a square without its border. The point at
// 2.9 and 2.9 lies about 4.1 away and would miss a circle of radius 3. The distances are taken
// from the point itself, not from the snapped square that is painted.
TEST_F(ContactPointElement_, HitTestComparesDataDistancesWithTheSize) {
    auto c = cell(Point(20, 10));
    RecordingPainter painter;
    c->paint(painter, -1); // takes the half-size 3 from the style
    struct Case {
        double x, y;
        bool hit;
    } const cases[] = {
        {20, 10, true},  {22.9, 12.9, true}, {17.1, 7.1, true}, {23, 10, false},
        {17, 10, false}, {20, 13, false},    {20, 7, false},    {notANumber, 10, false},
    };
    for (auto const& k : cases) {
        SCOPED_TRACE(testing::Message() << k.x << "," << k.y);
        boost::any result;
        EXPECT_EQ(c->toolTipAt(device(k.x, k.y), result), k.hit ? HitToolTip : HitNothing);
        if (k.hit) {
            EXPECT_EQ(boost::any_cast<std::wstring>(result), L"s1p2");
        }
        // A separate result for the selection, so its emptiness after a miss does not depend on
        // the tool-tip.
        boost::any key;
        int const code = c->selectAt(device(k.x, k.y), key, 2);
        EXPECT_EQ(code, k.hit ? HitPoint : HitNothing);
        EXPECT_EQ(key.empty(), !k.hit);
    }
    // The misses that follow the last hit have not cleared the selection.
    EXPECT_TRUE(model->isSelected(1, 2));
}
