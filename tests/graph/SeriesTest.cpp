// Tests of building series elements from the model, removal, renumbering and refresh.
#include "GraphFixture.h"

#include "elements/BarElementAdapter.h"
#include "elements/ContactPointElementAdapter.h"
#include "elements/ContourElementAdapter.h"
#include "elements/ErrorBarElementAdapter.h"
#include "elements/LineElementAdapter.h"
#include "elements/PointElementAdapter.h"
#include "host/Cell.h"
#include "style/PropertyStyle.h"
#include "style/StyleKind.h"

#include <boost/any.hpp>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <typeinfo>

using namespace graphtest;

namespace {

using Index = GraphAdapter::ElementIndex;

// Fixture for filling the model, loading it into the graph and comparing the element list with the
// index. The list holds elements in creation order, and the index maps a (series, point) key to a
// position in that list. An element that stands for a whole series, such as a line, carries point
// -1 in its key. The model must be filled before loadSeries, which builds elements from the cells
// it finds during the call.
class SeriesTest : public GraphFixture {
protected:
    // Works for any kind, not just points. Cell j lies at (j, y), so x tells the original point
    // number and y can mark the series, which lets the removal tests recognise an element after
    // its key has changed.
    void addPointSeries(int kind, int count, double y) {
        std::vector<Point> points;
        for (int j = 0; j < count; ++j)
            points.emplace_back(j, y);
        model->addSeries(kind, points);
    }

    /// The keys of the elements, in list order.
    std::vector<Key> keys() {
        std::vector<Key> result;
        for (std::size_t i = 0; i < graph.elements().size(); ++i)
            result.push_back(keyOf(i));
        return result;
    }

    /// Every index entry names the element carrying that key, and the other way round.
    void expectIndexConsistent() {
        // Index keys are unique, so two entries cannot both match the key of one element. With
        // equal sizes, that makes the checks below prove a one-to-one match.
        EXPECT_EQ(graph.elementIndex().size(), graph.elements().size());
        for (auto const& entry : graph.elementIndex()) {
            // ASSERT stops before keyOf would read past the end of the list. It leaves only this
            // helper; the calling test carries on.
            ASSERT_LT(entry.second, graph.elements().size());
            EXPECT_EQ(keyOf(entry.second), entry.first);
        }
    }
};

TEST_F(SeriesTest, LinesAndPointsInCreationOrder) {
    addPointSeries(1, 3, 1);
    addPointSeries(1, 3, 2);
    addPointSeries(0, 3, 3);
    // The arguments are the kind used for series whose own kind is 8, then how many series and how
    // many points to read. Two lines give one element each and the point series gives three, hence
    // five.
    graph.loadSeries(0, 3, 3);
    ASSERT_EQ(graph.elements().size(), 5u);
    EXPECT_NE(element<LineElementAdapter>(0), nullptr);
    EXPECT_NE(element<LineElementAdapter>(1), nullptr);
    for (std::size_t i = 2; i < 5; ++i) {
        GraphElement const& e = *graph.elements()[i];
        // typeid on the reference compares the exact dynamic type, where a dynamic_cast would also
        // accept a derived class.
        EXPECT_EQ(typeid(e), typeid(PointElementAdapter));
    }
    EXPECT_EQ(graph.elementIndex(),
              (Index{{{0, -1}, 0}, {{1, -1}, 1}, {{2, 0}, 2}, {{2, 1}, 3}, {{2, 2}, 4}}));
    expectIndexConsistent();
    // a line holds one vertex per cell, keyed by the cell
    auto& vertices = element<LineElementAdapter>(1)->points();
    ASSERT_EQ(vertices.size(), 3u);
    auto* vertex = dynamic_cast<PointElementAdapter*>(vertices[2].get());
    expectNear(vertex->dataPoint(), Point(2, 2));
    EXPECT_EQ(vertex->seriesIndex(), 1);
    EXPECT_EQ(vertex->pointIndex(), 2);
}

// One row of the kind table: the kind stored in the model, the default kind handed to loadSeries,
// and what a series of two points must turn into. The default counts only for model kind 8; the
// other rows pass a default different from their own kind, so using it by mistake would show.
struct KindCase {
    char const* name;
    int modelKind;
    int defaultKind;
    char const* type; // typeid name of the elements, or "" for none
    // For two points: 2 when each point gets its own element, 1 when one element covers the
    // series, 0 when nothing is drawn.
    std::size_t count;
};

class KindTest : public SeriesTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindTest, CreatesTheElementsOfTheKind) {
    KindCase const& c = GetParam();
    addPointSeries(c.modelKind, 2, 1);
    graph.loadSeries(c.defaultKind, 1, 2);
    ASSERT_EQ(graph.elements().size(), c.count);
    for (auto const& e : graph.elements()) {
        GraphElement const& made = *e;
        // Compared as strings because equal type names need not share one pointer. Rows with an
        // empty type expect no elements, so the loop body does not run for them.
        EXPECT_EQ(std::string(typeid(made).name()), std::string(c.type));
    }
    expectIndexConsistent();
}

