// Tests that the crosshair drawn by a graph of its own over the chart's picture is the one
// the chart's graph draws, and that moving it renders the chart no more.
#include "apps/chart/ChartBuilder.h"
#include "apps/chart/PluginLoader.h"
#include "apps/description/DescriptionParser.h"
#include "apps/viewer/ChartWidget.h"
#include "common/ImageDifference.h"
#include "interfaces/IGraphAdapter.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace chartplug;

namespace {

// Axes, a title and a legend around the plot, and a line under the crosshair.
char const* const kChart = R"({
  "size": [420, 320],
  "title": "crosshair",
  "legend": {"position": "right"},
  "axes": [{"edge": "bottom"}, {"edge": "left"}],
  "range": {"x": [0, 10], "y": [0, 10]},
  "series": [
    {"name": "wave", "kind": "line",
     "data": [[0, 1], [1, 4], [2, 2], [3, 8], [4, 5], [5, 9], [6, 3], [7, 7], [8, 1], [9, 6]]}
  ]
})";

PluginLoader const& plugin() {
    static PluginLoader const loader(PluginLoader::locate(""));
    return loader;
}

// `view`: the description's view, if any.
void show(ChartWidget& widget, bool layered, std::string const& view = std::string()) {
    std::string json = kChart;
    if (!view.empty())
        json.insert(json.rfind('}'), ", \"view\": " + view);
    ChartDescription d = DescriptionParser::parseText(json, "crosshair-test.json", ".");
    widget.resize(420, 320);
    widget.setChart(ChartBuilder::build(d, plugin()));
    if (layered)
        widget.setCrosshairGraph(plugin().createGraph());
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
}

// Two wheel steps in at `at`, and a key press's pan right.
void zoomAndPan(ChartWidget& widget, QPointF const& at) {
    QWheelEvent e(at, widget.mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &e);
    widget.applyPendingInput();
    QTest::keyClick(&widget, Qt::Key_Right);
}

void move(ChartWidget& widget, QPointF const& pos) {
    QMouseEvent e(QEvent::MouseMove, pos, widget.mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&widget, &e);
}

} // namespace

// At home and after a pan and a zoom, with the pointer inside the plot and outside it, and
// over a crosshair the description placed (which the pointer's replaces).
TEST(CrosshairLayer, DrawsTheCrosshairTheChartDraws) {
    struct Case {
        char const* name;
        std::function<void(ChartWidget&)> view;
        QPointF pointer;
        char const* described = "";
    };
    Case const cases[] = {
        {"home", [](ChartWidget&) {}, QPointF(180.5, 140.25)},
        {"zoomed and panned", [](ChartWidget& w) { zoomAndPan(w, QPointF(200, 100)); },
         QPointF(150, 120)},
        {"outside the plot", [](ChartWidget&) {}, QPointF(3, 3)},
        {"a described crosshair", [](ChartWidget&) {}, QPointF(180.5, 140.25),
         R"({"crosshair": [7, 2]})"},
        {"a described crosshair, the pointer outside", [](ChartWidget&) {}, QPointF(3, 3),
         R"({"crosshair": [7, 2]})"},
    };
    for (Case const& c : cases) {
        ChartWidget plain, layered;
        show(plain, false, c.described);
        show(layered, true, c.described);
        for (ChartWidget* w : {&plain, &layered}) {
            c.view(*w);
            w->applyPendingInput();
            move(*w, c.pointer);
            w->applyPendingInput();
        }
        QImage const expected = plain.grab().toImage();
        QImage const drawn = layered.grab().toImage();
        EXPECT_LE(testsupport::maxChannelDifference(expected, drawn), 0) << c.name;
    }
}

TEST(CrosshairLayer, MovingTheCrosshairRendersTheChartNoMore) {
    ChartWidget widget;
    show(widget, true);
    move(widget, QPointF(150, 120));
    widget.grab();
    int const rendered = widget.framesRendered();
    for (int i = 1; i <= 5; ++i) {
        move(widget, QPointF(150 + 7 * i, 120 + 3 * i));
        widget.grab();
    }
    EXPECT_EQ(widget.framesRendered(), rendered);
    // A new view renders the chart again, once.
    zoomAndPan(widget, QPointF(200, 100));
    widget.grab();
    EXPECT_EQ(widget.framesRendered(), rendered + 1);
}
