// Tests of the legend's layout: side and top/bottom bands, grids, hiding and refusals.
#include "LegendTestFixture.h"

#include "interfaces/IStyle.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using annotations_test::LegendTest;
using annotations_test::rectNear;
using annotations_test::widthOf;
using chartplug::RecordingPainter;

namespace {

// Checks where the legend places its band, box, title row and entries, and when it claims no place
// at all. layout takes the free region by reference, cuts the band off it and returns the band; a
// refused legend returns an empty region and leaves the free one whole. As the argument shrinks,
// each layout starts from a new Region. Positions 0 and 1 give side bands that fill columns, 3 a
// bottom band and 2 a top band that fill rows. Expected figures are built from h, the line height,
// and w, the entry width.
Rect const Whole(0, 0, 400, 300);

// A side band takes the region's full height, of which 15 is margin; the room the entries leave is
// halved to centre them. With h = 15 and w = 100 the band starts at 280, s is (285 - 45) / 2 =
// 120, the box lies at (285, 125) with size 110 by 55, and the entries start at 127.5, 142.5 and
// 157.5.
TEST_F(LegendTest, RightBandCentresOneColumnOfEntries) {
    addThree();
    double const h = lineHeight();
    double const w = entryWidth();
    EXPECT_DOUBLE_EQ(legend.maxTextWidth(), widthOf(legend.font(), L"Temperature"));
    // Room for 285 / h rows: the three entries fit one column.
    ASSERT_GE(std::floor(285 / h), 3);

    Region available(Whole);
    Region const band = legend.layout(available);

    Rect const b(400 - w - 20, 0, w + 20, 300);
    EXPECT_TRUE(rectNear(band.boundingRect(), b));
    EXPECT_TRUE(rectNear(available.boundingRect(), Rect(0, 0, 400 - w - 20, 300)));
    double const s = (285 - 3 * h) / 2;
    EXPECT_TRUE(rectNear(legend.box(), Rect(b.left() + 5, 5 + s, w + 10, 10 + 3 * h)));
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(rectNear(entryRect(k), Rect(b.left() + 5, 5 + s + 2.5 + k * h, w, h)));
    }
    EXPECT_TRUE(legend.titleRect().isEmpty());
}

// The region starts away from the origin, so a layout that ignored its left or top would fail. The
// box lies 5 inside the band: 50 + 5 = 55.
TEST_F(LegendTest, LeftBandStartsAtTheRegionsLeftEdge) {
    legend.setPosition(0);
    addThree();
    double const w = entryWidth();
    Region available(Rect(50, 20, 400, 300));
    Region const band = legend.layout(available);
    EXPECT_TRUE(rectNear(band.boundingRect(), Rect(50, 20, w + 20, 300)));
    EXPECT_TRUE(rectNear(available.boundingRect(), Rect(50 + w + 20, 20, 400 - w - 20, 300)));
    EXPECT_DOUBLE_EQ(legend.box().left(), 55);
}

// A hidden entry uses up its index but no place: the next visible entry closes up.
TEST_F(LegendTest, HiddenEntryTakesNoPlace) {
    for (int position : {1, 2}) {
        SCOPED_TRACE(position);
        LegendElementAdapter fresh(&graph, position);
        auto first = fresh.addItem().lock();
        auto hidden = fresh.addItem().lock();
        auto third = fresh.addItem().lock();
        first->setText(L"Wind");
        hidden->setText(L"Rain");
        third->setText(L"Temperature");
        hidden->setVisible(false);
        double const h = FontMetrics(fresh.font()).height();
        double const w = fresh.maxTextWidth() + 34;

        Region available(Whole);
        fresh.layout(available);

        Rect const& a = fresh.items()[0]->entry().rect;
        Rect const& c = fresh.items()[2]->entry().rect;
        EXPECT_FALSE(a.isEmpty());
        if (position == 1) {
            EXPECT_TRUE(rectNear(c, a.translated(0, h)));
            EXPECT_DOUBLE_EQ(fresh.box().height(), 10 + 2 * h);
        } else {
            EXPECT_TRUE(rectNear(c, a.translated(w, 0)));
        }
        EXPECT_TRUE(rectNear(fresh.items()[1]->entry().rect, Rect())); // never laid out
    }
}

