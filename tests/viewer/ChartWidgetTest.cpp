// Tests of the viewer's widget: mouse and keys turned into zoom, pan, selection, crosshair.
#include "apps/viewer/ChartWidget.h"
#include "apps/chart/Chart.h"
#include "apps/chart/ChartBuilder.h"
#include "apps/chart/PluginLoader.h"
#include "apps/description/DescriptionParser.h"
#include "backends/recording/RecordingPainter.h"
#include "host/Color.h"
#include "host/PainterPath.h"
#include "hostkit/TableModel.h"
#include "interfaces/IGraphAdapter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

using namespace chartplug;

namespace {

// No axes, titles or legend: the plot area is the 400x300 widget inset by 10.
char const* const kChart = R"({
  "size": [400, 300],
  "range": {"x": [0, 10], "y": [0, 10]},
  "series": [
    {"kind": "point", "marker": "square", "size": 4,
     "data": [[2, 2, "a"], [5, 5, "b"], [8, 8, "c"]]}
  ]
})";

// The loader is a function-local static, so the plugin is located and loaded on the first call and
// the same instance then serves the tests of this file until the process ends.
PluginLoader const& plugin() {
    static PluginLoader const loader(PluginLoader::locate(""));
    return loader;
}

// The crosshair helpers below pick out its lines by comparing this with the recorded pen colour.
// If the crosshair were painted in another colour they would return empty lists, and the checks
// that expect no line would then pass for the wrong reason.
Color const kCrosshairColor(0, 255, 255, 255);

// Path elements are recorded in the coordinates they were drawn in. Mapping them through the
// matrix recorded with the same call gives device coordinates, which can be compared with pointer
// positions.
std::vector<Point> pathPoints(RecordingPainter::Record const& r) {
    std::vector<Point> points;
    for (int i = 0; i < r.path.elementCount(); ++i) {
        PainterPath::Element const e = r.path.elementAt(i);
        points.push_back(r.state.matrix.map(Point(e.x, e.y)));
    }
    return points;
}

// GoogleTest builds a new fixture object for each test, so zoom, pan and selection start fresh
// every time. Within one test they carry over from gesture to gesture unless the test resets them.
class ChartWidgetTest : public ::testing::Test {
protected:
    // Waiting for exposure makes sure the window is really up before events are sent. A fatal
    // failure here makes GoogleTest skip the test body, so the tests need not check again that the
    // widget is ready.
    void SetUp() override {
        ChartDescription d = DescriptionParser::parseText(kChart, "viewer-test.json", ".");
        widget.resize(400, 300);
        widget.setChart(ChartBuilder::build(d, plugin()));
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }

    IGraphAdapter& graph() { return *widget.graph(); }
    TableModel& model() { return *widget.chart()->layout().model; }

    // The result depends on the view at the moment of the call: at home (3, 4) is pixel (124,
    // 178), with 38 pixels to a unit of x and 28 to a unit of y. Tests that check what a gesture
    // did take the position before it and keep it.
    QPointF at(double x, double y) {
        Point p = graph().dataToDevice().map(Point(x, y));
        return QPointF(p.x(), p.y());
    }
    // Runs the current transform backwards, from a device position to the data now shown there.
    Point dataAt(QPointF const& pos) {
        return graph().dataToDevice().inverted().map(Point(pos.x(), pos.y()));
    }
    // The tolerance is in data units and absorbs only the rounding of mapping forth and back.
    void expectUnder(QPointF const& pos, double x, double y) {
        Point p = dataAt(pos);
        EXPECT_NEAR(p.x(), x, 1e-9);
        EXPECT_NEAR(p.y(), y, 1e-9);
    }

