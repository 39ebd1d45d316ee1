// Tests of the graph's paint: order of the groups, their matrices and clips, and passes.
#include "GraphFixture.h"
#include "common/GraphAdapterProbe.h"

#include "annotations/LegendElementAdapter.h"
#include "annotations/TitleElementAdapter.h"
#include "backends/recording/RecordingPainter.h"
#include "interfaces/ILegend.h"
#include "interfaces/ILegendItem.h"
#include "interfaces/IStyle.h"

#include <algorithm>
#include <functional>
#include <string>

using namespace graphtest;
using chartplug::RecordingPainter;
using Record = RecordingPainter::Record;

namespace {

// Helpers for reading back what paint did. A RecordingPainter keeps each call as a record together
// with the painter's state, and a test looks up the position of a call with find and a matcher
// from textIs or kindIs. Comparing positions then gives the painting order.
class PaintTest : public GraphFixture {
protected:
    /// Position of the first record after `from` that satisfies `match`, or -1.
    static long find(RecordingPainter const& p, std::function<bool(Record const&)> const& match,
                     long from = 0) {
        auto const& records = p.records();
        // A start below zero is raised to zero, so the -1 of an earlier failed search can be
        // passed on without reading outside the records; the search then covers everything.
        for (long i = std::max(0L, from); i < long(records.size()); ++i) {
            if (match(records[i]))
                return i;
        }
        return -1;
    }

    static std::function<bool(Record const&)> textIs(std::wstring const& text) {
        // The text is captured by value because the matcher outlives the argument, which is often
        // a temporary made from a literal.
        return [text](Record const& r) {
            return r.kind == RecordingPainter::DrawText && r.text.toStdWString() == text;
        };
    }

    static std::function<bool(Record const&)> kindIs(RecordingPainter::Kind kind) {
        return [kind](Record const& r) { return r.kind == kind; };
    }
};

// The graph was given no region, so paint returns false before the first painter call. An empty
// plot area in a non-empty region is another matter and returns true, as
// EmptyPlotAreaPaintsDecorationsOnly shows.
TEST_F(PaintTest, EmptyRegionPaintsNothing) {
    RecordingPainter painter;
    EXPECT_FALSE(graph.paint(painter, -1));
    EXPECT_TRUE(painter.records().empty());
}

TEST_F(PaintTest, GroupsPaintInFixedOrder) {
    graph.setTitle(L"Title");
    graph.setSubtitle(String(L"Sub"));
    auto legend = graph.legend().lock();
    ASSERT_TRUE(legend);
    legend->addItem().lock()->setText(L"Entry");
    graph.addAxis(AxisBottom, 0);
    model->addSeries(0, {Point(5, 2.5)});
    graph.loadSeries(0, 1, 1);
    graph.addLabel(String(L"Label"), Point(2, 2), 7);
    layout();
    // Set after the layout because toDevice needs the base transform, and the crosshair has to
    // fall within the ranges to exist at all.
    ASSERT_TRUE(graph.setCrosshair(toDevice(3, 3)));

    RecordingPainter painter;
    ASSERT_TRUE(graph.paint(painter, -1));
    Rect const whole(0, 0, 400, 300);
    long const background = find(painter, [&](Record const& r) {
        return r.kind == RecordingPainter::DrawRect && r.rect == whole;
    });
    // The frame is the region grown by 2 on every side: (0 - 2, 0 - 2, 400 + 4, 300 + 4). That
    // distinguishes it from the background rectangle.
    long const frame = find(painter, [&](Record const& r) {
        return r.kind == RecordingPainter::DrawRect && r.rect == Rect(-2, -2, 404, 304);
    });
    long const title = find(painter, textIs(L"Title"));
    long const subtitle = find(painter, textIs(L"Sub"));
    long const legendText = find(painter, textIs(L"Entry"));
    long const plotMatrix = find(painter, [&](Record const& r) {
        return r.kind == RecordingPainter::SetMatrix && r.flag && r.matrix == graph.baseTransform();
    });
    long const clip = find(painter, kindIs(RecordingPainter::SetClipRect));
    // Searched from the clip onwards, as are the crosshair's strokes, so that similar calls made
    // earlier for decorations or axes are not taken for plot content.
    long const marker = find(painter, kindIs(RecordingPainter::DrawPoint), clip);
    // the vertical crosshair line, mapped to device units before stroking
    double const crosshairX = toDevice(3, 3).x();
    // Matches a two-element path starting at the device x of data 3, which is the vertical line.
    // The horizontal one starts at the left end of the range and so does not match.
    long const crosshair = find(
        painter,
        [&](Record const& r) {
            return r.kind == RecordingPainter::DrawPath && r.path.elementCount() == 2 &&
                   std::abs(r.path.elementAt(0).x - crosshairX) < 1e-9;
        },
        clip);
    long const label = find(painter, textIs(L"Label"));

    std::vector<long> const order = {background, frame, title,  subtitle,  legendText,
                                     plotMatrix, clip,  marker, crosshair, label};
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        // A group that was not found has position -1, which would pass as lying before the next
        // one, so presence is asserted before order.
        ASSERT_GE(order[i], 0);
        if (i > 0) {
            EXPECT_LT(order[i - 1], order[i]);
        }
    }
    // the axis paints between the plot matrix and the clip
    EXPECT_LT(plotMatrix + 1, clip);
    EXPECT_EQ(painter.count(RecordingPainter::Save), painter.count(RecordingPainter::Restore));
}

