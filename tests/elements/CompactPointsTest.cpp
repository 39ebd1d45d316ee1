// Tests that a line keeping its vertices compactly acts in every way as one holding them as
// elements: the same draw calls, hit-test answers and selections, and the same elements
// when they are finally asked for.
#include "ElementTestSupport.h"

#include "common/ElementStateExpectations.h"

#include "elements/LineElementAdapter.h"
#include "elements/PointElementAdapter.h"

#include <boost/any.hpp>
#include <boost/make_shared.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace elementtest;

namespace {

/// Two lines for series 0 fed the same calls: `compact` through appendVertex, `elements`
/// through addPoint, which always makes the element.
class CompactPoints_ : public PlotFixture {
protected:
    CompactPoints_() {
        model->resize(1, 40);
        for (auto* line : {compact.get(), elements.get()})
            line->setDataIndex(0, -1);
    }

    void append(int point, Point const& data) {
        compact->appendVertex(0, point, data);
        elements->addPoint(0, point, data);
    }

    template <typename Step> void onBoth(Step step) {
        step(*compact);
        step(*elements);
    }

    void expectSamePaint() {
        RecordingPainter painted[2];
        LineElementAdapter* lines[2] = {compact.get(), elements.get()};
        for (int i = 0; i < 2; ++i) {
            painted[i].setMatrix(graph.dataToDevice());
            lines[i]->paint(painted[i], -1);
        }
        Records const a = draws(painted[0]), b = draws(painted[1]);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(a[i].kind, b[i].kind);
            EXPECT_TRUE(a[i].path == b[i].path);
            EXPECT_TRUE(a[i].rect == b[i].rect);
            EXPECT_EQ(a[i].points, b[i].points);
            EXPECT_TRUE(a[i].state.pen == b[i].state.pen);
            EXPECT_EQ(a[i].state.brushType, b[i].state.brushType);
            EXPECT_EQ(a[i].state.brushColor, b[i].state.brushColor);
        }
    }

    /// Tool-tips at the device origin (where a vertex not yet transformed sits) and over a
    /// coarse grid across the plot.
    void expectSameHits() {
        std::vector<Point> at{Point(0, 0)};
        for (double x = 8; x < 140; x += 1.5)
            for (double y = 8; y < 140; y += 3.5)
                at.emplace_back(x, y);
        for (Point const& p : at) {
            boost::any tips[2];
            int const a = compact->toolTipAt(p, tips[0]);
            int const b = elements->toolTipAt(p, tips[1]);
            ASSERT_EQ(a, b) << p.x() << "," << p.y();
            if (a != HitNothing) {
                ASSERT_EQ(boost::any_cast<std::wstring>(tips[0]),
                          boost::any_cast<std::wstring>(tips[1]));
            }
        }
    }

    /// Selection answers, with the model's selection compared after each.
    void expectSameSelection(Point const& at, Region const& region) {
        std::vector<bool> before = selection();
        boost::any picked[2];
        int const a = compact->selectAt(at, picked[0], 1);
        std::vector<bool> const afterCompact = selection();
        restore(before);
        int const b = elements->selectAt(at, picked[1], 1);
        EXPECT_EQ(a, b);
        EXPECT_EQ(afterCompact, selection());
        if (!picked[1].empty()) {
            EXPECT_EQ(boost::any_cast<Key>(picked[0]), boost::any_cast<Key>(picked[1]));
        }

        before = selection();
        int const c = compact->selectIn(region, 0);
        std::vector<bool> const inCompact = selection();
        restore(before);
        EXPECT_EQ(c, elements->selectIn(region, 0));
        EXPECT_EQ(inCompact, selection());
    }

    std::vector<bool> selection() {
        std::vector<bool> out;
        for (int p = 0; p < model->pointCount(); ++p)
            out.push_back(model->isSelected(0, p));
        return out;
    }

    void restore(std::vector<bool> const& selected) {
        for (int p = 0; p < int(selected.size()); ++p)
            model->setSelected(0, p, selected[std::size_t(p)]);
    }

    /// Every field of every vertex, once the compact line makes its elements.
    void expectSameElements() {
        std::vector<boost::shared_ptr<PointElement>>& made = compact->points();
        std::vector<boost::shared_ptr<PointElement>>& kept = elements->points();
        ASSERT_EQ(made.size(), kept.size());
        for (std::size_t i = 0; i < made.size(); ++i) {
            SCOPED_TRACE(i);
            auto* a = dynamic_cast<PointElementAdapter*>(made[i].get());
            auto* b = dynamic_cast<PointElementAdapter*>(kept[i].get());
            ASSERT_TRUE(a && b);
            chartplug::testsupport::expectSamePointState(*a, *b);
            EXPECT_EQ(a->graph(), b->graph());
        }
    }

    boost::shared_ptr<LineElementAdapter> compact = boost::make_shared<LineElementAdapter>(&graph);
    boost::shared_ptr<LineElementAdapter> elements = boost::make_shared<LineElementAdapter>(&graph);
};

} // namespace

