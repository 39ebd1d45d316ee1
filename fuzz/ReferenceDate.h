// ReferenceDate: a plain reading of a date field, against which the data fuzzer checks
// DateValue.
#pragma once

#include "fuzz/ReferenceNumber.h"

#include <array>
#include <cmath>
#include <optional>
#include <regex>
#include <string>

namespace chartplug {
namespace fuzz {

/// The documented date forms as regular expressions, the calendar counted day by day from
/// the rules of the Gregorian leap year: no shared code with DateValue.
class ReferenceDate {
public:
    // Every field describes the instant after conversion to UTC, so the calendar day can differ
    // from the one written in the text.
    struct Date {
        long long year = 0;
        int month = 0;
        int day = 0;
        double second = 0.0; // of the day, in UTC
        /// Days since 1970-01-01.
        long long days = 0;
        // The year plus the part of it that has passed: 2023-07-02 12:00 has 182.5 of 365 days
        // behind it, giving 2023.5.
        double decimalYear = 0.0;
    };

    static std::optional<Date> read(std::string_view raw) {
        // The match results keep iterators into this string, so it must outlive the calls to
        // fromIso and fromNamed.
        std::string const text(ReferenceNumber::trimmed(raw));
        // The groups nest: a time needs a day before it, and a zone needs a time. Seconds, their
        // fraction and the colon in the offset are optional.
        static std::regex const iso(
            R"(^(\d{4})-(\d{2})(?:-(\d{2})(?:[T ](\d{2}):(\d{2}))"
            R"((?::(\d{2})(?:[.,](\d+))?)?(Z|([+-])(\d{2}):?(\d{2}))?)?)?$)");
        // The back-reference demands the same separator twice: 5-Mar-2024 matches, 5-Mar/2024 does
        // not.
        static std::regex const named(R"(^(\d{1,2})([- /])([A-Za-z]+)\2(\d{2}|\d{4})$)");
        std::smatch m;
        if (std::regex_match(text, m, iso))
            return fromIso(m);
        if (std::regex_match(text, m, named))
            return fromNamed(m);
        return std::nullopt;
    }

    /// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
    static long long daysSinceEpoch(long long y, int m, int d) {
        return daysBeforeYear(y) + dayOfYear(y, m, d) - daysBeforeYear(1970);
    }

    static bool isLeap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

    // `m` must be 1 to 12, since it indexes the table unchecked; finish tests the month first for
    // that reason.
    static int monthLength(long long y, int m) {
        static constexpr std::array<int, 12> lengths = {31, 28, 31, 30, 31, 30,
                                                        31, 31, 30, 31, 30, 31};
        return m == 2 && isLeap(y) ? 29 : lengths[std::size_t(m - 1)];
    }

private:
    // Rounds down where C++ division truncates towards zero: floorDiv(-1, 4) is -1, which
    // daysBeforeYear needs for year 0 and earlier.
    static long long floorDiv(long long a, long long b) {
        return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
    }

    // Days from 0000-01-01 to the first of January of `y`: 365 a year plus the leap days
    // of the years before it.
    static long long daysBeforeYear(long long y) {
        long long const p = y - 1;
        // The final 1 is the leap day of year 0: for y = 0 the three quotients are each -1, and
        // the sum comes to 0.
        return 365 * y + floorDiv(p, 4) - floorDiv(p, 100) + floorDiv(p, 400) + 1;
    }

    // Counts from zero, so the first of January gives 0.
    static int dayOfYear(long long y, int m, int d) {
        int n = d - 1;
        for (int k = 1; k < m; ++k)
            n += monthLength(y, k);
        return n;
    }

    // Checks the date as written, before `offset`, in seconds east of UTC, moves it.
    static std::optional<Date> finish(long long y, int m, int d, double second, int offset) {
        if (m < 1 || m > 12 || d < 1 || d > monthLength(y, m))
            return std::nullopt;
        // 2024-03-01 00:30 at +01:00 gives 1800 - 3600 = -1800, which the loop below turns into
        // 84600 on 29 February.
        double utc = second - offset;
        // One day at most either way: step through the calendar.
        while (utc < 0) {
            utc += 86400.0;
            if (--d == 0) {
                if (--m == 0) {
                    m = 12;
                    --y;
                }
                d = monthLength(y, m);
            }
        }
        while (utc >= 86400.0) {
            utc -= 86400.0;
            if (++d > monthLength(y, m)) {
                d = 1;
                if (++m == 13) {
                    m = 1;
                    ++y;
                }
            }
        }
        Date r;
        r.year = y;
        r.month = m;
        r.day = d;
        r.second = utc;
        int const doy = dayOfYear(y, m, d);
        r.days = daysSinceEpoch(y, m, d);
        r.decimalYear = double(y) + (doy + utc / 86400.0) / (isLeap(y) ? 366.0 : 365.0);
        return r;
    }

    // An optional group that did not take part counts as 0, so a missing time means midnight. The
    // patterns allow at most four digits here, which keeps stoi in range.
    static int number(std::ssub_match const& s) { return s.matched ? std::stoi(s.str()) : 0; }

    static std::optional<Date> fromIso(std::smatch const& m) {
        int const y = number(m[1]);
        int const mo = number(m[2]);
        int const d = m[3].matched ? number(m[3]) : 1;
        int const h = number(m[4]);
        int const mi = number(m[5]);
        int const s = number(m[6]);
        double fraction = 0.0;
        // The fraction can have any number of digits, so it is read as a double and not through
        // number.
        if (m[7].matched)
            fraction = ReferenceNumber::cValue("0." + m[7].str());
        // 24:00 exactly and a second of 60 pass; finish carries them over, so 24:00 becomes
        // midnight of the next day.
        if (h > 24 || mi > 59 || s > 60 || (h == 24 && (mi || s || fraction > 0)))
            return std::nullopt;
        int offset = 0;
        // Only a signed offset sets this group; Z and no zone at all both leave the offset at 0.
        if (m[9].matched) {
            int const oh = number(m[10]);
            int const om = number(m[11]);
            if (oh > 23 || om > 59)
                return std::nullopt;
            offset = (m[9].str() == "+" ? 1 : -1) * (oh * 3600 + om * 60);
        }
        return finish(y, mo, d, h * 3600.0 + mi * 60.0 + s + fraction, offset);
    }

    static std::optional<Date> fromNamed(std::smatch const& m) {
        static char const* const names[] = {"january",   "february", "march",    "april",
                                            "may",       "june",     "july",     "august",
                                            "september", "october",  "november", "december"};
        std::string const name = ReferenceNumber::lower(m[3].str());
        int month = 0;
        for (int i = 0; i < 12; ++i) {
            std::string const full = names[i];
            if (name == full || name == full.substr(0, 3) || (i == 8 && name == "sept"))
                month = i + 1;
        }
        if (month == 0)
            return std::nullopt;
        int year = number(m[4]);
        // The length decides, not the value: 69 is 1969 and 68 is 2068, but 0068 stays year 68.
        if (m[4].length() == 2)
            year += year >= 69 ? 1900 : 2000;
        return finish(year, month, number(m[1]), 0.0, 0);
    }
};

} // namespace fuzz
} // namespace chartplug