    // As in Qt, `button` is the one that caused the event and `buttons` those held once it has
    // happened. sendEvent delivers directly, without the event queue, so the widget's handler has
    // run when this returns.
    void mouse(QEvent::Type type, QPointF const& pos, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent e(type, pos, widget.mapToGlobal(pos), button, buttons, modifiers);
        QApplication::sendEvent(&widget, &e);
    }
    void move(QPointF const& pos) { mouse(QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton); }
    void click(QPointF const& pos, Qt::KeyboardModifiers modifiers) {
        // Press and release share one position with no move between them, which is what sets a
        // click apart from a drag.
        mouse(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton, modifiers);
        mouse(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    // Through a midpoint, as a real drag sends several moves.
    void drag(QPointF const& from, QPointF const& to, Qt::MouseButton button,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The moves name no causing button but list the held one; the release names its button and
        // lists none as held.
        mouse(QEvent::MouseButtonPress, from, button, button, modifiers);
        mouse(QEvent::MouseMove, (from + to) / 2.0, Qt::NoButton, button, modifiers);
        mouse(QEvent::MouseMove, to, Qt::NoButton, button, modifiers);
        mouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton, modifiers);
    }
    // Wheel steps wait for the next frame; the test takes them at once.
    void wheel(QPointF const& pos, int eighths, Qt::KeyboardModifiers modifiers) {
        // The angle is in eighths of a degree, as Qt counts it: 120 is one notch of an ordinary
        // wheel. The pixel delta stays null, so only the angle can drive the zoom.
        QWheelEvent e(pos, widget.mapToGlobal(pos), QPoint(), QPoint(0, eighths), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&widget, &e);
        widget.applyPendingInput();
    }

    // Looks at series 0, the only one in kChart, so the indices 0, 1 and 2 stand for the points a,
    // b and c.
    std::set<int> selected() {
        std::set<int> points;
        for (int p = 0; p < model().pointCount(); ++p)
            if (model().isSelected(0, p))
                points.insert(p);
        return points;
    }

    // Painted crosshair lines through `pos`: vertical (true) or horizontal (false).
    std::vector<bool> linesThrough(QPointF const& pos) {
        RecordingPainter painter;
        widget.paintChart(painter);
        std::vector<bool> lines;
        for (RecordingPainter::Record const& r : painter.recordsOf(RecordingPainter::DrawPath)) {
            std::vector<Point> points = pathPoints(r);
            // A single point would pass both direction tests below, so short paths are dropped
            // along with those of another colour.
            if (points.size() < 2 || r.state.pen.color() != kCrosshairColor)
                continue;
            // Both flags start true and are cleared by the first point that leaves the column or
            // the row of `pos`.
            bool vertical = true, horizontal = true;
            for (Point const& p : points) {
                vertical = vertical && std::abs(p.x() - pos.x()) < 1e-6;
                horizontal = horizontal && std::abs(p.y() - pos.y()) < 1e-6;
            }
            // A crosshair line elsewhere is left out, so an empty result means that none passes
            // through `pos`, not that none was painted.
            if (vertical || horizontal)
                lines.push_back(vertical);
        }
        return lines;
    }

    // The device rectangle each painted crosshair line covers, in paint order.
    std::vector<Rect> crosshairExtents() {
        RecordingPainter painter;
        widget.paintChart(painter);
        std::vector<Rect> lines;
        for (RecordingPainter::Record const& r : painter.recordsOf(RecordingPainter::DrawPath)) {
            std::vector<Point> points = pathPoints(r);
            if (points.size() < 2 || r.state.pen.color() != kCrosshairColor)
                continue;
            // Grows a box from the first point over the rest; a vertical line ends with a width
            // near zero, a horizontal one with a height near zero.
            double left = points.front().x(), right = left;
            double top = points.front().y(), bottom = top;
            for (Point const& p : points) {
                left = std::min(left, p.x());
                right = std::max(right, p.x());
                top = std::min(top, p.y());
                bottom = std::max(bottom, p.y());
            }
            lines.push_back(Rect(left, top, right - left, bottom - top));
        }
        return lines;
    }

    // A QWidget needs a running QApplication when it is constructed, so one must exist before
    // GoogleTest creates the fixture.
    ChartWidget widget;
};

TEST_F(ChartWidgetTest, WheelZoomsAboutThePointer) {
    // One notch multiplies the zoom by 1.25 and a notch back divides by it, giving 0.8; two
    // notches give 1.25 × 1.25 = 1.5625. Control limits the zoom to x, Shift to y.
    struct Case {
        Qt::KeyboardModifiers modifiers;
        int eighths;
        double zoomX, zoomY;
    } const cases[] = {
        {Qt::NoModifier, 120, 1.25, 1.25},
        {Qt::NoModifier, -120, 0.8, 0.8},
        {Qt::ControlModifier, 120, 1.25, 1.0},
        {Qt::ShiftModifier, 240, 1.0, 1.5625},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.eighths);
        // Zoom steps multiply, so each case has to start from 1. The reset comes before `pos` is
        // computed because the position depends on the view.
        graph().resetView();
        QPointF pos = at(3, 4);
        wheel(pos, c.eighths, c.modifiers);
        EXPECT_NEAR(graph().zoomX(), c.zoomX, 1e-12);
        EXPECT_NEAR(graph().zoomY(), c.zoomY, 1e-12);
        expectUnder(pos, 3, 4);
    }
}

