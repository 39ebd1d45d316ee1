// AxisScale: how the values of one axis map to the linear coordinate the graph is given.
#include "apps/chart/AxisScale.h"

#include "apps/chart/LinearTicks.h"
#include "apps/chart/LogTicks.h"
#include "apps/chart/TimeTicks.h"

#include <QLocale>
#include <QString>

#include <cmath>
#include <limits>
#include <utility>

namespace chartplug {

// Converts between an axis' values, its own coordinate (log10 on a log scale, else the value) and
// the graph's coordinate, offset + factor * coordinate. Tick building undoes that mapping, lets
// the generator for the kind work in scale units, then maps the positions back. Texts are made
// from the value, not from a coordinate.
AxisScale::AxisScale(Kind kind, QTimeZone zone) : m_kind(kind), m_zone(std::move(zone)) {}

void AxisScale::mapCoordinates(double a0, double a1, double to0, double to1) {
    // An empty or non-finite source range gives no usable factor, so the earlier mapping stays.
    if (!(a1 != a0) || !std::isfinite(a0) || !std::isfinite(a1))
        return;
    // [0, 50] onto [100, 200] gives factor 2 and offset 100, so 25 lands on 150.
    m_factor = (to1 - to0) / (a1 - a0);
    m_offset = to0 - m_factor * a0;
}

double AxisScale::coordinate(double value) const {
    if (m_kind != Kind::Log)
        return value;
    return value > 0.0 ? std::log10(value) : std::numeric_limits<double>::quiet_NaN();
}

double AxisScale::value(double coordinate) const {
    return m_kind == Kind::Log ? std::pow(10.0, coordinate) : coordinate;
}

AxisTicks AxisScale::ticks(double lo, double hi, TickFit const& fit) const {
    // A negative factor makes c0 the larger end, hence the min and max below.
    double const c0 = (lo - m_offset) / m_factor;
    double const c1 = (hi - m_offset) / m_factor;
    AxisTicks ticks;
    switch (m_kind) {
    case Kind::Log:
        ticks = LogTicks::of(std::min(c0, c1), std::max(c0, c1), fit);
        break;
    case Kind::Time:
        ticks = TimeTicks::of(std::min(c0, c1), std::max(c0, c1), m_zone, fit);
        break;
    default:
        ticks = LinearTicks::of(std::min(c0, c1), std::max(c0, c1), fit);
    }
    for (AxisTick& t : ticks.major)
        t.at = m_offset + m_factor * t.at;
    for (double& m : ticks.minor)
        m = m_offset + m_factor * m;
    return ticks;
}

std::wstring AxisScale::text(double value, double resolution) const {
    if (m_kind == Kind::Time)
        return TimeTicks::text(value, m_zone, resolution > 0.0 ? resolution : 1.0);
    if (!m_positionLabels.empty() && std::isfinite(value)) {
        double const nearest = std::round(value);
        // Range-checked before the cast to an index: 2.4 takes label 2, while -1 or an empty label
        // falls through to the number.
        if (nearest >= 0.0 && nearest < double(m_positionLabels.size()) &&
            !m_positionLabels.isEmptyAt(std::size_t(nearest)))
            return m_positionLabels[std::size_t(nearest)];
    }
    return QLocale().toString(value, 'g', 6).toStdWString();
}

} // namespace chartplug
