// Tests of axis painting: axis line, tick marks, label thinning, grid, zero line and clip.
#include "AxisTestSupport.h"

#include "host/FontMetrics.h"
#include "hostkit/GuiApplication.h"
#include "style/PropertyStyle.h"
#include "style/StyleKind.h"

#include <gtest/gtest.h>

#include <algorithm>

using axestest::AxisGraph;
using axestest::paintedTicks;
using chartplug::RecordingPainter;

namespace {

// Keeps the order of the points, so comparisons with the result also check the order of painting.
std::vector<double> xs(std::vector<Point> const& points) {
    std::vector<double> out;
    for (Point const& p : points)
        out.push_back(p.x());
    return out;
}

/// A style of the axis kind applied to `axis`, for colours and margins tests can tell apart.
boost::shared_ptr<PropertyStyle> ownStyle(AxisGraph& g, AxisElementAdapter& axis) {
    // The axis holds a handle to the same style, so colours and sizes set later through the
    // returned pointer still reach the paint.
    boost::shared_ptr<PropertyStyle> style = g.graph.createStyle(AxisKind, false);
    axis.setStyle(style->primaryHandle(), false);
    return style;
}

TEST(AxisPaint, TheAxisLineRunsAlongItsEdgeOfThePlotArea) {
    for (enAxisType type : {AxisTop, AxisBottom, AxisLeft, AxisRight}) {
        SCOPED_TRACE(type);
        AxisGraph g(0, 100, 0, 10);
        AxisElementAdapter& axis = g.add(type);
        boost::shared_ptr<PropertyStyle> style = ownStyle(g, axis);
        style->setColor(AxisKind, Color(0, 128, 0, 255));
        style->setSize(AxisKind, 2.5);
        g.graph.setRegion(Region(Rect(0, 0, 400, 300)));
        Rect const p = g.graph.plotRegion().boundingRect();
        // Starts as the diagonal of the plot area; the matching case then moves one end onto the
        // axis's edge. For the bottom axis `from` drops to the lower edge, giving (left, bottom)
        // to (right, bottom).
        Point from = p.topLeft();
        Point to = p.bottomRight();
        if (type == AxisTop)
            to.setY(p.top());
        if (type == AxisBottom)
            from.setY(p.bottom());
        if (type == AxisLeft)
            to.setX(p.left());
        if (type == AxisRight)
            from.setX(p.right());

        RecordingPainter painter;
        g.graph.paint(painter, 0);
        auto const lines = painter.recordsOf(RecordingPainter::DrawLine);
        auto const line = std::find_if(lines.begin(), lines.end(), [&](auto const& r) {
            return r.devicePoints() == std::vector<Point>{from, to};
        });
        ASSERT_NE(line, lines.end());
        // The line is drawn in device units with no transform, so the pen width of 2.5 is not
        // scaled.
        EXPECT_TRUE(line->state.matrix.isIdentity());
        EXPECT_EQ(line->state.pen.color(), Color(0, 128, 0, 255));
        EXPECT_EQ(line->state.pen.widthF(), 2.5);
    }
}

// Ticks are told apart by half their stroke length: 3.0 for major and 1.5 for minor ones. The left
// axis draws horizontal strokes, which need a separate call with `false`.
TEST(AxisPaint, TickMarksAreDrawnAcrossTheAxisLine) {
    AxisGraph g(0, 100, 0, 10);
    AxisElementAdapter& bottom = g.add(AxisBottom);
    AxisElementAdapter& left = g.add(AxisLeft);
    bottom.setMinorTicksVisible(true);
    // Wide enough that the plot area is 400 units beside the left band: exact positions.
    g.graph.setRegion(Region(Rect(0, 0, 420, 300)));
    // The first setRegion is there to measure the left band. Adding its width to 420 leaves the
    // plot area the same 400 units it would have without a left axis.
    g.graph.setRegion(Region(Rect(0, 0, 420 + left.band().width(), 300)));
    Rect const p = g.graph.plotRegion().boundingRect();
    double const x0 = p.left();
    RecordingPainter painter;
    g.graph.paint(painter, 0);

    std::vector<Point> const majors = paintedTicks(painter, 3.0);
    std::vector<Point> const minors = paintedTicks(painter, 1.5);
    // Bottom: x at 0, 25, ... along the bottom edge (the last label fits: legend room).
    std::vector<double> bottomXs;
    for (Point const& c : majors)
        if (c.y() == p.bottom())
            bottomXs.push_back(c.x());
    // At 400 units for a range of 100, one data unit is 4 device units, so a tick at 25 lies
    // exactly 100 past the left edge. The comparisons below are exact and depend on this.
    ASSERT_EQ(p.width(), 400.0);
    EXPECT_EQ(bottomXs, (std::vector<double>{x0, x0 + 100, x0 + 200, x0 + 300, x0 + 400}));
    // Minors at 12.5, 37.5, 62.5, 87.5 (112.5 lies past the plot area).
    EXPECT_EQ(xs(minors), (std::vector<double>{x0 + 50, x0 + 150, x0 + 250, x0 + 350}));
    // Left ticks are horizontal strokes centred on the left edge.
    std::vector<Point> const leftTicks = paintedTicks(painter, 3.0, false);
    EXPECT_EQ(leftTicks.size(), 6u); // 0, 2, ..., 10
    for (Point const& c : leftTicks)
        EXPECT_EQ(c.x(), p.left());
}

// The paint divides the largest label width by the tick spacing and drops the fraction to get
// labelSkip, then paints one tick and leaves out that many. With a skip of 2 these are ticks 0, 3
// and 6, at 10, 10 + 45 and 10 + 90. With a skip of 5 they are ticks 0 and 6; of the minor ticks 0
// remains, at x = 1 or 10 + 7.5, while number 6 would be at 13, past the range.
TEST(AxisPaint, LabelsThinOutWhenTheyAreWiderThanTheTickSpacing) {
    chartplug::ensureGuiApplication();
    // x in [0, 12] has step 2; a plot 90 wide puts the ticks 15 apart.
    struct Row {
        bool minors;
        std::vector<double> majorXs;
        std::vector<double> minorXs;
    };
    Row const rows[] = {
        // labelSkip 40 / 15 = 2: ticks 0, 3, 6 of the list.
        {false, {10, 55, 100}, {}},
        // From the minor spacing (7.5): labelSkip 5 for both lists.
        {true, {10, 100}, {17.5}},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.minors);
        AxisGraph g(0, 12, 0, 10);
        AxisElementAdapter& axis = g.add(AxisBottom);
        axis.setMinorTicksVisible(row.minors);
        // The widest label plus the margin makes the largest label exactly 40 wide.
        boost::shared_ptr<PropertyStyle> style = ownStyle(g, axis);
        // Measured with the same font the axis uses, over the labels the ticks at step 2 will
        // carry.
        FontMetrics const metrics(style->axisFont());
        double widest = 0;
        for (wchar_t const* text : {L"0", L"2", L"4", L"6", L"8", L"10", L"12"})
            widest = std::max(widest, metrics.width(String(text)));
        // The size of the point kind is added to the label width as a margin, so this brings the
        // total to 40 whatever the font measures.
        style->setSize(PointKind, 40 - widest);

        g.graph.setRegion(Region(Rect(0, 0, 110, 200)));
        // The spacing of 15 follows from this width: 90 / 12 = 7.5 per data unit, times the step
        // of 2.
        ASSERT_EQ(g.graph.plotRegion().boundingRect().width(), 90.0);
        ASSERT_DOUBLE_EQ(axis.maxLabelWidth(), 40.0);
        RecordingPainter painter;
        g.graph.paint(painter, 0);
        // Set during the paint, so it has to be read after it.
        EXPECT_EQ(axis.labelSkip(), row.minors ? 5 : 2);
        EXPECT_EQ(xs(paintedTicks(painter, 3.0)), row.majorXs);
        EXPECT_EQ(xs(paintedTicks(painter, 1.5)), row.minorXs);
        // Only painted ticks draw their labels.
        EXPECT_EQ(painter.count(RecordingPainter::DrawText), row.majorXs.size());
    }
}

