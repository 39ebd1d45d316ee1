// Tests of the graph's own objects: model, axes, titles, legend and free labels.
#include "GraphFixture.h"
#include "common/GraphAdapterProbe.h"

#include "annotations/LegendElementAdapter.h"
#include "annotations/TextElementAdapter.h"
#include "annotations/TitleElementAdapter.h"
#include "axes/AxisElementAdapter.h"
#include "elements/PointElementAdapter.h"
#include "host/Font.h"
#include "host/FontMetrics.h"
#include "interfaces/Axis.h"
#include "interfaces/ILegend.h"
#include "interfaces/IStyle.h"

using namespace graphtest;

namespace {

using GraphAdapterTest = GraphFixture;

// The pair read from a fresh graph holds two default points. It is read again after a series load,
// a zoom and a crosshair at the same position, so none of these steps may write to it.
TEST_F(GraphAdapterTest, MarkedPointsStayDefault) {
    auto const fresh = graph.markedPoints();
    EXPECT_EQ(fresh.first, Point());
    EXPECT_EQ(fresh.second, Point());
    model->addSeries(0, {Point(1, 1)});
    load();
    graph.zoomAt(2, 2, Point(100, 100));
    graph.setCrosshair(Point(100, 100));
    EXPECT_EQ(graph.markedPoints(), fresh);
}

// With a null model, loadSeries builds no elements even when told of 3 series with 3 points.
// selectAt in mode 0 would otherwise clear the model's selection first, so it has to manage with
// no model and answer 7. The layout comes before it so that (100, 100) lies inside the plot area.
TEST_F(GraphAdapterTest, EmptyModelIsKeptWithoutSeriesStyles) {
    graph.setModel(boost::shared_ptr<IGraphModel>());
    EXPECT_FALSE(graph.model());
    EXPECT_TRUE(GraphAdapterProbe(graph).seriesStyles().empty());
    graph.loadSeries(0, 3, 3);
    EXPECT_TRUE(graph.elements().empty());
    layout();
    boost::any result;
    EXPECT_EQ(graph.selectAt(Point(100, 100), result, 0), 7);
}

TEST_F(GraphAdapterTest, AddAxisKeepsTheFirstAxisOfAType) {
    EXPECT_EQ(graph.axis(AxisLeft), nullptr);
    graph.addAxis(AxisLeft, 0);
    Axis* const first = graph.axis(AxisLeft);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->type(), AxisLeft);
    // The title marks the object: after the second addAxis both the pointer and this text must be
    // unchanged, so a repeated type neither replaces the axis nor resets it. The map of axes stays
    // at one entry.
    first->setTitle(L"kept");
    graph.addAxis(AxisLeft, 5);
    EXPECT_EQ(graph.axis(AxisLeft), first);
    EXPECT_EQ(graph.axis(AxisLeft)->title(), L"kept");
    EXPECT_EQ(graph.axis(AxisTop), nullptr);
    EXPECT_EQ(GraphAdapterProbe(graph).axes().size(), 1u);
}

TEST_F(GraphAdapterTest, LegendIsCreatedOnceAndDiesWithTheGraph) {
    // Declared outside the inner scope and kept weak, so the test adds no owner of its own. The
    // pointers from lock() last just for their statement, which leaves the graph's destruction to
    // end the legend.
    boost::weak_ptr<ILegend> first;
    {
        GraphAdapter local;
        first = local.legend();
        boost::weak_ptr<ILegend> const second = local.legend();
        ASSERT_FALSE(first.expired());
        EXPECT_EQ(first.lock(), second.lock());
        EXPECT_EQ(first.lock()->position(), 1);
        // The cast to ILegend comes before the comparison because an object with several bases can
        // have a different address for each; the raw pointers are comparable only as the same
        // type.
        EXPECT_EQ(first.lock().get(),
                  static_cast<ILegend*>(GraphAdapterProbe(local).legendElement().get()));
    }
    EXPECT_TRUE(first.expired());
}

TEST_F(GraphAdapterTest, TitleIsCentredAndKeepsItsText) {
    graph.setTitle(L"First");
    auto const title = GraphAdapterProbe(graph).titleElement();
    ASSERT_TRUE(title);
    // A second setTitle must write into the element made by the first call, so the pointer taken
    // above still shows the new text. Alignment 1 is the centred value here, against 0 for the
    // left-aligned subtitle below.
    graph.setTitle(L"Second");
    EXPECT_EQ(GraphAdapterProbe(graph).titleElement(), title);
    EXPECT_EQ(graph.title(), L"Second");
    EXPECT_EQ(title->alignment(), 1);
    EXPECT_EQ(title->label()->text(), L"Second");
    EXPECT_FALSE(title->isAtBottom());
}

