// TimeTicks: ticks on calendar boundaries for a time axis.
#include "apps/chart/TimeTicks.h"

#include <QLocale>
#include <QString>

#include <cmath>
#include <vector>

namespace chartplug {

namespace {

// Finds the ticks of a time axis by trying steps from a millisecond up to 50000 years and taking
// the first whose labels keep apart. Seconds since 1970 come in, become QDateTime values in the
// axis' zone for placing and labelling, and go back out as seconds. Steps below an hour are plain
// arithmetic, while longer ones walk the calendar, because days, months and years vary in length.
// The label is made from the same QDateTime as the position, so the two cannot disagree on the
// date. No state is kept between calls.
enum class Unit { Fraction, Second, Minute, Hour, Day, Month, Year };

// Up to minutes nominal is the exact step and evenSteps uses it as such. From hours on it only
// serves to estimate the number of ticks, and the calendar decides where they fall.
struct Level {
    Unit unit;
    double n;
    double nominal; ///< seconds between ticks, about
};

constexpr double Minute = 60.0;
constexpr double Hour = 3600.0;
constexpr double Day = 86400.0;
// A twelfth of the mean Gregorian year: 365.2425 / 12 = 30.436875 days.
constexpr double MonthLength = 30.436875 * Day;
constexpr double YearLength = 365.2425 * Day;
/// More ticks than this are never tried, whatever room the axis has.
constexpr double MaxTicks = 400.0;

// The list must stay sorted from the finest step to the coarsest, since TimeTicks::of takes the
// first level that fits.
std::vector<Level> levels() {
    std::vector<Level> all;
    for (double n : {0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5})
        all.push_back({Unit::Fraction, n, n});
    for (double n : {1, 2, 5, 10, 15, 30})
        all.push_back({Unit::Second, n, n});
    for (double n : {1, 2, 5, 10, 15, 30})
        all.push_back({Unit::Minute, n, n * Minute});
    for (double n : {1, 2, 3, 6, 12})
        all.push_back({Unit::Hour, n, n * Hour});
    for (double n : {1, 2, 7, 14})
        all.push_back({Unit::Day, n, n * Day});
    for (double n : {1, 2, 3, 6})
        all.push_back({Unit::Month, n, n * MonthLength});
    for (double power = 1; power <= 1e4; power *= 10)
        for (double m : {1, 2, 5})
            all.push_back({Unit::Year, m * power, m * power * YearLength});
    return all;
}

QString format(QDateTime const& t, char const* pattern) {
    return QLocale::c().toString(t, QString::fromLatin1(pattern));
}

// --- tick positions -----------------------------------------------------------------------

// Steps below an hour: zones differ from UTC by whole minutes, so such steps align in
// UTC shifted by the zone's offset at the start.
std::vector<double> evenSteps(double lo, double hi, double step, QTimeZone const& zone) {
    // For a zone 5:45 ahead the offset is 20700 s. With half-hour steps k = 12 gives 21600 - 20700
    // = 900, which is 00:15 UTC and 06:00 on the zone's clock.
    double const offset = zone.offsetFromUtc(TimeTicks::timeOf(lo, zone));
    std::vector<double> at;
    // The small tolerances keep a tick that falls exactly on lo or hi from being dropped through
    // rounding.
    for (double k = std::ceil((lo + offset) / step - 1e-9); k * step - offset <= hi + 1e-9; ++k)
        at.push_back(k * step - offset);
    return at;
}

// Day steps start afresh each month, so that ticks keep to the same dates. Steps of 2 take the odd
// days, which puts the 31st right before the 1st; weekly steps leave out the 29th, which would
// crowd the next 1st.
bool dayMatches(int day, int n) {
    switch (n) {
    case 1:
        return true;
    case 2:
        return day % 2 == 1;
    case 7:
        return day == 1 || day == 8 || day == 15 || day == 22;
    default:
        return day == 1 || day == 15;
    }
}

// Hours and days step through the zone's own calendar, so a change of summer time keeps
// the ticks on its hours.
std::vector<QDateTime> calendarSteps(double lo, double hi, Level const& level,
                                     QTimeZone const& zone) {
    std::vector<QDateTime> at;
    QDate const first = TimeTicks::timeOf(lo, zone).date();
    QDate const last = TimeTicks::timeOf(hi, zone).date();
    int const n = int(level.n);
    // The loops below go through whole days, months or years and so overshoot at both ends; this
    // drops what lies outside the interval.
    auto keep = [&](QDateTime const& t) {
        double s = TimeTicks::secondsOf(t);
        if (t.isValid() && s >= lo - 1e-6 && s <= hi + 1e-6)
            at.push_back(t);
    };
    switch (level.unit) {
    case Unit::Hour:
        for (QDate d = first; d <= last; d = d.addDays(1))
            for (int h = 0; h < 24; h += n) {
                // An hour that a change of summer time skips does not exist on that day. If Qt
                // moves it to another hour, the check drops it, so that it cannot double the tick
                // there.
                QDateTime t(d, QTime(h, 0), zone);
                if (t.time().hour() == h)
                    keep(t);
            }
        break;
    case Unit::Day:
        for (QDate d = first; d <= last; d = d.addDays(1))
            if (dayMatches(d.day(), n))
                keep(d.startOfDay(zone));
        break;
    case Unit::Month:
        // Counting from January keeps the steps on the same months each year: n = 3 gives January,
        // April, July and October.
        for (QDate d(first.year(), first.month(), 1); d <= last; d = d.addMonths(1))
            if ((d.month() - 1) % n == 0)
                keep(d.startOfDay(zone));
        break;
    default: {
        // Rounds down to a multiple of the step, so 1987 with a step of 20 starts at 1980. The
        // floor also rounds negative years downwards, which an integer division would not.
        int const y0 = int(std::floor(first.year() / level.n) * level.n);
        for (int y = y0; y <= last.year(); y += n)
            if (y != 0) // the calendar has no year 0
                keep(QDate(y, 1, 1).startOfDay(zone));
    }
    }
    return at;
}

// --- labels -------------------------------------------------------------------------------

bool isMidnight(QDateTime const& t) {
    return t.time() == QTime(0, 0);
}

QString fractionLabel(QDateTime const& t, double step) {
    // As many decimals as the step needs: 0.05 gives 1.3, rounded up to 2. Taking off 1e-9 keeps
    // 0.01 at 2 even if its logarithm comes out a little high.
    int const digits = int(std::ceil(-std::log10(step) - 1e-9));
    QString text = format(t, "HH:mm:ss.zzz");
    return text.left(text.size() - (3 - digits));
}

// Midnight shows the new date in place of 00:00, with the year on 1 January. That already names
// the day, so a first tick at midnight needs no further prefix.
QString subDayLabel(QDateTime const& t, Level const& level, bool first) {
    if (isMidnight(t))
        return format(t, t.date().dayOfYear() == 1 ? "d MMM yyyy" : "d MMM");
    QString time = level.unit == Unit::Fraction ? fractionLabel(t, level.n)
                   : level.unit == Unit::Second ? format(t, "HH:mm:ss")
                                                : format(t, "HH:mm");
    return first ? format(t, "d MMM ") + time : time;
}

QString labelOf(QDateTime const& t, Level const& level, bool first) {
    switch (level.unit) {
    case Unit::Year:
        return format(t, "yyyy");
    case Unit::Month:
        return format(t, first || t.date().month() == 1 ? "MMM yyyy" : "MMM");
    case Unit::Day:
        return format(t, first || t.date().dayOfYear() == 1 ? "d MMM yyyy" : "d MMM");
    default:
        return subDayLabel(t, level, first);
    }
}

AxisTicks ticksFor(double lo, double hi, Level const& level, QTimeZone const& zone) {
    AxisTicks ticks;
    std::vector<QDateTime> times;
    if (level.unit == Unit::Fraction || level.unit == Unit::Second || level.unit == Unit::Minute)
        for (double s : evenSteps(lo, hi, level.nominal, zone))
            times.push_back(TimeTicks::timeOf(s, zone));
    else
        times = calendarSteps(lo, hi, level, zone);
    for (std::size_t i = 0; i < times.size(); ++i) {
        double at = TimeTicks::secondsOf(times[i]);
        // A fraction of a second is placed exactly, not at the millisecond Qt keeps.
        if (level.unit == Unit::Fraction)
            at = std::round(at / level.n) * level.n;
        ticks.major.push_back({at, labelOf(times[i], level, i == 0).toStdWString()});
    }
    return ticks;
}

} // namespace

double TimeTicks::secondsOf(QDateTime const& time) {
    return double(time.toMSecsSinceEpoch()) / 1000.0;
}

// Rounds to the nearest millisecond instead of cutting, so 1.0009999 s becomes 1001 ms and not
// 1000.
QDateTime TimeTicks::timeOf(double seconds, QTimeZone const& zone) {
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000.0)), zone);
}

