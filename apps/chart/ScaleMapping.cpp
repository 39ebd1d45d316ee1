// ScaleMapping: a description's values turned into the graph's linear coordinates.
#include "apps/chart/ScaleMapping.h"

#include "apps/chart/RangeCalculator.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace chartplug {

namespace {

// Rewrites a copy of a chart description so that its values are the linear coordinates the graph
// draws. Rows, polylines and grid extents are converted first, then the given ranges; only after
// that are the right-hand series squeezed into the left y range, because that step measures the
// converted data. Labels and view positions follow. Values without a finite coordinate are
// dropped, and the optional warnings list, shared by the steps, tells the user about them.
bool finite(double v) {
    return std::isfinite(v);
}

// The rows' values in the scales' own coordinates; rows a logarithm has no place for
// become gaps, counted.
int mapRows(SeriesDescription& s, AxisScale const& x, AxisScale const& y) {
    // Counts rows and vertices, not coordinates: a row with both x and y at zero on two
    // logarithmic axes adds one.
    int dropped = 0;
    for (DataRow& row : s.rows) {
        if (row.empty)
            continue;
        double const cx = x.coordinate(row.x);
        double const cy = y.coordinate(row.y);
        if (!finite(cx) || !finite(cy)) {
            // The row is blanked, not erased, so later rows keep their index; bars are placed by
            // that index.
            row = DataRow::emptyCell();
            ++dropped;
            continue;
        }
        // An error bar of ±e is not symmetric about log10(y): it is left out there.
        if (y.isLog())
            row.error.reset();
        row.x = cx;
        row.y = cy;
    }
    for (std::vector<Point>& line : s.polylines) {
        // Unlike a row, a vertex without a place is removed, and its neighbours become adjacent.
        std::vector<Point> kept;
        for (Point const& p : line) {
            Point const c(x.coordinate(p.x()), y.coordinate(p.y()));
            if (finite(c.x()) && finite(c.y()))
                kept.push_back(c);
            else
                ++dropped;
        }
        line = std::move(kept);
    }
    if (s.gridExtent) {
        Point const a(x.coordinate(s.gridExtent->first.x()), y.coordinate(s.gridExtent->first.y()));
        Point const b(x.coordinate(s.gridExtent->second.x()),
                      y.coordinate(s.gridExtent->second.y()));
        // The extent is kept only if all four coordinates are finite. An x extent of 0..10 on a
        // logarithmic axis loses it, and RangeCalculator then measures the traced lines instead.
        if (finite(a.x()) && finite(a.y()) && finite(b.x()) && finite(b.y()))
            s.gridExtent = std::make_pair(a, b);
        else
            s.gridExtent.reset();
    }
    return dropped;
}

void warnDropped(ChartDescription const& d, SeriesDescription const& s, int count,
                 std::vector<std::string>* warnings) {
    if (count == 0 || !warnings)
        return;
    std::string const name =
        s.name.empty() ? std::string() : " '" + QString::fromStdWString(s.name).toStdString() + "'";
    warnings->push_back(d.source + ": " + s.path + name + ": " + std::to_string(count) +
                        (count == 1 ? " value" : " values") +
                        " at or below zero left out: a logarithmic axis has no place for " +
                        (count == 1 ? "it" : "them"));
}

std::optional<std::pair<double, double>> mappedRange(std::optional<std::pair<double, double>> r,
                                                     AxisScale const& scale, char const* field,
                                                     ChartDescription const& d,
                                                     std::vector<std::string>* warnings) {
    // No range given means none returned, without a warning. On a logarithmic scale 1..1000
    // becomes 0..3, while 0..100 is refused as a whole because its lower end has no finite
    // coordinate.
    if (!r)
        return r;
    double const a = scale.coordinate(r->first);
    double const b = scale.coordinate(r->second);
    if (finite(a) && finite(b))
        return std::make_pair(a, b);
    if (warnings)
        warnings->push_back(d.source + ": " + field +
                            ": a logarithmic axis needs a range above zero; the range is "
                            "chosen from the data");
    return std::nullopt;
}

// The automatic range of the series on one side, as RangeCalculator chooses it: the data
// with a margin of 5 % each side, bars from 0.
std::pair<double, double> extentOf(ChartDescription const& d, bool right) {
    std::optional<double> low;
    std::optional<double> high;
    bool lowExact = false;
    auto add = [&](double v, bool exact) {
        if (!finite(v) || std::fabs(v) > RangeCalculator::Drawable)
            return;
        // On a tie the exact bound wins: if a bar's own value is 0, the baseline added later still
        // marks the low end exact, so no margin opens below it.
        if (!low || v < *low || (v == *low && exact)) {
            low = v;
            lowExact = exact;
        }
        if (!high || v > *high)
            high = v;
    };
    for (SeriesDescription const& s : d.series) {
        if (s.rightAxis != right || !s.visible)
            continue;
        // The default kind is resolved first, so a series that inherits bars also gets the
        // baseline.
        SeriesKindCode const kind = s.kind == SeriesKindCode::Default ? d.defaultKind : s.kind;
        if (kind == SeriesKindCode::Hidden || kind == SeriesKindCode::ErrorValues)
            continue;
        for (DataRow const& row : s.rows) {
            if (row.empty)
                continue;
            add(row.y, false);
            if (row.error) {
                add(row.y + *row.error, false);
                add(row.y - *row.error, false);
            }
        }
        for (std::vector<Point> const& line : s.polylines)
            for (Point const& p : line)
                add(p.y(), false);
        if (kind == SeriesKindCode::Bar)
            add(0.0, true);
    }
    // low and high are set by the same first value, so testing one is enough.
    if (!low)
        return {0.0, 1.0};
    if (*low == *high) {
        // A single value needs a width: 200 gives 190..210, and 3 gives 2..4.
        double const half = std::max(1.0, std::fabs(*low) * RangeCalculator::Margin);
        return {*low - half, *high + half};
    }
    double const margin = (*high - *low) * RangeCalculator::Margin;
    // Bars with values 2 to 8 span 0..8 with an exact low end, so the result is 0..8.4.
    return {lowExact ? *low : *low - margin, *high + margin};
}

// The first axis on the right edge wins. Null is a normal result: the caller then takes the range
// from the right-hand series. The pointer refers into d.axes, so that vector must not change while
// it is in use.
AxisDescription const* rightAxisOf(ChartDescription const& d) {
    for (AxisDescription const& a : d.axes)
        if (a.edge == AxisRight)
            return &a;
    return nullptr;
}

// The right axis' coordinates are placed in the left range: its series, then the scale.
void mapRightIntoLeft(ChartDescription& m, ChartScales& scales, std::vector<std::string>* w) {
    std::pair<double, double> const left = m.yRange ? *m.yRange : extentOf(m, false);
    AxisDescription const* axis = rightAxisOf(m);
    std::optional<std::pair<double, double>> given =
        mappedRange(axis ? axis->range : std::nullopt, *scales.right,
                    axis ? (axis->path + ".range").c_str() : "range", m, w);
    // Both ranges must be known before the loop below overwrites the right-hand values they are
    // measured from.
    std::pair<double, double> const right = given ? *given : extentOf(m, true);
    scales.right->mapCoordinates(right.first, right.second, left.first, left.second);
    for (SeriesDescription& s : m.series) {
        if (!s.rightAxis)
            continue;
        for (DataRow& row : s.rows)
            if (!row.empty) {
                row.y = scales.right->placed(row.y);
                // An error is a length, so only the scale factor applies and the offset cancels
                // out. With right 0..100 placed linearly in left 0..10 the factor is 0.1, and an
                // error of 20 becomes 2. The absolute value keeps the factor positive when the
                // range runs backwards.
                if (row.error)
                    row.error = *row.error *
                                std::fabs(scales.right->placed(1.0) - scales.right->placed(0.0));
            }
        for (std::vector<Point>& line : s.polylines)
            for (Point& p : line)
                p = Point(p.x(), scales.right->placed(p.y()));
    }
    // Fixing the left range makes RangeCalculator use it as given. A range derived again from the
    // merged series could differ from the one the right-hand values were placed in.
    m.yRange = left;
}

// View positions are read in the x and left y scales, including when the chart has a right axis.
void mapView(ViewDescription& v, ChartScales const& s) {
    auto point = [&](double& x, double& y) {
        x = s.x.coordinate(x);
        y = s.y.coordinate(y);
    };
    if (v.zoomAtPoint)
        point(v.zoomAtPoint->first, v.zoomAtPoint->second);
    if (v.crosshair)
        point(v.crosshair->first, v.crosshair->second);
    if (v.selection) {
        point(v.selection->x1, v.selection->y1);
        point(v.selection->x2, v.selection->y2);
    }
}

} // namespace

ScaleMapping::Result ScaleMapping::apply(ChartDescription const& d,
                                         std::vector<std::string>* warnings) {
    Result result;
    result.scales = ChartScales::of(d);
    ChartScales& scales = result.scales;
    // When the scales change nothing, the description is not copied and result.mapped is left
    // unfilled; the scales are still returned.
    if (scales.passValues())
        return result;
    ChartDescription m = d;
    for (SeriesDescription& s : m.series)
        warnDropped(m, s, mapRows(s, scales.x, scales.yOf(s)), warnings);
    m.xRange = mappedRange(m.xRange, scales.x, "range.x", m, warnings);
    m.yRange = mappedRange(m.yRange, scales.y, "range.y", m, warnings);
    // Needs the converted rows and m.yRange from above, since it compares both sides in
    // coordinates, not in raw values.
    if (scales.right)
        mapRightIntoLeft(m, scales, warnings);
    for (LabelDescription& l : m.labels) {
        l.x = scales.x.coordinate(l.x);
        l.y = scales.y.coordinate(l.y);
    }
    mapView(m.view, scales);
    result.mapped = std::move(m);
    return result;
}

} // namespace chartplug
