// Tests of the graph's style operations: creation, lookup, views, applying and resetting.
#include "GraphFixture.h"
#include "common/GraphAdapterProbe.h"

#include "annotations/LegendElementAdapter.h"
#include "annotations/TitleElementAdapter.h"
#include "axes/AxisElementAdapter.h"
#include "elements/LineElementAdapter.h"
#include "elements/PointElementAdapter.h"
#include "host/Font.h"
#include "interfaces/ILegend.h"
#include "interfaces/IStyle.h"
#include "style/DefaultStyles.h"
#include "style/PropertyStyle.h"
#include "style/StyleKind.h"
#include "style/StyleRegistry.h"

#include <boost/pointer_cast.hpp>

#include <functional>

#include <set>
#include <sstream>
#include <string>

using namespace graphtest;

namespace {

// Checks which shared style record a graph, its elements, axes and titles end up on after each
// style operation. A view holds a primary and a secondary handle into StyleRegistry and a detach
// mode: bit 1 sends the first write to the primary record onto a private copy, bit 2 does so for
// the secondary. Record ids tell the kinds apart: permanent records are negative, ordinary ones
// start at 16, and 0 means no record. Per-series views come from setModel() and elements from
// load(), so tests that apply styles to elements run those steps first.
unsigned const blue = Color(0, 0, 255).rgba();
// Unwritten point and line styles read as blue in the checks below, so writing red makes a lost
// write, or one that leaked into another record, show up.
unsigned const red = Color(255, 0, 0).rgba();

// Handles and the detach mode are read through PropertyStyle, not through the interface. The
// result is empty when the view is empty or of another type.
boost::shared_ptr<PropertyStyle> asProperty(boost::shared_ptr<IStyle> const& style) {
    return boost::dynamic_pointer_cast<PropertyStyle>(style);
}

using StyleTest = GraphFixture;

// --- creation and lookup ---

TEST_F(StyleTest, DefaultStylesAreCreatedOnceAndPermanent) {
    // The fixture's own graph already exists here, so both default records have been made.
    // Building a second graph must neither replace them nor move the handles to new ids.
    int const graphId = DefaultGraphStyle.id();
    int const axisId = DefaultAxisStyle.id();
    EXPECT_LT(graphId, 0);
    EXPECT_LT(axisId, 0);
    EXPECT_NE(graphId, axisId);
    GraphAdapter second;
    EXPECT_EQ(DefaultGraphStyle.id(), graphId);
    EXPECT_EQ(DefaultAxisStyle.id(), axisId);
    EXPECT_TRUE(StyleRegistry::contains(graphId));
    EXPECT_TRUE(StyleRegistry::contains(axisId));
}

TEST_F(StyleTest, PermanentStylesGetConsecutiveNegativeIds) {
    // Permanent ids count downwards, so if the first were -5 the second would be -6. No handle is
    // kept for either record, yet both can still be looked up. Their views have detach mode 0,
    // which means a write goes straight into the record instead of a copy.
    int const first = graph.createStyleId(PointKind, true);
    int const second = graph.createStyleId(PointKind, true);
    EXPECT_LT(first, 0);
    EXPECT_EQ(second, first - 1);
    for (int id : {first, second}) {
        auto view = graph.styleById(id);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->color(PointKind), blue);
        EXPECT_EQ(view->detachMode(), 0);
    }
}

TEST_F(StyleTest, OrdinaryStyleIdIsGoneOnceCreated) {
    // An ordinary record lives only as long as something holds a handle to it. Only the number
    // comes back here, so the record has already gone and the lookup gives an empty view. Code
    // that needs the style must keep the view from createStyle() or ask for a permanent record.
    int const id = graph.createStyleId(PointKind, false);
    EXPECT_GE(id, 16);
    EXPECT_FALSE(graph.styleById(id));
}

