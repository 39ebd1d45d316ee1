// DateValue: the date forms data files use, their decimal years and their labels.
#include "apps/data/DateValue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using chartplug::DateValue;

TEST(DateValue, ReadsIsoAndMonthNameForms) {
    struct Case {
        char const* text;
        char const* label; // with the time when it has one
        double decimalYear;
    };
    Case const cases[] = {
        {"1990-01-01", "1990-01-01", 1990.0},
        {"2000-07-01", "2000-07-01", 2000.0 + 182.0 / 366.0}, // a leap year
        {"2024-03", "2024-03-01", 2024.0 + 60.0 / 366.0},
        {"2024-01-01T12:00:00", "2024-01-01 12:00", 2024.0 + 0.5 / 366.0},
        {" 2024-01-01 06:30 ", "2024-01-01 06:30", 2024.0 + 0.2708333333333333 / 366.0},
        {"2023-01-01T00:00:30.5Z", "2023-01-01 00:00:30", 2023.0 + 30.5 / 86400.0 / 365.0},
        // An offset east of UTC is earlier in UTC, here on the day before.
        {"2023-01-02T00:30:00+01:00", "2023-01-01 23:30", 2023.0 + (23.5 / 24.0) / 365.0},
        {"19-Sep-03", "2003-09-19", 2003.0 + 261.0 / 365.0},
        {"1-jan-75", "1975-01-01", 1975.0},
        {"19 September 2003", "2003-09-19", 2003.0 + 261.0 / 365.0},
        {"29/Feb/2000", "2000-02-29", 2000.0 + 59.0 / 366.0},
    };
    for (Case const& c : cases) {
        std::optional<DateValue> d = DateValue::parse(c.text);
        ASSERT_TRUE(d.has_value()) << c.text;
        EXPECT_EQ(d->label(d->hasTime()), c.label) << c.text;
        EXPECT_NEAR(d->decimalYear(), c.decimalYear, 1e-9) << c.text;
    }
}

TEST(DateValue, RefusesWhatIsNoDate) {
    for (char const* text :
         {"", "1990", "12.5", "-3", "2021-02-30", "2024-13-01", "31-Sep-03", "19-Foo-03",
          "19-Sep-2003x", "2024-01-01T25:00", "2024-01-01T10", "2024/01/01", "19-Sep/03", "1e10"})
        EXPECT_FALSE(DateValue::parse(text).has_value()) << text;
}

} // namespace