TEST_F(ChartWidgetTest, LeftDragPansByTheDraggedDistanceAtAnyZoom) {
    // Runs once at the home zoom and once after three notches, at 1.25³ = 1.953125. At home the
    // drag covers 76 pixels to the right and 28 up; zoomed in, the same data distance takes more
    // pixels.
    for (int steps : {0, 3}) {
        SCOPED_TRACE(steps);
        graph().resetView();
        wheel(at(6, 6), 120 * steps, Qt::NoModifier);
        QPointF from = at(3, 4);
        // Ending on a point: a drag must not select it.
        QPointF to = at(5, 5);
        // Both ends were computed before the pan changes the transform, so afterwards the data
        // once under `from` must lie under `to`.
        drag(from, to, Qt::LeftButton);
        expectUnder(to, 3, 4);
        EXPECT_TRUE(selected().empty());
    }
}

TEST_F(ChartWidgetTest, ClickSelectsThePointUnderThePointerByModifier) {
    // The steps build on each other: each starts from the selection the last one left. A plain
    // click replaces it, Shift adds the point, and Control takes an already selected point out, as
    // in {0, 1} to {0} to {}.
    struct Step {
        double x, y;
        Qt::KeyboardModifiers modifiers;
        std::set<int> expected;
    } const steps[] = {
        {5, 5, Qt::NoModifier, {1}},      {2, 2, Qt::ShiftModifier, {0, 1}},
        {5, 5, Qt::ControlModifier, {0}}, {2, 2, Qt::ControlModifier, {}},
        {8, 8, Qt::ShiftModifier, {2}},   {5, 5, Qt::NoModifier, {1}},
        {9, 1, Qt::NoModifier, {}}, // nothing there: a plain click clears
    };
    for (Step const& s : steps) {
        SCOPED_TRACE(testing::Message() << s.x << "," << s.y);
        click(at(s.x, s.y), s.modifiers);
        EXPECT_EQ(selected(), s.expected);
    }
}

TEST_F(ChartWidgetTest, RightDragSelectsThePointsInsideTheBand) {
    // The selection carries over here too. The Shift band adds point 2 to {0, 1}, the Control band
    // then removes 0 and 1, and the last plain band replaces what is left with the points at 5 and
    // 8.
    struct Step {
        double x1, y1, x2, y2;
        Qt::KeyboardModifiers modifiers;
        std::set<int> expected;
    } const steps[] = {
        {1, 1, 6, 6, Qt::NoModifier, {0, 1}},
        {9, 9, 7, 7, Qt::ShiftModifier, {0, 1, 2}}, // dragged up-left: same band
        {1, 1, 6, 6, Qt::ControlModifier, {2}},
        {4, 4, 9, 9, Qt::NoModifier, {1, 2}},
    };
    for (Step const& s : steps) {
        SCOPED_TRACE(testing::Message() << s.x1 << "," << s.y1);
        drag(at(s.x1, s.y1), at(s.x2, s.y2), Qt::RightButton, s.modifiers);
        EXPECT_EQ(selected(), s.expected);
    }
    // The band changes no view.
    EXPECT_EQ(graph().zoomX(), 1.0);
    expectUnder(at(3, 4), 3, 4);
}

TEST_F(ChartWidgetTest, MovingPlacesTheCrosshairAndReportsTheDataPosition) {
    QPointF pos = at(3, 4);
    // Checked before the first move, so that the lines found afterwards must come from it.
    ASSERT_TRUE(linesThrough(pos).empty());
    move(pos);
    // The order is part of the check: the vertical line is painted before the horizontal one.
    EXPECT_EQ(linesThrough(pos), (std::vector<bool>{true, false}));
    EXPECT_EQ(widget.statusText(), QStringLiteral("x: 3   y: 4   zoom: 1 × 1"));

    // In the inset around the plot the data lie outside the visible ranges.
    move(QPointF(3, 3));
    // Pixel (3, 3) maps to about x = -0.18 and y = 10.25, both outside 0 to 10. The old lines must
    // go and no new ones may appear.
    EXPECT_TRUE(linesThrough(pos).empty());
    EXPECT_TRUE(linesThrough(QPointF(3, 3)).empty());

    move(pos);
    // The crosshair is first put back, so that its removal can be credited to the leave event,
    // which also drops x and y from the status line.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&widget, &leave);
    EXPECT_TRUE(linesThrough(pos).empty());
    EXPECT_EQ(widget.statusText(), QStringLiteral("zoom: 1 × 1"));
}

