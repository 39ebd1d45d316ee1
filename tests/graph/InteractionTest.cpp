// Tests of tool-tips, selection at a position and in a region, and the crosshair.
#include "GraphFixture.h"
#include "common/GraphAdapterProbe.h"

#include "backends/recording/RecordingPainter.h"
#include "elements/LineElementAdapter.h"
#include "elements/PointElementAdapter.h"
#include "interfaces/IStyle.h"

#include <boost/any.hpp>

#include <string>

using namespace graphtest;

namespace {

// Exercises hits with the fixture's scale, where data (x, y) lands at device (10 + 38x, 290 -
// 56y), so the shared point (4, 2) is at (162, 178). The answers checked are 0 for a tool-tip
// found, 3 for a selection answered by a point, 2 for one answered by a line and 7 for a miss.
// Selection state is read back from the model, keyed by series and point.
class InteractionTest : public GraphFixture {
protected:
    /// Two point series whose first points lie on top of each other at data (4, 2), and a
    /// third point elsewhere at (8, 4).
    void loadOverlappingPoints() {
        // Emptying the model first lets a test call this helper repeatedly, as SelectAtModes does,
        // and still find exactly three elements.
        model->resize(0, 0);
        model->addSeries(0, {Point(4, 2), Point(8, 4)}, {L"first", L"other"});
        model->addSeries(0, {Point(4, 2)}, {L"second"});
        load();
        ASSERT_EQ(graph.elements().size(), 3u);
    }