TEST_F(StyleTest, UnknownKindsCreateNothing) {
    // An unknown kind gives an empty view from createStyle() and id 0 from createStyleId(),
    // whether or not a permanent record was asked for. Looking up an id that has no record also
    // gives an empty view.
    for (int kind : {-1, 6, 99}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(graph.createStyle(kind, true));
        EXPECT_EQ(graph.createStyleId(kind, true), 0);
        EXPECT_EQ(graph.createStyleId(kind, false), 0);
    }
    EXPECT_FALSE(graph.styleById(123456));
}

// --- the graph's own style ---

TEST_F(StyleTest, GraphStyleOverDefaultsDetachesBothRecords) {
    auto view = asProperty(graph.graphStyle());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->primaryHandle().id(), DefaultGraphStyle.id());
    EXPECT_EQ(view->secondaryHandle().id(), DefaultAxisStyle.id());
    EXPECT_EQ(view->detachMode(), 3);
    // Asking for a view does not change the handle the graph itself holds; only applying a style
    // does.
    EXPECT_EQ(graph.graphStyleHandle().id(), DefaultGraphStyle.id());

    // The two writes land in different records: the foreground colour belongs to the primary, the
    // axis width to the secondary. Each one moves its own handle to a private copy, so the default
    // records still read black and 1.0 afterwards, for this graph and for others that use them.
    view->setForegroundColor(Color(red));
    view->setAxisWidth(AxisLeft, 7.0);
    EXPECT_EQ(view->foregroundColor(), red);
    EXPECT_NE(view->primaryHandle().id(), DefaultGraphStyle.id());
    EXPECT_NE(view->secondaryHandle().id(), DefaultAxisStyle.id());
    auto defaults = StyleRegistry::makeStyle(DefaultGraphStyle);
    EXPECT_EQ(defaults->foregroundColor(), Color(0, 0, 0).rgba());
    EXPECT_EQ(StyleRegistry::makeStyle(DefaultAxisStyle)->axisWidth(AxisLeft), 1.0);
    // a new view reads the defaults again: nothing was applied
    EXPECT_EQ(graph.graphStyle()->foregroundColor(), Color(0, 0, 0).rgba());
}

TEST_F(StyleTest, GraphStyleOverOwnRecordsWritesThrough) {
    int const own = graph.createStyleId(GraphKind, true);
    ASSERT_TRUE(graph.setGraphStyleId(own));
    // The bottom axis is added last but still supplies the secondary record, so the choice follows
    // axis type and not the order of adding.
    graph.addAxis(AxisRight, 0);
    graph.addAxis(AxisBottom, 0);
    int const axisStyle = graph.createStyleId(AxisKind, true);
    GraphAdapterProbe(graph).axes().at(AxisBottom)->setStyle(StyleHandle(axisStyle), false);

    auto view = asProperty(graph.graphStyle());
    EXPECT_EQ(view->primaryHandle().id(), own);
    EXPECT_EQ(view->secondaryHandle().id(), axisStyle); // the axis of lowest type
    EXPECT_EQ(view->detachMode(), 0);
    // With detach mode 0 the write goes into the graph's own record. A second view reads the new
    // colour although nothing was applied in between.
    view->setBackgroundColor(Color(1, 2, 3));
    EXPECT_EQ(graph.graphStyle()->backgroundColor(), Color(1, 2, 3).rgba());
}