// After a pan the pointer reaches data the home view did not show: the crosshair follows
// it there, and its lines cross the whole plot area, not the home view's data.
TEST_F(ChartWidgetTest, TheCrosshairAfterAPanCrossesThePlotArea) {
    // Dragging 120 pixels right and 60 up brings data from about x = -3.16 and y = -2.14 to the
    // plot's lower left corner. The pointer, 20 pixels in from that corner, then reads about
    // (-2.63, -1.43).
    drag(at(3, 4), at(3, 4) + QPointF(120, -60), Qt::LeftButton);
    Rect const plot = graph().plotRegion().boundingRect();
    QPointF const pos(plot.left() + 20, plot.bottom() - 20);
    ASSERT_LT(dataAt(pos).x(), 0);
    ASSERT_LT(dataAt(pos).y(), 0);
    move(pos);
    std::vector<Rect> const lines = crosshairExtents();
    // Stops the test before the indexing below if a line is absent; the first entry is the
    // vertical line, as painted.
    ASSERT_EQ(lines.size(), 2u);
    Rect const vertical = lines[0], horizontal = lines[1];
    EXPECT_NEAR(vertical.left(), pos.x(), 1e-6);
    EXPECT_NEAR(vertical.top(), plot.top(), 1e-6);
    EXPECT_NEAR(vertical.bottom(), plot.bottom(), 1e-6);
    EXPECT_NEAR(horizontal.top(), pos.y(), 1e-6);
    EXPECT_NEAR(horizontal.left(), plot.left(), 1e-6);
    EXPECT_NEAR(horizontal.right(), plot.right(), 1e-6);
    // The settings keep the home view's ranges.
    EXPECT_EQ(widget.chart()->settings().minimum(1), 0.0);
    EXPECT_EQ(widget.chart()->settings().maximum(2), 10.0);
}

TEST_F(ChartWidgetTest, MovingOverAPointShowsItsToolTip) {
    move(at(5, 5));
    // The tool-tip waits for the pointer to rest.
    EXPECT_FALSE(QToolTip::isVisible());
    // qWaitFor keeps the event loop running, so the tool-tip's timer can fire, and returns as soon
    // as the condition holds. The 2000 ms are an upper limit, not a fixed delay.
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("b"));
    // Qt hides a tool-tip after a short delay.
    move(at(6.5, 3));
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

TEST_F(ChartWidgetTest, KeysZoomPanAndReset) {
    // `shift` is how far the data point (5, 5) moves on screen: the Left key pushes the content 20
    // pixels right, as the view moves left. Plus and Minus zoom about the centre, so it stays in
    // place.
    struct Case {
        Qt::Key key;
        double zoom;
        QPointF shift; // of the plot centre's content, in device units
    } const cases[] = {
        {Qt::Key_Plus, 1.25, {0, 0}},   {Qt::Key_Minus, 0.8, {0, 0}}, {Qt::Key_Left, 1.0, {20, 0}},
        {Qt::Key_Right, 1.0, {-20, 0}}, {Qt::Key_Up, 1.0, {0, 20}},   {Qt::Key_Down, 1.0, {0, -20}},
    };
    Matrix const initial = graph().dataToDevice();
    // Computed once at the home view and reused, which holds because each case ends with R
    // restoring that view.
    QPointF centre = at(5, 5); // the plot's centre
    for (Case const& c : cases) {
        SCOPED_TRACE(c.key);
        QTest::keyClick(&widget, c.key);
        EXPECT_NEAR(graph().zoomX(), c.zoom, 1e-12);
        EXPECT_NEAR(graph().zoomY(), c.zoom, 1e-12);
        expectUnder(centre + c.shift, 5, 5);

        QTest::keyClick(&widget, Qt::Key_R);
        EXPECT_EQ(graph().zoomX(), 1.0);
        EXPECT_EQ(graph().zoomY(), 1.0);
        // Comparing whole matrices also catches a leftover pan, which the zoom factors alone would
        // not show.
        EXPECT_TRUE(graph().dataToDevice() == initial);
    }
}

