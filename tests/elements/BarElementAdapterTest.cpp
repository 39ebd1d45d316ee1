// Tests of the bar element: group arithmetic, outline, painting, hit tests and selection.
#include "ElementTestSupport.h"

#include "elements/BarElementAdapter.h"
#include "elements/PaintVisitor.h"

#include <boost/any.hpp>
#include <boost/make_shared.hpp>

#include <cmath>
#include <utility>
#include <vector>

using namespace elementtest;
using Kind = RecordingPainter::Kind;

namespace {

class BarElement_ : public PlotFixture {};

// Keeps the visited pointers in the order of the visits. It does not own the elements, so the list
// may be read only while they are alive.
class CountingVisitor : public PaintVisitor {
public:
    void visit(GraphElement* element) override { visited.push_back(element); }
    std::vector<GraphElement*> visited;
};

} // namespace

TEST_F(BarElement_, GroupArithmeticOfTheWorkedExample) {
    // 4 points per series, 2 bars per group.
    BarElementAdapter bar(&graph, 2, Point(0, 5));
    // No key is set yet, so the bar has no place in a group and its size is still 50.
    EXPECT_EQ(bar.size(), 50.0);
    bar.setDataIndex(1, 0);
    EXPECT_EQ(bar.groupWidth(), 25.0);
    // The group of 25 less 2.5 leaves 22.5, and its two bars get 11.25 each. Series 1 takes the
    // second place, so the bar starts 11.25 to the right of its point at x = 0.
    EXPECT_EQ(bar.size(), 11.25);
    EXPECT_EQ(bar.groupPosition(), 1u);
    EXPECT_EQ(bar.left(), 11.25);
    // The outline goes from the baseline to the value, across, and back to the baseline. It stays
    // open: no fifth point repeats the first.
    EXPECT_EQ(pathPoints(bar.path()), (std::vector<Point>{Point(11.25, 0), Point(11.25, 5),
                                                          Point(22.5, 5), Point(22.5, 0)}));
    EXPECT_EQ(bar.path().elementAt(0).type, PainterPath::MoveTo);
    EXPECT_FALSE(bar.isDirty());
}

// A new key replaces the outline instead of adding to it; two outlines in one path would give
// eight elements. With three bars per group the width is 22.5 / 3 = 7.5, so series 2 at x = 4
// spans 19 to 26.5.
TEST_F(BarElement_, SetDataIndexTwiceLeavesOneOutlineAtTheSecondPlace) {
    BarElementAdapter bar(&graph, 3, Point(4, 2));
    bar.setDataIndex(0, 1);
    bar.setIndex(2, 1);
    EXPECT_EQ(bar.groupPosition(), 2u);
    EXPECT_EQ(bar.path().elementCount(), 4);
    double const width = (25.0 - 2.5) / 3;
    EXPECT_DOUBLE_EQ(bar.path().elementAt(0).x, 4 + 2 * width);
    EXPECT_DOUBLE_EQ(bar.path().elementAt(3).x, 4 + 3 * width);
}

TEST_F(BarElement_, NegativeBarHangsBelowTheBaseline) {
    BarElementAdapter bar(&graph, 2, Point(0, -3));
    bar.setDataIndex(0, 0);
    EXPECT_EQ(pathPoints(bar.path()),
              (std::vector<Point>{Point(0, 0), Point(0, -3), Point(11.25, -3), Point(11.25, 0)}));
    // The tip at -3 and the baseline at 0 both count as hits, as they do for a rising bar, so the
    // comparison cannot assume that the baseline is the lower of the two values.
    EXPECT_TRUE(bar.contains(device(5, -1)));
    EXPECT_TRUE(bar.contains(device(5, -3)));
    EXPECT_TRUE(bar.contains(device(5, 0)));
    EXPECT_FALSE(bar.contains(device(5, 0.5)));
    EXPECT_FALSE(bar.contains(device(5, -3.5)));
    // The rectangle lies wholly inside the bar and crosses none of its edges, so it is the overlap
    // of areas that counts, not contact with the outline.
    EXPECT_EQ(bar.selectIn(Region(Rect(device(4, -1), device(6, -2)).normalized()), 0), HitBar);
}