// Every pairing of the graph's handle with the first axis's, and the detach mode it gets.
TEST_F(StyleTest, GraphStylePairsGraphAndFirstAxisRecords) {
    int const ownGraph = graph.createStyleId(GraphKind, true);
    int const ownAxis = graph.createStyleId(AxisKind, true);
    int const defGraph = DefaultGraphStyle.id();
    int const defAxis = DefaultAxisStyle.id();
    // The mode follows from the two handles: 1 if the graph is on its default record, plus 2 if
    // the first axis is on its default or there is no axis. A default graph with a styled axis
    // therefore gets 1, and a styled graph without axes gets 2.
    struct Row {
        bool graphOwn;
        int axes; // 0 none, 1 an axis on the default, 2 an axis with its own style
        int primary;
        int secondary;
        int mode;
    } const rows[] = {
        {false, 0, defGraph, defAxis, 3}, {false, 1, defGraph, defAxis, 3},
        {false, 2, defGraph, ownAxis, 1}, {true, 0, ownGraph, defAxis, 2},
        {true, 1, ownGraph, defAxis, 2},  {true, 2, ownGraph, ownAxis, 0},
    };
    // Each row uses a new graph, but the two own records are shared by the rows. Writes that go
    // through to them stay there for later rows, which is why only the default records are checked
    // for unchanged values.
    for (Row const& row : rows) {
        SCOPED_TRACE(testing::Message() << row.graphOwn << " " << row.axes);
        GraphAdapter g;
        if (row.graphOwn)
            g.setGraphStyleId(ownGraph);
        if (row.axes > 0) {
            g.addAxis(AxisRight, 0);
            g.addAxis(AxisLeft, 0); // the lowest type gives the secondary record
            if (row.axes == 2)
                GraphAdapterProbe(g).axes().at(AxisLeft)->setStyle(StyleHandle(ownAxis), false);
        }
        auto view = asProperty(g.graphStyle());
        ASSERT_TRUE(view);
        EXPECT_EQ(view->primaryHandle().id(), row.primary);
        EXPECT_EQ(view->secondaryHandle().id(), row.secondary);
        EXPECT_EQ(view->detachMode(), row.mode);
        // a write leaves both default records as they were
        view->setBackgroundColor(Color(7, 7, 7));
        view->setAxisWidth(AxisLeft, 9.0);
        EXPECT_EQ(StyleRegistry::makeStyle(DefaultGraphStyle)->backgroundColor(),
                  Color(255, 255, 255).rgba());
        EXPECT_EQ(StyleRegistry::makeStyle(DefaultAxisStyle)->axisWidth(AxisLeft), 1.0);
        // A handle keeps its id exactly when its bit is clear. For mode 1, the background write
        // moves the primary to a new id, while the axis width goes into the existing secondary
        // record and that id stays.
        EXPECT_EQ(view->primaryHandle().id() == row.primary, !(row.mode & 1));
        EXPECT_EQ(view->secondaryHandle().id() == row.secondary, !(row.mode & 2));
    }
}

TEST_F(StyleTest, SetGraphStyleIdIgnoresTheDefault) {
    int const own = graph.createStyleId(GraphKind, true);
    EXPECT_TRUE(graph.setGraphStyleId(own));
    EXPECT_EQ(graph.graphStyleHandle().id(), own);
    // Passing the default id reports success but leaves the graph on its own record, so this call
    // can't be used to go back to the defaults. resetStyles() does that.
    EXPECT_TRUE(graph.setGraphStyleId(DefaultGraphStyle.id()));
    EXPECT_EQ(graph.graphStyleHandle().id(), own);
}

// --- per-series and element styles ---

TEST_F(StyleTest, PerSeriesViewsStartOnTheDefaultAndDetachOnFirstWrite) {
    for (int s = 0; s < 3; ++s)
        model->addSeries(1, {Point(0, s)});
    graph.setModel(model);
    ASSERT_EQ(GraphAdapterProbe(graph).seriesStyles().size(), 3u);
    auto view = asProperty(graph.elementStyle(1, -1));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->primaryHandle().id(), DefaultGraphStyle.id());
    EXPECT_EQ(view->detachMode(), 3);

    // The first write gives series 1 an ordinary record of its own. Series 0 and 2 still read the
    // default, and so does the default record itself.
    view->setColor(LineKind, Color(red));
    EXPECT_GE(view->primaryHandle().id(), 16);
    // the same view object is handed out again, so the write is kept
    EXPECT_EQ(graph.elementStyle(1, -1), view);
    EXPECT_EQ(graph.elementStyle(1, -1)->color(LineKind), red);
    EXPECT_EQ(graph.elementStyle(0, -1)->color(LineKind), blue);
    EXPECT_EQ(graph.elementStyle(2, -1)->color(LineKind), blue);
    EXPECT_EQ(StyleRegistry::makeStyle(DefaultGraphStyle)->color(LineKind), blue);
}

