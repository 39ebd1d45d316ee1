// ChartScales: the scales of a chart's axes.
#include "apps/chart/ChartScales.h"

#include <QByteArray>
#include <QTimeZone>

#include <algorithm>

namespace chartplug {

namespace {

// Every kind other than Log and Time falls back to Linear.
AxisScale::Kind kindOf(AxisScaleKind k) {
    switch (k) {
    case AxisScaleKind::Log:
        return AxisScale::Kind::Log;
    case AxisScaleKind::Time:
        return AxisScale::Kind::Time;
    default:
        return AxisScale::Kind::Linear;
    }
}

// Gives the first match in description order, or null when there is none. The pointer leads into
// d.axes, so it holds only while that vector is unchanged. The predicate is a plain function
// pointer: lambdas passed here cannot capture.
AxisDescription const* axisAt(ChartDescription const& d, bool (*where)(AxisDescription const&)) {
    auto it = std::find_if(d.axes.begin(), d.axes.end(), where);
    return it == d.axes.end() ? nullptr : &*it;
}

} // namespace

ChartScales ChartScales::of(ChartDescription const& d) {
    QTimeZone const zone =
        d.timezone.empty() ? QTimeZone::utc() : QTimeZone(QByteArray::fromStdString(d.timezone));
    ChartScales scales;
    bool const timeData = std::any_of(d.series.begin(), d.series.end(),
                                      [](SeriesDescription const& s) { return s.timeX; });
    AxisDescription const* horizontal =
        axisAt(d, [](AxisDescription const& a) { return a.isHorizontal() && a.scale.has_value(); });
    // Bars stand at the positions of their groups, not at their x values: with bars the
    // horizontal axes stay those of the positions.
    bool const bars =
        std::any_of(d.series.begin(), d.series.end(), [&](SeriesDescription const& s) {
            // Default must be resolved to the chart's own kind first, or a chart whose default
            // kind is Bar would not count as having bars.
            return (s.kind == SeriesKindCode::Default ? d.defaultKind : s.kind) ==
                   SeriesKindCode::Bar;
        });
    // Categories and dates placed by row read as their texts where the pointer is.
    AxisDescription const* labelled = axisAt(
        d, [](AxisDescription const& a) { return a.isHorizontal() && !a.textLabels.empty(); });
    // An explicit scale or time data below assigns a whole new AxisScale, so these labels last
    // only when neither applies.
    if (!bars && labelled)
        scales.x.setPositionLabels(labelled->textLabels);
    // An explicit scale goes before the data: an axis that asks for Linear stays linear even when
    // a series has timeX.
    if (!bars && horizontal)
        scales.x = AxisScale(kindOf(*horizontal->scale), zone);
    else if (!bars && timeData)
        scales.x = AxisScale(AxisScale::Kind::Time, zone);
    AxisDescription const* left = axisAt(d, [](AxisDescription const& a) {
        return !a.isHorizontal() && a.edge != AxisRight && a.scale.has_value();
    });
    if (left)
        scales.y = AxisScale(kindOf(*left->scale), zone);
    // Unlike the left axis, the right one is taken even without a scale, since a range alone is
    // enough to give it a scale of its own.
    AxisDescription const* right =
        axisAt(d, [](AxisDescription const& a) { return a.edge == AxisRight; });
    bool const rightSeries = std::any_of(d.series.begin(), d.series.end(),
                                         [](SeriesDescription const& s) { return s.rightAxis; });
    // Without a right series, range or scale this stays empty; passValues can then still hold and
    // yOf gives y for every series.
    if (rightSeries || (right && (right->range || right->scale)))
        scales.right = AxisScale(
            right && right->scale ? kindOf(*right->scale) : AxisScale::Kind::Linear, zone);
    // Must run after scales.right is settled, because onRight depends on it. Both vectors get one
    // entry per description series, in order, so a description index fits either.
    for (SeriesDescription const& s : d.series) {
        scales.onRight.push_back(s.rightAxis && scales.right.has_value());
        scales.names.push_back(s.name);
    }
    return scales;
}

} // namespace chartplug