// Less the margin of 15, the height leaves 2.5h, so two rows fit and three entries need two
// columns. Entries 0 and 1 fill the left column and 2 heads the right one. The spare 0.5h is
// halved into the 0.25h of top; 5 is the margin above the box and 2.5 the gap above the first
// entry.
TEST_F(LegendTest, SideBandFillsColumnsFirst) {
    addThree();
    double const h = lineHeight();
    double const w = entryWidth();
    // Room for two and a half rows: two columns of two.
    double const height = 15 + 2.5 * h;
    Region available(Rect(0, 0, 1000, height));
    Region const band = legend.layout(available);

    EXPECT_TRUE(rectNear(band.boundingRect(), Rect(1000 - 2 * w - 20, 0, 2 * w + 20, height)));
    double const left = 1000 - 2 * w - 15;
    double const top = 5 + 0.25 * h + 2.5;
    EXPECT_TRUE(rectNear(entryRect(0), Rect(left, top, w, h)));
    EXPECT_TRUE(rectNear(entryRect(1), Rect(left, top + h, w, h)));
    EXPECT_TRUE(rectNear(entryRect(2), Rect(left + w, top, w, h)));
    // The height follows the three placed entries, not the two rows of the grid.
    EXPECT_DOUBLE_EQ(legend.box().height(), 10 + 3 * h);
}

// Less a margin of 10, the width leaves 2.5w: two entries fit a row, and the third starts the next
// one. The spare 0.5w is halved, so the box starts at 0.25w. Unlike in a side band, the first row
// starts right at the box's top.
TEST_F(LegendTest, TopBandFillsRowsFirst) {
    legend.setPosition(2);
    addThree();
    double const h = lineHeight();
    double const w = entryWidth();
    // Room for two and a half entries across: two rows of two.
    double const width = 2.5 * w + 10;
    Region available(Rect(0, 0, width, 300));
    Region const band = legend.layout(available);

    EXPECT_TRUE(rectNear(band.boundingRect(), Rect(0, 0, width, 2 * h + 15)));
    double const left = 0.25 * w;
    EXPECT_TRUE(rectNear(legend.box(), Rect(left, 5, 2 * w, 2 * h + 5)));
    EXPECT_TRUE(rectNear(entryRect(0), Rect(left, 5, w, h)));
    EXPECT_TRUE(rectNear(entryRect(1), Rect(left + w, 5, w, h)));
    EXPECT_TRUE(rectNear(entryRect(2), Rect(left, 5 + h, w, h)));
}

// Top and bottom bands, with and without a title; a bottom band sits on the bottom edge.
TEST_F(LegendTest, AcrossBandsSitOnTheirEdge) {
    struct Case {
        int position;
        std::wstring title;
    };
    // Positions 5 and -1 lie outside 0 to 3 and are expected to give a top band, as 2 does.
    Case const cases[] = {{2, L""},         {2, L"Readings"}, {3, L""},
                          {3, L"Readings"}, {5, L""},         {-1, L"Readings"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "position " << c.position << ", title " << !c.title.empty());
        LegendElementAdapter fresh(&graph, c.position);
        fresh.setTitle(c.title);
        for (wchar_t const* text : {L"Wind", L"Rain", L"Temperature"})
            fresh.addItem().lock()->setText(text);
        double const h = FontMetrics(fresh.font()).height();
        double const w = fresh.maxTextWidth() + 34;
        // The figures below hold for a single row; wider texts would wrap and make the band
        // higher.
        ASSERT_LE(3 * w, 390); // one row

        Region available(Whole);
        Region const band = fresh.layout(available);

        // A title makes the band h higher but moves the entries down by h + 4. With h = 15 the
        // titled band is 45 high and its box 35; the entries run from 19 to 34 below the box's
        // top, so they still fit.
        double const titleRow = c.title.empty() ? 0 : h + 4;
        double const height = h + 15 + (c.title.empty() ? 0 : h);
        double const top = c.position == 3 ? 300 - height : 0;
        double const rest = c.position == 3 ? 0 : height;
        EXPECT_TRUE(rectNear(band.boundingRect(), Rect(0, top, 400, height)));
        EXPECT_TRUE(rectNear(available.boundingRect(), Rect(0, rest, 400, 300 - height)));
        double const s = (390 - 3 * w) / 2;
        EXPECT_TRUE(rectNear(fresh.box(), Rect(s, top + 5, 3 * w, height - 10)));
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(rectNear(fresh.items()[k]->entry().rect,
                                 Rect(s + k * w, top + 5 + titleRow, w, h)));
    }
}