TEST_F(StyleTest, SetModelRebuildsPerSeriesViews) {
    model->addSeries(0, {Point(1, 1)});
    model->addSeries(0, {Point(1, 1)});
    graph.setModel(model);
    // Holding on to the old view keeps its address from being reused, so the comparison below
    // really tells the new view from the old one. Even setting the same model again discards what
    // was written to its series.
    auto before = graph.elementStyle(0, -1);
    before->setColor(PointKind, Color(red));
    graph.setModel(model);
    EXPECT_NE(graph.elementStyle(0, -1), before);
    EXPECT_EQ(graph.elementStyle(0, -1)->color(PointKind), blue);

    // a model of another size gets one fresh view per series, each over the default
    for (int count : {5, 1, 0}) {
        SCOPED_TRACE(count);
        auto other = boost::make_shared<chartplug::TableModel>();
        for (int s = 0; s < count; ++s)
            other->addSeries(0, {Point(1, s)});
        graph.setModel(other);
        ASSERT_EQ(GraphAdapterProbe(graph).seriesStyles().size(), std::size_t(count));
        // Equal handles alone would not show separate views. If two series shared one view object,
        // a write meant for one would also change the other.
        std::set<PropertyStyle*> distinct;
        for (auto const& view : GraphAdapterProbe(graph).seriesStyles()) {
            EXPECT_EQ(view->primaryHandle().id(), DefaultGraphStyle.id());
            EXPECT_EQ(view->secondaryHandle().id(), DefaultGraphStyle.id());
            EXPECT_EQ(view->detachMode(), 3);
            distinct.insert(view.get());
        }
        EXPECT_EQ(distinct.size(), std::size_t(count));
    }
}

TEST_F(StyleTest, ElementStyleOfPointsLineVerticesAndAbsentKeys) {
    model->addSeries(0, {Point(1, 1), Point(2, 2)});
    model->addSeries(1, {Point(1, 1), Point(2, 2), Point(3, 3)});
    graph.setModel(model);
    load();
    auto point = asProperty(graph.elementStyle(0, 1));
    ASSERT_TRUE(point);
    EXPECT_EQ(point->primaryHandle().id(), DefaultGraphStyle.id());
    EXPECT_EQ(point->detachMode(), 3);
    auto vertex = asProperty(graph.elementStyle(1, 2));
    ASSERT_TRUE(vertex);
    EXPECT_EQ(vertex->detachMode(), 3);

    // Series 0 has points 0 and 1, series 1 is a line with vertices 0 to 2, and there is no series
    // 2. The value -1 names a whole series only in the point position: as the series it finds
    // nothing here, although applyStyle() takes it to mean every series.
    struct {
        int series, point;
    } const absent[] = {{1, 3}, {1, 7}, {0, 5}, {5, 0}, {1, -2}, {-1, -1}, {2, -1}, {99, -1}};
    for (auto const& key : absent) {
        SCOPED_TRACE(testing::Message() << key.series << ", " << key.point);
        EXPECT_FALSE(graph.elementStyle(key.series, key.point));
    }
}

struct ApplyCase {
    char const* name;
    int series, point;
    bool result;
    char const* restyled; // the targets holding the style afterwards, "s,p" or "s,p#vertex"
};

// GoogleTest prints a parameter through this operator, so a failing case is reported by its name.
std::ostream& operator<<(std::ostream& os, ApplyCase const& c) {
    return os << c.name;
}