// The last argument turns each row's name into part of the test name, so names must be unique and
// purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KindTest,
    ::testing::Values(KindCase{"point", 0, 1, typeid(PointElementAdapter).name(), 2},
                      KindCase{"line", 1, 0, typeid(LineElementAdapter).name(), 1},
                      KindCase{"contour", 2, 0, typeid(ContourElementAdapter).name(), 1},
                      KindCase{"bar", 3, 0, typeid(BarElementAdapter).name(), 2},
                      KindCase{"hidden", 4, 0, "", 0},
                      KindCase{"contact", 5, 0, typeid(ContactPointElementAdapter).name(), 2},
                      KindCase{"six", 6, 0, "", 0}, KindCase{"negative", -1, 0, "", 0},
                      KindCase{"errorValues", 7, 0, "", 0},
                      KindCase{"defaultBar", 8, 3, typeid(BarElementAdapter).name(), 2},
                      KindCase{"defaultLine", 8, 1, typeid(LineElementAdapter).name(), 1},
                      KindCase{"defaultSix", 8, 6, "", 0}, KindCase{"defaultHidden", 8, 4, "", 0},
                      KindCase{"defaultErrorValues", 8, 7, "", 0}),
    [](auto const& info) { return std::string(info.param.name); });

// The magnitude comes from the x of the error cell with the same point number, and y is ignored:
// (0.5, 9) gives +0.5 and -0.5 to point 0 of both point series.
TEST_F(SeriesTest, ErrorValueSeriesGivesPointSeriesErrorBars) {
    addPointSeries(0, 3, 1);
    addPointSeries(0, 3, 2);
    model->addSeries(7, {Point(0.5, 9), Point(0, 0), Point(2, 9)});
    model->clearCell(2, 1); // an empty error cell still gives an error bar, without offsets
    graph.loadSeries(0, 3, 3);
    ASSERT_EQ(graph.elements().size(), 6u); // the error series draws nothing
    float const expected[] = {0.5f, 0.0f, 2.0f};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        auto* bar = element<ErrorBarElementAdapter>(i);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->plusError(), expected[i % 3]);
        // For the cleared cell the expected value is -0.0f, which compares equal to 0.0f, so
        // either sign of zero passes.
        EXPECT_EQ(bar->minusError(), -expected[i % 3]);
        EXPECT_EQ(keyOf(i), Key(int(i / 3), int(i % 3)));
    }
}

TEST_F(SeriesTest, OnlyTheFirstErrorValueSeriesSuppliesMagnitudes) {
    addPointSeries(0, 2, 1);
    model->addSeries(7, {Point(1, 0), Point(1.5, 0)});
    model->addSeries(7, {Point(5, 0), Point(6, 0)});
    graph.loadSeries(0, 3, 2);
    ASSERT_EQ(graph.elements().size(), 2u);
    EXPECT_EQ(element<ErrorBarElementAdapter>(0)->plusError(), 1.0f);
    EXPECT_EQ(element<ErrorBarElementAdapter>(1)->plusError(), 1.5f);
}

// Series 1 has kind 8 and resolves to 7 through the default, so it draws nothing. It does not
// supply magnitudes either: series 0 stays plain points, not error bars.
TEST_F(SeriesTest, DefaultKindSeriesIsNeverTheErrorValueSeries) {
    addPointSeries(0, 2, 1);
    addPointSeries(8, 2, 2);
    graph.loadSeries(7, 2, 2);
    ASSERT_EQ(graph.elements().size(), 2u);
    for (auto const& e : graph.elements()) {
        GraphElement const& made = *e;
        EXPECT_EQ(typeid(made), typeid(PointElementAdapter));
    }
}

