// RangeCalculator: the visible ranges of a chart, given or derived from its data.
#include "apps/chart/RangeCalculator.h"

#include "host/Cell.h"

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

namespace chartplug {

namespace {

// The span of one dimension; each end remembers whether it came from an exact bound.
class Extent {
public:
    // Widens the span to take in v. On a tie an exact bound wins whichever came first: a bar of
    // height 0 and the baseline 0 together leave an exact end, so no margin is added there.
    // Infinities and NaN are dropped without being counted.
    void add(double v, bool exact = false) {
        if (!std::isfinite(v))
            return;
        if (std::fabs(v) > RangeCalculator::Drawable) {
            ++m_undrawable;
            return;
        }
        if (!m_low || v < *m_low || (v == *m_low && exact)) {
            m_low = v;
            m_lowExact = exact;
        }
        if (!m_high || v > *m_high || (v == *m_high && exact)) {
            m_high = v;
            m_highExact = exact;
        }
    }

    // The first accepted value sets both ends, so testing m_low is enough. Data from 0 to 10 gives
    // -0.5..10.5, or 0..10.5 when the 0 is exact.
    std::pair<double, double> range() const {
        if (!m_low)
            return {0.0, 1.0};
        double low = *m_low;
        double high = *m_high;
        if (low == high) {
            // A zero span would have a zero margin, so the width comes from the value itself: 100
            // gives 95..105, while 2 gives 1..3. Exact ends are widened here too.
            double half = std::max(1.0, std::fabs(low) * RangeCalculator::Margin);
            return {low - half, high + half};
        }
        double margin = (high - low) * RangeCalculator::Margin;
        return {m_lowExact ? low : low - margin, m_highExact ? high : high + margin};
    }

