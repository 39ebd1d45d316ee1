// Tests of the viewer's tools on the real widget: zoom to a rectangle, the view history,
// series on and off, export of the view, and one rendering per frame.
#include "apps/chart/Chart.h"
#include "apps/chart/ChartBuilder.h"
#include "apps/chart/PluginLoader.h"
#include "apps/data/InputError.h"
#include "apps/description/DescriptionParser.h"
#include "apps/viewer/ChartSeries.h"
#include "apps/viewer/ChartWidget.h"
#include "apps/viewer/GraphView.h"
#include "backends/recording/RecordingPainter.h"
#include "hostkit/TableModel.h"
#include "interfaces/IGraphAdapter.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>

using namespace chartplug;

namespace {

// A styled line, points with a per-point style, and a contour with a fill, in a 400x300
// widget without axes: the plot is the widget inset by 10.
char const* const kChart = R"({
  "size": [400, 300],
  "range": {"x": [0, 10], "y": [0, 10]},
  "series": [
    {"kind": "line", "name": "line", "color": "#d62728", "data": [[0, 1], [5, 6], [10, 2]]},
    {"kind": "point", "name": "points", "marker": "square", "size": 4,
     "data": [[2, 2], [5, 5], [8, 8]],
     "pointStyles": [{"point": 1, "color": "#2ca02c"}]},
    {"kind": "contour", "name": "area", "fill": "#801f77b4",
     "polylines": [[[1, 1], [4, 1], [4, 4], [1, 4], [1, 1]]]}
  ]
})";

// Loaded at the first call and then shared by the tests. As a function static it lives until the
// program ends, so it outlasts the charts built with it.
PluginLoader const& plugin() {
    static PluginLoader const loader(PluginLoader::locate(""));
    return loader;
}

// What a paint draws, enough to tell two paints apart.
using Drawn = std::tuple<int, unsigned, unsigned, std::size_t>;

// The chart is painted into a recorder, so two paints can be compared without looking at pixels.
// The filter relies on the order of the record kinds: those before DrawLine are skipped. Colours
// come from the state held at the time of drawing, and the last field adds the points to the path
// elements. Positions are not recorded, so a mere pan need not change the result.
std::vector<Drawn> drawn(ChartWidget& widget) {
    RecordingPainter painter;
    widget.paintChart(painter);
    std::vector<Drawn> out;
    for (RecordingPainter::Record const& r : painter.records())
        if (r.kind >= RecordingPainter::DrawLine)
            out.emplace_back(int(r.kind), r.state.pen.color().rgba(), r.state.brushColor.rgba(),
                             r.points.size() + std::size_t(r.path.elementCount()));
    return out;
}

// Each test gets a fresh widget showing kChart. The helpers take data coordinates and turn them
// into mouse events on the widget, so the tests go through the same event handling as a user's
// hand.
class ViewerToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ChartDescription d = DescriptionParser::parseText(kChart, "tools-test.json", ".");
        std::unique_ptr<Chart> chart = ChartBuilder::build(d, plugin());
        // Must come before setChart(), which takes over the chart this call still reads.
        std::vector<ChartSeries> series = ChartSeries::listed(d, *chart);
        // The same size as in kChart, so the plot is 380x280 and its centre, the data point (5,
        // 5), lies at (200, 150).
        widget.resize(400, 300);
        widget.setChart(std::move(chart), std::move(series));
        widget.show();
        // A fatal failure in SetUp() keeps the test body from running against a window that never
        // appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }

    IGraphAdapter& graph() { return *widget.graph(); }
    TableModel& model() { return *widget.chart()->layout().model; }
    // Maps with the view as it is now. A position taken before a zoom or pan names another data
    // point afterwards, so call this again after the view has changed.
    QPointF at(double x, double y) {
        Point p = graph().dataToDevice().map(Point(x, y));
        return QPointF(p.x(), p.y());
    }
    Rect view() { return GraphView::visibleData(graph()); }
    // Rect is in data coordinates here: top() is the lowest y shown and bottom() the highest. The
    // tolerance only absorbs rounding in the mapping.
    void expectView(Rect const& expected) {
        Rect v = view();
        EXPECT_NEAR(v.left(), expected.left(), 1e-9);
        EXPECT_NEAR(v.top(), expected.top(), 1e-9);
        EXPECT_NEAR(v.width(), expected.width(), 1e-9);
        EXPECT_NEAR(v.height(), expected.height(), 1e-9);
    }

    // button is the one that caused the event, buttons those held down after it. A move therefore
    // passes NoButton with the held ones, and a release passes its button with none held.
    // sendEvent() delivers at once, without the event loop.
    void mouse(QEvent::Type type, QPointF const& pos, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
        QMouseEvent e(type, pos, widget.mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&widget, &e);
    }
    // The move to the midpoint makes the gesture arrive in two parts, as a real drag does, so a
    // tool that handled just a single move would show up.
    void drag(QPointF const& from, QPointF const& to) {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, (from + to) / 2.0, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    // Both corners are mapped before the drag starts, so they belong to the same view. The zoom
    // tool stays selected afterwards; a test that wants to pan must set the tool itself.
    void zoomBox(double x1, double y1, double x2, double y2) {
        widget.setTool(ChartWidget::Tool::Zoom);
        drag(at(x1, y1), at(x2, y2));
    }

    ChartWidget widget;
};