// The tick at 100 falls exactly on the right edge of the plot area, where half its label sticks
// out. A visible legend or an equal scale lets it be painted; with neither it is left out.
TEST(AxisPaint, TheRightEndTickNeedsRoomBesideThePlotArea) {
    struct Row {
        char const* what;
        bool legend;
        bool equalScale;
        Rect region; // chosen so that the scale is exact and the end tick lies on devHi
        bool painted;
    };
    Row const rows[] = {
        {"no legend, no equal scale", false, false, Rect(0, 0, 420, 300), false},
        {"legend visible", true, false, Rect(0, 0, 420, 300), true},
        {"equal scale", false, true, Rect(0, 0, 400, 800), true},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        AxisGraph g(0, 100, 0, 10);
        g.settings.setEqualScale(row.equalScale);
        g.graph.setLegendVisible(row.legend);
        AxisElementAdapter& axis = g.add(AxisBottom);
        g.graph.setRegion(Region(row.region));
        Rect const p = g.graph.plotRegion().boundingRect();
        // 400 units for a range of 100 put the end tick on p.right() without rounding, which the
        // exact count below needs.
        ASSERT_EQ(p.width(), 400.0);
        RecordingPainter painter;
        g.graph.paint(painter, 0);
        ASSERT_GT(axis.maxLabelWidth(), 0.0);
        std::vector<double> const painted = xs(paintedTicks(painter, 3.0));
        ASSERT_FALSE(painted.empty());
        // The left end is painted in all three rows, so the condition concerns the right end
        // alone.
        EXPECT_EQ(painted.front(), p.left());
        EXPECT_EQ(std::count(painted.begin(), painted.end(), p.right()), row.painted ? 1 : 0);
    }
}

