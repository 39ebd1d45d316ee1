// Tests of the ready model and settings: safe indices, foreign cells, ranges and spans.
#include "hostkit/TableModel.h"
#include "host/Cell.h"
#include "hostkit/RangeSettings.h"

#include <boost/shared_ptr.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

using chartplug::RangeSettings;
using chartplug::TableModel;

TEST(HostTableModel, CellsAreOptionalAndCarryValues) {
    TableModel m(2, 3);
    m.setCell(0, 1, 2.5, -4, L"tip");
    boost::any out;
    m.cell(out, 0, 1);
    auto cell = boost::any_cast<boost::shared_ptr<Cell>>(out);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->x(), 2.5);
    EXPECT_EQ(cell->y(), -4);
    EXPECT_EQ(cell->text(), L"tip");
    m.cell(out, 0, 0);
    EXPECT_TRUE(out.empty());
    m.clearCell(0, 1);
    m.cell(out, 0, 1);
    EXPECT_TRUE(out.empty());
}

TEST(HostTableModel, ReadingIntoAnOccupiedHolderLeavesTheEarlierCellAlone) {
    // Readers may pass one holder for every cell; a cell taken out of it earlier is theirs.
    TableModel m(1, 3);
    m.setCell(0, 0, 1, 2, L"first");
    m.setCell(0, 1, 3, 4);
    m.setForeignCell(0, 2, boost::any(42));
    boost::any out;
    m.cell(out, 0, 0);
    auto const kept = boost::any_cast<boost::shared_ptr<Cell>>(out);
    m.cell(out, 0, 1);
    auto const next = boost::any_cast<boost::shared_ptr<Cell>>(out);
    EXPECT_EQ(next->x(), 3);
    EXPECT_EQ(next->text(), L"");
    EXPECT_EQ(kept->x(), 1);
    EXPECT_EQ(kept->text(), L"first");
    m.cell(out, 0, 2);
    EXPECT_EQ(boost::any_cast<int>(out), 42);
    m.cell(out, 0, 1);
    EXPECT_EQ(boost::any_cast<boost::shared_ptr<Cell>>(out)->y(), 4);
    EXPECT_EQ(next->y(), 4);
    // Read after read through one holder, each cell shows its own values.
    for (int round = 0; round < 2; ++round) {
        for (int point : {0, 1}) {
            m.cell(out, 0, point);
            auto const& cell = *boost::any_cast<boost::shared_ptr<Cell>>(&out);
            EXPECT_EQ(cell->x(), point == 0 ? 1 : 3);
            EXPECT_EQ(cell->text(), point == 0 ? L"first" : L"");
        }
    }
    EXPECT_EQ(kept->y(), 2);
}

TEST(HostTableModel, ForeignCellsFailTheCellCast) {
    TableModel m(1, 1);
    m.setForeignCell(0, 0, boost::any(42));
    boost::any out;
    m.cell(out, 0, 0);
    EXPECT_FALSE(out.empty());
    EXPECT_THROW(boost::any_cast<boost::shared_ptr<Cell>>(out), boost::bad_any_cast);
}

TEST(HostTableModel, OutOfRangeIndicesAreAnsweredSafely) {
    TableModel m(1, 2);
    m.setCell(0, 0, 1, 1);
    for (auto sp : {std::pair<int, int>{-1, 0}, {0, -1}, {1, 0}, {0, 2}, {1 << 30, 1 << 30}}) {
        boost::any out = 7;
        m.cell(out, sp.first, sp.second);
        EXPECT_TRUE(out.empty());
        m.setSelected(sp.first, sp.second, true);
        EXPECT_FALSE(m.isSelected(sp.first, sp.second));
        EXPECT_FALSE(m.isSelectable(sp.first, sp.second));
        m.setCell(sp.first, sp.second, 0, 0);
        m.setSeriesKind(sp.first, 3);
    }
    EXPECT_EQ(m.seriesKind(-1), 0);
    EXPECT_FALSE(m.isSeriesVisible(5));
    m.resize(-3, -3);
    EXPECT_EQ(m.seriesCount(), 0);
    EXPECT_EQ(m.pointCount(), 0);
}