// The title row: H + 4 high, underlined, its text part of the frame; the box holds it and
// every entry below it.
TEST_F(LegendTest, TitleRowIsUnderlinedAndTheBoxHoldsEveryEntry) {
    legend.setTitle(L"Readings");
    addThree();
    double const h = lineHeight();
    double const w = entryWidth();
    Region available(Whole);
    legend.layout(available);

    // The title takes h from the room for entries, though its row is h + 4 high. With h = 15, s is
    // 112.5, the row runs from 117.5 to 136.5 and the entries from 139 to 184; the box is 74 high
    // and ends at 191.5, which leaves the 7.5 checked below.
    double const s = (285 - h - 3 * h) / 2;
    Rect const box = legend.box();
    Rect const titleRow(400 - w - 15, 5 + s, w + 10, h + 4);
    EXPECT_TRUE(rectNear(legend.titleRect(), titleRow));
    EXPECT_DOUBLE_EQ(box.top(), titleRow.top());
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(
            rectNear(entryRect(k), Rect(box.left(), titleRow.bottom() + 2.5 + k * h, w, h)));
    }
    EXPECT_DOUBLE_EQ(box.height(), 10 + 3 * h + h + 4);
    EXPECT_DOUBLE_EQ(box.bottom() - entryRect(2).bottom(), 7.5);

    PainterPath const& frame = legend.framePath();
    // The underline is a MoveTo directly followed by a LineTo between the row's bottom corners.
    // Searching the whole path keeps the test independent of where the frame puts that pair.
    bool underlined = false;
    for (int i = 0; i + 1 < frame.elementCount(); ++i) {
        auto const& from = frame.elementAt(i);
        auto const& to = frame.elementAt(i + 1);
        underlined =
            underlined ||
            (from.type == PainterPath::MoveTo && to.type == PainterPath::LineTo &&
             from.point() == titleRow.bottomLeft() && to.point() == titleRow.bottomRight());
    }
    EXPECT_TRUE(underlined);
    ASSERT_EQ(frame.texts().size(), 1u);
    EXPECT_EQ(frame.texts()[0].text.toStdWString(), L"Readings");
    EXPECT_EQ(frame.texts()[0].font, legend.font());
    // The baseline sits 2 plus the font's descent above the row's bottom, which keeps the letters'
    // tails off the underline.
    EXPECT_TRUE(annotations_test::pointNear(
        frame.texts()[0].position, Point(titleRow.left() + 2, titleRow.bottom() - 2 - descent())));
}

// The regions follow the font, so the band is too large whatever the metrics: a third of 3h is h,
// but a top or bottom band needs at least h + 15; a third of 3w is w, but a side band needs at
// least w + 20.
TEST_F(LegendTest, BandOverAThirdOfTheRegionClaimsNothing) {
    addThree();
    double const h = lineHeight();
    double const w = entryWidth();
    struct Case {
        int position;
        Rect region;
    };
    Case const cases[] = {{2, Rect(0, 0, 400, 3 * h)},
                          {3, Rect(0, 0, 400, 3 * h)},
                          {1, Rect(0, 0, 3 * w, 300)},
                          {0, Rect(0, 0, 3 * w, 300)}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.position);
        legend.setPosition(c.position);
        Region available(c.region);
        Region const band = legend.layout(available);
        EXPECT_TRUE(band.isEmpty());
        EXPECT_EQ(available, Region(c.region));
        EXPECT_TRUE(legend.box().isEmpty());
        RecordingPainter painter;
        legend.paint(painter, -1);
        EXPECT_TRUE(painter.records().empty());
    }
}

