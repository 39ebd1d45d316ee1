// BadModelTest: what the graph does with a host model holding bad or changing data.
#include "HostGraphTest.h"

#include "host/Cell.h"

#include <boost/any.hpp>

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <limits>
#include <ostream>
#include <string>

namespace {

using robustness::HostGraphTest;

double const inf = std::numeric_limits<double>::infinity();
double const nan = std::numeric_limits<double>::quiet_NaN();

// --- non-finite and huge values -------------------------------------------------------

struct BadValueCase {
    char const* name;
    int kind;
    double x;
    double y;
};

// Failure messages name the case, not its bytes.
void PrintTo(BadValueCase const& c, std::ostream* os) {
    *os << c.name;
}

class NonFiniteCellTest : public HostGraphTest, public ::testing::WithParamInterface<BadValueCase> {
protected:
    /// Good cells at (2, 2) and (8, 8) around a middle cell that is bad (or empty).
    void fill(bool badMiddle) {
        BadValueCase const& c = GetParam();
        model->resize(1, 3);
        model->setSeriesKind(0, c.kind);
        model->setCell(0, 0, 2, 2, L"first");
        if (badMiddle)
            model->setCell(0, 1, c.x, c.y, L"bad");
        model->setCell(0, 2, 8, 8, L"last");
    }
};

// A bad value is data like any other: its element is kept, and it must not disturb
// the rest of the graph. The graph with the bad cell answers every hit test on the good
// cells as the graph without it does, and paints through the Qt backend.
TEST_P(NonFiniteCellTest, KeepsItsElementAndLeavesTheOthersWorking) {
    fill(false);
    load();
    std::size_t const elementsWithout = graph->elements().size();
    int const firstWithout = toolTipAt(device(2, 2));
    int const lastWithout = toolTipAt(device(8, 8));

    fill(true);
    load();
    bool const perPoint = GetParam().kind != 1 && GetParam().kind != 2;
    EXPECT_EQ(graph->elements().size(), elementsWithout + (perPoint ? 1u : 0u));
    EXPECT_EQ(toolTipAt(device(2, 2)), firstWithout);
    EXPECT_EQ(toolTipAt(device(8, 8)), lastWithout);
    EXPECT_EQ(toolTipAt(Point(nan, nan)), 7);
    bool painted = false;
    paint(&painted);
    EXPECT_TRUE(painted);
    EXPECT_GT(paintedPixels(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndValues, NonFiniteCellTest,
    ::testing::Values(BadValueCase{"pointNaN", 0, nan, 5}, BadValueCase{"pointInf", 0, 5, inf},
                      BadValueCase{"pointMax", 0, DBL_MAX, -DBL_MAX},
                      BadValueCase{"lineNaN", 1, 5, nan}, BadValueCase{"lineInf", 1, -inf, 5},
                      BadValueCase{"lineHuge", 1, 1e300, 1e300},
                      BadValueCase{"contourNaN", 2, nan, nan},
                      BadValueCase{"contourInf", 2, inf, -inf}, BadValueCase{"barNaN", 3, 5, nan},
                      BadValueCase{"barInf", 3, 5, -inf}, BadValueCase{"contactNaN", 5, nan, 5},
                      BadValueCase{"contactMax", 5, 5, DBL_MAX}),
    [](auto const& info) { return std::string(info.param.name); });

// --- kinds ------------------------------------------------------------------------------

struct KindCase {
    char const* name;
    int kind;
    int defaultKind;
};

// Failure messages name the case, not its bytes.
void PrintTo(KindCase const& c, std::ostream* os) {
    *os << c.name;
}

class UnknownKindTest : public HostGraphTest, public ::testing::WithParamInterface<KindCase> {};

// Kinds without a meaning (and "use the default" with a default without one) create no
// element, and the graph paints exactly what it paints for an empty model.
TEST_P(UnknownKindTest, CreatesNothing) {
    layout();
    std::size_t const emptyDraws = paint().drawCount();
    model->resize(2, 4);
    for (int s = 0; s < 2; ++s) {
        model->setSeriesKind(s, GetParam().kind);
        for (int p = 0; p < 4; ++p)
            model->setCell(s, p, p, p);
    }
    load(GetParam().defaultKind);
    EXPECT_TRUE(graph->elements().empty());
    EXPECT_EQ(paint().drawCount(), emptyDraws);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnknownKindTest,
    ::testing::Values(KindCase{"six", 6, 0}, KindCase{"nine", 9, 0}, KindCase{"minusOne", -1, 0},
                      KindCase{"intMin", INT_MIN, 0}, KindCase{"intMax", INT_MAX, 0},
                      KindCase{"hidden", 4, 0}, KindCase{"errorValuesAlone", 7, 0},
                      KindCase{"defaultOfUnknown", 8, 6}, KindCase{"defaultOfNegative", 8, -1},
                      KindCase{"defaultOfDefault", 8, 8}, KindCase{"defaultOfHidden", 8, 4}),
    [](auto const& info) { return std::string(info.param.name); });

// --- foreign cells -----------------------------------------------------------------------

class ForeignCellTest : public HostGraphTest {
protected:
    ForeignCellTest() {
        model->resize(2, 3);
        for (int s = 0; s < 2; ++s)
            for (int p = 0; p < 3; ++p)
                model->setCell(s, p, 1 + 3 * p, 1 + 3 * s, L"cell");
    }
};

// loadSeries lets bad_any_cast through (the one exception of the interface) and keeps
// what it built; the graph stays usable and the next load after the host repairs its
// model builds everything.
TEST_F(ForeignCellTest, ThrowsFromLoadAndTheGraphStaysUsable) {
    model->setForeignCell(1, 1, boost::any(42));
    layout();
    EXPECT_THROW(graph->loadSeries(0, 2, 3), boost::bad_any_cast);
    EXPECT_EQ(graph->elements().size(), 4u);
    layout();
    bool painted = false;
    paint(&painted);
    EXPECT_TRUE(painted);
    EXPECT_EQ(toolTipAt(device(1, 1)), 0);

    model->setCell(1, 1, 4, 4);
    load();
    EXPECT_EQ(graph->elements().size(), 6u);
}

// A cell that turns foreign after the load is read only for its text: the element then
// has none, and nothing throws from hit tests or painting.
TEST_F(ForeignCellTest, AfterTheLoadGivesAnEmptyText) {
    load();
    model->setForeignCell(0, 0, boost::any(std::wstring(L"not a cell")));
    boost::any result;
    EXPECT_NO_THROW(graph->toolTipAt(device(1, 1), result));
    std::wstring const* text = boost::any_cast<std::wstring>(&result);
    EXPECT_TRUE(!text || text->empty());
    EXPECT_NO_THROW(paint());
    EXPECT_NO_THROW(graph->selectAt(device(1, 1), result, 0));
}

// --- a model that changes under the graph --------------------------------------------

// The host may change its model between loads. Elements of series and points the model no
// longer has keep painting their old data; hit tests and selections reach the model only
// through indices it answers safely.
TEST_F(HostGraphTest, ModelShrunkWithoutReloadStaysSafe) {
    model->resize(3, 10);
    for (int s = 0; s < 3; ++s) {
        model->setSeriesKind(s, s);
        for (int p = 0; p < 10; ++p)
            model->setCell(s, p, p, s + 1, L"t");
    }
    load();
    std::size_t const elements = graph->elements().size();
    model->resize(1, 2);

    bool painted = false;
    paint(&painted);
    EXPECT_TRUE(painted);
    boost::any result;
    graph->toolTipAt(device(5, 1), result);
    graph->selectAt(device(5, 1), result, 0);
    graph->selectIn(Region(Rect(0, 0, 640, 480)), 1);
    EXPECT_LE(model->selectedCount(), 2);
    graph->refreshElement(2, 5);
    graph->applyStyle(graph->elementStyle(2, -1), 2, -1);
    EXPECT_EQ(graph->elements().size(), elements);
    // removal reads the model's counts at the call: what lies beyond them stays
    graph->removeSeries(1, 2);
    EXPECT_EQ(graph->elements().size(), elements);
    paint(&painted);
    EXPECT_TRUE(painted);
}

// --- counts -----------------------------------------------------------------------------

// Counts beyond the model are bounded by what it holds: the same elements as with the
// model's own counts.
TEST_F(HostGraphTest, LoadCountsBeyondTheModelLoadWhatItHolds) {
    model->resize(2, 5);
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < 5; ++p)
            model->setCell(s, p, p, s);
    load();
    std::size_t const exact = graph->elements().size();
    graph->loadSeries(0, UINT_MAX, UINT_MAX);
    EXPECT_EQ(graph->elements().size(), exact);
    graph->loadSeries(0, 1, 2);
    EXPECT_EQ(graph->elements().size(), 2u);
}

// Removal with counts up to UINT_MAX (first + count past the unsigned range included)
// visits only the model's series and points, and keeps the index exact.
TEST_F(HostGraphTest, HugeRemovalCountsRemoveOnlyWhatExists) {
    model->resize(3, 4);
    for (int s = 0; s < 3; ++s)
        for (int p = 0; p < 4; ++p)
            model->setCell(s, p, p, s);
    load();
    graph->removePoints(UINT_MAX - 1, 5);
    graph->removeSeries(UINT_MAX, UINT_MAX);
    EXPECT_EQ(graph->elements().size(), 12u);
    graph->removePoints(2, UINT_MAX);
    EXPECT_EQ(graph->elements().size(), 6u);
    graph->removeSeries(1, UINT_MAX);
    EXPECT_EQ(graph->elements().size(), 2u);
    bool painted = false;
    paint(&painted);
    EXPECT_TRUE(painted);
}

// --- before the host's duties are met --------------------------------------------------

// Hosts must set a model before series and style operations and settings before layout.
// A graph used before either still answers everything safely: nothing to load, remove,
// hit or style, and paints of its background and axes only.
TEST(HostDuties, AGraphWithoutModelOrSettingsAnswersSafely) {
    chartplug::ensureGuiApplication();
    std::unique_ptr<IGraphAdapter> graph(GetGraph());
    graph->loadSeries(0, 3, 3);
    graph->removeSeries(0, 1);
    graph->removePoints(0, 1);
    graph->refreshElement(0, 0);
    EXPECT_TRUE(graph->elements().empty());
    EXPECT_TRUE(graph->createStyle(3, false));
    EXPECT_FALSE(graph->elementStyle(0, -1));
    EXPECT_FALSE(graph->applyStyle(graph->graphStyle(), 0, -1));
    EXPECT_TRUE(graph->resetStyles());
    boost::any result;
    EXPECT_EQ(graph->toolTipAt(Point(1, 1), result), 7);
    EXPECT_EQ(graph->selectAt(Point(1, 1), result, 0), 7);
    EXPECT_EQ(graph->selectIn(Region(Rect(0, 0, 10, 10)), 0), 7);
    graph->addAxis(AxisBottom, 0);
    graph->zoom(2, 2);
    graph->pan(1, 1);
    EXPECT_TRUE(graph->setCrosshair(Point(5, 5)));
    graph->setRegion(Region(Rect(0, 0, 100, 100)));
    chartplug::RecordingPainter recording;
    EXPECT_TRUE(graph->paint(recording, -1));
    EXPECT_GT(recording.drawCount(), 0u);
}

} // namespace