TEST(HostTableModel, SelectionFollowsSelectability) {
    TableModel m(2, 2);
    m.setCell(0, 0, 1, 1);
    m.setCell(0, 1, 2, 2);
    m.setCell(1, 0, 3, 3);
    m.setSelectable(0, 1, false);
    EXPECT_TRUE(m.isSelectable(0, 0));
    EXPECT_FALSE(m.isSelectable(0, 1));
    EXPECT_FALSE(m.isSelectable(1, 1)); // no cell
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < 2; ++p)
            m.setSelected(s, p, true);
    EXPECT_TRUE(m.isSelected(0, 0));
    EXPECT_FALSE(m.isSelected(0, 1));
    EXPECT_FALSE(m.isSelected(1, 1));
    EXPECT_EQ(m.selectedCount(), 2);
    m.clearSelection(0);
    EXPECT_EQ(m.selectedCount(), 0);
}

TEST(HostTableModel, AddSeriesGrowsThePointCountAndKeepsOldCells) {
    TableModel m;
    EXPECT_EQ(m.addSeries(0, {Point(0, 1), Point(1, 2)}, {L"a"}), 0);
    EXPECT_EQ(m.addSeries(2, {Point(0, 5), Point(1, 6), Point(2, 7)}), 1);
    EXPECT_EQ(m.seriesCount(), 2);
    EXPECT_EQ(m.pointCount(), 3);
    EXPECT_EQ(m.seriesKind(1), 2);
    EXPECT_TRUE(m.isSeriesVisible(1));
    EXPECT_TRUE(m.hasCell(0, 1));
    EXPECT_FALSE(m.hasCell(0, 2));
    boost::any out;
    m.cell(out, 0, 0);
    EXPECT_EQ(boost::any_cast<boost::shared_ptr<Cell>>(out)->text(), L"a");
    m.cell(out, 0, 1);
    EXPECT_EQ(boost::any_cast<boost::shared_ptr<Cell>>(out)->text(), L"");
}

TEST(HostRangeSettings, RangeSpanAndEqualScale) {
    double const nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    struct Case {
        double min, max, span;
    };
    for (Case c : {Case{0, 10, 10}, Case{-5, 5, 10}, Case{3, 3, 1}, Case{0, inf, 1},
                   Case{nan, 1, 1}, Case{10, 0, -10}}) {
        RangeSettings s;
        s.setRange(2, c.min, c.max);
        EXPECT_EQ(s.span(2), c.span) << c.min << ".." << c.max;
    }
    RangeSettings s(1, 2, 3, 4);
    double out[2] = {0, 0};
    EXPECT_EQ(s.range(out, 1, 1), out);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);
    s.range(out, 2, 1);
    EXPECT_EQ(out[1], 4);
    s.range(out, 7, 1); // unknown dimension: a harmless unit range
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 1);
    EXPECT_EQ(s.span(0), 1);
    EXPECT_FALSE(s.equalScale());
    s.setEqualScale(true);
    EXPECT_TRUE(s.equalScale());
}

TEST(HostRangeSettings, ContainsIsInclusiveAndRejectsNaN) {
    RangeSettings s(0, 10, 100, -100); // a reversed y range still has its inside
    struct Case {
        double x, y;
        bool inside;
    };
    for (Case c :
         {Case{0, 0, true}, Case{10, 100, true}, Case{0, -100, true}, Case{10.0001, 0, false},
          Case{5, 100.5, false}, Case{std::nan(""), 0, false}, Case{5, std::nan(""), false}}) {
        double p[2] = {c.x, c.y};
        EXPECT_EQ(s.contains(p, 1), c.inside) << c.x << "," << c.y;
    }
    EXPECT_FALSE(s.contains(nullptr, 0));
}