    Point const overlap() { return toDevice(4, 2); }
};

TEST_F(InteractionTest, ToolTipComesFromTheFirstElementHit) {
    loadOverlappingPoints();
    boost::any result;
    // Both overlapping points could answer, but the search stops at the first in element order,
    // hence "first" and not "second". Asking for a tool-tip must leave the selection empty.
    EXPECT_EQ(graph.toolTipAt(overlap(), result), 0);
    EXPECT_EQ(boost::any_cast<std::wstring>(result), L"first");
    EXPECT_EQ(graph.toolTipAt(toDevice(8, 4), result), 0);
    EXPECT_EQ(boost::any_cast<std::wstring>(result), L"other");
    EXPECT_EQ(model->selectedCount(), 0);
}

TEST_F(InteractionTest, ToolTipMissLeavesResultAlone) {
    loadOverlappingPoints();
    // A value of another type is put in beforehand, so that even writing an empty or default
    // answer on a miss would be noticed.
    boost::any result = 5;
    EXPECT_EQ(graph.toolTipAt(toDevice(1, 1), result), 7);
    EXPECT_EQ(boost::any_cast<int>(result), 5);
}

TEST_F(InteractionTest, ToolTipIgnoresThePlotArea) {
    model->addSeries(0, {Point(-0.1, 2)}, {L"outside"}); // device x 6.2, left of the plot
    load();
    Point const at = toDevice(-0.1, 2);
    ASSERT_FALSE(graph.plotRegion().contains(at));
    boost::any result;
    EXPECT_EQ(graph.toolTipAt(at, result), 0);
    EXPECT_EQ(boost::any_cast<std::wstring>(result), L"outside");
}

TEST_F(InteractionTest, SelectAtTogglesEveryElementHitInModeOne) {
    loadOverlappingPoints();
    boost::any result;
    EXPECT_EQ(graph.selectAt(overlap(), result, 1), 3);
    EXPECT_TRUE(model->isSelected(0, 0));
    EXPECT_TRUE(model->isSelected(1, 0));
    // the last element that answered filled the result
    EXPECT_EQ((boost::any_cast<std::pair<int, int>>(result)), (std::pair<int, int>(1, 0)));
    // The same click again toggles both points off. Each call toggles each hit point once, so two
    // calls bring the selection back to empty.
    EXPECT_EQ(graph.selectAt(overlap(), result, 1), 3);
    EXPECT_EQ(model->selectedCount(), 0);
}

TEST_F(InteractionTest, SelectAtModes) {
    struct {
        int mode;
        bool otherStaysSelected;
    } const rows[] = {{0, false}, {2, true}, {5, true}};
    // Mode 0 drops the earlier selection of (0, 1), while modes 2 and 5 keep it. In mode 0 both
    // overlapping points end up selected, so the clearing has to happen once before the elements
    // answer; clearing per element would lose the first hit.
    for (auto const& row : rows) {
        SCOPED_TRACE(row.mode);
        loadOverlappingPoints();
        model->clearSelection(0);
        model->setSelected(0, 1, true);
        boost::any result;
        EXPECT_EQ(graph.selectAt(overlap(), result, row.mode), 3);
        EXPECT_TRUE(model->isSelected(0, 0));
        EXPECT_TRUE(model->isSelected(1, 0));
        EXPECT_EQ(model->isSelected(0, 1), row.otherStaysSelected);
        // selecting again in a non-toggling mode keeps both selected
        EXPECT_EQ(graph.selectAt(overlap(), result, row.mode), 3);
        EXPECT_TRUE(model->isSelected(0, 0));
        EXPECT_TRUE(model->isSelected(1, 0));
    }
}

TEST_F(InteractionTest, SelectAtOutsideThePlotAreaChangesNothing) {
    model->addSeries(0, {Point(-0.1, 2), Point(5, 2)});
    load();
    model->setSelected(0, 1, true);
    Point const at = toDevice(-0.1, 2);
    ASSERT_FALSE(graph.plotRegion().contains(at));
    boost::any result = 1;
    // Mode 0 normally clears, but a position outside the plot area is turned away before that,
    // even though a point lies exactly there. Compare the next test, where a miss inside the plot
    // area does clear.
    EXPECT_EQ(graph.selectAt(at, result, 0), 7);
    EXPECT_FALSE(model->isSelected(0, 0));
    EXPECT_TRUE(model->isSelected(0, 1)); // not even cleared by mode 0
    EXPECT_EQ(boost::any_cast<int>(result), 1);
}

TEST_F(InteractionTest, SelectAtMissInModeZeroStillClears) {
    loadOverlappingPoints();
    model->setSelected(0, 1, true);
    boost::any result;
    // (1, 1) maps to device (48, 234), inside the plot area but away from the three points, so the
    // call clears the selection and still answers 7.
    EXPECT_EQ(graph.selectAt(toDevice(1, 1), result, 0), 7);
    EXPECT_EQ(model->selectedCount(), 0);
}

TEST_F(InteractionTest, SelectInReachesOneUnitOutsideThePlotArea) {
    // device x 9.5: half a unit left of the plot area (which starts at 10)
    model->addSeries(0, {Point(-0.5 / 38, 2), Point(5, 2)});
    load();
    Point const p = toDevice(-0.5 / 38, 2);
    ASSERT_NEAR(p.x(), 9.5, 1e-9);
    // The first region spans x 9.2 to 9.8: left of the plot area at 10, yet within the one unit of
    // tolerance, so it reaches the point at 9.5. The second ends at 8.5, beyond that tolerance.
    // The third is well inside the plot but covers no point.
    struct {
        char const* name;
        Rect region;
        int code;
        bool selected;
    } const rows[] = {
        {"touchesWithinOneUnit", Rect(9.2, p.y() - 1, 0.6, 2), 3, true},
        {"whollyOutside", Rect(0, 0, 8.5, 300), 7, false},
        {"coversNothing", Rect(100, 100, 5, 5), 7, false},
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.name);
        model->clearSelection(0);
        // Point (0, 1) is selected anew for each row as a witness: it sits at device x 200, away
        // from the regions, and must stay selected whether or not the other point is hit.
        model->setSelected(0, 1, true);
        EXPECT_EQ(graph.selectIn(Region(row.region), 1), row.code);
        EXPECT_EQ(model->isSelected(0, 0), row.selected);
        EXPECT_TRUE(model->isSelected(0, 1)); // mode 1 never clears
    }
}

TEST_F(InteractionTest, SelectInModeZeroClearsOnlyWhenTheRegionTouchesThePlot) {
    loadOverlappingPoints();
    model->setSelected(0, 1, true);
    // This corner region ends at 5, more than one unit short of the plot area, so the call returns
    // before mode 0 clears anything. The region around the overlap then clears (0, 1) and selects
    // both points there.
    EXPECT_EQ(graph.selectIn(Region(Rect(0, 0, 5, 5)), 0), 7);
    EXPECT_TRUE(model->isSelected(0, 1));
    Rect const around(overlap().x() - 3, overlap().y() - 3, 6, 6);
    EXPECT_EQ(graph.selectIn(Region(around), 0), 3);
    EXPECT_TRUE(model->isSelected(0, 0));
    EXPECT_TRUE(model->isSelected(1, 0));
    EXPECT_FALSE(model->isSelected(0, 1));
}