    /// Finite values left out for lying beyond ±Drawable since the last call.
    int takeUndrawable() { return std::exchange(m_undrawable, 0); }

private:
    int m_undrawable = 0;
    std::optional<double> m_low;
    std::optional<double> m_high;
    bool m_lowExact = false;
    bool m_highExact = false;
};

// Reads cells into one holder, kept for every cell of a walk: the table model then
// rewrites its last cell in place instead of making a new one per cell (a million
// allocations and frees for a million points). Null for an empty cell.
class CellReader {
public:
    explicit CellReader(TableModel& model) : m_model(model) {}
    Cell const* at(int s, int j) {
        m_model.cell(m_holder, s, j);
        auto* cell = boost::any_cast<boost::shared_ptr<Cell>>(&m_holder);
        return cell ? cell->get() : nullptr;
    }

private:
    TableModel& m_model;
    boost::any m_holder;
};

// Error-value series must stay out: their cells carry magnitudes in x, not positions, and would
// distort the x range.
bool drawsData(SeriesKindCode kind) {
    switch (kind) {
    case SeriesKindCode::Point:
    case SeriesKindCode::Line:
    case SeriesKindCode::Contour:
    case SeriesKindCode::Bar:
    case SeriesKindCode::ContactPoint:
        return true;
    default:
        return false;
    }
}

void addSeries(ModelLayout const& m, int s, Extent& x, Extent& y) {
    SeriesKindCode kind = m.kindOf[std::size_t(s)];
    bool errorBars = kind == SeriesKindCode::Point && m.errorSeries >= 0;
    CellReader cells(*m.model);
    CellReader errors(*m.model);
    for (int j = 0; j < m.pointCount; ++j) {
        Cell const* c = cells.at(s, j);
        if (!c)
            continue;
        double cx = c->x();
        double cy = c->y();
        if (kind != SeriesKindCode::Bar)
            x.add(cx);
        y.add(cy);
        if (errorBars)
            if (Cell const* e = errors.at(m.errorSeries, j)) {
                y.add(cy + e->x());
                y.add(cy - e->x());
            }
    }
    if (kind == SeriesKindCode::Bar) {
        x.add(m.bars.rangeLow(), true);
        x.add(m.bars.rangeHigh(), true);
        y.add(0.0, true);
    }
}

bool hiddenNow(ModelLayout const& m, int s) {
    return m.model->seriesKind(s) == int(SeriesKindCode::Hidden);
}

// A description series shows when one of its model series does.
bool shown(ModelLayout const& m, std::size_t description) {
    if (description >= m.modelSeriesOf.size())
        return true;
    std::vector<int> const& series = m.modelSeriesOf[description];
    return series.empty() ||
           std::any_of(series.begin(), series.end(), [&m](int s) { return !hiddenNow(m, s); });
}

// Lines traced from a grid lie within the grid's extent (their open ends just outside
// it, on purpose): the extent alone stands for them.
bool coveredByGrid(ChartDescription const& d, ModelLayout const& m, int s) {
    int i = m.descriptionOf[std::size_t(s)];
    return i >= 0 && d.series[std::size_t(i)].gridExtent.has_value();
}

void reportUndrawable(ChartDescription const& d, ModelLayout const& m, int s, int count,
                      std::vector<std::string>* warnings) {
    // The index is -1 for the added error-value series, which has no description path to name in a
    // warning.
    int i = m.descriptionOf[std::size_t(s)];
    if (count == 0 || !warnings || i < 0)
        return;
    warnings->push_back(d.source + ": " + d.series[std::size_t(i)].path + ": " +
                        std::to_string(count) + (count == 1 ? " value lies" : " values lie") +
                        " beyond ±1e300, too far out to draw: the automatic range leaves " +
                        (count == 1 ? "it" : "them") + " out");
}

// A given range as wide as the doubles reach has a span of infinity: nothing could be
// placed in it. It is narrowed to what can be drawn.
void keepSpanFinite(double& low, double& high, ChartDescription const& d, char const* field,
                    std::vector<std::string>* warnings) {
    // Both ends can be finite while their difference overflows: -1e308..1e308 spans 2e308, more
    // than a double holds. Automatic ranges pass unchanged, because Extent takes no value beyond
    // Drawable.
    if (std::isfinite(high - low))
        return;
    low = std::max(low, -RangeCalculator::Drawable);
    high = std::min(high, RangeCalculator::Drawable);
    if (warnings)
        warnings->push_back(d.source + ": " + field +
                            ": the range is too wide to draw; it is narrowed to -1e300..1e300");
}

} // namespace

ChartRanges RangeCalculator::compute(ChartDescription const& d, ModelLayout const& m,
                                     std::vector<std::string>* warnings) {
    Extent x;
    Extent y;
    for (int s = 0; s < m.seriesCount; ++s)
        if (drawsData(m.kindOf[std::size_t(s)]) && !hiddenNow(m, s) && !coveredByGrid(d, m, s)) {
            addSeries(m, s, x, y);
            reportUndrawable(d, m, s, x.takeUndrawable() + y.takeUndrawable(), warnings);
        }
    for (std::size_t i = 0; i < d.series.size(); ++i)
        if (SeriesDescription const& s = d.series[i]; s.gridExtent && shown(m, i)) {
            x.add(s.gridExtent->first.x(), true);
            x.add(s.gridExtent->second.x(), true);
            y.add(s.gridExtent->first.y(), true);
            y.add(s.gridExtent->second.y(), true);
        }
    ChartRanges r;
    std::tie(r.xMin, r.xMax) = d.xRange ? *d.xRange : x.range();
    std::tie(r.yMin, r.yMax) = d.yRange ? *d.yRange : y.range();
    keepSpanFinite(r.xMin, r.xMax, d, "range.x", warnings);
    keepSpanFinite(r.yMin, r.yMax, d, "range.y", warnings);
    return r;
}

ChartDescription RangeCalculator::rangeInputs(ChartDescription const& d) {
    ChartDescription inputs;
    inputs.source = d.source;
    inputs.xRange = d.xRange;
    inputs.yRange = d.yRange;
    inputs.series.resize(d.series.size());
    for (std::size_t i = 0; i < d.series.size(); ++i) {
        inputs.series[i].path = d.series[i].path;
        inputs.series[i].gridExtent = d.series[i].gridExtent;
    }
    return inputs;
}

} // namespace chartplug
