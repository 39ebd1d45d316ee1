// DateValue: a calendar date with an optional time of day, as data files write them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chartplug {

/// A point in time read from a CSV field: ISO 8601 dates and date-times (`2024-01-31`,
/// `2024-01`, `2024-01-31T09:30:00`, with a space for the `T`, fractions of a second and
/// `Z` or a `+01:00` offset) and day-month-year forms with an English month name
/// (`19-Sep-03`, `19 Sep 2003`, `19/September/2003`). Two-digit years 69-99 are 1969-1999,
/// 00-68 are 2000-2068, as C's strptime reads them. Times with an offset are kept in UTC.
class DateValue {
public:
    /// The date the text writes (surrounding blanks allowed), or none when it writes none.
    static std::optional<DateValue> parse(std::string_view text);

    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }
    /// Seconds since midnight.
    double secondOfDay() const { return m_second; }
    bool hasTime() const { return m_second != 0.0; }
    /// The year with the elapsed part of it as a fraction: 2000-07-01 is 2000 + 182/366.
    double decimalYear() const;
    /// Seconds since 1970-01-01 00:00 UTC: where a time axis places the date.
    double secondsSinceEpoch() const;
    /// `2003-09-19`, or `2003-09-19 14:30` (with `:ss` when the seconds are not zero)
    /// when `withTime`.
    std::string label(bool withTime) const;

private:
    DateValue(int year, int month, int day, double second);

    int m_year = 1970;
    int m_month = 1;
    int m_day = 1;
    double m_second = 0.0;
};

} // namespace chartplug