// Without items the grid has no size: such a legend keeps out of the way.
TEST_F(LegendTest, LegendWithoutItemsClaimsNothingAndPaintsNothing) {
    enum Content { Empty, ClearedAfterLayout };
    for (Content content : {Empty, ClearedAfterLayout}) {
        for (int position : {1, 2, 3}) {
            SCOPED_TRACE(::testing::Message()
                         << "content " << content << ", position " << position);
            LegendElementAdapter fresh(&graph, position);
            // This case starts from a legend that already had a band and a box, so the layout
            // after clear must drop the old figures and not merely find none.
            if (content == ClearedAfterLayout) {
                fresh.addItem().lock()->setText(L"Wind");
                Region first(Whole);
                ASSERT_FALSE(fresh.layout(first).isEmpty());
                fresh.clear();
            }

            Region available(Whole);
            Region const band = fresh.layout(available);
            EXPECT_TRUE(band.isEmpty());
            EXPECT_EQ(available, Region(Whole));
            EXPECT_TRUE(fresh.box().isEmpty());
            RecordingPainter painter;
            fresh.paint(painter, -1);
            EXPECT_TRUE(painter.records().empty());
        }
    }
}

// A right-hand legend whose three entries are all hidden keeps its band; its box is the
// margins (and the title row) only, and it paints box and frame but no entry.
TEST_F(LegendTest, AllHiddenSideLegendKeepsItsBandAndPaintsBoxAndFrame) {
    for (std::wstring const title : {L"", L"Readings"}) {
        SCOPED_TRACE(::testing::Message() << "title " << !title.empty());
        LegendElementAdapter fresh(&graph, 1);
        fresh.setTitle(title);
        for (wchar_t const* text : {L"Wind", L"Rain", L"Temperature"}) {
            auto const item = fresh.addItem().lock();
            item->setText(text);
            item->setColor(Color(0, 0, 200));
            item->setVisible(false);
        }
        double const h = FontMetrics(fresh.font()).height();
        double const w = fresh.maxTextWidth() + 34;
        double const rows = title.empty() ? 285 : 285 - h; // room for the entries
        ASSERT_GE(std::floor(rows / h), 3);                // one column of three
        ASSERT_LE(3 * (w + 10), 400);                      // not over a third wide

        Region available(Whole);
        Region const band = fresh.layout(available);

        Rect const b(400 - w - 20, 0, w + 20, 300);
        EXPECT_TRUE(rectNear(band.boundingRect(), b));
        EXPECT_TRUE(rectNear(available.boundingRect(), Rect(0, 0, 400 - w - 20, 300)));
        double const titleRow = title.empty() ? 0 : h + 4;
        // Centring still reserves room for the three hidden entries, while the box holds only
        // margins and title row. With h = 15 the box starts at 125 and is 10 high without a title;
        // with one it starts at 5 + (270 - 45) / 2 = 117.5 and is 29 high.
        double const top = 5 + (rows - 3 * h) / 2;
        EXPECT_TRUE(rectNear(fresh.box(), Rect(b.left() + 5, top, w + 10, 10 + titleRow)));
        Rect const titleRect = title.empty() ? Rect() : Rect(b.left() + 5, top, w + 10, h + 4);
        EXPECT_TRUE(rectNear(fresh.titleRect(), titleRect));
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(rectNear(fresh.items()[k]->entry().rect, Rect())); // never placed

        RecordingPainter painter;
        fresh.paint(painter, -1);
        auto const rects = painter.recordsOf(RecordingPainter::DrawRect);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_TRUE(rectNear(rects[0].rect, fresh.box()));
        EXPECT_EQ(rects[0].state.brushColor, Color(graph.graphStyle()->backgroundColor()));
        auto const paths = painter.recordsOf(RecordingPainter::DrawPath);
        ASSERT_EQ(paths.size(), 1u); // the frame, no swatch
        EXPECT_EQ(paths[0].path, fresh.framePath());
        EXPECT_EQ(paths[0].state.pen.color(), Color(255, 0, 0, 255));
        std::vector<std::wstring> framed;
        for (auto const& t : paths[0].path.texts())
            framed.push_back(t.text.toStdWString());
        EXPECT_EQ(framed, title.empty() ? std::vector<std::wstring>() : std::vector{title});
        EXPECT_TRUE(annotations_test::drawTexts(painter).empty());
        EXPECT_EQ(painter.count(RecordingPainter::Save), painter.count(RecordingPainter::Restore));
    }
}