// 1e300 lies far outside the range of float, where a plain conversion from double is undefined, so
// the offsets are expected at the largest finite values and not at infinity.
TEST_F(SeriesTest, HugeErrorMagnitudeSaturates) {
    addPointSeries(0, 1, 1);
    model->addSeries(7, {Point(1e300, 0)});
    graph.loadSeries(0, 2, 1);
    auto* bar = element<ErrorBarElementAdapter>(0);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->plusError(), std::numeric_limits<float>::max());
    EXPECT_EQ(bar->minusError(), -std::numeric_limits<float>::max());
}

// Only one of the three series draws bars, yet the group size is 3: it follows the count passed to
// loadSeries, not the number of bar series.
TEST_F(SeriesTest, BarsAreGroupedByTheSeriesCountArgument) {
    addPointSeries(3, 2, 1);
    addPointSeries(0, 2, 1);
    addPointSeries(4, 2, 1);
    graph.loadSeries(0, 3, 2);
    auto* bar = element<BarElementAdapter>(0);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->barsPerGroup(), 3);
}

TEST_F(SeriesTest, EmptyCellsLeaveGaps) {
    addPointSeries(0, 4, 1);
    addPointSeries(1, 4, 2);
    model->clearCell(0, 2);
    model->clearCell(1, 2);
    graph.loadSeries(0, 2, 4);
    // The cleared cell has no entry and later cells keep their own point number, so key and
    // position drift apart: point 3 of series 0 sits at position 2.
    EXPECT_EQ(graph.elementIndex(), (Index{{{0, 0}, 0}, {{0, 1}, 1}, {{0, 3}, 2}, {{1, -1}, 3}}));
    auto& vertices = element<LineElementAdapter>(3)->points();
    ASSERT_EQ(vertices.size(), 3u);
    auto* last = dynamic_cast<PointElementAdapter*>(vertices[2].get());
    EXPECT_EQ(last->pointIndex(), 3); // the next vertex joins the previous one
    expectNear(last->dataPoint(), Point(3, 2));
}

TEST_F(SeriesTest, CellWithoutDataRepeatsThePreviousPosition) {
    model->addSeries(1, {Point(1, 1), Point(0, 0), Point(3, 3)});
    model->addSeries(0, {Point(2, 2), Point(0, 0)});
    // A null Cell pointer is not the same as a cleared cell: it still yields an element with its
    // own key, placed where the previous point of that series was.
    boost::any const none = boost::shared_ptr<Cell>();
    model->setForeignCell(0, 1, none);
    model->setForeignCell(1, 1, none);
    graph.loadSeries(0, 2, 3);
    auto& vertices = element<LineElementAdapter>(0)->points();
    ASSERT_EQ(vertices.size(), 3u);
    expectNear(dynamic_cast<PointElementAdapter*>(vertices[1].get())->dataPoint(), Point(1, 1));
    ASSERT_EQ(graph.elements().size(), 3u);
    expectNear(element<PointElementAdapter>(2)->dataPoint(), Point(2, 2));
    EXPECT_EQ(keyOf(2), Key(1, 1));
}

// Cells are read series by series and point by point, so the three before the bad one, (0,0),
// (0,1) and (1,0), remain in both list and index after the exception reaches the caller.
TEST_F(SeriesTest, ForeignCellThrowsAndKeepsWhatWasBuilt) {
    addPointSeries(0, 2, 1);
    addPointSeries(0, 2, 2);
    model->setForeignCell(1, 1, boost::any(std::string("not a cell")));
    EXPECT_THROW(graph.loadSeries(0, 2, 2), boost::bad_any_cast);
    ASSERT_EQ(graph.elements().size(), 3u);
    EXPECT_EQ(graph.elementIndex(), (Index{{{0, 0}, 0}, {{0, 1}, 1}, {{1, 0}, 2}}));
}