std::wstring TimeTicks::text(double seconds, QTimeZone const& zone, double resolution) {
    // Checked before the conversion, as NaN, infinities and huge values have no usable millisecond
    // count; they are shown as plain numbers.
    if (!std::isfinite(seconds) || std::fabs(seconds) > Limit)
        return QString::number(seconds, 'g', 6).toStdWString();
    QDateTime const t = timeOf(seconds, zone);
    QString text = format(t, resolution < 1.0 ? "yyyy-MM-dd HH:mm:ss.zzz" : "yyyy-MM-dd HH:mm:ss");
    if (zone != QTimeZone::utc())
        text += QLatin1Char(' ') + t.timeZoneAbbreviation();
    return text.toStdWString();
}

AxisTicks TimeTicks::of(double lo, double hi, QTimeZone const& zone, TickFit const& fit) {
    // Written as a negation so that a NaN at either end also yields no ticks.
    if (!(hi > lo) || lo < -Limit || hi > Limit)
        return {};
    // Half the usual label size makes this a generous bound that only spares building hopeless
    // levels; fits has the last word.
    double const most = std::min(MaxTicks, fit.maxCount(fit.defaultExtent / 2));
    for (Level const& level : levels()) {
        // If at most 20 ticks are allowed over one day, steps of 1 hour (24) are skipped here and
        // steps of 2 hours (12) are the first to be built.
        if ((hi - lo) / level.nominal > most)
            continue;
        AxisTicks ticks = ticksFor(lo, hi, level, zone);
        if (fit.fits(ticks, lo, hi))
            return ticks;
    }
    return {};
}

} // namespace chartplug
