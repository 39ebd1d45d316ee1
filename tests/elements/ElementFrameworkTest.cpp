// Tests of the rules every element adapter shares: defaults, style handling and text.
#include "ElementTestSupport.h"

#include "elements/BarElementAdapter.h"
#include "elements/ContactPointElementAdapter.h"
#include "elements/ContourElementAdapter.h"
#include "elements/ErrorBarElementAdapter.h"
#include "elements/IElementAdapter.h"
#include "elements/LineElementAdapter.h"
#include "elements/PointElementAdapter.h"
#include "style/DefaultStyles.h"

#include <boost/any.hpp>

#include <functional>
#include <memory>
#include <string>
#include <utility>

using namespace elementtest;

namespace {

/// The smallest element: only the drawing side, nothing overridden but paint.
class ProbeElement : public IElementAdapter {
public:
    explicit ProbeElement(IGraphAdapter* owner) : IElementAdapter(owner) {}
    void paint(Painter&, int) override {}
    // Clears the flag by hand, so that a later isDirty() reports only what the calls after this
    // one did. A fresh element starts dirty, which would hide the effect of setStyle or
    // resetStyle.
    void markClean() { m_dirty = false; }
};

/// Counts how often the model is asked for a cell.
class CountingModel : public chartplug::TableModel {
public:
    using TableModel::TableModel;
    void cell(boost::any& out, int series, int point) override {
        // Counted before forwarding, so the element still gets the table's real cell while the
        // test learns whether it asked at all.
        ++cellCalls;
        TableModel::cell(out, series, point);
    }
    int cellCalls = 0;
};

class ElementFramework : public PlotFixture {};

} // namespace

TEST_F(ElementFramework, FreshElementAnswersDefaults) {
    ProbeElement e(&graph);
    // Seeded with 5 so that reading -1 afterwards proves index() wrote both values.
    int series = 5, point = 5;
    e.index(series, point);
    EXPECT_EQ(series, -1);
    EXPECT_EQ(point, -1);
    EXPECT_EQ(e.size(), 1.0);
    EXPECT_TRUE(e.text().empty());
    EXPECT_TRUE(e.isDirty());
    EXPECT_FALSE(e.isStyleShared());
    EXPECT_EQ(e.ownStyle().id(), 0);
    EXPECT_TRUE(e.path().isEmpty());
    EXPECT_EQ(e.graph(), &graph);
    boost::any result;
    EXPECT_EQ(e.toolTipAt(Point(0, 0), result), HitNothing);
    EXPECT_EQ(e.selectAt(Point(0, 0), result, 0), HitNothing);
    // The region spans -1e6 to 1e6 on both axes, so the miss comes from the default answer and not
    // from the element lying outside.
    EXPECT_EQ(e.selectIn(Region(Rect(-1e6, -1e6, 2e6, 2e6)), 0), HitNothing);
    EXPECT_TRUE(result.empty());
}

TEST_F(ElementFramework, NullOwnerLeavesNoGraphAndFallsBackToTheDefaultStyle) {
    ProbeElement e(nullptr);
    EXPECT_EQ(e.graph(), nullptr);
    EXPECT_EQ(e.style().id(), DefaultGraphStyle.id());
    // With both indices valid, the missing graph is the one thing left that can make the text
    // empty.
    e.setIndex(0, 0);
    EXPECT_TRUE(e.text().empty());
}

TEST_F(ElementFramework, SetStyleWithTheSameOrdinaryIdChangesNothing) {
    ProbeElement e(&graph);
    auto view = newStyle(PointKind);
    StyleHandle const h = view->primaryHandle();
    e.setStyle(h, false);
    EXPECT_EQ(e.ownStyle().id(), h.id());
    EXPECT_TRUE(e.isDirty());
    // The first setStyle marked the element dirty; without clearing it here the next check could
    // not tell an ignored call from an accepted one.
    e.markClean();
    // A second family naming the same id counts as the same style.
    e.setStyle(StyleHandle(h.id()), true);
    EXPECT_FALSE(e.isDirty());
    // The ignored call asked for sharing, so this shows that the shared argument is dropped along
    // with the handle.
    EXPECT_FALSE(e.isStyleShared());
}