TEST_F(ViewerToolsTest, ZoomToolShowsTheRectangleDrawnWithAxesFollowing) {
    struct Case {
        double x1, y1, x2, y2;
    } const cases[] = {
        {2, 3, 6, 5}, // a wide rectangle: x and y zoom apart
        {9, 9, 7, 1}, // drawn up-left and tall
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.x1);
        // The cases are written for the full range 0 to 10; without this the second would start
        // inside the first one's zoom.
        graph().resetView();
        zoomBox(c.x1, c.y1, c.x2, c.y2);
        // The corners may come in either order. 2,3 to 6,5 gives x 2 to 6 and y 3 to 5, so zooms
        // of 2.5 and 5; 9,9 to 7,1 gives x 7 to 9 and y 1 to 9, so zooms of 5 and 1.25.
        expectView(Rect(std::min(c.x1, c.x2), std::min(c.y1, c.y2), std::fabs(c.x2 - c.x1),
                        std::fabs(c.y2 - c.y1)));
        EXPECT_NEAR(graph().zoomX(), 10.0 / std::fabs(c.x2 - c.x1), 1e-9);
        EXPECT_NEAR(graph().zoomY(), 10.0 / std::fabs(c.y2 - c.y1), 1e-9);
    }
    // A click in the zoom tool zooms nothing and still selects.
    graph().resetView();
    QPointF p = at(5, 5);
    mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(graph().zoomX(), 1.0);
    // Series 1 is the one named points, and its point 1 lies at (5, 5), where the click went.
    EXPECT_TRUE(model().isSelected(1, 1));
}

TEST_F(ViewerToolsTest, BackAndForwardWalkTheViewsAndHomeResets) {
    Rect const home = view();
    zoomBox(2, 2, 6, 6);
    Rect const zoomed = view();
    widget.setTool(ChartWidget::Tool::Pan);
    // The content follows the pointer: data point 4 ends where 3 was, so the view moves from 2 to
    // 6 on to 3 to 7 on both axes.
    drag(at(4, 4), at(3, 3));
    Rect const panned = view();
    // If the pan had changed nothing, the steps below could not tell the two views apart.
    ASSERT_FALSE(GraphView::same(zoomed, panned));
    EXPECT_TRUE(widget.canGoBack());
    EXPECT_FALSE(widget.canGoForward());

    // The steps run in sequence, each from where the last one ended. The second back at home finds
    // nothing older and must leave the view alone. Home, called from the panned view, is a new
    // entry and not a rewind: back is possible after it and returns to the panned view.
    struct Step {
        void (ChartWidget::*action)();
        Rect const* expected;
        bool back, forward;
    } const steps[] = {
        {&ChartWidget::back, &zoomed, true, true},     {&ChartWidget::back, &home, false, true},
        {&ChartWidget::back, &home, false, true},      {&ChartWidget::forward, &zoomed, true, true},
        {&ChartWidget::forward, &panned, true, false}, {&ChartWidget::home, &home, true, false},
        {&ChartWidget::back, &panned, true, true},
    };
    for (Step const& s : steps) {
        (widget.*s.action)();
        expectView(*s.expected);
        EXPECT_EQ(widget.canGoBack(), s.back);
        EXPECT_EQ(widget.canGoForward(), s.forward);
    }
    // Home is exactly no zoom and no pan; a new view drops the views ahead.
    widget.home();
    EXPECT_TRUE(GraphView::isHome(graph()));
    // A zoom made by the mouse must enter the history just as the buttons' views do, and it
    // becomes the newest entry.
    zoomBox(1, 1, 3, 3);
    EXPECT_FALSE(widget.canGoForward());
}