// The x range is open on the left and closed on the right. The bar at place 0 ends at 11.25, where
// this one starts, so a point on the shared edge belongs to just one of them. NaN fails the
// comparisons and therefore misses.
TEST_F(BarElement_, HitBoundaries) {
    BarElementAdapter bar(&graph, 2, Point(0, 5));
    bar.setDataIndex(1, 0); // spans x 11.25 .. 22.5, y 0 .. 5
    struct Case {
        double x, y;
        bool hit;
    } const cases[] = {
        {11.25, 2, false},                  // left edge misses
        {11.5, 2, true},   {22.5, 2, true}, // right edge hits
        {22.75, 2, false}, {15, 0, true},   {15, 5, true},    {15, 5.5, false},
        {15, -0.5, false}, {NAN, 2, false}, {15, NAN, false},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(bar.contains(device(c.x, c.y)), c.hit);
        // A fresh result for each case, so that a miss can be seen to leave it empty.
        boost::any result;
        EXPECT_EQ(bar.toolTipAt(device(c.x, c.y), result), c.hit ? HitToolTip : HitNothing);
        if (c.hit) {
            EXPECT_EQ(boost::any_cast<std::wstring>(result), L"s1p0");
        } else {
            EXPECT_TRUE(result.empty());
        }
    }
}

TEST_F(BarElement_, SelectTogglesInModeOneAndAlwaysAnswersFour) {
    BarElementAdapter bar(&graph, 2, Point(0, 5));
    bar.setDataIndex(1, 2);
    EXPECT_EQ(bar.select(0), HitBar);
    EXPECT_TRUE(model->isSelected(1, 2));
    // The answer tells that the bar was hit, not that it is now selected: it is the same when the
    // toggle clears the selection.
    EXPECT_EQ(bar.select(1), HitBar);
    EXPECT_FALSE(model->isSelected(1, 2));
    EXPECT_EQ(bar.select(1), HitBar);
    EXPECT_TRUE(model->isSelected(1, 2));
    // The bar is already selected here, so a toggle would show up as a cleared selection. Mode 7
    // leaves it set.
    EXPECT_EQ(bar.select(7), HitBar);
    EXPECT_TRUE(model->isSelected(1, 2));

    // Without a key there is no model entry to select, and the bar reports no hit.
    BarElementAdapter unkeyed(&graph, 2, Point(0, 5));
    EXPECT_EQ(unkeyed.select(0), HitNothing);
}

TEST_F(BarElement_, UnselectableBarIsNotDrawnButStillAnswersSelection) {
    BarElementAdapter bar(&graph, 2, Point(0, 5));
    bar.setDataIndex(1, 0);
    model->setSelectable(1, 0, false);
    RecordingPainter painter;
    bar.paint(painter, -1);
    EXPECT_EQ(painter.drawCount(), 0u);
    // Leaving without drawing must not leave a saved painter state behind.
    EXPECT_EQ(painter.count(Kind::Save), painter.count(Kind::Restore));
    boost::any result;
    EXPECT_EQ(bar.selectAt(device(15, 2), result, 0), HitBar);
    EXPECT_EQ(boost::any_cast<Key>(result), std::make_pair(1, 0));
}

TEST_F(BarElement_, PaintsTheOutlineInDataUnitsWithStyleColours) {
    auto style = newStyle(BarKind);
    style->setColor(BarKind, Color(10, 20, 30));
    style->setOutlineColor(Color(40, 50, 60));
    BarElementAdapter bar(&graph, 2, Point(0, 5));
    bar.setDataIndex(1, 0);
    bar.setStyle(style->primaryHandle(), false);
    Color const selection(graph.graphStyle()->selectionColor());
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        // Only the model changes between the two passes. The same bar must pick up the new state
        // when it paints, without a new key or an update.
        model->setSelected(1, 0, selected);
        RecordingPainter painter;
        Matrix const m = graph.dataToDevice();
        painter.setMatrix(m);
        // A brush colour that neither the style nor the selection uses, so that a brush left
        // behind by paint would be noticed.
        painter.setBrush(Color(1, 1, 1));
        bar.paint(painter, -1);
        Records const drawn = draws(painter);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].kind, Kind::DrawPath);
        EXPECT_EQ(drawn[0].path, bar.path());
        // The matrix is still the painter's own at the draw call, because the path is handed over
        // in data units. Mapping it to device units first would apply the transform twice.
        EXPECT_EQ(drawn[0].state.matrix, m);
        EXPECT_EQ(drawn[0].state.brushColor, selected ? selection : Color(10, 20, 30));
        // Selection replaces the fill only; the outline keeps the colour of the style.
        EXPECT_EQ(drawn[0].state.pen.color(), Color(40, 50, 60));
        // Everything it set is restored.
        EXPECT_EQ(painter.state().brushColor, Color(1, 1, 1));
        EXPECT_EQ(painter.count(Kind::Save), painter.count(Kind::Restore));
    }
}