class ApplyStyleTest : public GraphFixture, public ::testing::WithParamInterface<ApplyCase> {
protected:
    /// Series 0: points at 0, 1 and 3; series 1: a line through points 0, 1 and 2.
    void SetUp() override {
        model->addSeries(0, {Point(0, 1), Point(1, 1), Point(2, 1), Point(3, 1)});
        model->clearCell(0, 2);
        model->addSeries(1, {Point(0, 2), Point(1, 2), Point(2, 2)});
        graph.setModel(model);
        load();
    }

    /// "s,p" for every element with the style's record as its own handle, and
    /// "s,p#i" for every line vertex that has it, with (shared) marked by a '*'.
    std::string restyledBy(int id) {
        std::ostringstream os;
        // The set sorts the names as text, so the expected strings list them in that order,
        // whatever order the elements have in the graph.
        std::set<std::string> names;
        for (std::size_t i = 0; i < graph.elements().size(); ++i) {
            IElementAdapter* e = adapter(i);
            Key const key = keyOf(i);
            std::string const name = std::to_string(key.first) + "," + std::to_string(key.second);
            // This compares the element's own handle. An element that merely inherits a style does
            // not count as restyled.
            if (e->ownStyle().id() == id)
                names.insert(name + (e->isStyleShared() ? "*" : ""));
            if (auto* line = dynamic_cast<LineElementAdapter*>(e)) {
                for (std::size_t v = 0; v < line->points().size(); ++v) {
                    auto* vertex = dynamic_cast<IElementAdapter*>(line->points()[v].get());
                    // A vertex is listed only when its line does not hold the record itself.
                    // Styling the whole line thus gives just "1,-1", while styling vertex 2 alone
                    // gives "1,-1#2".
                    if (vertex->ownStyle().id() == id && e->ownStyle().id() != id)
                        names.insert(name + "#" + std::to_string(v));
                }
            }
        }
        for (auto const& n : names)
            os << (os.tellp() > 0 ? " " : "") << n;
        return os.str();
    }
};

TEST_P(ApplyStyleTest, RestylesTheTargetsOfTheKey) {
    ApplyCase const& c = GetParam();
    auto style = graph.createStyle(PointKind, true);
    int const id = style->primaryHandle().id();
    // The return value and the restyled elements are checked separately because they can disagree:
    // styling a single line vertex changes it and still returns false.
    EXPECT_EQ(graph.applyStyle(style, c.series, c.point), c.result);
    EXPECT_EQ(restyledBy(id), std::string(c.restyled));
}