TEST_F(PaintTest, BackgroundAndFrameUseGraphColours) {
    layout();
    graph.setGraphStyleId(graph.createStyleId(0, true));
    // The colours are written through the style returned here and no setGraphStyle follows, so
    // paint can show them only if this view writes straight through to the graph's style.
    auto style = graph.graphStyle();
    style->setBackgroundColor(Color(10, 20, 30));
    style->setForegroundColor(Color(40, 50, 60));
    RecordingPainter painter;
    graph.paint(painter, -1);
    // The first rectangle is the background, filled and without a pen; the second is the frame,
    // stroked and without a brush. Their order tells them apart, so nothing else may draw a
    // rectangle before them.
    auto const rects = painter.recordsOf(RecordingPainter::DrawRect);
    ASSERT_GE(rects.size(), 2u);
    EXPECT_EQ(rects[0].state.brushType, BrushTypeSolid);
    EXPECT_EQ(rects[0].state.brushColor, Color(10, 20, 30));
    EXPECT_EQ(rects[0].state.pen.penStyle(), PenStyleNone);
    EXPECT_EQ(rects[1].state.brushType, BrushTypeNone);
    EXPECT_EQ(rects[1].state.pen.color(), Color(40, 50, 60));
}

TEST_F(PaintTest, OnlyTheFullPassFillsBackgroundAndFrame) {
    graph.setTitle(L"Title");
    layout();
    struct {
        int pass;
        std::size_t rectsBeforeTitle;
    } const rows[] = {{-1, 2}, {7, 0}, {0, 0}, {1, 0}};
    for (auto const& row : rows) {
        SCOPED_TRACE(row.pass);
        RecordingPainter painter;
        ASSERT_TRUE(graph.paint(painter, row.pass));
        long const title = find(painter, textIs(L"Title"));
        ASSERT_GE(title, 0);
        std::size_t rects = 0;
        // Counts rectangles up to the title only, as groups painted later may draw some of their
        // own. Each comparison adds 0 or 1: pass -1 gives two, and 7, 0 and 1 give none.
        for (long i = 0; i < title; ++i)
            rects += painter.records()[i].kind == RecordingPainter::DrawRect;
        EXPECT_EQ(rects, row.rectsBeforeTitle);
    }
}

