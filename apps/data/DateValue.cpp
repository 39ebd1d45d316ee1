// DateValue: reads ISO 8601 and month-name dates and turns them into decimal years.
#include "apps/data/DateValue.h"

#include "apps/data/NumberField.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace chartplug {

namespace {

bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the array unchecked.
int daysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : days[std::size_t(month - 1)];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the very end of a year; January and
    // February therefore belong to the year before.
    y -= m <= 2;
    // Division in C++ rounds toward zero, so negative years are shifted by 399 to round down: year
    // -1 falls in era -1 with yoe 399, which keeps yoe within 0 to 399.
    long long const era = (y >= 0 ? y : y - 399) / 400;
    unsigned const yoe = unsigned(y - era * 400);
    // (153 * n + 2) / 5 counts the days before the n-th month after March: for April, n is 1 and
    // 155 / 5 gives the 31 days of March.
    unsigned const doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    unsigned const doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 Gregorian years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    return era * 146097 + (long long)doe - 719468;
}

// The inverse of daysFromCivil, with the same eras and the same years starting in March.
void civilFromDays(long long z, int& year, int& month, int& day) {
    z += 719468;
    long long const era = (z >= 0 ? z : z - 146096) / 146097;
    unsigned const doe = unsigned(z - era * 146097);
    // Takes the leap days out before dividing by 365. On the last day of an era, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be year 400.
    unsigned const yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    unsigned const doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Day 31 counted from March 1 gives (155 + 2) / 153 = 1, April, and the next line makes it day
    // 31 - 31 + 1 = 1.
    unsigned const mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the calendar year they were moved out of.
    year = int((long long)yoe + era * 400 + (month <= 2));
}

/// Reads the text left to right; every reader returns false and leaves the rest alone
/// when the text does not continue as asked.
class Cursor {
public:
    explicit Cursor(std::string_view text) : m_text(text) {}

    bool atEnd() const { return m_at == m_text.size(); }
    // The '\0' at the end is neither digit nor letter, so the loops below stop there without a
    // bounds check of their own.
    char peek() const { return atEnd() ? '\0' : m_text[m_at]; }
    bool accept(char c) {
        if (peek() != c)
            return false;
        ++m_at;
        return true;
    }
    bool acceptOneOf(std::string_view chars, char& found) {
        if (atEnd() || chars.find(peek()) == std::string_view::npos)
            return false;
        found = m_text[m_at++];
        return true;
    }
    /// Exactly `count` digits.
    bool digits(int count, int& value) {
        if (m_at + std::size_t(count) > m_text.size())
            return false;
        int v = 0;
        for (int i = 0; i < count; ++i) {
            char c = m_text[m_at + std::size_t(i)];
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
            v = v * 10 + (c - '0');
        }
        // The cursor and the value change only once all the digits have been seen, so a failed
        // call leaves both as they were.
        m_at += std::size_t(count);
        value = v;
        return true;
    }
    /// One to `most` digits; returns how many were read.
    int someDigits(int most, int& value) {
        int n = 0;
        value = 0;
        while (n < most && std::isdigit(static_cast<unsigned char>(peek()))) {
            value = value * 10 + (m_text[m_at++] - '0');
            ++n;
        }
        return n;
    }
    std::string_view letters() {
        std::size_t from = m_at;
        while (std::isalpha(static_cast<unsigned char>(peek())))
            ++m_at;
        return m_text.substr(from, m_at - from);
    }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
};

// Gives 1 to 12, or 0 when the name is no month, which includes the empty text letters() returns
// when no letter follows. Case is ignored: "SEP", "Sept" and "september" give 9, but "Septem"
// gives 0.
int monthFromName(std::string_view name) {
    static constexpr std::array<char const*, 12> names = {
        "january", "february", "march",     "april",   "may",      "june",
        "july",    "august",   "september", "october", "november", "december"};
    if (name.size() < 3)
        return 0;
    std::string lower;
    for (char c : name)
        lower += char(std::tolower(static_cast<unsigned char>(c)));
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string_view full(names[i]);
        // The three-letter abbreviation or the whole name ("Sept" as well).
        if (lower == full.substr(0, 3) || lower == full || (i == 8 && lower == "sept"))
            return int(i) + 1;
    }
    return 0;
}