TEST_F(ElementFramework, SetStyleWithTheDefaultAxisIdReassigns) {
    // Id 0 is what an element without its own style reports, so the test would prove little if the
    // default axis style had it too.
    ASSERT_NE(DefaultAxisStyle.id(), 0);
    ProbeElement e(&graph);
    e.setStyle(DefaultAxisStyle, false);
    e.markClean();
    // The same id a second time, yet it is taken: this id is exempt from the rule that an equal id
    // changes nothing, so the new shared flag gets through.
    e.setStyle(DefaultAxisStyle, true);
    EXPECT_TRUE(e.isDirty());
    EXPECT_TRUE(e.isStyleShared());
    EXPECT_EQ(e.style().id(), DefaultAxisStyle.id());
}

// Each case brings an element into one style state and checks the id and the detach mode of its
// view. Mode 0 appears only where the element holds an ordinary style of its own, unshared;
// inherited, shared and default axis styles give mode 3, so that writes through the view stay out
// of a record others use.
TEST_F(ElementFramework, ResolvedStyleDetachesExceptForAnOwnUnsharedRecord) {
    auto view = newStyle(PointKind);
    struct Case {
        char const* name;
        std::function<void(ProbeElement&)> setUp;
        int expectedId; // 0: the graph's handle
        int expectedMode;
    } const cases[] = {
        {"inherited", [](ProbeElement&) {}, 0, 3},
        {"own", [&](ProbeElement& e) { e.setStyle(view->primaryHandle(), false); },
         view->primaryHandle().id(), 0},
        {"own shared", [&](ProbeElement& e) { e.setStyle(view->primaryHandle(), true); },
         view->primaryHandle().id(), 3},
        {"default axis", [](ProbeElement& e) { e.setStyle(DefaultAxisStyle, false); },
         DefaultAxisStyle.id(), 3},
        {"reset",
         [&](ProbeElement& e) {
             // Passes through the "own" state first, which would give mode 0, so ending at the
             // graph's id with mode 3 shows that resetStyle drops the handle completely.
             e.setStyle(view->primaryHandle(), false);
             e.resetStyle();
         },
         0, 3},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeElement e(&graph);
        c.setUp(e);
        int const id = c.expectedId ? c.expectedId : graph.graphStyleHandle().id();
        EXPECT_EQ(e.style().id(), id);
        boost::shared_ptr<PropertyStyle> resolved = e.resolvedStyle();
        // A detaching view still names the record it was resolved from, so the id matches style()
        // in both modes.
        EXPECT_EQ(resolved->primaryHandle().id(), id);
        EXPECT_EQ(resolved->detachMode(), c.expectedMode);
    }
}

TEST_F(ElementFramework, WritingThroughAnInheritedViewLeavesTheGraphStyleAlone) {
    ProbeElement e(&graph);
    double const before = graph.graphStyle()->size(PointKind);
    boost::shared_ptr<PropertyStyle> resolved = e.resolvedStyle();
    // The view now holds before + 7 while the graph's record keeps its old size. If the inherited
    // view wrote straight through, one element's edit would restyle whatever else uses the graph
    // style.
    resolved->setSize(PointKind, before + 7);
    EXPECT_EQ(graph.graphStyle()->size(PointKind), before);
    EXPECT_EQ(resolved->size(PointKind), before + 7);
}

TEST_F(ElementFramework, ResetStyleKeepsTheDirtyFlag) {
    ProbeElement e(&graph);
    e.setStyle(newStyle(PointKind)->primaryHandle(), false);
    e.markClean();
    e.resetStyle();
    EXPECT_FALSE(e.isDirty());
    EXPECT_EQ(e.ownStyle().id(), 0);
}

