// Tests that a graph keeping the plain points of its point series and its bars compactly
// acts in every way as one that made their elements, whether it made them when asked for them or
// loaded them with compact storage off: the same draw calls, hit-test answers, selections and
// styles, and the same elements once they are asked for.
#include "common/ElementStateExpectations.h"
#include "common/GraphAdapterProbe.h"

#include "backends/recording/RecordingPainter.h"
#include "elements/BarElementAdapter.h"
#include "elements/CompactStorage.h"
#include "elements/GraphElement.h"
#include "elements/IElementAdapter.h"
#include "elements/PointElementAdapter.h"
#include "graph/GraphAdapter.h"
#include "host/Cell.h"
#include "host/Rect.h"
#include "host/Region.h"
#include "hostkit/GuiApplication.h"
#include "hostkit/RangeSettings.h"
#include "hostkit/TableModel.h"
#include "interfaces/IStyle.h"
#include "style/PropertyStyle.h"
#include "style/StyleKind.h"
#include "style/StyleRegistry.h"

#include <boost/any.hpp>
#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

using chartplug::RecordingPainter;
using chartplug::TableModel;

namespace {

using Key = std::pair<int, int>;
// The fixed indexes in this file rely on this count: fill() selects point 11 and the cases style
// point 12, so it cannot drop below 13.
constexpr int kPoints = 14;

/// Point series 4 whole, point series 0 without its first point, point series 2 with gaps
/// at 6 and 10 (the points after a series' first gap are a run of their own, which styling
/// the series does not reach), a line and a bar series with a gap at 9 between them;
/// points of different series share positions, so the order of answers matters.
void fill(TableModel& model) {
    model.resize(5, kPoints);
    // Indexed by series: 0 makes series 0, 2 and 4 point series, 1 makes series 1 the line and 3
    // makes series 3 the bars.
    int const kinds[] = {0, 1, 0, 3, 0};
    for (int s = 0; s < 5; ++s) {
        model.setSeriesKind(s, kinds[s]);
        for (int j = 0; j < kPoints; ++j) {
            double const x = 0.7 * j;
            // The remainder keeps y between 0 and 4, and x ends at 0.7 * 13 = 9.1, so the points
            // fit the 0..10 by 0..5 range that Chart sets. At j = 0 the product is 0 for series 1,
            // 2 and 3, so these three meet at (0, 0) and the answer there depends on their order.
            double const y = s == 4 ? 0.3 * (j % 5) + 1 : 0.25 * ((j * (s + 3)) % 17);
            model.setCell(s, j, x, y, L"s" + std::to_wstring(s) + L"p" + std::to_wstring(j));
        }
    }
    // The loop above sets each cell, so the gaps have to be cut after it.
    model.clearCell(2, 6);
    model.clearCell(2, 10);
    model.clearCell(0, 0);
    model.clearCell(3, 9);
    // Points and bars both get unselectable cells and one that is selected from the start, so the
    // selection comparisons begin from a mixed state.
    model.setSelectable(3, 2, false);
    model.setSelected(3, 11, true);
    model.setSelectable(0, 4, false);
    model.setSelectable(4, 2, false);
    model.setSelected(2, 3, true);
}

/// How a graph came by its points: kept compactly, made into elements when asked for them,
/// or made as elements while loading with compact storage off.
enum class Made { Compact, WhenAsked, WithCompactStorageOff };

/// Compact storage as `made` says while it lives, on again after.
struct CompactStorageFor {
    // WhenAsked also loads with storage on; its elements come from the later call to elements().
    explicit CompactStorageFor(Made made) {
        CompactStorage::setEnabled(made != Made::WithCompactStorageOff);
    }
    // Switches storage on whatever it was before, so an inner scope would end the effect of an
    // outer one.
    ~CompactStorageFor() { CompactStorage::setEnabled(true); }
};

/// A graph over its own model and settings, loaded as the test asks.
struct Chart {
    // The model is filled before load(), which takes the point count from it. The region comes
    // last, so a WhenAsked graph turns its points into elements before it is laid out, while a
    // compact graph is laid out with its points still compact.
    explicit Chart(Made how) : made(how) {
        chartplug::ensureGuiApplication();
        fill(*model);
        graph.setModel(model);
        graph.setSettings(&settings);
        graph.addAxis(AxisBottom, 0);
        load(5);
        if (made == Made::WhenAsked)
            graph.elements();
        graph.setRegion(Region(Rect(0, 0, 400, 300)));
    }