TEST_F(PaintTest, PlotContentUsesBaseThenFullTransformAndClip) {
    model->addSeries(0, {Point(5, 2.5)});
    graph.loadSeries(0, 1, 1);
    layout();
    graph.zoom(2, 2);
    RecordingPainter painter;
    Matrix const host(1, 0, 0, 1, 5, 7);
    painter.setMatrix(host);
    // Drops the record of the setMatrix above but keeps the matrix itself, so the first SetMatrix
    // found later is the graph's own.
    painter.clear();
    graph.paint(painter, -1);

    // background and decorations keep the host's matrix
    auto const rects = painter.recordsOf(RecordingPainter::DrawRect);
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects[0].state.matrix, host);

    // the graph's own two matrix changes come first; elements restore theirs later
    auto const matrices = painter.recordsOf(RecordingPainter::SetMatrix);
    ASSERT_GE(matrices.size(), 2u);
    EXPECT_TRUE(matrices[0].flag); // base combined with the host's matrix
    EXPECT_EQ(matrices[0].matrix, graph.baseTransform());
    // If the full transform were combined and not set, it would be applied on top of the base or
    // the host's matrix. The marker check below, at the zoomed device position, depends on this
    // too.
    EXPECT_FALSE(matrices[1].flag); // full replaces it
    EXPECT_EQ(matrices[1].matrix, graph.dataToDevice());

    auto const clips = painter.recordsOf(RecordingPainter::SetClipRect);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].rect, Rect(10, 10, 380, 280));
    EXPECT_EQ(clips[0].clipOp, ClipReplace);
    // The clip rectangle is in device units. Under the base transform, still active just before,
    // it would be scaled and moved, hence the reset ahead of it.
    EXPECT_TRUE(clips[0].state.matrix.isIdentity()); // reset before clipping

    auto const markers = painter.recordsOf(RecordingPainter::DrawPoint);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_TRUE(markers[0].state.clipping);
    EXPECT_EQ(markers[0].state.clip, Region(Rect(10, 10, 380, 280)));
    // the marker is drawn at the zoomed device position
    expectNear(markers[0].devicePoints().at(0), toDevice(5, 2.5));
    // everything is restored at the end
    EXPECT_EQ(painter.state().matrix, host);
    EXPECT_FALSE(painter.state().clipping);
}

// Titles and legend paint under whatever matrix the host's painter had; only the plot
// content gets the graph's transforms.
TEST_F(PaintTest, DecorationsPaintUnderTheHostsMatrix) {
    graph.setTitle(L"Title");
    auto legend = graph.legend().lock();
    legend->addItem().lock()->setText(L"Entry");
    layout();
    graph.zoom(2, 2);
    Matrix const host(1, 0, 0, 1, 5, 7);
    RecordingPainter painter;
    painter.setMatrix(host);
    painter.clear();
    ASSERT_TRUE(graph.paint(painter, 7));
    auto const& records = painter.records();
    // The first SetMatrix marks where plot content begins. Title and legend box must be recorded
    // before it, or they would be drawn with the graph's transforms.
    long const firstGraphMatrix = find(painter, kindIs(RecordingPainter::SetMatrix));
    ASSERT_GE(firstGraphMatrix, 0);
    long const title = find(painter, textIs(L"Title"));
    long const box = find(painter, [&](Record const& r) {
        return r.kind == RecordingPainter::DrawRect &&
               r.rect == GraphAdapterProbe(graph).legendElement()->box();
    });
    ASSERT_GE(title, 0);
    ASSERT_GE(box, 0);
    EXPECT_LT(title, firstGraphMatrix);
    EXPECT_LT(box, firstGraphMatrix);
    EXPECT_EQ(records[box].state.matrix, host);
    // the title starts from the host's matrix before it turns to device coordinates
    long const titleReset = find(painter, kindIs(RecordingPainter::ResetMatrix));
    ASSERT_GE(titleReset, 0);
    EXPECT_LT(titleReset, title);
    EXPECT_EQ(records[titleReset].state.matrix, host);
}

