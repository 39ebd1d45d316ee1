// Tests of the legend's content: items and their lifetime, signals, fonts and painting.
#include "LegendTestFixture.h"

#include "annotations/TextElementAdapter.h"
#include "interfaces/IStyle.h"

#include <functional>
#include <vector>

using annotations_test::LegendTest;
using annotations_test::pointNear;
using annotations_test::rectNear;
using annotations_test::widthOf;
using chartplug::RecordingPainter;

namespace {

// Exercises the legend's items, signals, fonts and painting through the fixture's graph and
// legend. The legend holds its items, and the tests reach them through weak pointers that they
// lock before use. Changes made through an item come back as signals of the legend and as a new
// widest text. Painting needs a layout first: layout places the entry rectangles, then paint sends
// its drawing to a RecordingPainter, whose records are compared with figures built from the
// measured font.
TEST_F(LegendTest, ItemAtCountAppendsAndBeyondAnswersEmpty) {
    auto const first = legend.item(0).lock();
    ASSERT_TRUE(first);
    EXPECT_EQ(legend.count(), 1);
    EXPECT_EQ(legend.item(0).lock(), first);

    // With one item in the list, 2 lies past the count and -1 below the range. Both give an
    // expired pointer and add nothing; only an index equal to the count appends.
    EXPECT_TRUE(legend.item(2).expired());
    EXPECT_TRUE(legend.item(-1).expired());
    EXPECT_EQ(legend.count(), 1);

    auto const second = legend.item(1).lock();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(legend.count(), 2);
    EXPECT_EQ(legend.items()[1], second);
    // A new entry takes the legend's font.
    EXPECT_EQ(legend.items()[1]->entry().font, legend.font());
    EXPECT_EQ(legend.items()[1]->entry().label->font(), legend.font());
}

// The pointers stay weak because a shared pointer kept here would keep an item alive after the
// legend let it go. Removing index 1 moves c down from index 2 to 1.
TEST_F(LegendTest, TheLegendOwnsItsItems) {
    boost::weak_ptr<ILegendItem> const a = legend.addItem();
    boost::weak_ptr<ILegendItem> const b = legend.addItem();
    boost::weak_ptr<ILegendItem> const c = legend.addItem();
    legend.removeItem(1);
    EXPECT_FALSE(a.expired());
    EXPECT_TRUE(b.expired());
    ASSERT_EQ(legend.count(), 2);
    EXPECT_EQ(legend.item(1).lock(), c.lock());
    legend.clear();
    EXPECT_TRUE(a.expired());
    EXPECT_TRUE(c.expired());
    EXPECT_EQ(legend.count(), 0);
}

// Every signal the legend emits, in the order it emitted them.
struct SignalLog {
    // The handlers capture this object's address, so a log must stay where it was built while the
    // legend can still emit. positionChanged carries no argument, so a 0 is stored for each
    // emission.
    explicit SignalLog(LegendElementAdapter& legend) {
        legend.positionChanged.connect([this] { positions.push_back(0); });
        legend.textChanged.connect([this](int v) { texts.push_back(v); });
        legend.colorChanged.connect([this](int v) { colors.push_back(v); });
        legend.itemRemoved.connect([this](int v) { removed.push_back(v); });
    }
    std::vector<int> positions;
    std::vector<int> texts;
    std::vector<int> colors;
    std::vector<int> removed;
};

TEST_F(LegendTest, EachChangeEmitsItsSignalOnce) {
    using Action = std::function<void(LegendElementAdapter&)>;
    struct Case {
        char const* name;
        Action action;
        std::vector<int> positions, texts, colors, removed;
    };
    // The lists hold signal arguments; their length gives the number of emissions. removeItem(1)
    // reports index 1, whereas recolouring item 1 reports 0, so the argument is not always an
    // index. Four empty lists mean silence, as for clear, although it drops two items.
    Case const cases[] = {
        {"setPosition", [](LegendElementAdapter& l) { l.setPosition(3); }, {0}, {}, {}, {}},
        {"setText",
         [](LegendElementAdapter& l) { l.item(0).lock()->setText(L"Gust"); },
         {},
         {0},
         {},
         {}},
        {"setColor",
         [](LegendElementAdapter& l) { l.item(1).lock()->setColor(Color(1, 2, 3)); },
         {},
         {},
         {0},
         {}},
        {"removeItem", [](LegendElementAdapter& l) { l.removeItem(1); }, {}, {}, {}, {1}},
        {"refreshFont", [](LegendElementAdapter& l) { l.refreshFont(); }, {}, {0}, {}, {}},
        {"removeItem(count)",
         [](LegendElementAdapter& l) { l.removeItem(l.count()); },
         {},
         {},
         {},
         {}},
        {"removeItem(-1)", [](LegendElementAdapter& l) { l.removeItem(-1); }, {}, {}, {}, {}},
        {"setTitle", [](LegendElementAdapter& l) { l.setTitle(L"Key"); }, {}, {}, {}, {}},
        {"setVisible",
         [](LegendElementAdapter& l) { l.item(0).lock()->setVisible(false); },
         {},
         {},
         {},
         {}},
        {"addItem", [](LegendElementAdapter& l) { l.item(l.count()); }, {}, {}, {}, {}},
        {"clear", [](LegendElementAdapter& l) { l.clear(); }, {}, {}, {}, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        LegendElementAdapter fresh(&graph, 1);
        fresh.addItem();
        fresh.addItem();
        // The log connects after both items exist, so it records only what the action emits.
        SignalLog log(fresh);
        c.action(fresh);
        EXPECT_EQ(log.positions, c.positions);
        EXPECT_EQ(log.texts, c.texts);
        EXPECT_EQ(log.colors, c.colors);
        EXPECT_EQ(log.removed, c.removed);
    }
}

TEST_F(LegendTest, SignalsFireAfterTheChange) {
    // Both items are added before the handlers connect: add sets a text, which emits textChanged,
    // and a connected handler would record an extra value.
    auto const item = add(L"Wind");
    add(L"Rain");
    std::vector<bool> seen;
    legend.positionChanged.connect([&] { seen.push_back(legend.position() == 3); });
    legend.textChanged.connect([&](int) {
        seen.push_back(legend.maxTextWidth() == widthOf(legend.font(), L"Temperature"));
    });
    legend.colorChanged.connect([&](int) { seen.push_back(item->color() == Color(9, 8, 7)); });
    legend.itemRemoved.connect([&](int) { seen.push_back(legend.count() == 1); });

    legend.setPosition(3);
    item->setText(L"Temperature");
    item->setColor(Color(9, 8, 7));
    legend.removeItem(1);
    // Comparing with exactly four true values also fails when a signal is missing or comes twice.
    EXPECT_EQ(seen, std::vector<bool>(4, true));
}

// maxTextWidth acts as a high-water mark: it keeps the width of Temperature after the text shrinks
// to Rain. refreshFont measures the current texts again, so the mark then follows Rain in the new
// font.
TEST_F(LegendTest, WidestTextOnlyGrowsUntilTheFontIsReread) {
    auto const item = add(L"Temperature");
    item->setText(L"Rain");
    EXPECT_DOUBLE_EQ(legend.maxTextWidth(), widthOf(legend.font(), L"Temperature"));

    Font const large(String(L"Arial"), 14);
    legend.setStyle(annotations_test::styleWithFonts(Font(), large), false);
    legend.refreshFont();
    EXPECT_EQ(legend.font(), large);
    EXPECT_DOUBLE_EQ(legend.maxTextWidth(), widthOf(large, L"Rain"));
    auto const& entry = legend.items()[0]->entry();
    EXPECT_EQ(entry.font, large);
    EXPECT_EQ(entry.label->font(), large);
    EXPECT_DOUBLE_EQ(entry.label->rect.height(), FontMetrics(large).height());
}

TEST_F(LegendTest, PaintsBoxFrameAndVisibleEntries) {
    add(L"Wind")->setColor(Color(200, 0, 0));
    add(L"Rain", false)->setColor(Color(0, 0, 200));
    add(L"Temperature")->setColor(Color(0, 150, 0));
    Region available(Rect(0, 0, 400, 300));
    legend.layout(available);

    RecordingPainter painter;
    legend.paint(painter, -1);

    auto const rects = painter.recordsOf(RecordingPainter::DrawRect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_TRUE(rectNear(rects[0].rect, legend.box()));
    EXPECT_EQ(rects[0].state.brushType, BrushTypeSolid);
    EXPECT_EQ(rects[0].state.brushColor, Color(graph.graphStyle()->backgroundColor()));
    EXPECT_EQ(rects[0].state.pen.penStyle(), PenStyleNone);

    auto const paths = painter.recordsOf(RecordingPainter::DrawPath);
    ASSERT_EQ(paths.size(), 3u); // the frame, then one swatch per visible entry
    EXPECT_EQ(paths[0].path, legend.framePath());
    EXPECT_EQ(paths[0].state.brushType, BrushTypeNone);
    EXPECT_EQ(paths[0].state.pen.color(), Color(255, 0, 0, 255));

    auto const texts = annotations_test::drawTexts(painter);
    ASSERT_EQ(texts.size(), 2u);
    struct Expected {
        int item;
        Color color;
        std::wstring text;
    };
    // The indices skip the hidden Rain, while the painted records run without a gap: Temperature
    // is entry 2, its swatch is paths[2] and its text is texts[1].
    Expected const expected[] = {{0, Color(200, 0, 0), L"Wind"},
                                 {2, Color(0, 150, 0), L"Temperature"}};
    double const h = lineHeight();
    Color const foreground(graph.graphStyle()->foregroundColor());
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        Rect const& cell = entryRect(expected[k].item);
        auto const& swatch = paths[k + 1];
        // The swatch keeps 2 units from the cell's left, top and bottom, hence the height h - 4. A
        // further gap of 2 puts the text at 2 + 30 + 2 = 34.
        EXPECT_TRUE(
            rectNear(swatch.path.boundingRect(), Rect(cell.left() + 2, cell.top() + 2, 30, h - 4)));
        EXPECT_EQ(swatch.state.brushColor, expected[k].color);
        EXPECT_EQ(swatch.state.pen.penStyle(), PenStyleNone);
        EXPECT_EQ(texts[k].text.toStdWString(), expected[k].text);
        EXPECT_TRUE(
            pointNear(texts[k].points.at(0), Point(cell.left() + 34, cell.top() + h - descent())));
        EXPECT_EQ(texts[k].state.pen.color(), foreground);
    }

    EXPECT_EQ(painter.count(RecordingPainter::Save), painter.count(RecordingPainter::Restore));
    EXPECT_EQ(painter.records().back().kind, RecordingPainter::Restore);
    EXPECT_TRUE(painter.state().matrix.isIdentity());
}

TEST_F(LegendTest, TitleTextIsDrawnWithTheFrame) {
    legend.setTitle(L"Readings");
    addThree();
    Region available(Rect(0, 0, 400, 300));
    legend.layout(available);
    RecordingPainter painter;
    legend.paint(painter, -1);
    // The title is part of the frame path, so it arrives in a DrawPath record and takes the
    // frame's pen.
    auto const paths = painter.recordsOf(RecordingPainter::DrawPath);
    ASSERT_FALSE(paths.empty());
    ASSERT_EQ(paths[0].path.texts().size(), 1u);
    EXPECT_EQ(paths[0].path.texts()[0].text.toStdWString(), L"Readings");
    EXPECT_EQ(paths[0].state.pen.color(), Color(255, 0, 0, 255));
}

// Moving the legend rebuilds its paths at once, from the rectangles of the last layout.
TEST_F(LegendTest, SetPositionRebuildsThePathsFromTheLastLayout) {
    auto const item = add(L"Wind");
    Region available(Rect(0, 0, 400, 300));
    legend.layout(available);
    // This has to be a copy: entryRect returns a reference, and the later comparison would test
    // the rectangle against itself.
    Rect const cell = entryRect(0);
    item->setText(L"Temperature");
    legend.setPosition(2);
    EXPECT_TRUE(rectNear(entryRect(0), cell));
    // No layout follows the new text, so the cell keeps the width measured for Wind, while the
    // label inside it takes the full width of Temperature.
    TextElementAdapter const& label = *legend.items()[0]->entry().label;
    EXPECT_TRUE(rectNear(label.rect, Rect(cell.left() + 34, cell.top(),
                                          widthOf(legend.font(), L"Temperature"), lineHeight())));
}

} // namespace
