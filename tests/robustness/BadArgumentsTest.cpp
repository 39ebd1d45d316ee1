// BadArgumentsTest: host calls with arguments from the far ends of their types.
#include "HostGraphTest.h"

#include "host/Font.h"
#include "interfaces/Axis.h"
#include "interfaces/ILegend.h"
#include "interfaces/ILegendItem.h"
#include "interfaces/IStyle.h"
#include "style/PropertyStyle.h"

#include <boost/any.hpp>

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using robustness::HostGraphTest;
using robustness::isFinite;

double const inf = std::numeric_limits<double>::infinity();
double const nan = std::numeric_limits<double>::quiet_NaN();

/// Three point series and a line over the fixture's 0..10 ranges.
class LoadedGraphTest : public HostGraphTest {
protected:
    LoadedGraphTest() {
        for (int s = 0; s < 3; ++s)
            model->addSeries(0, {Point(1, 1 + s), Point(5, 5 + s), Point(9, 2 + s)});
        model->addSeries(1, {Point(0, 0), Point(10, 10)});
        load();
    }
};

// --- hit tests ---------------------------------------------------------------------------

// Positions and regions nobody could point at hit nothing and select nothing.
TEST_F(LoadedGraphTest, HitTestsAtImpossiblePositionsHitNothing) {
    Point const points[] = {Point(nan, nan),      Point(inf, 100),         Point(-inf, -inf),
                            Point(1e300, -1e300), Point(DBL_MAX, DBL_MAX), Point(nan, 240)};
    for (Point const& p : points) {
        SCOPED_TRACE(testing::Message() << p.x() << ", " << p.y());
        boost::any result;
        EXPECT_EQ(graph->toolTipAt(p, result), 7);
        for (int mode : {0, 1, 2, -1, INT_MAX}) {
            EXPECT_EQ(graph->selectAt(p, result, mode), 7);
            EXPECT_EQ(model->selectedCount(), 0);
        }
        EXPECT_TRUE(graph->setCrosshair(p));
    }
    Region const regions[] = {Region(), Region(Rect(nan, 0, 100, 100)),
                              Region(Rect(0, 0, inf, inf)), Region(Rect(0, 0, -640, -480))};
    for (Region const& r : regions) {
        EXPECT_EQ(graph->selectIn(r, 1), 7);
        EXPECT_EQ(model->selectedCount(), 0);
    }
    bool painted = false;
    paint(&painted);
    EXPECT_TRUE(painted);
}

// --- zoom and pan ------------------------------------------------------------------------

struct ViewCase {
    char const* name;
    std::function<void(IGraphAdapter&)> change;
};

// Failure messages name the case, not its bytes.
void PrintTo(ViewCase const& c, std::ostream* os) {
    *os << c.name;
}

class BadViewTest : public LoadedGraphTest, public ::testing::WithParamInterface<ViewCase> {};