TEST_F(PaintTest, HiddenTitlesStillPaintTheSubtitle) {
    graph.setTitle(L"Title");
    graph.setSubtitle(String(L"Sub"));
    graph.setTitleVisible(false);
    layout();
    RecordingPainter painter;
    graph.paint(painter, -1);
    // A negative position means the text was not painted. The flag takes away the title's text and
    // both bands, but the subtitle is still drawn, now over space the plot area also uses.
    EXPECT_LT(find(painter, textIs(L"Title")), 0);
    EXPECT_GE(find(painter, textIs(L"Sub")), 0);
    EXPECT_EQ(graph.plotRegion().boundingRect(), Rect(10, 10, 380, 280));
}

TEST_F(PaintTest, HiddenLegendPaintsNot) {
    auto legend = graph.legend().lock();
    legend->addItem().lock()->setText(L"Entry");
    graph.setLegendVisible(false);
    layout();
    // A hidden legend gives up its band, unlike a visible legend whose entries are hidden, which
    // keeps it.
    EXPECT_EQ(graph.plotRegion().boundingRect(), Rect(10, 10, 380, 280));
    RecordingPainter painter;
    graph.paint(painter, -1);
    EXPECT_LT(find(painter, textIs(L"Entry")), 0);
}

// An axis type with the transform it should see after the shared zoom and pan.
struct AxisViewCase {
    enAxisType type;
    Matrix expected;
};

std::string axisViewCaseName(::testing::TestParamInfo<AxisViewCase> const& info) {
    char const* const names[] = {"top", "bottom", "left", "right"};
    // Indexing by distance from AxisTop relies on the enum values following each other as top,
    // bottom, left, right; a change of that order would mislabel the cases.
    return names[info.param.type - AxisTop];
}

class AxisViewTest : public PaintTest, public ::testing::WithParamInterface<AxisViewCase> {};