bool validDate(int year, int month, int day) {
    // The order of the tests matters: the month is known to be in range before daysInMonth uses it
    // as an index.
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

// hh:mm[:ss[.fff]] then Z or +hh[:]mm / -hh[:]mm; `offset` in seconds east of UTC.
bool readTime(Cursor& in, double& second, int& offset) {
    int hour = 0;
    int minute = 0;
    int sec = 0;
    if (!in.digits(2, hour) || !in.accept(':') || !in.digits(2, minute))
        return false;
    double fraction = 0.0;
    if (in.accept(':')) {
        if (!in.digits(2, sec))
            return false;
        if (in.accept('.') || in.accept(',')) {
            double scale = 0.1;
            int n = 0;
            while (std::isdigit(static_cast<unsigned char>(in.peek()))) {
                char c = in.peek();
                in.accept(c);
                fraction += (c - '0') * scale;
                scale *= 0.1;
                ++n;
            }
            // A decimal mark needs at least one digit after it, so "09:30:15." is refused.
            if (n == 0)
                return false;
        }
    }
    // 24:00 and a 60th second are let through; both 24:00 and 23:59:60 come to 86400 seconds,
    // which parse carries over into the next day.
    if (hour > 24 || minute > 59 || sec > 60 || (hour == 24 && (minute || sec || fraction)))
        return false;
    second = hour * 3600.0 + minute * 60.0 + sec + fraction;
    offset = 0;
    char sign = 0;
    if (in.accept('Z'))
        return true;
    if (in.acceptOneOf("+-", sign)) {
        int oh = 0;
        int om = 0;
        if (!in.digits(2, oh))
            return false;
        // The result is ignored because the colon is optional: +0130 and +01:30 both give 5400
        // seconds. The minutes are not optional, so +01 alone is refused.
        in.accept(':');
        if (!in.digits(2, om) || oh > 23 || om > 59)
            return false;
        offset = (sign == '+' ? 1 : -1) * (oh * 3600 + om * 60);
    }
    return true;
}

// 2024-01-31, 2024-01, 2024-01-31T09:30, 2024-01-31 09:30:15.5+01:00
bool readIso(Cursor& in, int& year, int& month, int& day, double& second, int& offset) {
    if (!in.digits(4, year) || !in.accept('-') || !in.digits(2, month))
        return false;
    // Defaults for the short forms: 2024-01 stands for midnight on the first of the month.
    day = 1;
    second = 0.0;
    offset = 0;
    if (in.atEnd())
        return true;
    if (!in.accept('-') || !in.digits(2, day))
        return false;
    if (in.atEnd())
        return true;
    if (!in.accept('T') && !in.accept(' '))
        return false;
    return readTime(in, second, offset) && in.atEnd();
}

// 19-Sep-03, 19 Sep 2003, 19/September/2003
bool readDayMonthName(Cursor& in, int& year, int& month, int& day) {
    if (in.someDigits(2, day) == 0)
        return false;
    char separator = 0;
    if (!in.acceptOneOf("- /", separator))
        return false;
    month = monthFromName(in.letters());
    // The second separator must equal the first: "19-Sep-03" is read, "19-Sep/03" is not.
    if (month == 0 || !in.accept(separator))
        return false;
    // The count of digits, not the value, tells a short year from a full one: "03" is 2003, while
    // "0003" stays year 3. One or three digits are refused.
    int digits = in.someDigits(4, year);
    if (digits == 2)
        year += year >= 69 ? 1900 : 2000;
    else if (digits != 4)
        return false;
    return in.atEnd();
}

} // namespace

DateValue::DateValue(int year, int month, int day, double second)
    : m_year(year), m_month(month), m_day(day), m_second(second) {}

std::optional<DateValue> DateValue::parse(std::string_view raw) {
    std::string_view text = NumberField::trimmed(raw);
    // Every form starts with a digit and holds a separator a number never has.
    if (text.size() < 7 || !std::isdigit(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    int year = 0;
    int month = 0;
    int day = 0;
    double second = 0.0;
    int offset = 0;
    Cursor iso(text);
    // The second reader needs a cursor of its own, as a failed readIso may have moved the first.
    // It overwrites year, month and day before it succeeds, and second and offset are still 0
    // then: text that starts with the four digits readIso needs cannot match the day-month form.
    Cursor named(text);
    if (!readIso(iso, year, month, day, second, offset) &&
        !readDayMonthName(named, year, month, day))
        return std::nullopt;
    if (!validDate(year, month, day))
        return std::nullopt;
    // An offset east of UTC means the UTC time is earlier; it may move the date.
    double utc = second - offset;
    long long days = daysFromCivil(year, unsigned(month), unsigned(day));
    double const dayLength = 86400.0;
    // Rounds down, not toward zero, so that times before midnight go to the previous day.
    // 2024-01-01T00:30+01:00 gives 1800 - 3600 = -1800, a shift of -1 and 84600 seconds: 23:30 on
    // 2023-12-31.
    long long shift = (long long)std::floor(utc / dayLength);
    if (shift != 0) {
        days += shift;
        utc -= double(shift) * dayLength;
        civilFromDays(days, year, month, day);
    }
    return DateValue(year, month, day, utc);
}

double DateValue::decimalYear() const {
    long long const first = daysFromCivil(m_year, 1, 1);
    long long const today = daysFromCivil(m_year, unsigned(m_month), unsigned(m_day));
    // Dividing by the year's own length keeps December 31 below the next year in leap years too.
    // Noon on 2023-01-02 is 2023 + 1.5 / 365.
    double const length = isLeap(m_year) ? 366.0 : 365.0;
    return m_year + (double(today - first) + m_second / 86400.0) / length;
}

double DateValue::secondsSinceEpoch() const {
    long long const days = daysFromCivil(m_year, unsigned(m_month), unsigned(m_day));
    return double(days) * 86400.0 + m_second;
}

std::string DateValue::label(bool withTime) const {
    char buffer[40];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", m_year, m_month, m_day);
    if (withTime && n > 0) {
        // Fractions of a second are cut off, not rounded: 52215.9 is written as 14:30:15. A date
        // at midnight gets 00:00 when withTime is set, so the labels of a column with times look
        // alike.
        int const whole = int(m_second);
        int const s = whole % 60;
        if (s != 0)
            std::snprintf(buffer + n, sizeof buffer - std::size_t(n), " %02d:%02d:%02d",
                          whole / 3600, whole / 60 % 60, s);
        else
            std::snprintf(buffer + n, sizeof buffer - std::size_t(n), " %02d:%02d", whole / 3600,
                          whole / 60 % 60);
    }
    return buffer;
}

} // namespace chartplug