// A factor or distance that is not a usable number breaks the view (a factor of 0
// collapses it, as documented); painting and hit tests still come back, and resetView
// always brings the exact layout transform back.
TEST_P(BadViewTest, ResetViewRestoresTheLayout) {
    Matrix const base = graph->baseTransform();
    GetParam().change(*graph);
    bool painted = false;
    paint(&painted);
    EXPECT_TRUE(painted);
    boost::any result;
    int const code = graph->toolTipAt(Point(320, 240), result);
    EXPECT_TRUE(code == 0 || code == 2 || code == 3 || code == 7) << code;
    graph->resetView();
    EXPECT_EQ(graph->dataToDevice(), base);
    EXPECT_EQ(graph->zoomFactor(), 1.0);
    EXPECT_EQ(toolTipAt(device(5, 5)), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, BadViewTest,
    ::testing::Values(ViewCase{"zoomZero", [](IGraphAdapter& g) { g.zoom(0, 0); }},
                      ViewCase{"zoomNegative", [](IGraphAdapter& g) { g.zoom(-1, -3); }},
                      ViewCase{"zoomNaN", [](IGraphAdapter& g) { g.zoom(nan, 1); }},
                      ViewCase{"zoomInfinite", [](IGraphAdapter& g) { g.zoom(inf, inf); }},
                      ViewCase{"zoomHuge", [](IGraphAdapter& g) { g.zoom(1e300, 1e-300); }},
                      ViewCase{"zoomAtNaNPosition",
                               [](IGraphAdapter& g) { g.zoomAt(2, 2, Point(nan, nan)); }},
                      ViewCase{"zoomAtAfterCollapse",
                               [](IGraphAdapter& g) {
                                   g.zoom(0, 0);
                                   g.zoomAt(2, 2, Point(100, 100));
                               }},
                      ViewCase{"panInfinite", [](IGraphAdapter& g) { g.pan(inf, -inf); }},
                      ViewCase{"panNaN", [](IGraphAdapter& g) { g.pan(nan, nan); }},
                      ViewCase{"panHuge", [](IGraphAdapter& g) { g.pan(1e308, 1e308); }},
                      ViewCase{"limitsReversedAndNegative",
                               [](IGraphAdapter& g) {
                                   g.setZoomPercentLimits(INT_MAX, INT_MIN);
                                   g.setZoomLimited(true);
                                   g.zoom(2, 0.5);
                               }}),
    [](auto const& info) { return std::string(info.param.name); });

// --- widget regions ----------------------------------------------------------------------

// An empty or unusable widget region paints nothing and says so; any other lays out inside
// itself.
TEST_F(LoadedGraphTest, WidgetRegionsOfEveryShape) {
    struct Case {
        Region region;
        bool paints;
    };
    // A rectangle of negative size is normalised, like every rectangle a region takes.
    Case const cases[] = {{Region(), false},
                          {Region(Rect(0, 0, nan, 100)), false},
                          {Region(Rect(0, 0, inf, inf)), false},
                          {Region(Rect(0, 0, -640, 480)), true},
                          {Region(Rect(0, 0, 3, 3)), true},
                          {Region(Rect(-1e300, -1e300, 2e300, 2e300)), true},
                          {Region(Rect(0, 0, 1e308, 1e308)), true},
                          {Region(Polygon{Point(0, 0), Point(600, 0), Point(0, 400)}), true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.region.boundingRect().width());
        graph->setRegion(c.region);
        bool painted = false;
        paint(&painted);
        EXPECT_EQ(painted, c.paints);
        EXPECT_TRUE(isFinite(graph->dataToDevice()));
        if (!graph->plotRegion().isEmpty()) {
            EXPECT_TRUE(
                c.region.boundingRect().contains(graph->plotRegion().boundingRect().topLeft()));
        }
        graph->decorationRegion(c.region);
    }
}

// --- styles ------------------------------------------------------------------------------

// Sizes and fonts from the far ends of double reach the style unchecked; painting reads
// them back without drawing anything non-finite's worth of harm, and the title and legend
// still take a band.
TEST_F(LoadedGraphTest, StyleValuesFromTheEndsOfDoublePaint) {
    boost::shared_ptr<IStyle> style = graph->graphStyle();
    double const sizes[] = {nan, inf, -inf, -5, 0, 1e300, 5e-324};
    graph->setTitle(L"Title");
    graph->legend().lock()->addItem().lock()->setText(L"entry");
    for (double size : sizes) {
        SCOPED_TRACE(size);
        for (int kind = -1; kind <= 6; ++kind)
            EXPECT_TRUE(style->setSize(kind, size));
        style->setAxisWidth(AxisBottom, size);
        style->setAxisValueA(AxisLeft, size);
        style->setAxisValueB(AxisLeft, size);
        style->setTitleFont(Font(String(L"Arial"), size));
        style->setLegendFont(Font(String(L"No Such Family"), size));
        style->setAxisFont(Font(String(L""), size));
        EXPECT_TRUE(graph->setGraphStyle(style));
        EXPECT_TRUE(graph->applyStyle(style, -1, -1));
        layout();
        bool painted = false;
        paint(&painted);
        EXPECT_TRUE(painted);
        EXPECT_TRUE(isFinite(graph->dataToDevice()));
        EXPECT_GT(paintedPixels(), 0);
    }
}

// Kinds, ids and keys that name nothing give the documented empty answers.
TEST_F(LoadedGraphTest, StyleCallsThatNameNothing) {
    for (int kind : {-1, 6, 99, INT_MIN, INT_MAX}) {
        EXPECT_FALSE(graph->createStyle(kind, false));
        EXPECT_FALSE(graph->styleById(graph->createStyleId(kind, false)));
    }
    // An ordinary style's id names no record once its last view is gone. (Arbitrary ids
    // are no good here: reading through a view made from a bare id creates its record, and
    // the registry is shared by the whole process.)
    for (int id : {graph->createStyleId(3, false), graph->createStyleId(2, false)}) {
        EXPECT_FALSE(graph->styleById(id));
        EXPECT_FALSE(graph->applyStyleId(id, 0, 0));
    }
    for (int series : {-2, 4, INT_MAX, INT_MIN})
        EXPECT_FALSE(graph->elementStyle(series, 0));
    EXPECT_FALSE(graph->applyStyle(boost::shared_ptr<IStyle>(), 0, 0));
    // A graph style id without a record is taken as it is (the setter cannot fail); the
    // graph then reads the default style's values.
    EXPECT_TRUE(graph->setGraphStyleId(987654));
    layout();
    bool painted = false;
    paint(&painted);
    EXPECT_TRUE(painted);
    EXPECT_GT(paintedPixels(), 0);
}

// --- legend ------------------------------------------------------------------------------

// Positions outside left, right, top and bottom are kept as given and lay the legend out
// as a band across the top; indices outside the entries reach nothing.
TEST_F(LoadedGraphTest, LegendPositionsAndIndicesOutsideTheirRange) {
    boost::shared_ptr<ILegend> legend = graph->legend().lock();
    ASSERT_TRUE(legend);
    legend->addItem().lock()->setText(L"a");
    legend->addItem().lock()->setText(L"b");
    legend->setPosition(2);
    layout();
    Region const topBand = graph->decorationRegion(Region(Rect(0, 0, 640, 480)));
    for (int position : {-1, 4, 99, INT_MIN, INT_MAX}) {
        legend->setPosition(position);
        EXPECT_EQ(legend->position(), position);
        layout();
        EXPECT_EQ(graph->decorationRegion(Region(Rect(0, 0, 640, 480))), topBand);
    }
    for (int index : {-1, 3, INT_MAX, INT_MIN}) {
        EXPECT_TRUE(legend->item(index).expired());
        legend->removeItem(index);
        EXPECT_EQ(legend->count(), 2);
    }
    bool painted = false;
    paint(&painted);
    EXPECT_TRUE(painted);
}

// --- axes --------------------------------------------------------------------------------

// A step that is not a positive finite number, or a range of any kind, never makes tick
// generation run away: each axis paints a bounded number of labels.
TEST_F(LoadedGraphTest, AxisStepsAndRangesFromTheEndsOfDouble) {
    double const steps[] = {-1, nan, inf, -inf, 5e-324, 1e-300, 1e300};
    for (double step : steps) {
        SCOPED_TRACE(step);
        for (int edge = AxisTop; edge <= AxisRight; ++edge) {
            Axis* axis = graph->axis(enAxisType(edge));
            axis->setMajorStep(step)->setMinorStep(step)->setMinorTicksVisible(true);
            axis->setMinorGridVisible(true)->setMajorGridVisible(true);
        }
        layout();
        chartplug::RecordingPainter recording = paint();
        EXPECT_LT(recording.count(chartplug::RecordingPainter::DrawText), 400u);
        EXPECT_LT(recording.drawCount(), 20000u);
    }
    double const ranges[][2] = {{nan, 1}, {-inf, inf}, {0, 1e300}, {5, 5}, {1, 1 + 1e-15}};
    for (auto const& r : ranges) {
        graph->axis(AxisBottom)->setRange(r[0], r[1]);
        graph->axis(AxisBottom)->setTextLabels(std::vector<std::wstring>(1000, L"label"));
        layout();
        chartplug::RecordingPainter recording = paint();
        EXPECT_LT(recording.count(chartplug::RecordingPainter::DrawText), 400u);
    }
}

// The spare values of enAxisType (0, 5, 6, 7) are keys like the edges: an axis can be
// made for each, an axis can be given one as its type and back, and the style takes them
// (its axis properties are shared by every edge); layout and painting carry on.
TEST_F(LoadedGraphTest, SpareAxisTypes) {
    boost::shared_ptr<IStyle> style = graph->graphStyle();
    for (int type : {0, 5, 6, 7}) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(style->setAxisWidth(enAxisType(type), 3));
        graph->addAxis(enAxisType(type), 0);
        EXPECT_NE(graph->axis(enAxisType(type)), nullptr);
        graph->axis(AxisLeft)->setType(enAxisType(type));
        graph->axis(AxisLeft)->setType(AxisLeft);
        layout();
        bool painted = false;
        paint(&painted);
        EXPECT_TRUE(painted);
        EXPECT_TRUE(isFinite(graph->dataToDevice()));
    }
}