// zoom(2, 3), then a pan of one data unit each way.
TEST_P(AxisViewTest, SeesZoomAndPanOnlyAlongItsDirection) {
    AxisViewCase const& c = GetParam();
    graph.addAxis(c.type, 0);
    layout();
    graph.zoom(2, 3);
    // The axis takes a band, so the plot is smaller than the fixture's usual one and the 38 and 56
    // units do not hold. Reading the scale from the base transform makes the pan exactly one data
    // unit, which gives view offsets of -1 and -1.
    graph.pan(graph.baseTransform().m11(), -graph.baseTransform().m22());
    expectMatrixNear(graph.viewTransform(), Matrix(2, 0, 0, 3, -1, -1));
    RecordingPainter painter;
    graph.paint(painter, -1);
    std::vector<Record> combined;
    for (auto const& r : painter.recordsOf(RecordingPainter::SetMatrix)) {
        // Keeps the combined matrices only. The first is the base and the second is the axis's
        // share of the view: horizontal axes keep the x scale 2 and offset -1 with y untouched,
        // vertical ones keep the y scale 3 and offset -1 with x untouched.
        if (r.flag)
            combined.push_back(r);
    }
    ASSERT_GE(combined.size(), 2u);
    expectMatrixNear(combined[0].matrix, graph.baseTransform());
    expectMatrixNear(combined[1].matrix, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Types, AxisViewTest,
                         ::testing::Values(AxisViewCase{AxisTop, Matrix(2, 0, 0, 1, -1, 0)},
                                           AxisViewCase{AxisBottom, Matrix(2, 0, 0, 1, -1, 0)},
                                           AxisViewCase{AxisLeft, Matrix(1, 0, 0, 3, 0, -1)},
                                           AxisViewCase{AxisRight, Matrix(1, 0, 0, 3, 0, -1)}),
                         axisViewCaseName);

TEST_F(PaintTest, WithoutBaseTransformOnlyBackgroundFrameAndDecorationsPaint) {
    GraphAdapter bare;
    bare.setModel(model);
    model->addSeries(0, {Point(1, 1)});
    bare.loadSeries(0, 1, 1);
    bare.setTitle(L"Title");
    bare.setRegion(Region(Rect(0, 0, 400, 300)));
    RecordingPainter painter;
    // No settings means no base transform. Paint still succeeds with two rectangles and the title,
    // but stops before the clip, so the loaded point is not drawn.
    EXPECT_TRUE(bare.paint(painter, -1));
    EXPECT_EQ(painter.count(RecordingPainter::DrawRect), 2u);
    EXPECT_GE(find(painter, textIs(L"Title")), 0);
    EXPECT_EQ(painter.count(RecordingPainter::SetClipRect), 0u);
    EXPECT_EQ(painter.count(RecordingPainter::DrawPoint), 0u);
}

/// Counts the style views paint asks for: each colour is read through a new one.
class StyleCountingGraph : public GraphAdapter {
public:
    // Counts and then passes the call on, so the graph behaves as usual. The override works
    // because graphStyle is virtual and the graph's own reads go through it.
    boost::shared_ptr<IStyle> graphStyle() override {
        ++views;
        return GraphAdapter::graphStyle();
    }
    int views = 0;
};

// The graph's own calls, with no decorations, axes or elements to add theirs.
TEST_F(PaintTest, GraphMakesItsOwnCallsInExactOrder) {
    StyleCountingGraph counting;
    counting.setModel(model);
    counting.setSettings(&settings);
    counting.setRegion(Region(Rect(0, 0, 400, 300)));
    // Makes the full transform differ from the base one. Without a zoom the two SetMatrix records
    // would carry equal matrices and a swap of them would go unnoticed.
    counting.zoom(2, 1);
    using K = RecordingPainter;
    struct Row {
        int pass;
        std::vector<K::Kind> kinds;
        int views;
    } const rows[] = {
        {-1,
         {K::Save, K::SetRenderHint, K::SetPenType, K::SetBrushColor, K::DrawRect, K::SetPenColor,
          K::SetBrushType, K::DrawRect, K::SetBrushType, K::SetPenColor, K::SetMatrix,
          K::ResetMatrix, K::SetClipRect, K::SetMatrix, K::Restore},
         2},
        {7,
         {K::Save, K::SetRenderHint, K::SetBrushType, K::SetPenColor, K::SetMatrix, K::ResetMatrix,
          K::SetClipRect, K::SetMatrix, K::Restore},
         0},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.pass);
        counting.views = 0;
        RecordingPainter painter;
        ASSERT_TRUE(counting.paint(painter, row.pass));
        auto const& records = painter.records();
        // Must be an ASSERT: the loop and the fixed indexes below read records by position and
        // rely on this length.
        ASSERT_EQ(records.size(), row.kinds.size());
        for (std::size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(records[i].kind, row.kinds[i]) << "call " << i;
        EXPECT_EQ(counting.views, row.views);

        EXPECT_EQ(records[1].hint, 0);
        EXPECT_TRUE(records[1].flag);
        // Index where the part common to both passes starts. Pass 7 goes on at 2, right after Save
        // and SetRenderHint; the full pass has six more calls for background and frame, so it goes
        // on at 8. Counting from there, +2 is the base matrix, +3 the reset, +4 the clip and +5
        // the full matrix.
        std::size_t next = 2;
        if (row.pass == -1) {
            EXPECT_EQ(records[2].penType, PenTypeNone);
            EXPECT_EQ(records[3].color, Color(255, 255, 255));
            EXPECT_EQ(records[4].rect, Rect(0, 0, 400, 300));
            EXPECT_EQ(records[5].color, Color(0, 0, 0));
            EXPECT_EQ(records[6].brushType, BrushTypeNone);
            EXPECT_EQ(records[7].rect, Rect(-2, -2, 404, 304));
            next = 8;
        }
        EXPECT_EQ(records[next].brushType, BrushTypeNone);
        EXPECT_EQ(records[next + 1].color, Color(0, 0, 0, 255));
        EXPECT_EQ(records[next + 2].matrix, counting.baseTransform());
        EXPECT_TRUE(records[next + 2].flag);
        EXPECT_EQ(records[next + 4].rect, Rect(10, 10, 380, 280));
        EXPECT_EQ(records[next + 4].clipOp, ClipReplace);
        EXPECT_EQ(records[next + 5].matrix, counting.dataToDevice());
        EXPECT_FALSE(records[next + 5].flag);
    }
}

// The legend fills its box through one view of the graph's style and colours every
// visible entry through a view of its own.
TEST_F(PaintTest, LegendReadsAGraphStyleViewPerVisibleEntry) {
    StyleCountingGraph counting;
    counting.setModel(model);
    counting.setSettings(&settings);
    auto legend = counting.legend().lock();
    for (wchar_t const* text : {L"One", L"Two", L"Hidden", L"Three"})
        legend->addItem().lock()->setText(text);
    // Items count from zero, so this hides the third entry, "Hidden", and leaves three visible.
    legend->item(2).lock()->setVisible(false);
    counting.setRegion(Region(Rect(0, 0, 400, 300)));
    // Reset after the layout so that only the reads made by paint count. Pass 7 also avoids the
    // two views the full pass takes for background and frame, leaving one for the box and three
    // for the entries.
    counting.views = 0;
    RecordingPainter painter;
    ASSERT_TRUE(counting.paint(painter, 7));
    EXPECT_EQ(counting.views, 1 + 3);
    EXPECT_EQ(painter.count(RecordingPainter::DrawText), 3u);
}

TEST_F(PaintTest, EmptyPlotAreaPaintsDecorationsOnly) {
    model->addSeries(0, {Point(1, 1)});
    graph.loadSeries(0, 1, 1);
    graph.setTitle(L"Title");
    // a region one title line high leaves nothing for the plot area
    graph.setRegion(Region(Rect(0, 0, 400, 300)));
    // The title's height depends on the font, so it is measured in a normal layout first and then
    // used as the height of the whole region.
    double const h = GraphAdapterProbe(graph).titleElement()->band().boundingRect().height();
    graph.setRegion(Region(Rect(0, 0, 400, h)));
    ASSERT_TRUE(graph.plotRegion().isEmpty());
    RecordingPainter painter;
    EXPECT_TRUE(graph.paint(painter, -1));
    EXPECT_GE(find(painter, textIs(L"Title")), 0);
    EXPECT_EQ(painter.count(RecordingPainter::SetClipRect), 0u);
}

} // namespace