// A line long enough to be read in chunks while its vertices are made beside: every
// vertex in order, with its key, position and graph, over gaps and cells without data; a
// foreign cell far in leaves exactly the vertices before it.
TEST_F(SeriesTest, ABigLineHasEveryVertexInOrder) {
    int const n = 70001;
    std::vector<Point> points;
    // The y values jump from cell to cell (0, 919, 838, ...), so a vertex that lands in the wrong
    // place fails the position check. The largest product, 70000 * 7919, still fits in an int.
    for (int j = 0; j < n; ++j)
        points.emplace_back(j, (j * 7919) % 1000);
    struct Case {
        char const* name;
        int foreignAt; // -1: none
    };
    // None of these numbers falls on a gap (3, 4102, 8201, ...) or on a foreign cell, so the setup
    // calls below do not overwrite one another.
    int const emptyAt[] = {0, 4, 1028, 20000};
    for (Case const c :
         {Case{"whole", -1}, Case{"bad first chunk", 10001}, Case{"bad later chunk", 69001}}) {
        // Each case needs its own model, since the foreign cell of one case would otherwise stay
        // in the next.
        auto fresh = boost::make_shared<chartplug::TableModel>();
        fresh->addSeries(1, points);
        for (int j = 3; j < n; j += 4099)
            fresh->clearCell(0, j); // gaps, one in every chunk
        // Cells without data: the first cell, the first after a gap, the first of a later
        // run of reading, and one inside a run.
        for (int j : emptyAt)
            fresh->setForeignCell(0, j, boost::any(boost::shared_ptr<Cell>()));
        if (c.foreignAt >= 0)
            fresh->setForeignCell(0, c.foreignAt, boost::any(std::string("not a cell")));
        graph.setModel(fresh);
        if (c.foreignAt >= 0)
            EXPECT_THROW(graph.loadSeries(1, 1, unsigned(n)), boost::bad_any_cast) << c.name;
        else
            graph.loadSeries(1, 1, unsigned(n));
        auto* line = element<LineElementAdapter>(0);
        ASSERT_NE(line, nullptr) << c.name;
        int const end = c.foreignAt >= 0 ? c.foreignAt : n;
        std::size_t v = 0;
        // Cell 0 has no data and nothing before it, so its vertex is expected at a
        // default-constructed Point.
        Point previous;
        for (int j = 0; j < end; ++j) {
            // A gap uses up no vertex and leaves the previous position alone. Cell 4, which
            // follows the gap at 3 and has no data, is therefore expected at the position of cell
            // 2, (2, 838).
            if ((j - 3) % 4099 == 0 && j >= 3)
                continue;
            bool const empty =
                std::find(std::begin(emptyAt), std::end(emptyAt), j) != std::end(emptyAt);
            Point const expected = empty ? previous : points[std::size_t(j)];
            ASSERT_LT(v, line->points().size()) << c.name << " point " << j;
            auto* vertex = dynamic_cast<PointElementAdapter*>(line->points()[v++].get());
            ASSERT_NE(vertex, nullptr);
            ASSERT_EQ(vertex->pointIndex(), j) << c.name;
            ASSERT_EQ(vertex->seriesIndex(), 0);
            ASSERT_EQ(vertex->dataPoint(), expected) << c.name << " point " << j;
            ASSERT_EQ(vertex->graph(), &graph);
            previous = expected;
        }
        // Catches surplus vertices, such as any made from the foreign cell or from cells after it.
        EXPECT_EQ(v, line->points().size()) << c.name;
    }
}