TEST_F(ElementFramework, TextNeedsBothIndicesAndACell) {
    auto counting = boost::make_shared<CountingModel>(2, 2);
    counting->setCell(0, 0, 1, 2, L"tip");
    // No label is given here, so the cell exists but its text is empty, unlike (1, 0), which is
    // never set.
    counting->setCell(1, 1, 1, 2);
    // Holds a plain int instead of the model's cell type, so the element has to cope with a value
    // it cannot read a label from.
    counting->setForeignCell(0, 1, boost::any(42));
    graph.setModel(counting);
    struct Case {
        int series, point;
        std::wstring text;
        bool asksModel;
    } const cases[] = {
        {-1, -1, L"", false}, {0, -1, L"", false}, {-1, 0, L"", false},
        {0, 0, L"tip", true}, {1, 1, L"", true},   {1, 0, L"", true}, // empty cell
        {0, 1, L"", true},                                            // foreign cell type
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.series << "," << c.point);
        ProbeElement e(&graph);
        e.setIndex(c.series, c.point);
        // The model and its counter outlive each case, so only the difference counts. A -1 in
        // either index must end the lookup before the model is asked: (0, -1) costs no call, while
        // the empty cell (1, 0) costs one.
        int const before = counting->cellCalls;
        EXPECT_EQ(e.text(), c.text);
        EXPECT_EQ(counting->cellCalls - before, c.asksModel ? 1 : 0);
    }
}

TEST_F(ElementFramework, TextWithoutAModelIsEmpty) {
    graph.setModel(boost::shared_ptr<IGraphModel>());
    ProbeElement e(&graph);
    // Valid indices carry the lookup past the index check, so it is the absent model that yields
    // the empty text.
    e.setIndex(0, 0);
    EXPECT_TRUE(e.text().empty());
}

// Every series kind reaches its drawing side from its element side, and every miss leaves
// the caller's result exactly as it was.
TEST_F(ElementFramework, SeriesElementsCrossCastAndMissesLeaveTheResultUntouched) {
    std::vector<boost::shared_ptr<GraphElement>> elements = {
        boost::make_shared<PointElementAdapter>(&graph, Point(1, 1)),
        boost::make_shared<ErrorBarElementAdapter>(&graph, Point(1, 1), 1.0f, -1.0f),
        boost::make_shared<ContactPointElementAdapter>(&graph, Point(1, 1)),
        boost::make_shared<BarElementAdapter>(&graph, 3, Point(1, 1)),
        boost::make_shared<LineElementAdapter>(&graph),
        boost::make_shared<ContourElementAdapter>(&graph),
    };
    for (auto const& e : elements) {
        // A line stands for a whole series and takes -1 as its point index. Its point is added
        // after the index is set, because setting the index drops the points a line already has.
        bool const wholeSeries = dynamic_cast<LineElementAdapter*>(e.get()) != nullptr;
        e->setDataIndex(0, wholeSeries ? -1 : 0);
        if (auto* line = dynamic_cast<LineElementAdapter*>(e.get()))
            line->addPoint(0, 0, Point(1, 1));
    }
    for (std::size_t i = 0; i < elements.size(); ++i) {
        SCOPED_TRACE(i);
        // A cross cast between two bases of one object, which needs dynamic_cast. Casting back
        // must return the pointer it started from.
        auto* adapter = dynamic_cast<IElementAdapter*>(elements[i].get());
        ASSERT_NE(adapter, nullptr);
        EXPECT_EQ(dynamic_cast<GraphElement*>(adapter), elements[i].get());
        adapter->transform(graph.dataToDevice());
        // An int is a type no hit stores, since tooltips give a wide string and selections a key,
        // so any write to the result would show.
        boost::any result = 42;
        Point const far = device(120, -60);
        EXPECT_EQ(adapter->toolTipAt(far, result), HitNothing);
        EXPECT_EQ(adapter->selectAt(far, result, 0), HitNothing);
        // Asserted first because any_cast to a value throws when the held type differs.
        ASSERT_EQ(result.type(), typeid(int));
        EXPECT_EQ(boost::any_cast<int>(result), 42);
    }
}