// Storage is compact (values dense, texts and foreign values aside): rewriting, clearing,
// shrinking and regrowing a cell must never leave a stale text, foreign value or flag.
TEST(HostTableModel, RewrittenAndResizedCellsKeepNoStaleParts) {
    TableModel m(1, 4);
    m.setCell(0, 0, 1, 2, L"first");
    m.setCell(0, 0, 3, 4); // rewritten without a text
    m.setForeignCell(0, 1, boost::any(7));
    m.setCell(0, 1, 5, 6, L"cell again");
    m.setCell(0, 2, 7, 8, L"dropped by the shrink");
    m.setSelected(0, 0, true);
    m.setCell(0, 0, 9, 10); // keeps its selection, as a rewritten value would
    m.resize(1, 2);
    m.resize(1, 4);
    struct Row {
        int point;
        bool present;
        double x;
        std::wstring text;
    };
    for (Row const& r : {Row{0, true, 9, L""}, Row{1, true, 5, L"cell again"},
                         Row{2, false, 0, L""}, Row{3, false, 0, L""}}) {
        boost::any out;
        m.cell(out, 0, r.point);
        ASSERT_EQ(!out.empty(), r.present) << r.point;
        if (!r.present)
            continue;
        auto const cell = boost::any_cast<boost::shared_ptr<Cell>>(out);
        EXPECT_EQ(cell->x(), r.x) << r.point;
        EXPECT_EQ(cell->text(), r.text) << r.point;
    }
    EXPECT_TRUE(m.isSelected(0, 0));
    m.clearCell(0, 0);
    EXPECT_FALSE(m.isSelected(0, 0));
    EXPECT_FALSE(m.isSelectable(0, 0));
    // An empty foreign value is no cell at all.
    m.setForeignCell(0, 1, boost::any());
    EXPECT_FALSE(m.hasCell(0, 1));
}

// A series stores its cells up to the last one written: the cells after it, and those
// skipped before a later write, answer as never set.
TEST(HostTableModel, CellsPastTheLastWrittenAreEmptyUntilWritten) {
    TableModel m(2, 1000);
    m.reserveCells(0, 3);
    m.setCell(0, 0, 1, 1);
    m.setCell(0, 1, 2, 2);
    m.setSelectable(1, 900, true); // a no-op: stores nothing
    m.setSelected(1, 950, true);   // no cell there: nothing to select
    m.clearCell(1, 960);
    for (int s = 0; s < 2; ++s) {
        for (int p : {2, 3, 500, 999}) {
            boost::any out;
            m.cell(out, s, p);
            EXPECT_TRUE(out.empty()) << s << "," << p;
            EXPECT_FALSE(m.hasCell(s, p));
            EXPECT_FALSE(m.isSelectable(s, p));
            EXPECT_FALSE(m.isSelected(s, p));
        }
    }
    m.setSelectable(1, 700, false);
    m.setCell(1, 800, 8, 8);
    m.setCell(1, 700, 7, 7);
    EXPECT_FALSE(m.isSelectable(1, 700)); // kept from before its cell was written
    EXPECT_TRUE(m.isSelectable(1, 800));
    EXPECT_FALSE(m.hasCell(1, 799));
    m.setSelected(1, 800, true);
    EXPECT_EQ(m.selectedCount(), 1);
    m.resize(2, 750);
    EXPECT_FALSE(m.hasCell(1, 800));
    EXPECT_EQ(m.selectedCount(), 0);
    m.resize(2, 1000);
    EXPECT_FALSE(m.hasCell(1, 800));
    EXPECT_TRUE(m.hasCell(1, 700));
}

// A series filled in order, with nothing selected, is answered from its counts; every
// change to one cell must still show in the answers for that cell, and only there.
TEST(HostTableModel, AnswersForAWholeSeriesFollowEachCellsChange) {
    struct Step {
        char const* name;
        std::function<void(TableModel&)> change;
        int point; // the cell the change is about
        bool selectable;
        bool selected;
    };
    std::vector<Step> const steps = {
        {"filled in order", [](TableModel&) {}, 3, true, false},
        {"one cell emptied", [](TableModel& m) { m.clearCell(0, 3); }, 3, false, false},
        {"a foreign value", [](TableModel& m) { m.setForeignCell(0, 3, boost::any(1)); }, 3, true,
         false},
        {"made unselectable", [](TableModel& m) { m.setSelectable(0, 4, false); }, 4, false, false},
        {"selected", [](TableModel& m) { m.setSelected(0, 5, true); }, 5, true, true},
        {"selection cleared", [](TableModel& m) { m.clearSelection(0); }, 5, true, false},
        {"selected last", [](TableModel& m) { m.setSelected(0, 7, true); }, 7, true, true},
        {"cut off by a shrink", [](TableModel& m) { m.resize(1, 7); }, 7, false, false},
        {"written again after the shrink",
         [](TableModel& m) {
             m.resize(1, 8);
             m.setCell(0, 7, 1, 1);
         },
         7, true, false},
    };
    TableModel m(1, 8);
    m.reserveCells(0, 8);
    for (int p = 0; p < 8; ++p)
        m.setCell(0, p, p, p);
    std::vector<bool> selectable(8, true), selected(8, false);
    for (Step const& step : steps) {
        step.change(m);
        selectable[std::size_t(step.point)] = step.selectable;
        selected[std::size_t(step.point)] = step.selected;
        for (int p = 0; p < 8; ++p) {
            EXPECT_EQ(m.isSelectable(0, p), selectable[std::size_t(p)]) << step.name << ", " << p;
            EXPECT_EQ(m.isSelected(0, p), selected[std::size_t(p)]) << step.name << ", " << p;
        }
        EXPECT_EQ(m.selectedCount(), int(std::count(selected.begin(), selected.end(), true)))
            << step.name;
    }
}