TEST_F(InteractionTest, LastAnsweringElementGivesTheCode) {
    struct {
        char const* name;
        int firstKind, secondKind;
        int code;
    } const rows[] = {{"pointThenLine", 0, 1, 2}, {"lineThenPoint", 1, 0, 3}};
    // Both elements lie under the position and both answer, and the later one's code overwrites
    // the earlier: 2 when the line comes last, 3 when the point does. A line of a single point can
    // still be hit. selectAt and selectIn must agree on this.
    for (auto const& row : rows) {
        SCOPED_TRACE(row.name);
        model->resize(0, 0);
        model->addSeries(row.firstKind, {Point(4, 2)});
        model->addSeries(row.secondKind, {Point(4, 2)});
        load();
        boost::any result;
        EXPECT_EQ(graph.selectAt(overlap(), result, 0), row.code);
        EXPECT_EQ(graph.selectIn(Region(Rect(overlap().x() - 2, overlap().y() - 2, 4, 4)), 0),
                  row.code);
    }
}

TEST_F(InteractionTest, NoElementsAnswerNothing) {
    // Laying out first puts the queries inside a real plot area, so the misses come from the lack
    // of elements and not from an empty region.
    layout();
    boost::any result;
    EXPECT_EQ(graph.toolTipAt(Point(100, 100), result), 7);
    EXPECT_EQ(graph.selectAt(Point(100, 100), result, 0), 7);
    EXPECT_EQ(graph.selectIn(Region(Rect(0, 0, 400, 300)), 0), 7);
    EXPECT_TRUE(result.empty());
}

// --- crosshair ---

TEST_F(InteractionTest, CrosshairSpansTheVisibleRangesThroughTheDataPoint) {
    layout();
    graph.zoomAt(2, 2, Point(100, 100));
    graph.pan(-20, 10);
    Point const at(150, 120);
    // The data point is worked out through the inverse of the zoomed and panned transform. The
    // expected line ends are still the full settings ranges, 0 to 5 and 0 to 10, and do not shrink
    // with the zoom.
    Point const p = graph.dataToDevice().inverted().map(at);
    ASSERT_TRUE(graph.setCrosshair(at));
    ASSERT_EQ(GraphAdapterProbe(graph).crosshair().size(), 2u);
    auto vertexAt = [&](std::size_t line, std::size_t i) {
        auto* l =
            dynamic_cast<LineElementAdapter*>(GraphAdapterProbe(graph).crosshair()[line].get());
        EXPECT_NE(l, nullptr);
        EXPECT_EQ(l->points().size(), 2u);
        return dynamic_cast<PointElementAdapter*>(l->points().at(i).get())->dataPoint();
    };
    expectNear(vertexAt(0, 0), Point(p.x(), 0));
    expectNear(vertexAt(0, 1), Point(p.x(), 5));
    expectNear(vertexAt(1, 0), Point(0, p.y()));
    expectNear(vertexAt(1, 1), Point(10, p.y()));
    // the lines are built at once
    EXPECT_FALSE(
        dynamic_cast<IElementAdapter*>(GraphAdapterProbe(graph).crosshair()[0].get())->isDirty());
    EXPECT_FALSE(
        dynamic_cast<IElementAdapter*>(GraphAdapterProbe(graph).crosshair()[1].get())->isDirty());
}

TEST_F(InteractionTest, CrosshairPaintsInCyanWhateverTheGraphStyle) {
    layout();
    ASSERT_TRUE(graph.setCrosshair(toDevice(5, 2)));
    chartplug::RecordingPainter painter;
    ASSERT_TRUE(graph.paint(painter, 7));
    auto const paths = painter.recordsOf(chartplug::RecordingPainter::DrawPath);
    Color const cyan(0, 255, 255, 255);
    int cyanStrokes = 0;
    // Empty paths are skipped, so the count covers strokes that leave a mark. Pass 7 is used,
    // which draws no background or frame.
    for (auto const& record : paths)
        if (record.state.pen.color() == cyan && !record.path.isEmpty())
            ++cyanStrokes;
    EXPECT_EQ(cyanStrokes, 2); // one vertical, one horizontal line
    // the graph's own line colour is untouched
    EXPECT_NE(graph.graphStyle()->color(2), cyan.rgba());
}

TEST_F(InteractionTest, CrosshairOutsideTheRangesIsRemoved) {
    layout();
    ASSERT_TRUE(graph.setCrosshair(toDevice(5, 2)));
    ASSERT_EQ(GraphAdapterProbe(graph).crosshair().size(), 2u);
    // Data x -1 is below the range, so the existing lines are dropped. The call still returns
    // true: the result does not tell whether a crosshair is now shown.
    EXPECT_TRUE(graph.setCrosshair(toDevice(-1, 2)));
    EXPECT_TRUE(GraphAdapterProbe(graph).crosshair().empty());
    // the range bounds themselves are inside
    EXPECT_TRUE(graph.setCrosshair(toDevice(10, 0)));
    EXPECT_EQ(GraphAdapterProbe(graph).crosshair().size(), 2u);
}

} // namespace