namespace {

// A model that counts the selection queries it answers and, at the first one, has the
// graph take another model, dropping the last reference but the graph's to itself.
class SwappingModel : public chartplug::TableModel {
public:
    std::function<void()> onFirstQuery;
    int queries = 0;
    // The callback is moved out of the member before it runs, so it runs once and does not depend
    // on the member while the host swaps models. The query is then still answered by this object,
    // which must therefore survive the swap; only the graph's own hold can ensure that.
    bool isSelectable(int series, int point) override {
        if (queries++ == 0 && onFirstQuery)
            std::exchange(onFirstQuery, nullptr)();
        return chartplug::TableModel::isSelectable(series, point);
    }
};

} // namespace

// Every point of one paint asks the model the paint began with, even when the host
// replaces it meanwhile (and it lives on only in the graph); the next paint asks the new.
TEST_F(PaintTest, APaintAsksTheModelItBeganWith) {
    auto first = boost::make_shared<SwappingModel>();
    auto second = boost::make_shared<SwappingModel>();
    // Both models get the same shape, 4 points on a line and 3 single ones, so elements built from
    // the first fit the second as well.
    for (auto* m : {first.get(), second.get()}) {
        m->addSeries(1, {Point(1, 1), Point(2, 2), Point(3, 1), Point(4, 3)}); // a line
        m->addSeries(0, {Point(5, 1), Point(6, 2), Point(7, 1)});              // points
    }
    graph.setModel(first);
    graph.loadSeries(0, 2, 4);
    layout();
    int destroyedBefore = 0;
    first->onFirstQuery = [&] {
        graph.setModel(second);
        // Holds the use count of the first model just after the graph took the second. With the
        // test's own pointer released next, whatever the graph keeps for the running paint is the
        // last owner.
        destroyedBefore = int(first.use_count());
        first.reset();
    };
    RecordingPainter painter;
    ASSERT_TRUE(graph.paint(painter, -1));
    EXPECT_EQ(destroyedBefore, 2); // the graph's hold and the test's own
    EXPECT_EQ(second->queries, 0);
    RecordingPainter again;
    graph.paint(again, -1);
    // 4 + 3 = 7, one query per point. No series load comes between the paints, so the elements
    // already built turn to the new model by themselves.
    EXPECT_EQ(second->queries, 7);
}