TEST_F(BarElement_, UnkeyedBarKeepsThePaintersBrush) {
    BarElementAdapter bar(&graph, 2, Point(0, 5));
    // No key was set, so update() builds the outline here. With no key to look up a colour for,
    // the fill is left to the caller.
    bar.update();
    RecordingPainter painter;
    painter.setBrush(Color(1, 2, 3));
    bar.paint(painter, -1);
    ASSERT_EQ(draws(painter).size(), 1u);
    EXPECT_EQ(draws(painter)[0].state.brushColor, Color(1, 2, 3));
}

// Zero points or zero bar places would make the group arithmetic divide by zero, and -2 places
// would give a negative width. Such a bar has an empty outline, and its numbers must stay finite
// for callers that go on calculating with them.
TEST_F(BarElement_, DegenerateGroupsDrawNothingAndStayFinite) {
    struct Case {
        char const* name;
        int points;
        int barsPerGroup;
        bool withModel;
    } const cases[] = {
        {"no points", 0, 2, true},
        {"no bar places", 4, 0, true},
        {"negative bar places", 4, -2, true},
        {"no model", 4, 2, false},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = boost::make_shared<chartplug::TableModel>(2, c.points);
        // Each row sets the model anew, so no row depends on the one before it.
        graph.setModel(c.withModel ? table : boost::shared_ptr<chartplug::TableModel>());
        BarElementAdapter bar(&graph, c.barsPerGroup, Point(3, 5));
        bar.setDataIndex(1, 0);
        EXPECT_TRUE(bar.path().isEmpty());
        EXPECT_TRUE(std::isfinite(bar.size()));
        EXPECT_TRUE(std::isfinite(bar.groupWidth()));
        EXPECT_TRUE(std::isfinite(bar.left()));
        RecordingPainter painter;
        bar.paint(painter, -1);
        EXPECT_EQ(painter.drawCount(), 0u);
        EXPECT_FALSE(bar.contains(device(3, 2)));
        EXPECT_EQ(bar.selectIn(Region(Rect(0, 0, 148, 148)), 0), HitNothing);
    }
}

TEST_F(BarElement_, SelectInIntersectsTheDeviceRectangle) {
    BarElementAdapter bar(&graph, 2, Point(0, 5));
    bar.setDataIndex(1, 0); // device x 21.25 .. 32.5, y 69 .. 74
    struct Case {
        Rect rubberBand;
        int code;
    } const cases[] = {
        {Rect(30, 60, 10, 10), HitBar},
        {Rect(0, 0, 21, 148), HitNothing},
        {Rect(33, 0, 10, 148), HitNothing},
        {Rect(20, 75, 20, 10), HitNothing},
    };
    // The first rectangle shares only the corner x 30 .. 32.5, y 69 .. 70 with the bar, which is
    // enough. The second ends at 21, a quarter unit short of the left edge, so the bar's bounds
    // must not be rounded outwards.
    for (auto const& c : cases) {
        EXPECT_EQ(bar.selectIn(Region(c.rubberBand), 0), c.code);
    }
    // The selection made by the first rectangle survives the three misses: a miss in mode 0 does
    // not clear it.
    EXPECT_TRUE(model->isSelected(1, 0));
}

TEST_F(BarElement_, AcceptVisitsAtOnce) {
    BarElementAdapter bar(&graph, 2, Point(0, 5));
    auto visitor = boost::make_shared<CountingVisitor>();
    // The visit has happened by the time accept returns; no paint or update is needed to trigger
    // it.
    bar.accept(visitor);
    ASSERT_EQ(visitor->visited.size(), 1u);
    EXPECT_EQ(visitor->visited[0], static_cast<GraphElement*>(&bar));
    bar.accept(boost::shared_ptr<PaintVisitor>()); // an empty visitor is ignored
}
