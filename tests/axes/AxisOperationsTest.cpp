// Tests of the axis's host operations and its element-side rules.
#include "AxisTestSupport.h"

#include "annotations/TextElementAdapter.h"
#include "style/DefaultStyles.h"
#include "style/PropertyStyle.h"
#include "style/StyleKind.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using axestest::AxisGraph;

namespace {

// One operation on the axis, with the state the rebuild flag must have after it.
struct MarkRow {
    char const* what;
    std::function<void(Axis&)> call;
    bool marks;
};

// Marking does not depend on a change of value: setType(AxisBottom) on a bottom axis still marks.
// Operations that leave the flag alone concern things the tick list does not hold, such as the
// title, the zero line and the display flags.
TEST(AxisOperations, MarkingOperationsSetTheRebuildFlagAndOthersLeaveIt) {
    MarkRow const rows[] = {
        {"setVisible", [](Axis& a) { a.setVisible(true); }, true},
        {"setRange", [](Axis& a) { a.setRange(0, 1); }, true},
        {"updateRangeFromData", [](Axis& a) { a.updateRangeFromData(); }, true},
        {"setMinorStep", [](Axis& a) { a.setMinorStep(2); }, true},
        {"setMinorTicksVisible", [](Axis& a) { a.setMinorTicksVisible(false); }, true},
        {"setAuxiliaryFlag", [](Axis& a) { a.setAuxiliaryFlag(true); }, true},
        {"setMinorGridVisible", [](Axis& a) { a.setMinorGridVisible(true); }, true},
        {"setMajorStep", [](Axis& a) { a.setMajorStep(5); }, true},
        {"setMajorTicksVisible", [](Axis& a) { a.setMajorTicksVisible(true); }, true},
        {"setLabelsVisible", [](Axis& a) { a.setLabelsVisible(true); }, true},
        {"setMajorGridVisible", [](Axis& a) { a.setMajorGridVisible(true); }, true},
        {"setType", [](Axis& a) { a.setType(AxisBottom); }, true},
        {"setTextLabelsEnabled", [](Axis& a) { a.setTextLabelsEnabled(false); }, true},
        {"setTextLabels", [](Axis& a) { a.setTextLabels({L"a"}); }, true},
        {"setZeroLineVisible", [](Axis& a) { a.setZeroLineVisible(true); }, false},
        {"setDisplayFlags", [](Axis& a) { a.setDisplayFlags(AxisDisplayFlags()); }, false},
        {"setTitle", [](Axis& a) { a.setTitle(L"x"); }, false},
    };
    for (MarkRow const& row : rows) {
        SCOPED_TRACE(row.what);
        // A new graph for each row keeps one operation's settings from reaching the next.
        AxisGraph g(0, 100, 0, 10);
        AxisElementAdapter& axis = g.add(AxisBottom);
        axis.update(); // clears the flag
        // The flag has to be clear here, or the rows that expect it set would pass whatever the
        // operation did.
        ASSERT_FALSE(axis.isRebuildPending());
        row.call(axis);
        EXPECT_EQ(axis.isRebuildPending(), row.marks);
    }
}

TEST(AxisOperations, SettersReturnTheAxisForChaining) {
    AxisGraph g(0, 1, 0, 1);
    AxisElementAdapter& axis = g.add(AxisLeft);
    // Held as the host's Axis type, since the setters are compared as the host sees them.
    Axis* self = &axis;
    EXPECT_EQ(axis.setTitle(L"t"), self);
    EXPECT_EQ(axis.setVisible(true), self);
    EXPECT_EQ(axis.setRange(0, 1), self);
    EXPECT_EQ(axis.setMinorStep(1), self);
    EXPECT_EQ(axis.setMinorTicksVisible(true), self);
    EXPECT_EQ(axis.setAuxiliaryFlag(true), self);
    EXPECT_EQ(axis.setMinorGridVisible(true), self);
    EXPECT_EQ(axis.setMajorStep(2), self);
    EXPECT_EQ(axis.setMajorTicksVisible(true), self);
    EXPECT_EQ(axis.setLabelsVisible(true), self);
    EXPECT_EQ(axis.setMajorGridVisible(true), self);
    EXPECT_EQ(axis.setType(AxisLeft), self);
    EXPECT_EQ(axis.setZeroLineVisible(true), self);
}

// A horizontal axis takes the x limits as its range and the y limits as its cross range, a
// vertical axis the other way round. Here x is -2 to 5 and y is 10 to 20, so a swapped pair shows
// at once.
TEST(AxisOperations, UpdateRangeFromDataReadsBothDimensionsOfTheSettings) {
    AxisGraph g(-2, 5, 10, 20);
    AxisElementAdapter& bottom = g.add(AxisBottom);
    AxisElementAdapter& left = g.add(AxisLeft);
    bottom.updateRangeFromData();
    left.updateRangeFromData();
    EXPECT_EQ(bottom.range(), std::make_pair(-2.0, 5.0));
    EXPECT_EQ(bottom.crossRange(), std::make_pair(10.0, 20.0));
    EXPECT_EQ(left.range(), std::make_pair(10.0, 20.0));
    EXPECT_EQ(left.crossRange(), std::make_pair(-2.0, 5.0));
    // Text labels keep their own range; the cross range is still read.
    bottom.setTextLabelsEnabled(true);
    // Two labels make the range 0 to 2, which the update below must not replace with the data's -2
    // to 5.
    bottom.setTextLabels({L"a", L"b"});
    bottom.updateRangeFromData();
    EXPECT_EQ(bottom.range(), std::make_pair(0.0, 2.0));
}

// Covers both ways of having no settings: no graph at all, and a graph that was given none. The
// range set by hand must survive, yet the call still marks the axis.
TEST(AxisOperations, UpdateRangeFromDataWithoutSettingsOnlyMarks) {
    GraphAdapter noSettings;
    for (AxisElementAdapter* axis :
         {new AxisElementAdapter(nullptr), new AxisElementAdapter(&noSettings)}) {
        // Takes ownership for this pass. The graph is declared outside the loop, so it outlives
        // the axis that points to it.
        std::unique_ptr<AxisElementAdapter> owned(axis);
        axis->setType(AxisBottom);
        axis->setRange(3, 7);
        axis->update();
        axis->updateRangeFromData();
        EXPECT_EQ(axis->range(), std::make_pair(3.0, 7.0));
        EXPECT_TRUE(axis->isRebuildPending());
    }
}

// The bounds are stored low first, so code that reads the range can rely on first <= second.
TEST(AxisOperations, SetRangeExchangesReversedBounds) {
    AxisGraph g(0, 1, 0, 1);
    AxisElementAdapter& axis = g.add(AxisBottom);
    axis.setRange(5, 2);
    EXPECT_EQ(axis.range(), std::make_pair(2.0, 5.0));
}

// A zero step is replaced, not stored: 10 for the major step and 1 for the minor step. The first
// major step also brings the minor step to 5.
TEST(AxisOperations, ZeroStepsBecomeDefaultsAndTheMinorStepFollowsOnlyOnce) {
    AxisGraph g(0, 1, 0, 1);
    AxisElementAdapter& axis = g.add(AxisBottom);
    axis.setMajorStep(0);
    EXPECT_EQ(axis.majorStep(), 10.0);
    EXPECT_EQ(axis.minorStep(), 5.0);
    EXPECT_TRUE(axis.isMajorStepFixed());
    axis.setMajorStep(4);
    EXPECT_EQ(axis.majorStep(), 4.0);
    // The second major step leaves the minor step alone, even though 5 is now larger than the
    // major step of 4.
    EXPECT_EQ(axis.minorStep(), 5.0);
    axis.setMinorStep(0);
    EXPECT_EQ(axis.minorStep(), 1.0);
}

// The range becomes 0 to the number of labels, here 3. Storing labels does not switch them on;
// setTextLabelsEnabled has to be called for that.
TEST(AxisOperations, SetTextLabelsSetsTheRangeAndEmitsOnceWithTheType) {
    AxisGraph g(0, 1, 0, 1);
    AxisElementAdapter& axis = g.add(AxisRight);
    std::vector<enAxisType> emitted;
    axis.textLabelsChanged.connect([&](enAxisType t) { emitted.push_back(t); });
    axis.setTextLabels({L"a", L"b", L"c"});
    // Comparing the whole list checks the number of emissions and the type they carry in one go.
    EXPECT_EQ(emitted, std::vector<enAxisType>{AxisRight});
    EXPECT_EQ(axis.range(), std::make_pair(0.0, 3.0));
    EXPECT_FALSE(axis.textLabelsEnabled());
    EXPECT_EQ(axis.textLabels(), (std::vector<std::wstring>{L"a", L"b", L"c"}));
}

TEST(AxisOperations, DisplayFlagsAreWritableInPlace) {
    AxisGraph g(0, 1, 0, 1);
    AxisElementAdapter& axis = g.add(AxisBottom);
    // displayFlags() gives a reference to the axis's own flags, so a write through it shows in the
    // getters without a setter call.
    axis.displayFlags().minorGrid = true;
    axis.displayFlags().visible = false;
    EXPECT_TRUE(axis.minorGridVisible());
    EXPECT_FALSE(axis.isVisible());
    AxisDisplayFlags flags;
    flags.majorGrid = true;
    // Replaces the whole set instead of merging: the minor grid set above goes off, and the axis
    // is visible again because a new AxisDisplayFlags is.
    axis.setDisplayFlags(flags);
    EXPECT_TRUE(axis.majorGridVisible());
    EXPECT_FALSE(axis.minorGridVisible());
    EXPECT_TRUE(axis.isVisible());
}

// The return value is the same on a tick and far from it, so position plays no part in the answer.
TEST(AxisOperations, SelectionNeverHitsAnAxis) {
    AxisGraph g(0, 100, 0, 10);
    AxisElementAdapter& axis = g.add(AxisBottom);
    g.graph.setRegion(Region(Rect(0, 0, 400, 300)));
    axis.update();
    ASSERT_FALSE(axis.points().empty());
    // Filled beforehand, so that a write to the result would be noticed.
    boost::any result = std::wstring(L"kept");
    // Right on a tick mark, and far away.
    for (Point const& p : {axestest::tickAt(axis, 0)->devicePoint(), Point(-1000, -1000)}) {
        EXPECT_EQ(axis.selectAt(p, result, 0), 7);
        EXPECT_EQ(boost::any_cast<std::wstring>(result), L"kept");
    }
    EXPECT_EQ(axis.selectIn(Region(Rect(0, 0, 400, 300)), 0), 7);
}

TEST(AxisOperations, ANewAxisHasNoTypeAndNeitherTicksNorBand) {
    AxisGraph g(0, 100, 0, 10);
    // Built directly instead of through g.add, which would give it a type.
    AxisElementAdapter axis(&g.graph);
    EXPECT_EQ(axis.type(), AxisNone);
    axis.markRebuildPending();
    axis.update();
    EXPECT_TRUE(axis.points().empty());
    // The flag stays set, so the rebuild is not lost: it is still due once the axis has a type.
    EXPECT_TRUE(axis.isRebuildPending()); // update returned before clearing it
    Region available(Rect(0, 0, 400, 300));
    EXPECT_TRUE(axis.layoutBand(available).isEmpty());
    EXPECT_EQ(available, Region(Rect(0, 0, 400, 300)));
}

// The title element is created by the first setTitle and takes its orientation from the type at
// that moment. Left and right titles are both vertical, but only the right one reads from top to
// bottom.
TEST(AxisTitle, OrientationIsFixedByTheTypeAtCreation) {
    struct Row {
        enAxisType type;
        int vertical;
        int topToBottom;
    };
    Row const rows[] = {{AxisTop, 0, 0}, {AxisBottom, 0, 0}, {AxisLeft, 1, 0}, {AxisRight, 1, 1}};
    for (Row const& row : rows) {
        SCOPED_TRACE(row.type);
        AxisGraph g(0, 1, 0, 1);
        AxisElementAdapter& axis = g.add(row.type);
        axis.setTitle(L"first");
        TextElementAdapter* title = axis.titleElement();
        ASSERT_NE(title, nullptr);
        // Another type and another text: same element, same orientation, new text.
        axis.setType(row.type == AxisRight ? AxisTop : AxisRight);
        // The new type would call for another orientation in each row: top, bottom and left become
        // right (1, 1), and right becomes top (0, 0). An orientation worked out again would
        // therefore fail the checks below.
        axis.setTitle(L"second");
        EXPECT_EQ(axis.titleElement(), title);
        EXPECT_EQ(title->vertical, row.vertical);
        EXPECT_EQ(title->topToBottom, row.topToBottom);
        EXPECT_EQ(title->text(), L"second");
        EXPECT_EQ(axis.title(), L"second");
    }
}

TEST(AxisTitle, TakesTheAxisFontOfTheAxisStyle) {
    AxisGraph g(0, 1, 0, 1);
    AxisElementAdapter& axis = g.add(AxisBottom);
    axis.setTitle(L"t");
    EXPECT_EQ(axis.titleElement()->font(), axis.resolvedStyle()->axisFont());
}

TEST(AxisStyle, FallsBackToTheDefaultAxisStyleNotTheGraphs) {
    AxisGraph g(0, 1, 0, 1);
    AxisElementAdapter& axis = g.add(AxisBottom);
    // With a zero id the next comparison could hold between two handles that name no style.
    ASSERT_NE(DefaultAxisStyle.id(), 0);
    EXPECT_EQ(axis.style().id(), DefaultAxisStyle.id());
    EXPECT_NE(axis.style().id(), g.graph.graphStyleHandle().id());
    // The axis colour and width of the default axis style.
    EXPECT_EQ(axis.color(), Color(0, 0, 0, 255));
    EXPECT_EQ(axis.size(), 1.0);
}

// setStyle copies the style's axis colour into its line and point kinds, which is how the ticks
// get it. The copy goes into the style itself, so it can be read back through `own`, where only
// the axis kind was set to red.
TEST(AxisStyle, SetStyleGivesTicksTheAxisColourAndRefreshesTheTitle) {
    AxisGraph g(0, 100, 0, 10);
    AxisElementAdapter& axis = g.add(AxisBottom);
    axis.setTitle(L"t");
    boost::shared_ptr<PropertyStyle> own = g.graph.createStyle(AxisKind, false);
    Color const red(255, 0, 0, 255);
    own->setColor(AxisKind, red);
    // Clears the flag, so that the last check sees the mark made by setStyle and not an earlier
    // one.
    axis.update();
    ASSERT_TRUE(axis.isRebuildPending() == false);

    axis.setStyle(own->primaryHandle(), false);
    EXPECT_EQ(Color(own->color(LineKind)), red);
    EXPECT_EQ(Color(own->color(PointKind)), red);
    EXPECT_EQ(axis.color(), red);
    boost::shared_ptr<IStyle> graphStyle = g.graph.graphStyle();
    // The title is refreshed from the graph's style, not from the style just given to the axis.
    EXPECT_EQ(axis.titleElement()->font(), graphStyle->axisFont());
    EXPECT_EQ(axis.titleElement()->textColor, Color(graphStyle->foregroundColor()));
    EXPECT_TRUE(axis.isRebuildPending());
}

// The default axis style is shared, so the colour copy that setStyle makes for other styles must
// be left out for it. Otherwise one axis would recolour the rest that fall back to it.
TEST(AxisStyle, SetStyleNeverWritesThroughToTheDefaultAxisStyle) {
    AxisGraph g(0, 1, 0, 1);
    AxisElementAdapter& axis = g.add(AxisBottom);
    PropertyStyle defaults(DefaultAxisStyle, 0);
    unsigned const before = defaults.color(LineKind);
    // Blue makes a copy detectable: had setStyle copied the axis colour, the line colour would no
    // longer equal `before`.
    defaults.setColor(AxisKind, Color(0, 0, 255, 255));
    axis.setStyle(DefaultAxisStyle, false);
    EXPECT_EQ(defaults.color(LineKind), before);
    // Puts back the black that other tests expect of the default axis style. The check above is an
    // EXPECT, so this line runs even when it fails.
    defaults.setColor(AxisKind, Color(0, 0, 0, 255));
}

} // namespace