TEST_F(ViewerToolsTest, WheelStepsInQuickSuccessionMakeOneHistoryEntry) {
    QPointF pos = at(5, 5);
    for (int i = 0; i < 3; ++i) {
        // An angle delta of 120 is one notch of an ordinary wheel; the pixel delta is left empty.
        QWheelEvent e(pos, widget.mapToGlobal(pos), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&widget, &e);
    }
    // The entry is made once the wheel has rested for HistoryPauseMs. The extra 100 ms keep a slow
    // machine from asking too early.
    QTest::qWait(ChartWidget::HistoryPauseMs + 100);
    Rect zoomed = view();
    // One step back must undo all three notches. With an entry per notch it would stop after the
    // second notch and not at home.
    widget.back();
    EXPECT_TRUE(GraphView::isHome(graph()));
    widget.forward();
    expectView(zoomed);
}

TEST_F(ViewerToolsTest, HidingASeriesReloadsWithoutItAndShowingRestoresTheSamePicture) {
    std::vector<Drawn> const before = drawn(widget);
    std::size_t const elements = graph().elements().size();
    ASSERT_EQ(widget.series().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        int modelSeries = widget.series()[std::size_t(i)].modelSeries.front();
        // Read before hiding, because the model reports another kind while the series is hidden.
        int kind = model().seriesKind(modelSeries);
        widget.setSeriesVisible(i, false);
        // A hidden series keeps its index in the model and reads back as kind 4, so the indices
        // held in the list of series stay valid.
        EXPECT_EQ(model().seriesKind(modelSeries), 4);
        EXPECT_FALSE(widget.series()[std::size_t(i)].visible);
        EXPECT_LT(graph().elements().size(), elements);
        // Guards the comparison further down: if hiding left the picture as it was, finding it
        // equal after showing would prove nothing.
        EXPECT_NE(drawn(widget), before);
        widget.setSeriesVisible(i, true);
        EXPECT_EQ(model().seriesKind(modelSeries), kind);
        // Series colours, the per-point style and the contour's fill come back.
        EXPECT_EQ(drawn(widget), before);
    }
    // The view survives the reload.
    zoomBox(2, 2, 6, 6);
    Rect zoomed = view();
    widget.setSeriesVisible(0, false);
    expectView(zoomed);
}