// Series -1 reaches every element and marks the style as shared, whichever valid point is given:
// point 1 does not narrow it, while point 4 is past the last one and changes nothing. A point
// series is walked from point 0 and ends at the first missing element, so with point 2 cleared,
// series 0 restyles 0 and 1 but not 3.
INSTANTIATE_TEST_SUITE_P(
    Keys, ApplyStyleTest,
    ::testing::Values(ApplyCase{"everything", -1, -1, true, "0,0* 0,1* 0,3* 1,-1*"},
                      ApplyCase{"allSeriesPointBeyond", -1, 4, false, ""},
                      ApplyCase{"allSeriesOnePoint", -1, 1, true, "0,0* 0,1* 0,3* 1,-1*"},
                      ApplyCase{"seriesBeyond", 2, -1, false, ""},
                      ApplyCase{"negativeSeries", -2, -1, false, ""},
                      ApplyCase{"pointSeriesStopsAtGap", 0, -1, true, "0,0* 0,1*"},
                      ApplyCase{"lineSeries", 1, -1, true, "1,-1"},
                      ApplyCase{"onePoint", 0, 1, true, "0,1"},
                      ApplyCase{"absentPoint", 0, 2, false, ""},
                      ApplyCase{"lineVertexRestyledYetFalse", 1, 2, false, "1,-1#2"},
                      ApplyCase{"lineVertexMissing", 1, 3, false, ""}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(StyleTest, ApplyToSeriesStoresTheViewAsItsSeriesStyle) {
    model->addSeries(0, {Point(0, 1)});
    model->addSeries(1, {Point(0, 2)});
    graph.setModel(model);
    load();
    auto style = graph.createStyle(LineKind, true);
    EXPECT_TRUE(graph.applyStyle(style, 1, -1));
    // The series keeps the very view that was applied, not a copy. Later writes through that view
    // are therefore writes to the series style as well.
    EXPECT_EQ(graph.elementStyle(1, -1), style);
    EXPECT_TRUE(graph.applyStyle(style, 1, -1)); // the same view again is kept
    EXPECT_EQ(GraphAdapterProbe(graph).seriesStyles()[1], style);
}

TEST_F(StyleTest, ApplyStyleIdLooksTheStyleUp) {
    model->addSeries(0, {Point(0, 1)});
    graph.setModel(model);
    load();
    int const id = graph.createStyleId(PointKind, true);
    EXPECT_TRUE(graph.applyStyleId(id, 0, 0));
    EXPECT_EQ(adapter(0)->ownStyle().id(), id);
    // An id without a record makes the call fail and leaves the element on the style it had.
    EXPECT_FALSE(graph.applyStyleId(987654, 0, 0)); // no such record
    EXPECT_EQ(adapter(0)->ownStyle().id(), id);
}

TEST_F(StyleTest, ApplyStyleNeedsElementsAStyleAndAModel) {
    auto style = graph.createStyle(PointKind, true);
    EXPECT_FALSE(graph.applyStyle(style, -1, -1)); // no elements yet
    model->addSeries(0, {Point(0, 1)});
    load();
    EXPECT_FALSE(graph.applyStyle(boost::shared_ptr<IStyle>(), -1, -1));
    EXPECT_FALSE(graph.applyStyle(boost::shared_ptr<IStyle>(), 0, 0));
    // The loaded element stays in the graph after the model is dropped, so this refusal comes from
    // the missing model and not from a lack of elements. The own id of 0 at the end shows that
    // none of the refused calls touched it.
    graph.setModel(boost::shared_ptr<IGraphModel>());
    EXPECT_FALSE(graph.applyStyle(style, -1, -1));
    EXPECT_EQ(adapter(0)->ownStyle().id(), 0);
}

TEST_F(StyleTest, SeriesStyleReachesPointsUpToTheFirstWithoutAnElement) {
    struct Case {
        char const* name;
        std::function<void(GraphAdapter&)> change; // after loading
        int series;                                // the one styled
        std::vector<Key> styled;
    };
    // Each row lists the elements that should hold the style, in list order. Series have four
    // points, so elements 0 to 3 belong to series 0 and element 5 is point 1 of series 1; dropping
    // it leaves only point 0 styled. Removing a point or a series instead renumbers what follows,
    // so no gap is left: three points remain after one is removed, and the old series 1 is reached
    // as series 0.
    Case const cases[] = {
        {"as loaded", nullptr, 1, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}},
        {"a cell without content", nullptr, 2, {{2, 0}}},
        {"a point removed",
         [](GraphAdapter& g) { g.removePoints(1, 1); },
         1,
         {{1, 0}, {1, 1}, {1, 2}}},
        {"an earlier series removed",
         [](GraphAdapter& g) { g.removeSeries(0, 1); },
         0,
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {"an element dropped from the list",
         [](GraphAdapter& g) { g.elements()[5].reset(); },
         1,
         {{1, 0}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = boost::make_shared<chartplug::TableModel>();
        for (int s = 0; s < 3; ++s)
            fresh->addSeries(0, {Point(0, s), Point(1, s), Point(2, s), Point(3, s)});
        fresh->setForeignCell(2, 1, boost::any()); // series 2 has no element for point 1
        GraphAdapter g;
        g.setModel(fresh);
        g.setSettings(&settings);
        g.loadSeries(0, 3, 4);
        if (c.change)
            c.change(g);
        // The record is an ordinary one, so this view must stay alive until the handles have been
        // compared.
        auto const style = g.createStyle(PointKind, false);
        ASSERT_TRUE(g.applyStyle(style, c.series, -1));
        int const id = style->primaryHandle().id();
        std::vector<Key> styled;
        for (auto const& element : g.elements()) {
            auto* a = dynamic_cast<IElementAdapter*>(element.get());
            Key key;
            // index() is called only to fill in the key. The comma operator drops its result and
            // yields true, so the condition depends only on the cast and the id.
            if (a && a->ownStyle().id() == id && (a->index(key.first, key.second), true))
                styled.push_back(key);
        }
        EXPECT_EQ(styled, c.styled);
    }
}

// --- the graph, its axes, titles and legend ---

TEST_F(StyleTest, SetGraphStyleRestylesTitleAxesAndDefaultSeries) {
    for (int s = 0; s < 3; ++s)
        model->addSeries(1, {Point(0, s)});
    graph.setModel(model);
    graph.setTitle(L"Title");
    graph.setSubtitle(String(L"Sub"));
    graph.addAxis(AxisBottom, 0);
    graph.addAxis(AxisLeft, 0);
    load();
    // series 2 has a style of its own and keeps it below
    auto own = graph.createStyle(LineKind, true);
    ASSERT_TRUE(graph.applyStyle(own, 2, -1));
    auto const series2 = graph.elementStyle(2, -1);
    ASSERT_EQ(series2, own);

    auto legend = graph.legend().lock();
    auto view = graph.graphStyle();
    view->setForegroundColor(Color(red));
    Font big;
    big.setPointSize(20);
    view->setTitleFont(big);
    Font small;
    small.setPointSize(5);
    view->setLegendFont(small);
    int const primary = view->primaryHandle().id();
    int const secondary = view->secondaryHandle().id();
    // Both handles must have moved to private copies by now. Otherwise the checks below could not
    // tell the applied records from the defaults.
    ASSERT_GE(primary, 16);
    ASSERT_GE(secondary, 16);
    EXPECT_TRUE(graph.setGraphStyle(view));

    EXPECT_EQ(graph.graphStyleHandle().id(), primary);
    EXPECT_EQ(GraphAdapterProbe(graph).titleElement()->color(), Color(red));
    EXPECT_EQ(GraphAdapterProbe(graph).titleElement()->font().pointSize(), 20);
    EXPECT_EQ(GraphAdapterProbe(graph).legendElement()->font().pointSize(), 5);
    EXPECT_EQ(GraphAdapterProbe(graph).subtitleElement()->color(), Color(0xff0000ffu));
    // Axes take the secondary record, while the graph handle and the series without a style of
    // their own take the primary.
    for (auto const& entry : GraphAdapterProbe(graph).axes())
        EXPECT_EQ(entry.second->ownStyle().id(), secondary);
    for (int s = 0; s < 2; ++s) {
        // The series views now start from the graph's new record but still detach on write.
        // Changing one series later will not alter the graph or the other series.
        auto seriesView = asProperty(graph.elementStyle(s, -1));
        EXPECT_EQ(seriesView->primaryHandle().id(), primary);
        EXPECT_EQ(seriesView->detachMode(), 3);
    }
    EXPECT_EQ(graph.elementStyle(2, -1), series2);
    // the applied record is shared now: a new graph view writes straight into it
    EXPECT_EQ(asProperty(graph.graphStyle())->detachMode(), 0);
    // the subtitle keeps its colour through a second application too
    graph.setSubtitle(String(L"Sub 2"));
    EXPECT_TRUE(graph.setGraphStyle(graph.graphStyle()));
    EXPECT_EQ(GraphAdapterProbe(graph).subtitleElement()->color(), Color(0xff0000ffu));
}

TEST_F(StyleTest, SetGraphStyleWithTheDefaultKeepsTheGraphHandle) {
    int const own = graph.createStyleId(GraphKind, true);
    graph.setGraphStyleId(own);
    // The same rule as for setGraphStyleId() holds when a view is passed: a primary handle on the
    // default is accepted, but the graph keeps its own record. An empty view is refused.
    auto defaults = boost::make_shared<PropertyStyle>(DefaultGraphStyle, 0);
    EXPECT_TRUE(graph.setGraphStyle(defaults));
    EXPECT_EQ(graph.graphStyleHandle().id(), own);
    EXPECT_FALSE(graph.setGraphStyle(boost::shared_ptr<IStyle>()));
}

TEST_F(StyleTest, ResetStylesReturnsToInheritedStyles) {
    model->addSeries(0, {Point(1, 1), Point(2, 2)});
    graph.setModel(model);
    graph.addAxis(AxisBottom, 0);
    load();
    auto view = graph.graphStyle();
    view->setBackgroundColor(Color(red));
    graph.setGraphStyle(view);
    graph.applyStyle(graph.createStyle(PointKind, true), -1, -1);
    ASSERT_NE(graph.graphStyleHandle().id(), DefaultGraphStyle.id());
    auto const& axis = GraphAdapterProbe(graph).axes().at(AxisBottom);
    // The axis is brought up to date before the reset, so that the pending rebuild checked at the
    // end is one that resetStyles() asked for.
    axis->update();

    EXPECT_TRUE(graph.resetStyles());
    EXPECT_EQ(graph.graphStyleHandle().id(), DefaultGraphStyle.id());
    EXPECT_EQ(adapter(0)->ownStyle().id(), 0);
    EXPECT_EQ(adapter(1)->ownStyle().id(), 0);
    // An own id of 0 means that the axis has no style of its own, and style() then resolves to the
    // default axis record.
    EXPECT_EQ(axis->ownStyle().id(), 0);
    EXPECT_EQ(axis->style().id(), DefaultAxisStyle.id());
    EXPECT_TRUE(axis->isRebuildPending());
}

// --- a model without setModel, or none at all ---

TEST_F(StyleTest, EmptyModelKeepsNoSeriesStyles) {
    model->addSeries(0, {Point(1, 1)});
    graph.setModel(model);
    load();
    graph.setModel(boost::shared_ptr<IGraphModel>());
    EXPECT_FALSE(graph.model());
    // Without a model there are no per-series views, and applying a graph style still succeeds
    // with none to update.
    EXPECT_TRUE(GraphAdapterProbe(graph).seriesStyles().empty());
    EXPECT_FALSE(graph.elementStyle(0, -1));
    EXPECT_TRUE(graph.setGraphStyle(graph.graphStyle()));
}

TEST_F(StyleTest, ModelThatGrewWithoutSetModel) {
    model->addSeries(0, {Point(1, 1)});
    graph.setModel(model);
    for (int s = 1; s < 4; ++s)
        model->addSeries(0, {Point(1, s)});
    load();
    // Only setModel() makes per-series views, so the three series added afterwards have elements
    // but no view. Asking for the style of series 3 must give an empty result, not read past the
    // single entry.
    ASSERT_EQ(GraphAdapterProbe(graph).seriesStyles().size(), 1u);
    EXPECT_FALSE(graph.elementStyle(3, -1));
    auto style = graph.createStyle(PointKind, true);
    // Applying to series 3 stores the view at index 3, so the list has to grow from one entry to
    // four. Applying a graph style afterwards must cope with the grown list and leave the style of
    // series 3 in place.
    EXPECT_TRUE(graph.applyStyle(style, 3, -1));
    EXPECT_EQ(graph.elementStyle(3, -1), style);
    EXPECT_TRUE(graph.setGraphStyle(graph.graphStyle()));
    EXPECT_EQ(GraphAdapterProbe(graph).seriesStyles().size(), 4u);
    EXPECT_EQ(graph.elementStyle(3, -1), style);
}

} // namespace