// A loaded point series keeps the keys of its first points as a run: a lookup finds them
// there and the others in the index, and a change of the index puts the run's keys in it
// first, so the index is the one loading key by key gives.
TEST_F(SeriesTest, KeysKeptAsALoadedRunAreFoundAndIndexedWhenNeeded) {
    addPointSeries(0, 10, 1); // a run of 5, a gap, 4 more
    addPointSeries(0, 10, 2); // a run of 10
    model->clearCell(0, 5);
    graph.loadSeries(0, 2, 10);
    // Cells 0 to 4 of series 0 take positions 0 to 4, cells 6 to 9 take 5 to 8, and series 1 takes
    // 9 to 18.
    ASSERT_EQ(graph.elements().size(), 19u);
    auto const style = graph.createStyle(PointKind, false);
    std::pair<Key, std::size_t> const styled[] = {
        {Key(0, 3), 3}, {Key(0, 7), 6}, {Key(1, 9), 18}}; // in the run, after the gap, in a run
    for (auto const& [key, position] : styled) {
        ASSERT_TRUE(graph.applyStyle(style, key.first, key.second)) << key.first << key.second;
        auto* const point = dynamic_cast<IElementAdapter*>(graph.elements()[position].get());
        // Comparing style ids at the expected position shows that the lookup reached the right
        // element, not merely that it found one.
        EXPECT_EQ(point->ownStyle().id(), style->primaryHandle().id())
            << key.first << ", " << key.second;
    }
    EXPECT_FALSE(graph.applyStyle(style, 0, 5)); // the gap has no element
    EXPECT_FALSE(graph.applyStyle(style, 1, 10));
    // Takes point 2 out of both series, leaving 17 elements: 8 of series 0 followed by 9 of series
    // 1, which now starts at position 8.
    graph.removePoints(2, 1);
    expectIndexConsistent();
    Index expected;
    for (unsigned j = 0; j < 9; ++j) // (0, 2) gone, later points one down, the gap at 4
        if (j != 4)
            expected[Key(0, int(j))] = j < 4 ? j : j - 1;
    for (unsigned j = 0; j < 9; ++j)
        expected[Key(1, int(j))] = 8 + j;
    EXPECT_EQ(graph.elementIndex(), expected);
}

// The error series draws nothing itself, but its cells are still read for magnitudes, so a value
// of the wrong type there throws just as in a drawn series.
TEST_F(SeriesTest, ForeignErrorCellThrows) {
    addPointSeries(0, 1, 1);
    model->addSeries(7, {Point(1, 0)});
    model->setForeignCell(1, 0, boost::any(42));
    EXPECT_THROW(graph.loadSeries(0, 2, 1), boost::bad_any_cast);
}

TEST_F(SeriesTest, CountsBeyondTheModelReadOnlyWhatItHolds) {
    addPointSeries(1, 2, 1);
    addPointSeries(0, 2, 2);
    graph.loadSeries(0, 1000, 1000);
    EXPECT_EQ(graph.elementIndex(), (Index{{{0, -1}, 0}, {{1, 0}, 1}, {{1, 1}, 2}}));
    EXPECT_EQ(element<LineElementAdapter>(0)->points().size(), 2u);
}

TEST_F(SeriesTest, ZeroCountsAndMissingModelCreateNothing) {
    addPointSeries(0, 2, 1);
    graph.loadSeries(0, 0, 2);
    EXPECT_TRUE(graph.elements().empty());
    graph.loadSeries(0, 1, 0);
    EXPECT_TRUE(graph.elements().empty());

    // A graph that was never given a model accepts loading and removal and stays empty.
    GraphAdapter bare;
    bare.loadSeries(0, 1, 2);
    bare.removeSeries(0, 1);
    bare.removePoints(0, 1);
    EXPECT_TRUE(bare.elements().empty());
}

TEST_F(SeriesTest, ReloadReplacesEveryElement) {
    addPointSeries(0, 2, 1);
    graph.loadSeries(0, 1, 2);
    // Holding the old element keeps its memory in use, so the new one cannot get the same address
    // and the comparison below is meaningful.
    boost::shared_ptr<GraphElement> const old = graph.elements()[0];
    graph.loadSeries(0, 1, 2);
    ASSERT_EQ(graph.elements().size(), 2u);
    EXPECT_NE(graph.elements()[0], old);
    graph.clearElements();
    EXPECT_TRUE(graph.elements().empty());
    EXPECT_TRUE(graph.elementIndex().empty());
}

// --- removal and renumbering ---