// Switching the last entries off and on again leaves the band, and so the plot area,
// where it was; entries that go off keep the cells they had.
TEST_F(LegendTest, HidingEveryEntryKeepsTheBand) {
    for (int position : {0, 1, 2, 3}) {
        for (std::wstring const title : {L"", L"Readings"}) {
            SCOPED_TRACE(::testing::Message()
                         << "position " << position << ", title " << !title.empty());
            LegendElementAdapter fresh(&graph, position);
            fresh.setTitle(title);
            for (wchar_t const* text : {L"Wind", L"Rain", L"Temperature"})
                fresh.addItem().lock()->setText(text);
            Region shownRest(Whole);
            Region const shown = fresh.layout(shownRest);
            ASSERT_FALSE(shown.isEmpty());
            Rect const shownBox = fresh.box();
            Rect const shownTitle = fresh.titleRect();
            Rect const cell = fresh.items()[2]->entry().rect;

            for (auto const& item : fresh.items())
                item->setVisible(false);
            Region hiddenRest(Whole);
            EXPECT_EQ(fresh.layout(hiddenRest), shown);
            EXPECT_EQ(hiddenRest, shownRest);
            EXPECT_TRUE(rectNear(fresh.titleRect(), shownTitle));
            // Layout leaves the rectangle of a hidden entry alone: here it keeps its earlier cell,
            // whereas an entry hidden before its first layout still has an empty one.
            EXPECT_TRUE(rectNear(fresh.items()[2]->entry().rect, cell));
            // Only the height may change; the box keeps its top as though the entries were shown.
            // Without a title shownTitle has no height, and a side box comes down to 10.
            Rect expectedBox = shownBox;
            if (position == 0 || position == 1) // a side box is as tall as its placed entries
                expectedBox.setHeight(10 + shownTitle.height());
            EXPECT_TRUE(rectNear(fresh.box(), expectedBox));

            // One visible entry must claim the same band as three, because the band is sized by
            // the items present and not by how many are visible.
            fresh.items()[0]->setVisible(true);
            Region backRest(Whole);
            EXPECT_EQ(fresh.layout(backRest), shown);
            EXPECT_EQ(backRest, shownRest);
        }
    }
}

// A line takes length / itemSize entries, rounded down, but at least one and at most the item
// count; the number of lines is the count divided by that, rounded up. For 30 / 10 that is 3 per
// line and 2 lines, so (2, 3). With vertical set the roles swap: 25 / 10 gives 2 rows and 3
// columns.
TEST_F(LegendTest, GridSizeSpreadsTheEntriesOverLines) {
    for (int i = 0; i < 5; ++i)
        legend.addItem();
    struct Case {
        double length;
        double itemSize;
        bool vertical;
        std::pair<int, int> rowsColumns;
    };
    // The last three ratios are not finite: 100 / 0 and 1e300 / 1e-300 give infinity, 0 / 0 gives
    // NaN. C++ leaves the conversion of such values to int undefined, so they have to be settled
    // before any conversion.
    Case const cases[] = {
        {100, 10, false, {1, 5}},       // all on one line
        {30, 10, false, {2, 3}},        // three per line, then two
        {25, 10, false, {3, 2}},        // two per line
        {25, 10, true, {2, 3}},         // vertical: lines are columns
        {5, 10, false, {5, 1}},         // shorter than one item: one per line
        {-5, 10, true, {1, 5}},         // negative room behaves like too little room
        {100, 0, false, {1, 5}},        // items of no size all fit
        {0, 0, false, {5, 1}},          // 0 / 0: one per line
        {1e300, 1e-300, false, {1, 5}}, // a ratio beyond int
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.length << " / " << c.itemSize << ", vertical " << c.vertical);
        EXPECT_EQ(legend.gridSize(c.length, c.itemSize, c.vertical), c.rowsColumns);
    }
    // Without items the minimum of one entry per line does not apply, and both figures are 0.
    legend.clear();
    EXPECT_EQ(legend.gridSize(100, 10, false), std::make_pair(0, 0));
}

} // namespace
