// CsvReader and CsvTable: splitting, numbers, dates and the places named in messages.
#include "apps/data/CsvReader.h"
#include "apps/description/DescriptionError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using chartplug::CsvReader;
using chartplug::CsvTable;
using chartplug::DescriptionError;

TEST(CsvReader, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    CsvTable t = CsvReader::parse(
        "# source\nname,value\r\n\n\"a, b\",1\r\n  # note\n\"say \"\"hi\"\"\",2\n", "t.csv", true);
    ASSERT_EQ(t.header(), (std::vector<std::string>{"name", "value"}));
    ASSERT_EQ(t.rowCount(), 2u);
    EXPECT_EQ(t.field(0, 0), "a, b");
    EXPECT_EQ(t.field(1, 0), "say \"hi\"");
    EXPECT_EQ(t.lineOf(0), 4);
    EXPECT_EQ(t.lineOf(1), 6);
    EXPECT_EQ(t.field(0, 5), ""); // beyond the row
    EXPECT_EQ(t.columnIndex("value"), 1);
    EXPECT_EQ(t.columnIndex("missing"), -1);
}

TEST(CsvReader, RefusesAFileWithoutHeaderOrWithAnOpenQuote) {
    EXPECT_THROW(CsvReader::parse("# only a comment\n", "t.csv", true), DescriptionError);
    try {
        CsvReader::parse("a,b\n1,\"open\n", "t.csv", true);
        FAIL() << "no error";
    } catch (DescriptionError const& e) {
        EXPECT_STREQ(e.what(), "t.csv:2: a quoted field is not closed");
    }
}

TEST(CsvTable, ReadsNumbersDatesAndLeavesNonFiniteValuesEmpty) {
    struct Case {
        char const* text;
        std::optional<double> expected;
    };
    Case const cases[] = {
        {"3.5", 3.5},
        {" -2 ", -2.0},
        {"1e3", 1000.0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"-Infinity", std::nullopt},
        {"1e999", std::nullopt}, // overflows to infinity
        {"1990-01-01", 1990.0},
        {"2000-07-01", 2000.0 + 182.0 / 366.0}, // a leap year
    };
    for (Case const& c : cases) {
        bool ok = false;
        std::optional<double> v = CsvTable::parseNumber(c.text, ok);
        EXPECT_TRUE(ok) << c.text;
        ASSERT_EQ(v.has_value(), c.expected.has_value()) << c.text;
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.expected) << c.text;
        }
    }
}

TEST(CsvTable, NamesFileLineAndColumnOfAFieldThatIsNoNumber) {
    struct Case {
        char const* text;
        char const* message;
    };
    Case const cases[] = {
        {"x,y\n1,2\n2,abc\n", "d.csv:3: column 'y': 'abc' is not a number"},
        {"x,y\n1,2\n2,2021-02-30\n", "d.csv:3: column 'y': '2021-02-30' is not a number"},
        {"x,y\n1,2\n2,3x\n", "d.csv:3: column 'y': '3x' is not a number"},
    };
    for (Case const& c : cases) {
        CsvTable t = CsvReader::parse(c.text, "d.csv", true);
        EXPECT_EQ(t.number(0, 1), 2.0);
        try {
            t.number(1, 1);
            ADD_FAILURE() << c.text << ": no error";
        } catch (DescriptionError const& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(CsvReader, AMissingFileIsNamed) {
    try {
        CsvReader::read("/nonexistent/data.csv", true);
        FAIL() << "no error";
    } catch (DescriptionError const& e) {
        EXPECT_STREQ(e.what(), "/nonexistent/data.csv: no such file");
    }
}

} // namespace