TEST_F(CompactPoints_, ALineActsAsItsElementsThroughPaintsStylesAndSelections) {
    // Point numbers with gaps, the first of them too, and vertices added after a
    // transform (no device position until the next one).
    int const numbers[] = {1, 2, 4, 5, 9, 10, 11};
    for (int j : numbers)
        append(j, Point(3 * j, j % 3 * 10 - 20));
    onBoth([&](LineElementAdapter& l) { l.transform(graph.dataToDevice()); });
    append(12, Point(40, 30));
    append(20, Point(60, -10));
    expectSameHits();
    expectSamePaint();

    // A painted marker widens its point's hit area: only the selected points at first,
    // then every point once the style shows them.
    model->setSelected(0, 4, true);
    model->setSelected(0, 12, true);
    auto style = newStyle(LineKind);
    style->setSize(PointKind, 5);
    style->setPattern(PointKind, 3);
    onBoth([&](LineElementAdapter& l) { l.setStyle(style->primaryHandle(), false); });
    expectSamePaint();
    onBoth([&](LineElementAdapter& l) { l.transform(graph.dataToDevice()); });
    expectSameHits();
    expectSameSelection(device(15, -10), Region(Rect(10, 40, 60, 60)));

    style->setShowPoints(true);
    style->setSize(PointKind, 3);
    model->setSelectable(0, 5, false);
    expectSamePaint();
    expectSameHits();
    expectSameElements();

    // Made into elements, the line goes on as before.
    append(30, Point(90, 10));
    onBoth([&](LineElementAdapter& l) { l.transform(graph.dataToDevice()); });
    expectSamePaint();
    expectSameHits();
    expectSameElements();
}

TEST_F(CompactPoints_, PiecesStayThoseOfTheLastRebuild) {
    for (int j = 0; j < 9; ++j)
        append(j, Point(j, j));
    onBoth([](LineElementAdapter& l) { l.update(); });
    // Vertices appended, cleared or dropped after a rebuild leave its pieces as they were
    // until the next one.
    append(9, Point(9, 9));
    EXPECT_EQ(compact->pieces(), elements->pieces());
    onBoth([](LineElementAdapter& l) { l.clearPoints(); });
    EXPECT_EQ(compact->pieces(), elements->pieces());
    EXPECT_EQ(compact->pieces().size(), 3u);
    EXPECT_TRUE(compact->path() == elements->path());
    onBoth([](LineElementAdapter& l) { l.update(); });
    EXPECT_TRUE(compact->pieces().empty());
    EXPECT_TRUE(compact->path().isEmpty());

    for (int j = 0; j < 7; ++j)
        append(j, Point(j, -j));
    onBoth([](LineElementAdapter& l) { l.update(); });
    onBoth([](LineElementAdapter& l) { l.setDataIndex(0, -1); });
    EXPECT_EQ(compact->pieces(), elements->pieces());
    EXPECT_EQ(compact->pieces().size(), 2u);
}

TEST_F(CompactPoints_, AStyleForOneVertexOrAVertexOfAnotherSeriesMakesElements) {
    for (int j = 0; j < 4; ++j)
        append(j, Point(j, j));
    onBoth([](LineElementAdapter& l) { l.transform(Matrix()); });
    auto style = newStyle(LineKind);
    onBoth([&](LineElementAdapter& l) { l.setStyle(style->primaryHandle(), true); });
    // A vertex added after the line's style has none of its own.
    append(4, Point(4, 4));
    compact->appendVertex(1, 0, Point(5, 5));
    elements->addPoint(1, 0, Point(5, 5));
    expectSameElements();
    ASSERT_EQ(compact->vertexCount(), 6u);
    EXPECT_EQ(compact->vertexStyle(0)->primaryHandle().id(), style->primaryHandle().id());
    EXPECT_EQ(compact->vertexStyle(6), nullptr);
}

TEST_F(CompactPoints_, VertexStylesAreThoseOfTheElements) {
    for (int j = 0; j < 3; ++j)
        append(j, Point(j, j));
    auto style = newStyle(LineKind);
    onBoth([&](LineElementAdapter& l) { l.setStyle(style->primaryHandle(), false); });
    for (std::size_t i = 0; i < 4; ++i) {
        auto a = compact->vertexStyle(i), b = elements->vertexStyle(i);
        ASSERT_EQ(a == nullptr, b == nullptr);
        if (a) {
            EXPECT_EQ(a->primaryHandle().id(), b->primaryHandle().id());
        }
    }
    expectSameElements();
}

namespace {

/// A model that runs `onAsk` whenever a point's selectability is asked for.
struct AskingModel : chartplug::TableModel {
    using TableModel::TableModel;
    bool isSelectable(int series, int point) override {
        if (onAsk)
            onAsk(point);
        return TableModel::isSelectable(series, point);
    }
    std::function<void(int)> onAsk;
};

} // namespace

TEST_F(CompactPoints_, AModelAskingForTheVerticesWhileTheyPaintLeavesThemWhole) {
    auto asking = boost::make_shared<AskingModel>(1, 40);
    graph.setModel(asking);
    for (int j = 0; j < 6; ++j)
        compact->appendVertex(0, j, Point(3 * j, j * 5));
    compact->transform(graph.dataToDevice());
    auto style = newStyle(LineKind);
    style->setShowPoints(true);
    style->setSize(PointKind, 4);
    compact->setStyle(style->primaryHandle(), false);
    // The model asks for the vertices as elements while the third one paints.
    asking->onAsk = [&](int point) {
        if (point == 2)
            compact->points();
    };
    RecordingPainter painter;
    painter.setMatrix(graph.dataToDevice());
    compact->paint(painter, -1);
    asking->onAsk = nullptr;
    std::vector<boost::shared_ptr<PointElement>>& made = compact->points();
    ASSERT_EQ(made.size(), 6u);
    for (int j = 0; j < 6; ++j) {
        auto* v = dynamic_cast<PointElementAdapter*>(made[std::size_t(j)].get());
        ASSERT_TRUE(v);
        EXPECT_EQ(v->pointIndex(), j);
        EXPECT_EQ(v->dataPoint(), Point(3 * j, j * 5));
    }
}