// A line broken at two gaps is one entry of the list: hiding it hides all its runs.
TEST(ViewerSeriesTest, ALineBrokenAtItsGapsIsShownAndHiddenAsOne) {
    ChartDescription d = DescriptionParser::parseText(R"({"size": [300, 200],
        "range": {"x": [0, 6], "y": [0, 6]}, "legend": {"position": "right"},
        "series": [{"kind": "line", "name": "gappy", "color": "#d62728",
                    "data": [[0, 1], [1, 2], null, [3, 3], [4, 4], null, [6, 5]]},
                   {"kind": "point", "name": "dots", "data": [[2, 2]]}]})",
                                                      "gaps.json", ".");
    std::unique_ptr<Chart> chart = ChartBuilder::build(d, plugin());
    std::vector<ChartSeries> series = ChartSeries::listed(d, *chart);
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].name, QStringLiteral("gappy"));
    // The two nulls split the data into the runs 0,1 to 1,2, then 3,3 to 4,4, then the single
    // point 6,5. Each run is a series of its own in the model, and the dots follow as series 3.
    EXPECT_EQ(series[0].modelSeries, (std::vector<int>{0, 1, 2}));
    // The legend counts entries, not model series: the dots are model series 3 but legend item 1.
    EXPECT_EQ(series[1].legendItem, 1);
    ChartWidget widget;
    widget.resize(300, 200);
    widget.setChart(std::move(chart), std::move(series));
    // Taken once and read after each change, so hiding and showing must keep the same model object
    // and alter it in place.
    TableModel& model = *widget.chart()->layout().model;
    std::vector<Drawn> const before = drawn(widget);
    std::size_t const elements = widget.graph()->elements().size();

    widget.setSeriesVisible(0, false);
    for (int run : {0, 1, 2})
        EXPECT_EQ(model.seriesKind(run), 4) << run;
    EXPECT_EQ(model.seriesKind(3), 0);
    // Each of the three runs, even the one with a single point, accounts for one element; the dots
    // keep theirs.
    EXPECT_EQ(widget.graph()->elements().size(), elements - 3);
    widget.setSeriesVisible(0, true);
    for (int run : {0, 1, 2})
        EXPECT_EQ(model.seriesKind(run), 1) << run;
    EXPECT_EQ(drawn(widget), before);
}

// Home fits what is shown, as matplotlib's autoscale of the visible artists: with the
// volume hidden the prices fill the plot; ranges the description gives stay as given.
TEST(ViewerSeriesTest, HomeFitsTheSeriesShown) {
    // Without a range, y fits the prices 20 to 40 with a margin of 1 at each end, a twentieth of
    // the span, giving 19 to 41. The second text ends in a comma because it is spliced in before
    // the series.
    struct Case {
        char const* range;
        double yLow, yHigh; // of the home view with the volume hidden
    } const cases[] = {{"", 19, 41}, {R"("range": {"y": [0, 2000]},)", 0, 2000}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.range);
        std::string const text = std::string(R"({"size": [300, 200],)") + c.range + R"(
            "series": [{"kind": "line", "name": "price", "data": [[0, 20], [5, 40], [10, 30]]},
                       {"kind": "line", "name": "volume", "data": [[0, 0], [5, 1000]]}]})";
        ChartDescription d = DescriptionParser::parseText(text, "stocks.json", ".");
        std::unique_ptr<Chart> chart = ChartBuilder::build(d, plugin());
        std::vector<ChartSeries> series = ChartSeries::listed(d, *chart);
        ChartWidget widget;
        widget.resize(300, 200);
        widget.setChart(std::move(chart), std::move(series));
        IGraphAdapter& graph = *widget.graph();
        // The home view while both series are shown; the checks below compare with it.
        Rect const all = GraphView::homeData(graph);

        widget.setSeriesVisible(1, false);
        QTest::keyClick(&widget, Qt::Key_Right); // hiding keeps the view; Home fits
        EXPECT_TRUE(GraphView::same(GraphView::homeData(graph), all));
        widget.home();
        EXPECT_TRUE(GraphView::isHome(graph));
        Rect const prices = GraphView::visibleData(graph);
        EXPECT_NEAR(prices.top(), c.yLow, 1e-9);
        EXPECT_NEAR(prices.bottom(), c.yHigh, 1e-9);
        // Hiding the volume leaves x alone: its points lie at 0 and 5, inside the prices' 0 to 10.
        EXPECT_NEAR(prices.left(), all.left(), 1e-9);

        // Showing the volume again and going home must bring back the first fit, so the narrower
        // one must not stick.
        widget.setSeriesVisible(1, true);
        widget.home();
        EXPECT_TRUE(GraphView::same(GraphView::visibleData(graph), all));
    }
}