TEST_F(GraphAdapterTest, SubtitleEndsLeftAlignedAtTheBottomInItsColour) {
    auto style = graph.graphStyle();
    style->setForegroundColor(Color(0, 200, 0));
    graph.setGraphStyle(style);
    // The first text creates the element and the second updates it. Both paths must end in the
    // same state: bottom, left, default font and the fixed colour, not the foreground colour given
    // to the style above.
    for (wchar_t const* text : {L"One", L"Two"}) {
        SCOPED_TRACE(testing::Message() << text);
        graph.setSubtitle(String(text));
        auto const subtitle = GraphAdapterProbe(graph).subtitleElement();
        ASSERT_TRUE(subtitle);
        EXPECT_EQ(graph.subtitle(), std::wstring(text));
        EXPECT_EQ(subtitle->label()->text(), std::wstring(text));
        EXPECT_TRUE(subtitle->isAtBottom());
        EXPECT_EQ(subtitle->alignment(), 0);
        EXPECT_EQ(subtitle->font(), Font());
        EXPECT_EQ(subtitle->color(), Color(0xff0000ffu));
    }
    EXPECT_FALSE(GraphAdapterProbe(graph).titleElement()); // the subtitle does not create a title
}

TEST_F(GraphAdapterTest, SubtitleIsPlacedAtTheLeftOfItsBand) {
    graph.setSubtitle(String(L"Sub"));
    layout();
    Rect const band = GraphAdapterProbe(graph).subtitleElement()->band().boundingRect();
    EXPECT_EQ(GraphAdapterProbe(graph).subtitleElement()->label()->rect.left(), band.left());
}

// A later setSubtitle re-places the label within the band of the last layout at once, in
// the default font, whatever title font the graph style gives.
TEST_F(GraphAdapterTest, SubtitleIsReplacedInItsOldBandAtEveryCall) {
    auto style = graph.graphStyle();
    Font big;
    big.setPointSize(20);
    style->setTitleFont(big);
    graph.setGraphStyle(style);
    graph.setSubtitle(String(L"Sub"));
    layout();
    Rect const band = GraphAdapterProbe(graph).subtitleElement()->band().boundingRect();
    ASSERT_FALSE(band.isEmpty());
    EXPECT_EQ(band.bottom(), 300);
    EXPECT_EQ(band.height(), FontMetrics(Font()).height());
    // There is no layout inside the loop, so the label's rectangle can only come from setSubtitle
    // itself. A longer and then a shorter text make the width grow and shrink, while left, top and
    // height stay those of the band.
    for (wchar_t const* text : {L"A much longer subtitle", L"S"}) {
        SCOPED_TRACE(testing::Message() << text);
        graph.setSubtitle(String(text));
        auto const subtitle = GraphAdapterProbe(graph).subtitleElement();
        Rect const label = subtitle->label()->rect;
        EXPECT_EQ(label.left(), band.left());
        EXPECT_EQ(label.top(), band.top());
        EXPECT_EQ(label.height(), band.height());
        EXPECT_DOUBLE_EQ(label.width(), FontMetrics(Font()).boundingRect(String(text)).width());
        EXPECT_EQ(subtitle->label()->font(), Font());
        EXPECT_EQ(subtitle->color(), Color(0xff0000ffu));
    }
}

TEST_F(GraphAdapterTest, LabelsAreFreePointsWithText) {
    graph.addLabel(String(L"Peak"), Point(3, 4), 2);
    // A label position of 99 is still accepted: the label is added and counted like the first.
    graph.addLabel(String(L"Low"), Point(1, 0), 99);
    ASSERT_EQ(GraphAdapterProbe(graph).labels().size(), 2u);
    auto* peak = dynamic_cast<PointElementAdapter*>(GraphAdapterProbe(graph).labels()[0].get());
    ASSERT_NE(peak, nullptr);
    EXPECT_EQ(peak->labelText(), L"Peak");
    EXPECT_EQ(peak->labelPosition(), 2);
    expectNear(peak->dataPoint(), Point(3, 4));
    EXPECT_TRUE(graph.elements().empty()); // labels are not series
    boost::any result;
    layout();
    // The position is exactly that of the "Peak" label, (124, 66) in device units, yet the answer
    // is a miss: tool-tips do not look at labels.
    EXPECT_EQ(graph.toolTipAt(toDevice(3, 4), result), 7);
    graph.clearLabels();
    EXPECT_TRUE(GraphAdapterProbe(graph).labels().empty());
}

TEST_F(GraphAdapterTest, GraphsAreIndependent) {
    // The second graph is changed in title, zoom and legend visibility while the fixture's graph
    // is only read, so state shared between instances would show up here. It was given no settings
    // and must report null.
    GraphAdapter other;
    other.setTitle(L"Other");
    other.zoom(2, 2);
    other.setLegendVisible(false);
    EXPECT_TRUE(graph.title().empty());
    EXPECT_EQ(graph.zoomX(), 1.0);
    EXPECT_TRUE(graph.isLegendVisible());
    EXPECT_EQ(graph.settings(), &settings);
    EXPECT_EQ(other.settings(), nullptr);
    EXPECT_EQ(graph.model(), model);
}

} // namespace