// Grid lines are recorded in data units and brought to the device by the painter's matrix. This is
// why y = -5, the low end of the range, comes out at the bottom edge of the plot area.
TEST(AxisPaint, GridLinesSpanTheOtherDimensionInTheGridColour) {
    AxisGraph g(0, 100, -5, 5);
    AxisElementAdapter& axis = g.add(AxisBottom);
    boost::shared_ptr<PropertyStyle> style = ownStyle(g, axis);
    style->setGridColor(AxisBottom, Color(200, 200, 200, 255));
    axis.setMajorGridVisible(true);
    g.graph.setRegion(Region(Rect(0, 0, 420, 300)));
    Rect const p = g.graph.plotRegion().boundingRect();
    RecordingPainter painter;
    g.graph.paint(painter, 0);

    std::vector<double> gridXs;
    for (auto const& record : painter.recordsOf(RecordingPainter::DrawLine)) {
        // The grid colour belongs to this test alone, so it separates the grid lines from the axis
        // line, which is also recorded as DrawLine.
        if (record.state.pen.color() != Color(200, 200, 200, 255))
            continue;
        EXPECT_EQ(record.state.pen.penStyle(), PenStyleSolid);
        ASSERT_EQ(record.points.size(), 2u);
        EXPECT_EQ(record.points[0].y(), -5.0); // data units: the y range
        EXPECT_EQ(record.points[1].y(), 5.0);
        std::vector<Point> const device = record.devicePoints();
        EXPECT_DOUBLE_EQ(device[0].y(), p.bottom());
        EXPECT_DOUBLE_EQ(device[1].y(), p.top());
        gridXs.push_back(device[0].x());
    }
    // The plot area starts at 10 and has 4 units per data unit, so the tick at 25 gives 10 + 100 =
    // 110.
    EXPECT_EQ(gridXs, (std::vector<double>{10, 110, 210, 310, 410}));
}

// The first paint works with the old flags. The second must follow the new ones, although
// setDisplayFlags does not mark the axis for a rebuild.
TEST(AxisPaint, NewDisplayFlagsShowAtTheNextPaintWithoutARebuild) {
    struct Row {
        char const* what;
        bool majorGrid, majorTicks, minorTicks;
        std::size_t gridLines, majors, minors;
    } const rows[] = {
        {"grid on", true, true, false, 5, 5, 0},
        // Minor ticks alone start at each major position: 0, 12.5, ..., 100 in the plot area.
        {"major ticks off, minor ticks on", false, false, true, 0, 0, 9},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        AxisGraph g(0, 100, -5, 5);
        AxisElementAdapter& axis = g.add(AxisBottom);
        boost::shared_ptr<PropertyStyle> style = ownStyle(g, axis);
        Color const grid(200, 200, 200, 255);
        style->setGridColor(AxisBottom, grid);
        g.graph.setRegion(Region(Rect(0, 0, 420, 300)));
        // A recorder of its own, so that the lines of the first paint are not counted with those
        // of the second.
        RecordingPainter first;
        g.graph.paint(first, 0);

        AxisDisplayFlags flags;
        flags.majorGrid = row.majorGrid;
        flags.majorTicks = row.majorTicks;
        flags.minorTicks = row.minorTicks;
        // A paint can leave the flag set, so the check is that it keeps its value, not that it is
        // clear.
        bool const pending = axis.isRebuildPending();
        axis.setDisplayFlags(flags);
        EXPECT_EQ(axis.isRebuildPending(), pending);
        RecordingPainter painter;
        g.graph.paint(painter, 0);
        auto const lines = painter.recordsOf(RecordingPainter::DrawLine);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](auto const& r) { return r.state.pen.color() == grid; }),
                  row.gridLines);
        EXPECT_EQ(paintedTicks(painter, 3.0).size(), row.majors);
        // With major ticks off, the minor ticks also take the major positions: 100 / 12.5 = 8
        // intervals, hence 9 ticks.
        EXPECT_EQ(paintedTicks(painter, 1.5).size(), row.minors);
    }
}