TEST_F(ViewerToolsTest, ExportWritesWhatTheWidgetShows) {
    // Zoomed first, so that an export of the home view in place of the current one would fail the
    // comparison.
    zoomBox(2, 2, 7, 6);
    QTemporaryDir dir;
    QString png = dir.filePath(QStringLiteral("view.png"));
    widget.exportTo(png.toStdString());
    QImage written(png);
    ASSERT_FALSE(written.isNull());
    // QImage compares equal only in the same pixel format, so the grabbed picture is converted to
    // that of the file before the two are compared.
    QImage shown = widget.grab().toImage().convertToFormat(written.format());
    EXPECT_EQ(written.size(), QSize(400, 300));
    EXPECT_TRUE(written == shown);

    struct Case {
        char const* name;
        QByteArray start;
    } const cases[] = {{"view.svg", "<?xml"}, {"view.pdf", "%PDF"}};
    // For the vector formats only the opening bytes are checked, which is enough to show that the
    // suffix chose the format.
    for (Case const& c : cases) {
        QString path = dir.filePath(QString::fromLatin1(c.name));
        widget.exportTo(path.toStdString());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_TRUE(f.readAll().startsWith(c.start)) << c.name;
    }
    // An unknown suffix and a folder that does not exist must both surface as InputError, not as a
    // silent return.
    EXPECT_THROW(widget.exportTo(dir.filePath(QStringLiteral("view.gif")).toStdString()),
                 InputError);
    EXPECT_THROW(widget.exportTo(dir.filePath(QStringLiteral("no/such/view.png")).toStdString()),
                 InputError);
}

TEST_F(ViewerToolsTest, MovesAndDragsRenderAtMostOncePerFrame) {
    // Lets frames still due from showing the window finish, so they are not counted against the
    // moves below.
    QTest::qWait(20);
    int const start = widget.framesRendered();
    // Outside the visible ranges there is no crosshair: nothing to render again.
    for (int i = 0; i < 5; ++i)
        mouse(QEvent::MouseMove, QPointF(2 + i, 2), Qt::NoButton, Qt::NoButton);
    // Gives a frame that was wrongly scheduled the time to run; without the wait the count could
    // not have changed yet.
    QTest::qWait(20);
    EXPECT_EQ(widget.framesRendered(), start);

    // Forty moves of a drag queued before the frame: one pan, one rendering.
    QPointF from = at(3, 3);
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 40; ++i)
        mouse(QEvent::MouseMove, from + QPointF(i, i), Qt::NoButton, Qt::LeftButton);
    // The moves were sent without returning to the event loop, so the frame they asked for can
    // only be rendered during this wait.
    QTest::qWait(20);
    EXPECT_LE(widget.framesRendered(), start + 1);
    mouse(QEvent::MouseButtonRelease, from + QPointF(40, 40), Qt::LeftButton, Qt::NoButton);
    // Maps the pointer's last position back to data. The point grabbed at (3, 3) must still be
    // under it, which shows that merging the moves lost none of the distance.
    Point under = graph().dataToDevice().inverted().map(Point(from.x() + 40, from.y() + 40));
    EXPECT_NEAR(under.x(), 3.0, 1e-9);
    EXPECT_NEAR(under.y(), 3.0, 1e-9);

    // Five wheel steps about one point: one zoom of their product, one rendering.
    QTest::qWait(20);
    int const beforeWheel = widget.framesRendered();
    // Mapped after the drag, so (6, 6) is where the panned view shows it.
    QPointF pos = at(6, 6);
    for (int i = 0; i < 5; ++i) {
        QWheelEvent e(pos, widget.mapToGlobal(pos), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&widget, &e);
    }
    QTest::qWait(20);
    EXPECT_LE(widget.framesRendered(), beforeWheel + 1);
    // The drag only panned, so the zoom was still 1 and five notches give ZoomStep to the fifth
    // power. A merge that kept just the last notch would give a single ZoomStep.
    EXPECT_NEAR(graph().zoomX(), std::pow(ChartWidget::ZoomStep, 5), 1e-9);
    // Zooming about the pointer must leave the data under it in place, also when the steps are
    // joined into one.
    Point still = graph().dataToDevice().inverted().map(Point(pos.x(), pos.y()));
    EXPECT_NEAR(still.x(), 6.0, 1e-9);
    EXPECT_NEAR(still.y(), 6.0, 1e-9);
}

} // namespace