TEST_F(SeriesTest, RemoveSeriesRenumbersLaterSeries) {
    for (int s = 0; s < 3; ++s)
        addPointSeries(0, 2, s);
    graph.loadSeries(0, 3, 2);
    boost::shared_ptr<GraphElement> const former20 = graph.elements()[4];
    graph.removeSeries(1, 1); // the model still reports three series
    ASSERT_EQ(graph.elements().size(), 4u);
    EXPECT_EQ(keys(), (std::vector<Key>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    // The surviving element is the same object, moved from position 4 to 2 and rekeyed from (2, 0)
    // to (1, 0); removal does not rebuild it from the model.
    EXPECT_EQ(graph.elements()[2], former20);
    expectNear(element<PointElementAdapter>(2)->dataPoint(), Point(0, 2));
    EXPECT_EQ(graph.elementIndex(), (Index{{{0, 0}, 0}, {{0, 1}, 1}, {{1, 0}, 2}, {{1, 1}, 3}}));
}

// Points are removed from every series at once. The x values identify the survivors: key (0, 0)
// now belongs to the element at (1, 1), which was point 1.
TEST_F(SeriesTest, RemovePointsRenumbersLaterPoints) {
    addPointSeries(0, 3, 1);
    addPointSeries(0, 3, 2);
    graph.loadSeries(0, 2, 3);
    graph.removePoints(0, 1);
    EXPECT_EQ(keys(), (std::vector<Key>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    expectNear(element<PointElementAdapter>(0)->dataPoint(), Point(1, 1));
    expectNear(element<PointElementAdapter>(3)->dataPoint(), Point(2, 2));
    expectIndexConsistent();
}

TEST_F(SeriesTest, RemovalLeavesWholeSeriesElementsAlone) {
    addPointSeries(1, 3, 1);
    addPointSeries(0, 3, 2);
    addPointSeries(1, 3, 3);
    graph.loadSeries(0, 3, 3);
    graph.removeSeries(1, 1);
    // Elements with point -1 are not renumbered: the second line keeps series 2 even though series
    // 1 is gone. Only its list position changes, from 4 to 1, and the index must follow.
    EXPECT_EQ(keys(), (std::vector<Key>{{0, -1}, {2, -1}}));
    EXPECT_EQ(element<LineElementAdapter>(1)->points().size(), 3u);
    expectIndexConsistent();
    graph.removePoints(0, 2);
    EXPECT_EQ(keys(), (std::vector<Key>{{0, -1}, {2, -1}}));
}

TEST_F(SeriesTest, RemovalOutsideTheModelOrOfNothingChangesNothing) {
    addPointSeries(0, 2, 1);
    addPointSeries(0, 2, 2);
    graph.loadSeries(0, 2, 2);
    std::vector<Key> const before = keys();
    // Covers a start past the end, zero counts, and a start plus count that overflows: with 32-bit
    // unsigned, 4000000000 + 4000000000 wraps to 3705032704, below the start.
    struct {
        bool series;
        unsigned first, count;
    } const rows[] = {{true, 5, 1},  {true, 0, 0},  {true, 1, 0},
                      {false, 0, 0}, {false, 2, 1}, {false, 4000000000u, 4000000000u}};
    for (auto const& row : rows) {
        if (row.series)
            graph.removeSeries(row.first, row.count);
        else
            graph.removePoints(row.first, row.count);
        EXPECT_EQ(keys(), before);
        expectIndexConsistent();
    }
    // a huge count removes everything from `first` on, without running for ever
    graph.removeSeries(1, 4000000000u);
    EXPECT_EQ(keys(), (std::vector<Key>{{0, 0}, {0, 1}}));
}

TEST_F(SeriesTest, RefreshElementDropsLineVerticesAndIgnoresAbsentKeys) {
    addPointSeries(1, 3, 1);
    addPointSeries(0, 2, 2);
    graph.loadSeries(0, 2, 3);
    auto* line = element<LineElementAdapter>(0);
    // Brings the line to a clean state first, so that the dirty flag seen later can only come from
    // refreshElement.
    line->update();
    ASSERT_FALSE(line->isDirty());
    graph.refreshElement(0, -1);
    EXPECT_TRUE(line->points().empty());
    EXPECT_TRUE(line->isDirty());
    EXPECT_EQ(keyOf(0), Key(0, -1));

    graph.refreshElement(1, 1);
    EXPECT_EQ(keyOf(2), Key(1, 1));
    graph.refreshElement(7, 7); // absent key
    // Series 1 consists of single points, so it has no whole-series key and this call finds
    // nothing, like the one before.
    graph.refreshElement(1, -1);
    EXPECT_EQ(keys(), (std::vector<Key>{{0, -1}, {1, 0}, {1, 1}}));
}

} // namespace