// The zero line of a vertical axis runs through the data's x range, -2 to 5, and takes the axis's
// tick colour. It is clipped to the plot area.
TEST(AxisPaint, ZeroLineOfAVerticalAxisCrossesTheXRangeAtYZero) {
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible);
        AxisGraph g(-2, 5, -1, 3);
        AxisElementAdapter& axis = g.add(AxisLeft);
        boost::shared_ptr<PropertyStyle> style = ownStyle(g, axis);
        style->setTickColor(AxisLeft, Color(255, 0, 0, 255));
        axis.setZeroLineVisible(visible);
        g.graph.setRegion(Region(Rect(0, 0, 400, 300)));
        RecordingPainter painter;
        g.graph.paint(painter, 0);

        auto const lines = painter.recordsOf(RecordingPainter::DrawLine);
        // Compares the points as passed to the painter, in data units, so the match does not
        // depend on the layout.
        auto const zero = std::find_if(lines.begin(), lines.end(), [](auto const& r) {
            return r.points == std::vector<Point>{Point(-2, 0), Point(5, 0)};
        });
        if (!visible) {
            EXPECT_EQ(zero, lines.end());
            // There is no record to look at when the line is off, and `zero` must not be
            // dereferenced.
            continue;
        }
        ASSERT_NE(zero, lines.end());
        EXPECT_EQ(zero->state.pen.color(), Color(255, 0, 0, 255));
        ASSERT_TRUE(zero->state.clipping);
        EXPECT_EQ(zero->state.clip, g.graph.plotRegion());
        // Drawn through the axis's matrix: it spans the plot area at y = 0.
        Rect const p = g.graph.plotRegion().boundingRect();
        std::vector<Point> const device = zero->devicePoints();
        EXPECT_DOUBLE_EQ(device[0].x(), p.left());
        EXPECT_DOUBLE_EQ(device[1].x(), p.right());
        // y = 0 in a range of -1 to 3 lies 3 of 4 units below the top, as device y grows
        // downwards.
        EXPECT_DOUBLE_EQ(device[0].y(), p.top() + p.height() * 3 / 4);
    }
}

// The clip limits ticks along the axis to the band, but across it spans the whole graph. The
// strokes are centred on the plot area's edge, so a clip to the band itself would cut off the half
// that reaches into the plot area.
TEST(AxisPaint, TicksAreClippedToTheBandAlongTheAxis) {
    AxisGraph g(0, 100, 0, 10);
    AxisElementAdapter& axis = g.add(AxisBottom);
    Rect const whole(0, 0, 420, 300);
    g.graph.setRegion(Region(whole));
    RecordingPainter painter;
    g.graph.paint(painter, 0);
    auto const paths = painter.recordsOf(RecordingPainter::DrawPath);
    ASSERT_FALSE(paths.empty());
    Rect const b = axis.band();
    for (auto const& record : paths) {
        ASSERT_TRUE(record.state.clipping);
        EXPECT_EQ(record.state.clip,
                  Region(Rect(b.left(), whole.top(), b.width(), whole.height())));
    }
}

// The flag survives the paint, so the next update rebuilds the ticks; the points made for this
// paint are kept until then.
TEST(AxisPaint, APaintOfANumericAxisLeavesARebuildPending) {
    AxisGraph g(0, 100, 0, 10);
    AxisElementAdapter& axis = g.add(AxisBottom);
    g.graph.setRegion(Region(Rect(0, 0, 420, 300)));
    RecordingPainter painter;
    g.graph.paint(painter, 0);
    EXPECT_TRUE(axis.isRebuildPending());
    EXPECT_FALSE(axis.points().empty());
}