// A line panned half out of view strokes every piece that reaches into the plot clip, the
// one across its edge included, in order, and leaves out those wholly outside it.
TEST_F(PaintTest, PannedLineLeavesOutOnlyPiecesWhollyOutsideTheClip) {
    std::vector<Point> points;
    // Gives 101 points 0.1 apart, 3.8 device units each, on a level line in the middle of the
    // plot.
    for (int i = 0; i <= 100; ++i)
        points.emplace_back(i * 0.1, 2.5);
    model->addSeries(1, points); // a line
    load();
    auto const linePaths = [&] {
        RecordingPainter painter;
        graph.paint(painter, -1);
        std::vector<PainterPath> paths;
        // Paths are collected from the clip on, so only plot content is included. If no clip was
        // recorded, the position is -1 and the list stays empty.
        long const clip = find(painter, kindIs(RecordingPainter::SetClipRect));
        for (long i = clip; i >= 0 && i < long(painter.records().size()); ++i) {
            Record const& r = painter.records()[std::size_t(i)];
            if (r.kind == RecordingPainter::DrawPath)
                paths.push_back(r.path);
        }
        return paths;
    };
    std::size_t const whole = linePaths().size();
    // The line must be drawn in many pieces for the comparison below to mean anything; a single
    // path could not be left out in part.
    ASSERT_GT(whole, 40u);

    graph.pan(190, 0); // half the plot width: x 0..5 leave on the left
    std::vector<PainterPath> const panned = linePaths();
    // About half the line is out of view, so about half the pieces should go. The limit of two
    // thirds leaves room for how the line happens to be cut up.
    EXPECT_LT(panned.size(), whole * 2 / 3);
    double const clipLeft = 10;
    // Starting from the infinities lets the first piece pass the order check and set both extremes
    // without a special case.
    double first = HUGE_VAL, last = -HUGE_VAL, previousEnd = -HUGE_VAL;
    for (PainterPath const& path : panned) {
        ASSERT_GE(path.elementCount(), 2);
        double const start = path.elementAt(0).x;
        double const end = path.elementAt(path.elementCount() - 1).x;
        // The 3 units of slack allow for a piece that ends just outside the clip, where the width
        // of its stroke may still reach in.
        EXPECT_GE(end, clipLeft - 3) << "a piece wholly left of the clip was drawn";
        EXPECT_GE(start, previousEnd - 1e-9) << "pieces out of order";
        previousEnd = end;
        first = std::min(first, start);
        last = std::max(last, end);
    }
    EXPECT_LE(first, clipLeft) << "the piece across the clip's edge is missing";
    // The right end of the line must still be drawn: data x 10 moves from device 390 to 390 - 190
    // = 200, inside the clip, so the last piece ends there.
    expectNear(Point(last, 0), Point(toDevice(10, 2.5).x(), 0));
}
