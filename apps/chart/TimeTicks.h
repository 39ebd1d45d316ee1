// TimeTicks: ticks on calendar boundaries for a time axis.
#pragma once

#include "apps/chart/AxisTicks.h"

#include <QDateTime>
#include <QTimeZone>

#include <string>

namespace chartplug {

/// A time axis holds seconds since 1970-01-01 00:00 UTC (a double keeps a microsecond over
/// the years 0 to 9999). Ticks fall on boundaries of the zone's calendar: whole years (and
/// their multiples), quarters, months, the 1st/8th/15th/22nd (weeks), days, hours,
/// minutes, seconds and fractions; the finest step whose labels keep apart is chosen.
/// Labels take the step's form (`2008`, `Mar`, `12 Mar`, `14:30`, `14:30:05`); the first
/// tick and the ticks where the day or the year changes say so (`Mar 2008`, `Jan 2009`,
/// `12 Mar 2008`, `13 Mar`, `12 Mar 14:30`).
class TimeTicks {
public:
    static AxisTicks of(double lo, double hi, QTimeZone const& zone, TickFit const& fit);

    static double secondsOf(QDateTime const& time);
    static QDateTime timeOf(double seconds, QTimeZone const& zone);
    /// `2024-03-12 14:30:05` in the zone (with milliseconds when `resolution` is below a
    /// second; the zone's abbreviation unless it is UTC): what the status line shows.
    static std::wstring text(double seconds, QTimeZone const& zone, double resolution = 1.0);

    /// Farther from 1970 than this (about 30000 years) no calendar is ticked.
    static constexpr double Limit = 1e12;
};

} // namespace chartplug