    // One flag per cell, series by series and gaps included, so cell (2, 3) is at 2 * 14 + 3 = 31
    // and two charts compare with a single ==.
    std::vector<bool> selection() {
        std::vector<bool> out;
        for (int s = 0; s < model->seriesCount(); ++s)
            for (int j = 0; j < model->pointCount(); ++j)
                out.push_back(model->isSelected(s, j));
        return out;
    }

    // The storage switch is held for this call alone; painting, hit tests and styling afterwards
    // run with it on again.
    void load(unsigned seriesCount) {
        CompactStorageFor const storage(made);
        graph.loadSeries(0, seriesCount, unsigned(model->pointCount()));
    }

    // Kept so that a later load() of a changed model uses the same storage mode as the first.
    Made const made;
    // Each chart has its own model, so a selection made through one graph cannot hide a difference
    // in the other.
    boost::shared_ptr<TableModel> model = boost::make_shared<TableModel>();
    // The graph is given a pointer to these settings. Members are destroyed in reverse order, so
    // declaring them before the graph makes them outlive it.
    chartplug::RangeSettings settings{0, 10, 0, 5};
    GraphAdapter graph;
};

// The colour is set for bars as well as points, so one style applied to the whole graph has a
// colour for both compact kinds. Size and pattern are set for points alone.
boost::shared_ptr<PropertyStyle> pointStyle(double size, int pattern, Color const& color) {
    auto style = StyleRegistry::createStyle(PointKind, false);
    style->setSize(PointKind, size);
    style->setPattern(PointKind, pattern);
    style->setColor(PointKind, color);
    style->setColor(BarKind, color);
    return style;
}

/// A compact graph and one that made its elements as the parameter says.
class CompactPointSeries : public ::testing::TestWithParam<Made> {
protected:
    // A step runs twice, first on the compact graph. A style it captures is the same object both
    // times, which lets expectSameStyles compare handle ids.
    template <typename Step> void onBoth(Step step) {
        step(compact->graph);
        step(made->graph);
    }

    // If the compact graph made its elements early, the comparisons would still pass but would set
    // elements against elements. The tests check these counts to rule that out.
    std::size_t compactPoints() { return GraphAdapterProbe(compact->graph).compactPointCount(); }
    std::size_t compactBars() { return GraphAdapterProbe(compact->graph).compactBarCount(); }

    // Compares the full record lists, not just the draw calls, together with the pen, brush and
    // matrix in force at each record. The sizes are asserted first because the loop indexes both
    // lists with one counter.
    void expectSamePaint() {
        RecordingPainter painted[2];
        compact->graph.paint(painted[0], -1);
        made->graph.paint(painted[1], -1);
        auto const& a = painted[0].records();
        auto const& b = painted[1].records();
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(a[i].kind, b[i].kind);
            EXPECT_EQ(a[i].points, b[i].points);
            EXPECT_TRUE(a[i].rect == b[i].rect);
            EXPECT_TRUE(a[i].path == b[i].path);
            EXPECT_TRUE(a[i].matrix == b[i].matrix);
            EXPECT_TRUE(a[i].pen == b[i].pen);
            EXPECT_EQ(a[i].color, b[i].color);
            EXPECT_TRUE(a[i].state.pen == b[i].state.pen);
            EXPECT_EQ(a[i].state.brushType, b[i].state.brushType);
            EXPECT_EQ(a[i].state.brushColor, b[i].state.brushColor);
            EXPECT_TRUE(a[i].state.matrix == b[i].state.matrix);
        }
    }

    /// Every point's device position and a little around it, and a coarse grid.
    std::vector<Point> probes() {
        std::vector<Point> at{Point(0, 0)};
        Matrix const& m = made->graph.dataToDevice();
        // Fourteen passes over five series visit series 0 to 3 three times and series 4 twice, so
        // the selection test comes back to the same points in a changed state.
        for (int s = 0; s < kPoints; ++s) {
            for (int j = 0; j < kPoints; ++j) {
                boost::any cell;
                made->model->cell(cell, s % 5, j);
                auto const* held = boost::any_cast<boost::shared_ptr<Cell>>(&cell);
                // The pointer form of any_cast gives null for an empty or differently typed value
                // instead of throwing, and the cell pointer inside may be null too; either way
                // there is no point to probe.
                if (!held || !*held)
                    continue;
                Point const p = m.map(Point((*held)->x(), (*held)->y()));
                // The probes lie on a diagonal: (x - 2.5, y + 2.5), the point itself and (x + 1.5,
                // y - 1.5).
                for (double d : {-2.5, 0.0, 1.5})
                    at.emplace_back(p.x() + d, p.y() - d);
            }
        }
        // The grid has 44 by 43 positions over the 400 by 300 area of the first layout. It does
        // not follow later region changes, so after the region shrinks some probes fall outside
        // it.
        for (double x = 5; x < 400; x += 9)
            for (double y = 5; y < 300; y += 7)
                at.emplace_back(x, y);
        return at;
    }