TEST_F(ChartWidgetTest, RResetsZoomAndPanAfterMouseActions) {
    Matrix const initial = graph().dataToDevice();
    wheel(at(3, 4), 360, Qt::NoModifier);
    drag(at(3, 4), at(6, 2), Qt::LeftButton);
    // Proves that the wheel and the drag changed the view; otherwise the checks after R would pass
    // without any reset.
    ASSERT_FALSE(graph().dataToDevice() == initial);
    QTest::keyClick(&widget, Qt::Key_R);
    EXPECT_EQ(graph().zoomX(), 1.0);
    EXPECT_EQ(graph().zoomY(), 1.0);
    EXPECT_TRUE(graph().dataToDevice() == initial);
}

TEST_F(ChartWidgetTest, ResizingLaysTheGraphOutAgain) {
    wheel(at(3, 4), 120, Qt::NoModifier);
    widget.resize(600, 420);
    // The inset stays 10 on each side: 600 - 20 = 580 and 420 - 20 = 400.
    EXPECT_TRUE(graph().plotRegion().boundingRect() == Rect(10, 10, 580, 400));
    // The zoom survives a new layout.
    EXPECT_NEAR(graph().zoomX(), 1.25, 1e-12);
    QTest::keyClick(&widget, Qt::Key_R);
    // After the reset the home ranges fill the new plot area: its top left corner shows (0, 10)
    // and its bottom right (10, 0), as y grows upwards.
    expectUnder(QPointF(10, 10), 0, 10);
    expectUnder(QPointF(590, 410), 10, 0);
}

} // namespace

// Over a time axis, a logarithmic one and a right axis of its own the status line and the
// tool-tips speak in dates and in the axes' own values, at home and after a zoom.
TEST(ChartWidgetScales, StatusLineAndToolTipsReadTheAxesValues) {
    // Sets the default for the whole process, so a QLocale made without arguments no longer
    // follows the machine's settings. It stays in force for tests that run later.
    QLocale::setDefault(QLocale::c());
    ChartDescription d = DescriptionParser::parseText(R"({
      "size": [400, 300], "timezone": "Europe/Berlin",
      "range": {"x": ["2024-03-12T00:00:00Z", "2024-03-13T00:00:00Z"], "y": [1, 10000]},
      "axes": [{"edge": "bottom"}, {"edge": "left", "scale": "log"},
               {"edge": "right", "range": [0, 50]}],
      "series": [
        {"kind": "point", "name": "price", "data": [["2024-03-12T12:00:00Z", 100]]},
        {"kind": "point", "name": "volume", "axis": "right", "data": [["2024-03-12T06:00:00Z", 10]]}
      ]})",
                                                      "scales.json", ".");
    ChartWidget widget;
    widget.resize(400, 300);
    widget.setChart(ChartBuilder::build(d, plugin()));
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    IGraphAdapter& graph = *widget.graph();
    // The x coordinate is in seconds since 1970 and y is the base-10 logarithm of the value, so
    // the axis from 1 to 10000 runs from 0 to 4 here.
    auto at = [&](double x, double y) {
        Point p = graph.dataToDevice().map(Point(x, y));
        return QPointF(p.x(), p.y());
    };
    auto move = [&](QPointF const& pos) {
        QMouseEvent e(QEvent::MouseMove, pos, widget.mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&widget, &e);
    };
    double const noon = 1710244800.0; // 2024-03-12 12:00 UTC, 13:00 in Berlin
    // 2.0 is log10 of 100, the price point's value. It is halfway up the plot, so the right axis
    // reads half of 50, which is 25.
    move(at(noon, 2.0));
    EXPECT_EQ(widget.statusText(),
              QStringLiteral("x: 2024-03-12 13:00:00 CET   y: 100   right: 25   zoom: 1 × 1"));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("price: 2024-03-12 13:00:00 CET, 100"));

    // The right series reads in its own values.
    move(at(noon - 6 * 3600, 0.8)); // 10 of the right range 0..50 is 0.8 of log10 0..4
    // Waits for the text and not just for visibility, since the price tool-tip may still be
    // showing after the move.
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return QToolTip::text() == QStringLiteral("volume: 2024-03-12 07:00:00 CET, 10"); },
        2000))
        << QToolTip::text().toStdString();

    // The anchor is the pixel that shows noon and 100, so zooming by 4 leaves that data in place.
    // The readings must therefore repeat, with only the zoom part changed.
    graph.zoomAt(4.0, 4.0, Point(at(noon, 2.0).x(), at(noon, 2.0).y()));
    move(at(noon, 2.0));
    EXPECT_EQ(widget.statusText(),
              QStringLiteral("x: 2024-03-12 13:00:00 CET   y: 100   right: 25   zoom: 4 × 4"));
}