// --- texts -------------------------------------------------------------------------------

// Texts are any sequence of wide characters: NUL, lone surrogates and values beyond
// U+10FFFF are measured and drawn like letters.
TEST_F(LoadedGraphTest, TextsWithAnyCodeUnits) {
    std::wstring odd;
    for (wchar_t c : {wchar_t(0), wchar_t(0xD800), wchar_t(0xDFFF), wchar_t(0x110000),
                      wchar_t(0x7fffffff), wchar_t(0xFFFE), wchar_t(L'x')})
        odd.push_back(c);
    graph->setTitle(odd);
    EXPECT_EQ(graph->title(), odd);
    graph->setSubtitle(String(odd));
    graph->axis(AxisBottom)->setTitle(odd);
    graph->axis(AxisLeft)->setTextLabelsEnabled(true);
    graph->axis(AxisLeft)->setTextLabels({odd, odd});
    graph->legend().lock()->addItem().lock()->setText(odd);
    graph->legend().lock()->setTitle(odd);
    for (int position : {-1, 0, 5, 10, INT_MAX})
        graph->addLabel(String(odd), Point(5, 5), position);
    graph->addLabel(String(L"nowhere"), Point(nan, inf), 1);
    layout();
    bool painted = false;
    paint(&painted);
    EXPECT_TRUE(painted);
    EXPECT_GT(paintedPixels(), 0);
}

} // namespace