    void expectSameToolTips() {
        // Two graphs that both found nothing would agree at each probe, so the hits are counted to
        // keep the comparison from passing empty.
        int hits = 0;
        for (Point const& p : probes()) {
            boost::any tips[2];
            int const a = compact->graph.toolTipAt(p, tips[0]);
            int const b = made->graph.toolTipAt(p, tips[1]);
            ASSERT_EQ(a, b) << p.x() << "," << p.y();
            ASSERT_EQ(tips[0].empty(), tips[1].empty());
            if (!tips[0].empty()) {
                ++hits;
                ASSERT_EQ(boost::any_cast<std::wstring>(tips[0]),
                          boost::any_cast<std::wstring>(tips[1]));
            }
        }
        EXPECT_GT(hits, 20); // the probes do find points
    }

    /// Toggles, selects and clears at every probe in turn, and selects in regions, with
    /// each graph's own model compared after every call.
    void expectSameSelections() {
        int n = 0;
        for (Point const& p : probes()) {
            // The increment takes effect before the second test reads n, so the modes begin 0, 1,
            // 2, 1, 1, 2, 1, 0. Selections build up from probe to probe, and a call is tested on
            // whatever the earlier ones left.
            int const mode = n++ % 7 == 0 ? 0 : n % 3 == 0 ? 2 : 1;
            boost::any picked[2];
            int const a = compact->graph.selectAt(p, picked[0], mode);
            int const b = made->graph.selectAt(p, picked[1], mode);
            ASSERT_EQ(a, b) << p.x() << "," << p.y() << " mode " << mode;
            ASSERT_EQ(compact->selection(), made->selection()) << p.x() << "," << p.y();
            ASSERT_EQ(picked[0].empty(), picked[1].empty());
            if (!picked[0].empty()) {
                ASSERT_EQ(boost::any_cast<Key>(picked[0]), boost::any_cast<Key>(picked[1]));
            }
        }
        // The first two regions overlap between x 150 and 200, the third is a strip 2 wide, and
        // the last lies outside the graph to compare the answers when nothing is there.
        Rect const regions[] = {Rect(0, 0, 200, 300), Rect(150, 40, 120, 200), Rect(9, 9, 2, 300),
                                Rect(500, 500, 10, 10)};
        for (int mode : {1, 0, 2}) {
            for (Rect const& r : regions) {
                int const a = compact->graph.selectIn(Region(r), mode);
                ASSERT_EQ(a, made->graph.selectIn(Region(r), mode)) << r.left() << " mode " << mode;
                ASSERT_EQ(compact->selection(), made->selection());
            }
        }
    }

    void expectSameStyles() {
        // Both loops start at -1, which applyStyle takes for a whole series or graph, and run one
        // past the end, so lookups without a point of their own must agree as well, null answers
        // included.
        for (int s = -1; s < 6; ++s) {
            for (int j = -1; j <= kPoints; ++j) {
                SCOPED_TRACE(testing::Message() << s << "," << j);
                boost::shared_ptr<IStyle> a = compact->graph.elementStyle(s, j);
                boost::shared_ptr<IStyle> b = made->graph.elementStyle(s, j);
                ASSERT_EQ(a == nullptr, b == nullptr);
                if (!a)
                    continue;
                EXPECT_EQ(a->primaryHandle().id(), b->primaryHandle().id());
                EXPECT_EQ(a->size(PointKind), b->size(PointKind));
                EXPECT_EQ(a->color(PointKind), b->color(PointKind));
                EXPECT_EQ(a->pattern(PointKind), b->pattern(PointKind));
                EXPECT_EQ(a->color(BarKind), b->color(BarKind));
                EXPECT_EQ(a->outlineColor(), b->outlineColor());
            }
        }
    }

    // Selections come after the other checks because they change the models; the second paint then
    // compares how the changed selection is drawn. A failed ASSERT leaves just its own helper, so
    // the later checks still run.
    void expectSameBehaviour() {
        expectSamePaint();
        expectSameToolTips();
        expectSameStyles();
        expectSameSelections();
        expectSamePaint();
    }