// Evenly spaced x values are kept as a start and a step: whatever a host writes, in any
// order, each cell reads back the x it was given last, bit for bit (signed zeros, NaN and
// infinities included), through the first write that leaves the steps and after it.
TEST(HostTableModel, XValuesReadBackAsWrittenWhateverTheirSpacing) {
    double const inf = std::numeric_limits<double>::infinity();
    double const nan = std::numeric_limits<double>::quiet_NaN();
    struct Write {
        int point;
        double x;
    };
    struct Case {
        char const* name;
        std::vector<Write> writes;
    };
    std::vector<Case> cases = {
        {"even", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
        {"steps that do not add up",
         {{0, 0.1}, {1, 0.2}, {2, 0.30000000000000004 + 1e-17}, {3, 0.4}}},
        {"negative zero first", {{0, -0.0}, {1, 1}, {2, 2}}},
        {"infinite second", {{0, 1}, {1, inf}, {2, inf}}},
        {"not a number", {{0, 2}, {1, nan}, {2, 3}}},
        {"a middle cell rewritten", {{0, 0}, {1, 2}, {2, 4}, {3, 6}, {2, 5}}},
        {"a cell rewritten with its own x", {{0, 0}, {1, 2}, {2, 4}, {1, 2}, {3, 6}}},
        {"out of order", {{5, 10}, {0, 0}, {1, 2}, {3, 6}, {2, 4}, {4, 8}}},
        {"a gap", {{0, 1}, {1, 2}, {3, 4}, {5, 7}}},
    };
    for (Case const& c : cases) {
        TableModel m(1, 6);
        m.reserveCells(0, 6);
        std::vector<double> written(6, 0.0);
        std::vector<bool> present(6, false);
        for (Write const& w : c.writes) {
            m.setCell(0, w.point, w.x, -w.x);
            written[std::size_t(w.point)] = w.x;
            present[std::size_t(w.point)] = true;
        }
        boost::any out;
        for (int j = 0; j < 6; ++j) {
            m.cell(out, 0, j);
            ASSERT_EQ(!out.empty(), present[std::size_t(j)]) << c.name << " cell " << j;
            if (out.empty())
                continue;
            auto const& cell = *boost::any_cast<boost::shared_ptr<Cell>>(&out);
            double const x = cell->x(), expected = written[std::size_t(j)];
            EXPECT_EQ(std::memcmp(&x, &expected, sizeof x), 0)
                << c.name << " cell " << j << ": " << x << " for " << expected;
        }
    }
}

// Shrinking a table and writing its cells again, or adding a series, starts the x values
// afresh: new steps, or none.
TEST(HostTableModel, XValuesAfterShrinkingAndAddingSeries) {
    TableModel m(1, 4);
    for (int j = 0; j < 4; ++j)
        m.setCell(0, j, j, 0);
    m.resize(1, 1);
    m.resize(1, 4);
    m.setCell(0, 1, 7, 0); // against the old steps
    m.setCell(0, 2, 9, 0);
    m.resize(1, 0);
    m.resize(1, 3);
    for (int j = 0; j < 3; ++j)
        m.setCell(0, j, 10 + 3 * j, 0);
    int const added = m.addSeries(1, {Point(1, 0), Point(4, 0), Point(5, 0)});
    struct Row {
        int series, point;
        double x;
    };
    for (Row const& r : {Row{0, 0, 10}, Row{0, 1, 13}, Row{0, 2, 16}, Row{added, 0, 1},
                         Row{added, 1, 4}, Row{added, 2, 5}}) {
        boost::any out;
        m.cell(out, r.series, r.point);
        ASSERT_FALSE(out.empty()) << r.series << "," << r.point;
        EXPECT_EQ(boost::any_cast<boost::shared_ptr<Cell>>(out)->x(), r.x)
            << r.series << "," << r.point;
    }
}
