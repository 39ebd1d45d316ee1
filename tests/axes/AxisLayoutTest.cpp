// Tests of axis layout: bands beside the plot area, fitting to it, and the title's place.
#include "AxisTestSupport.h"
#include "common/GraphAdapterProbe.h"

#include "annotations/TextElementAdapter.h"

#include <gtest/gtest.h>

using axestest::AxisGraph;

namespace {

// Checks how an axis claims a strip beside the plot area and where that strip ends up. Calling
// layoutBand directly cuts the band out of the region passed in, so axes sharing a region divide
// it between them. Setting the graph's region runs the whole layout, after which bands are fitted
// to the resulting plot area. Coordinates grow downwards, and expected positions are derived from
// measured label and title sizes, so the tests do not depend on a particular font.
TEST(AxisLayout, AnAxisWithNothingMeasuredReservesTwoUnits) {
    struct Row {
        enAxisType type;
        Rect band;
    };
    // Each band is 2 thick and lies against its own edge of the 400 by 300 area: the bottom one
    // starts at 300 - 2 = 298, the right one at 400 - 2 = 398.
    Row const rows[] = {{AxisTop, Rect(0, 0, 400, 2)},
                        {AxisBottom, Rect(0, 298, 400, 2)},
                        {AxisLeft, Rect(0, 0, 2, 300)},
                        {AxisRight, Rect(398, 0, 2, 300)}};
    for (Row const& row : rows) {
        SCOPED_TRACE(row.type);
        AxisGraph g(0, 100, 0, 10);
        AxisElementAdapter& axis = g.add(row.type);
        axis.setMajorTicksVisible(false); // no labels to measure
        // Made anew for each row because layoutBand takes the band out of it, as the last check
        // confirms.
        Region available(Rect(0, 0, 400, 300));
        Region const band = axis.layoutBand(available);
        EXPECT_EQ(band, Region(row.band));
        EXPECT_EQ(axis.band(), row.band);
        EXPECT_EQ(axis.maxLabelWidth(), 2.0);
        EXPECT_EQ(axis.maxLabelHeight(), 2.0);
        EXPECT_EQ(available, Region(Rect(0, 0, 400, 300)).subtract(Region(row.band)));
    }
}

TEST(AxisLayout, BandThicknessIsTheTitleAndTheLargestLabel) {
    AxisGraph g(0, 100, 0, 10);
    AxisElementAdapter& bottom = g.add(AxisBottom);
    AxisElementAdapter& left = g.add(AxisLeft);
    bottom.setTitle(L"x");
    left.setTitle(L"y");
    Region available(Rect(0, 0, 400, 300));
    bottom.layoutBand(available);
    // The left axis gets what the bottom one left over, which shortens its band; only thicknesses
    // are compared here.
    left.layoutBand(available);
    EXPECT_DOUBLE_EQ(bottom.band().height(),
                     bottom.titleElement()->rect.height() + bottom.maxLabelHeight());
    // Across a vertical axis the title counts with its height, not its width, while the labels
    // count with their width.
    EXPECT_DOUBLE_EQ(left.band().width(),
                     left.titleElement()->rect.height() + left.maxLabelWidth());
    // More than the reserve of 2 shows that real labels were measured.
    EXPECT_GT(bottom.maxLabelHeight(), 2.0);
}

TEST(AxisLayout, AnInvisibleAxisOrNoRoomTakesNothing) {
    AxisGraph g(0, 100, 0, 10);
    AxisElementAdapter& axis = g.add(AxisBottom);
    Region available(Rect(0, 0, 400, 300));
    axis.layoutBand(available);
    Rect const previous = axis.band();
    // Without a real band to begin with, the final comparison would prove nothing.
    ASSERT_FALSE(previous.isEmpty());

    axis.setVisible(false);
    Region untouched(Rect(0, 0, 400, 300));
    EXPECT_TRUE(axis.layoutBand(untouched).isEmpty());
    EXPECT_EQ(untouched, Region(Rect(0, 0, 400, 300)));

    axis.setVisible(true);
    Region empty;
    EXPECT_TRUE(axis.layoutBand(empty).isEmpty());
    // Neither refused layout clears the band: the one from the first call is still there.
    EXPECT_EQ(axis.band(), previous);
}

TEST(AxisLayout, TopAndLeftAxesTogetherLeaveTheLeftBandBelowTheTop) {
    AxisGraph g(0, 100, 0, 10);
    AxisElementAdapter& top = g.add(AxisTop);
    AxisElementAdapter& left = g.add(AxisLeft);
    Region const whole(Rect(0, 0, 400, 300));
    Region const decorations = g.graph.decorationRegion(whole);
    EXPECT_EQ(top.band(), Rect(0, 0, 400, top.maxLabelHeight()));
    // The top axis keeps the full width and the left one starts beneath it: with top labels 15
    // high, the left band would run from 15 with a height of 285.
    EXPECT_EQ(left.band(),
              Rect(0, top.band().bottom(), left.maxLabelWidth(), 300 - top.band().bottom()));
    EXPECT_EQ(decorations, Region(top.band()).unite(Region(left.band())));
}

TEST(AxisLayout, FittedBandsTouchThePlotAreaAndReachHalfALabelPastIt) {
    AxisGraph g(0, 100, 0, 10);
    for (enAxisType type : {AxisTop, AxisBottom, AxisLeft, AxisRight})
        g.add(type);
    // The axes must be added before this, since the plot area is what their bands leave free.
    g.graph.setRegion(Region(Rect(0, 0, 600, 400)));
    Rect const p = g.graph.plotRegion().boundingRect();
    ASSERT_FALSE(p.isEmpty());
    for (auto const& entry : GraphAdapterProbe(g.graph).axes()) {
        AxisElementAdapter& axis = *entry.second;
        SCOPED_TRACE(axis.type());
        Rect const b = axis.band();
        double const w = axis.maxLabelWidth();
        double const h = axis.maxLabelHeight();
        // In each case the band's inner edge must coincide with the plot area's edge on that side,
        // without gap or overlap.
        switch (axis.type()) {
        case AxisTop:
            EXPECT_DOUBLE_EQ(b.bottom(), p.top());
            break;
        case AxisBottom:
            EXPECT_DOUBLE_EQ(b.top(), p.bottom());
            break;
        case AxisLeft:
            EXPECT_DOUBLE_EQ(b.right(), p.left());
            break;
        default:
            EXPECT_DOUBLE_EQ(b.left(), p.right());
            break;
        }
        if (axis.type() == AxisTop || axis.type() == AxisBottom) {
            // Half a label sticks out at either end, leaving room for labels centred on the end
            // ticks. With a plot area from 40 to 540 and labels 30 wide, the band runs from 25 to
            // 555.
            EXPECT_DOUBLE_EQ(b.left(), p.left() - w / 2);
            EXPECT_DOUBLE_EQ(b.width(), p.width() + w);
        } else {
            EXPECT_DOUBLE_EQ(b.top(), p.top() - h / 2);
            EXPECT_DOUBLE_EQ(b.height(), p.height() + h);
        }
        // The layout leaves the rebuild pending instead of carrying it out.
        EXPECT_TRUE(axis.isRebuildPending());
    }
}

TEST(AxisLayout, ABandAlreadyReachingThePlotAreaStaysAcross) {
    AxisGraph g(0, 100, 0, 10);
    AxisElementAdapter& bottom = g.add(AxisBottom);
    g.graph.setRegion(Region(Rect(0, 0, 400, 300)));
    Rect const p = g.graph.plotRegion().boundingRect();
    // A band reaching into the plot area is not pulled back out of it.
    Region available(Rect(0, 0, 400, p.bottom() - 5 + bottom.maxLabelHeight()));
    // With no title the band is one label height thick, so it starts 5 above the plot area's
    // bottom. For a bottom of 280 and labels 20 high, the region ends at 295 and the band starts
    // at 275.
    bottom.layoutBand(available);
    double const top = bottom.band().top();
    // The overlap has to exist before fitting, or the test would not reach the case it is about.
    ASSERT_LT(top, p.bottom());
    bottom.fitToPlotArea();
    EXPECT_DOUBLE_EQ(bottom.band().top(), top);
}

TEST(AxisLayout, TitlesSitInTheirFittedBands) {
    AxisGraph g(0, 100, 0, 10);
    AxisElementAdapter& bottom = g.add(AxisBottom);
    AxisElementAdapter& left = g.add(AxisLeft);
    AxisElementAdapter& right = g.add(AxisRight);
    bottom.setTitle(L"bottom title");
    left.setTitle(L"left");
    right.setTitle(L"right");
    // The titles are set first so that the bands include their thickness.
    g.graph.setRegion(Region(Rect(0, 0, 600, 400)));

    Rect const b = bottom.band();
    Rect const tb = bottom.titleElement()->rect;
    // The title lies beyond the labels, seen from the plot area, and is centred along the band.
    EXPECT_DOUBLE_EQ(tb.top(), b.top() + bottom.maxLabelHeight());
    EXPECT_DOUBLE_EQ(tb.left() + tb.width() / 2, b.left() + b.width() / 2);

    Rect const l = left.band();
    Rect const tl = left.titleElement()->rect;
    // On the left the outer edge is the band's own left, so the title starts there and the labels
    // lie between it and the plot area.
    EXPECT_DOUBLE_EQ(tl.left(), l.left());
    EXPECT_DOUBLE_EQ(tl.top() + tl.height() / 2, l.top() + l.height() / 2);

    Rect const r = right.band();
    Rect const tr = right.titleElement()->rect;
    // On the right the order is mirrored: labels first, then the title.
    EXPECT_DOUBLE_EQ(tr.left(), r.left() + right.maxLabelWidth());
}

TEST(AxisLayout, ATitleWiderThanTheRoomIsNarrowed) {
    AxisGraph g(0, 100, 0, 10);
    AxisElementAdapter& bottom = g.add(AxisBottom);
    bottom.setTitle(L"a title far too long for the little room it is given here");
    // The title is measured as soon as it is set, and must exceed 50 here for the later check to
    // show a narrowing.
    ASSERT_GT(bottom.titleElement()->rect.width(), 50.0);
    Region available(Rect(0, 0, 50, 300));
    bottom.layoutBand(available);
    EXPECT_EQ(bottom.titleElement()->rect.width(), 50.0);
}

} // namespace