    /// Every field of every element, once the compact graph makes its elements.
    void expectSameElements() {
        // The index has to be compared before elements() is called, while the compact graph still
        // answers from its compact points.
        EXPECT_EQ(compact->graph.elementIndex(), made->graph.elementIndex());
        // This call empties the compact storage for good, so a test that still needs compact
        // points must not call this helper first.
        auto& a = compact->graph.elements();
        auto& b = made->graph.elements();
        EXPECT_EQ(compactPoints(), 0u);
        EXPECT_EQ(compactBars(), 0u);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(a[i] && b[i]);
            GraphElement const &first = *a[i], &second = *b[i];
            ASSERT_TRUE(typeid(first) == typeid(second));
            auto* x = dynamic_cast<IElementAdapter*>(a[i].get());
            auto* y = dynamic_cast<IElementAdapter*>(b[i].get());
            ASSERT_TRUE(x && y);
            // An element made late must point back to the graph that made it.
            EXPECT_EQ(x->graph(), &compact->graph);
            EXPECT_EQ(y->graph(), &made->graph);
            auto* p = dynamic_cast<PointElementAdapter*>(x);
            auto* q = dynamic_cast<PointElementAdapter*>(y);
            auto* bar = dynamic_cast<BarElementAdapter*>(x);
            auto* otherBar = dynamic_cast<BarElementAdapter*>(y);
            ASSERT_EQ(p == nullptr, q == nullptr);
            ASSERT_EQ(bar == nullptr, otherBar == nullptr);
            if (p) {
                chartplug::testsupport::expectSamePointState(*p, *q);
                EXPECT_EQ(p->label(), nullptr);
            } else if (bar) {
                chartplug::testsupport::expectSameBarState(*bar, *otherBar);
            } else {
                // Reached by the line, and by other adapters that neither cast above recognises.
                chartplug::testsupport::expectSameElementState(*x, *y);
            }
        }
    }

    /// Loads both graphs afresh.
    void reload() {
        // The cases change styles, views, selections and contents, so each starts from a new pair
        // of charts.
        compact.reset(new Chart(Made::Compact));
        made.reset(new Chart(GetParam()));
    }

    std::unique_ptr<Chart> compact{new Chart(Made::Compact)};
    std::unique_ptr<Chart> made{new Chart(GetParam())};
};

/// What each case finally does that needs the elements themselves.
struct Ending {
    char const* name;
    std::function<void(GraphAdapter&)> step;
    // True demands that the points are still compact after the step; false leaves this unchecked
    // rather than demanding elements.
    bool staysCompact = false;
};

/// What a host does to style a series past its first gap: each point after it in turn.
void stylePointByPoint(GraphAdapter& g, boost::shared_ptr<PropertyStyle> const& style) {
    // Styles points 7 to 9 and 11 to 13, the two runs after the first gap of series 2; 10 is
    // skipped because its cell is empty.
    for (int j = 7; j < kPoints; ++j) {
        if (j != 10) {
            EXPECT_TRUE(g.applyStyle(style, 2, j));
        }
    }
    // Series 4 has no gaps, so this covers a style that reaches just the first 5 of 14 points in
    // one run.
    for (int j = 0; j < 5; ++j)
        EXPECT_TRUE(g.applyStyle(style, 4, j));
}

} // namespace