TEST(AxisPaint, TextLabelsArePaintedFromTheLastRebuild) {
    AxisGraph g(0, 3, 0, 10); // the host shows the categories' range
    AxisElementAdapter& axis = g.add(AxisBottom);
    // Needed besides setTextLabels, which stores the labels without switching them on.
    axis.setTextLabelsEnabled(true);
    axis.setTextLabels({L"north", L"south", L"east"});
    g.graph.setLegendVisible(false);
    g.graph.setRegion(Region(Rect(0, 0, 420, 300)));
    RecordingPainter painter;
    g.graph.paint(painter, 0);
    std::vector<std::wstring> texts;
    for (auto const& record : painter.recordsOf(RecordingPainter::DrawText))
        texts.push_back(record.text.toStdWString());
    // Numbers of the visible interval would replace them if the paint ticked it again.
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"north", L"south", L"east"}));
}

TEST(AxisPaint, AnInvisibleAxisPaintsNothing) {
    AxisGraph g(0, 100, 0, 10);
    AxisElementAdapter& axis = g.add(AxisBottom);
    g.graph.setRegion(Region(Rect(0, 0, 420, 300)));
    // Cleared after the layout, so the axis has a band and could paint; the flag alone stops it.
    axis.displayFlags().visible = false; // read directly by the paint, no rebuild needed
    RecordingPainter painter;
    axis.paint(painter, 0);
    // Checks all records, not just drawing calls, so the paint must return before it touches the
    // painter.
    EXPECT_TRUE(painter.records().empty());
}

// The zero line is switched on to show that it too is dropped without a graph. drawCount is
// checked here instead of records(), because setting the pen is allowed. labelSkip stays 0, as no
// spacing was worked out.
TEST(AxisPaint, WithoutAGraphOnlyThePenIsSet) {
    AxisElementAdapter axis(nullptr);
    axis.setType(AxisBottom);
    axis.setZeroLineVisible(true);
    RecordingPainter painter;
    axis.paint(painter, 0);
    EXPECT_EQ(painter.drawCount(), 0u);
    EXPECT_EQ(axis.labelSkip(), 0);
}

// The visitor adds the tick's stroke to the path of the point it visits, half the length to either
// side and at right angles to the axis. For the bottom axis at (10, 20) with a half of 3, that is
// y from 23 to 17.
TEST(TickVisitor, DrawsAStrokeAcrossTheAxisAndMovesBackToTheTick) {
    AxisGraph g(0, 1, 0, 1);
    AxisElementAdapter& bottom = g.add(AxisBottom);
    AxisElementAdapter& left = g.add(AxisLeft);
    struct Row {
        AxisElementAdapter* axis;
        double half;
        Point a;
        Point b;
    };
    Row const rows[] = {{&bottom, 3.0, Point(10, 23), Point(10, 17)},
                        {&bottom, 1.5, Point(10, 21.5), Point(10, 18.5)},
                        {&left, 3.0, Point(7, 20), Point(13, 20)}};
    for (Row const& row : rows) {
        PointElementAdapter point(&g.graph, Point(0.5, 0.5));
        // The point's own (0.5, 0.5) is moved by (9.5, 19.5), so a stroke built from the
        // untransformed position would show.
        point.transform(Matrix(1, 0, 0, 1, 9.5, 19.5)); // device (10, 20)
        // The second argument is true for the minor row, the one with a half below 3.
        AxisElementAdapter::TickVisitor visitor(row.axis, row.half < 3.0, row.half);
        visitor.visit(&point);
        PainterPath const& path = point.path();
        ASSERT_EQ(path.elementCount(), 3);
        EXPECT_EQ(path.elementAt(0).type, PainterPath::MoveTo);
        EXPECT_EQ(path.elementAt(0).point(), row.a);
        EXPECT_EQ(path.elementAt(1).type, PainterPath::LineTo);
        EXPECT_EQ(path.elementAt(1).point(), row.b);
        EXPECT_EQ(path.elementAt(2).type, PainterPath::MoveTo);
        // Ending with a move leaves the path's current position on the tick itself and not at the
        // end of the stroke.
        EXPECT_EQ(path.elementAt(2).point(), Point(10, 20));
    }
    // Anything but a point is left alone.
    AxisElementAdapter::TickVisitor visitor(&bottom, false, 3.0);
    // An axis is an element too but not a point, so the visitor must add nothing to its path.
    visitor.visit(&left);
    EXPECT_TRUE(left.path().isEmpty());
}

} // namespace
