// Tests that style records live exactly as long as something names them: graphs, elements
// and views that come and go leave the style registry as they found it.
#include "GraphFixture.h"

#include "backends/recording/RecordingPainter.h"
#include "host/Color.h"
#include "host/Font.h"
#include "interfaces/ILegend.h"
#include "interfaces/ILegendItem.h"
#include "interfaces/IStyle.h"
#include "style/PropertyStyle.h"
#include "style/StyleKind.h"
#include "style/StyleRegistry.h"

#include <boost/make_shared.hpp>

#include <functional>

namespace {

using chartplug::RangeSettings;
using chartplug::RecordingPainter;
using chartplug::TableModel;

/// A graph with line, point and bar series and an axis, driven through every operation that
/// makes, writes through or hands out style views. Everything it makes is dropped on return.
void exerciseOneGraph() {
    auto model = boost::make_shared<TableModel>();
    model->addSeries(1, {Point(1, 1), Point(2, 3), Point(3, 2)});
    model->addSeries(0, {Point(1, 4), Point(2, 1), Point(3, 3)});
    model->addSeries(3, {Point(1, 2), Point(2, 2), Point(3, 1)});
    RangeSettings settings{0, 4, 0, 5};
    GraphAdapter graph;
    graph.setModel(model);
    graph.setSettings(&settings);
    graph.addAxis(AxisBottom, 0);
    graph.addAxis(AxisLeft, 0);
    graph.setTitle(L"Title");
    graph.setSubtitle(String(L"Sub"));
    graph.legend().lock()->addItem().lock()->setText(L"Entry");
    graph.loadSeries(0, 3, 3);
    graph.setRegion(Region(Rect(0, 0, 400, 300)));

    // views over defaults and shared records detach onto private copies
    auto graphView = graph.graphStyle();
    graphView->setForegroundColor(Color(200, 0, 0));
    graphView->setAxisWidth(AxisLeft, 3.0);
    graph.setGraphStyle(graphView);
    graph.elementStyle(0, -1)->setColor(LineKind, Color(0, 200, 0));
    graph.elementStyle(1, 1)->setSize(PointKind, 6.0);
    graph.elementStyle(0, 2)->setSize(PointKind, 5.0); // a vertex of the line
    // ordinary styles applied to all, one series and one point
    graph.applyStyle(graph.createStyle(PointKind, false), 1, -1);
    graph.applyStyle(graph.createStyle(BarKind, false), 2, 0);
    graph.applyStyle(graph.createStyle(LineKind, false), 0, 1);
    graph.applyStyleId(graph.createStyleId(PointKind, false), 1, 2);
    graph.createStyleId(99, false);
    auto kept = graph.createStyle(LineKind, false);
    graph.styleById(kept->primaryHandle().id())->setShowPoints(true);
    graph.setCrosshair(graph.dataToDevice().map(Point(2, 2)));
    graph.setCrosshair(graph.dataToDevice().map(Point(2.5, 1)));
    graph.zoom(2, 2);
    RecordingPainter painter;
    graph.paint(painter, -1);
    graph.resetStyles();
    graph.applyStyle(graph.createStyle(PointKind, false), -1, -1);
    graph.setModel(model); // fresh per-series views; the old ones go
    graph.loadSeries(0, 3, 3);
}

TEST(StyleLifetime, GraphsViewsAndElementsLeaveTheRegistryAsTheyFoundIt) {
    chartplug::ensureGuiApplication();
    // The first round may create the records that live for the whole process: the default
    // styles and the record under id 0 (read through empty handles).
    exerciseOneGraph();
    std::size_t const before = StyleRegistry::recordCount();
    for (int round = 0; round < 25; ++round)
        exerciseOneGraph();
    EXPECT_EQ(StyleRegistry::recordCount(), before);
}

TEST(StyleLifetime, DroppedViewsTakeTheirPrivateCopiesWithThem) {
    chartplug::ensureGuiApplication();
    GraphAdapter graph;
    graph.graphStyle()->setBackgroundColor(Color(1, 2, 3)); // warm-up: records under 0 and defaults
    std::size_t const before = StyleRegistry::recordCount();
    struct Case {
        char const* name;
        std::function<void()> write;
    } const cases[] = {
        {"graph view, both records",
         [&] {
             auto v = graph.graphStyle();
             v->setTickColor(AxisBottom, Color(9, 9, 9));
             v->setTitleFont(Font());
         }},
        {"ordinary style", [&] { graph.createStyle(ContourKind, false)->setSize(ContourKind, 2); }},
        {"ordinary style by id",
         [&] {
             auto v = graph.createStyle(PointKind, false);
             graph.styleById(v->primaryHandle().id())->setPattern(PointKind, 4);
         }},
        {"unknown kind", [&] { EXPECT_EQ(graph.createStyleId(-3, false), 0); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 100; ++i)
            c.write();
        EXPECT_EQ(StyleRegistry::recordCount(), before);
    }
}

} // namespace