TEST_P(CompactPointSeries, ActsAsItsElementsThroughPaintsHitsStylesAndViewChanges) {
    auto const onePoint = pointStyle(6, 4, Color(9, 9, 9, 255));
    auto const pastGap = pointStyle(2, 3, Color(1, 2, 3, 255));
    Ending const endings[] = {
        {"nothing", [](GraphAdapter&) {}},
        {"style for one point",
         [&](GraphAdapter& g) { EXPECT_TRUE(g.applyStyle(onePoint, 0, 3)); }},
        {"style for one bar", [&](GraphAdapter& g) { EXPECT_TRUE(g.applyStyle(onePoint, 3, 5)); }},
        {"style for a bar past its gap",
         [&](GraphAdapter& g) { EXPECT_TRUE(g.applyStyle(onePoint, 3, 12)); }},
        {"style for a point past a gap",
         [&](GraphAdapter& g) { EXPECT_TRUE(g.applyStyle(pastGap, 2, 8)); }},
        {"style point by point", [&](GraphAdapter& g) { stylePointByPoint(g, pastGap); }, true},
        {"style point by point, then every element, then reset",
         [&](GraphAdapter& g) {
             // Puts a style for the whole graph between two rounds of single-point styles; the
             // points must stay compact through this and the reset.
             stylePointByPoint(g, pastGap);
             EXPECT_TRUE(g.applyStyle(onePoint, -1, -1));
             stylePointByPoint(g, pastGap);
             g.resetStyles();
         },
         true},
        {"style point by point, then another style for one of them",
         [&](GraphAdapter& g) {
             // Point 8 lies inside the run 7 to 9 just styled, so its neighbours on both sides
             // keep the other style.
             stylePointByPoint(g, pastGap);
             EXPECT_TRUE(g.applyStyle(onePoint, 2, 8));
         }},
        {"refresh", [](GraphAdapter& g) { g.refreshElement(4, 5); }},
        {"remove points", [](GraphAdapter& g) { g.removePoints(2, 3); }},
        {"remove series", [](GraphAdapter& g) { g.removeSeries(0, 1); }},
        {"remove nothing", [](GraphAdapter& g) { g.removePoints(40, 2); }},
    };
    // Each case takes the compact graph through styles and view changes first, then runs its
    // ending, and asks for the elements last. Selections are not reset between rounds, so later
    // rounds start from what the earlier ones left in the two models.
    for (Ending const& ending : endings) {
        SCOPED_TRACE(ending.name);
        reload();
        // All points of series 0, 2 and 4 (three cells are missing), all bars but one.
        ASSERT_EQ(compactPoints(), std::size_t(3 * kPoints - 3));
        ASSERT_EQ(compactBars(), std::size_t(kPoints - 1));
        expectSameBehaviour();

        auto const big = pointStyle(7, 1, Color(200, 10, 10, 255));
        onBoth([&](GraphAdapter& g) { EXPECT_TRUE(g.applyStyle(big, 0, -1)); });
        onBoth([](GraphAdapter& g) { g.zoom(1.5, 1.25); });
        expectSameBehaviour();

        auto const square = pointStyle(3, 4, Color(10, 200, 10, 255));
        onBoth([&](GraphAdapter& g) { EXPECT_TRUE(g.applyStyle(square, -1, -1)); });
        onBoth([](GraphAdapter& g) { g.pan(-40, 25); });
        expectSameBehaviour();

        auto const cross = pointStyle(5, 8, Color(1, 1, 200, 255));
        onBoth([&](GraphAdapter& g) {
            EXPECT_TRUE(g.applyStyle(cross, 2, -1));
            g.setRegion(Region(Rect(20, 10, 330, 260)));
        });
        expectSameBehaviour();

        onBoth([](GraphAdapter& g) { g.resetStyles(); });
        onBoth([](GraphAdapter& g) { g.resetView(); });
        expectSameBehaviour();
        // The counts are the same as after loading, 3 * 14 - 3 = 39 points and 13 bars, which
        // shows that none of the styling, view changes or hit tests above made the elements.
        EXPECT_EQ(compactPoints(), std::size_t(3 * kPoints - 3));
        EXPECT_EQ(compactBars(), std::size_t(kPoints - 1));

        onBoth(ending.step);
        // Has to come before expectSameElements, which brings the count to 0 itself.
        if (ending.staysCompact) {
            EXPECT_EQ(compactPoints(), std::size_t(3 * kPoints - 3));
        }
        expectSameBehaviour();
        expectSameElements();
        // Made into elements, the graph goes on as before.
        onBoth([](GraphAdapter& g) { g.zoom(0.8, 0.8); });
        expectSameBehaviour();
        expectSameElements();
    }
}

TEST_P(CompactPointSeries, ErrorValuesOrAnotherKindKeepEveryElement) {
    struct Case {
        char const* name;
        std::function<void(TableModel&)> change;
    };
    // The first case changes series 3 alone, yet no point of the untouched series 0, 2 and 4 may
    // be compact afterwards: one such series decides for the whole graph.
    Case const cases[] = {
        {"error values", [](TableModel& m) { m.setSeriesKind(3, 7); }},
        {"contact points",
         [](TableModel& m) {
             for (int s : {0, 2, 4})
                 m.setSeriesKind(s, 5);
         }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        reload();
        for (Chart* chart : {compact.get(), made.get()}) {
            c.change(*chart->model);
            // Loads again over what the constructor loaded, now with the changed kinds.
            chart->load(5);
        }
        // The constructor's call to elements() came before this second load, so a WhenAsked graph
        // has to be asked again.
        made->graph.elements();
        onBoth([](GraphAdapter& g) { g.setRegion(Region(Rect(0, 0, 400, 300))); });
        EXPECT_EQ(compactPoints(), 0u);
        expectSameBehaviour();
        expectSameElements();
    }
}

// Compact is not a parameter because the first chart of each pair has that mode already.
INSTANTIATE_TEST_SUITE_P(Elements, CompactPointSeries,
                         ::testing::Values(Made::WhenAsked, Made::WithCompactStorageOff),
                         [](testing::TestParamInfo<Made> const& info) {
                             // The result becomes the suffix of the test name, so it must be
                             // unique and made of letters, digits or underscores.
                             return info.param == Made::WhenAsked ? "WhenAsked" : "StorageOff";
                         });
