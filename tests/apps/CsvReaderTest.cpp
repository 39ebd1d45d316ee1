// CsvReader and CsvTable: splitting, delimiters, headers, numbers, dates and the places
// named in messages.
#include "apps/data/CsvReader.h"
#include "apps/data/InputError.h"
#include "apps/data/NumberField.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <optional>
#include <string>

namespace {

using chartplug::CsvReader;
using chartplug::CsvTable;
using chartplug::InputError;
using chartplug::NumberField;

// Feeds short literal texts to the reader and checks the cells, the line numbers or the exact
// error message that come back. Parsing options start from withHeader, which changes only the
// header mode. Refusals surface as DescriptionError, which errorOf turns into a string so that a
// table of cases can compare it. Numbers are tested on their own through NumberField and again
// through the table, where a fault must also name the file, line and column. A generated run of
// texts at the end checks properties that hold for input of any shape.
CsvReader::Options withHeader(CsvReader::Header header = CsvReader::Header::Required) {
    CsvReader::Options o;
    o.header = header;
    return o;
}

std::string errorOf(std::string const& text, CsvReader::Options const& options) {
    try {
        CsvReader::parse(text, "t.csv", options);
    } catch (InputError const& e) {
        return e.what();
    }
    return "no error";
}

TEST(CsvReader, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    // The text begins with a UTF-8 byte order mark, which must not hide the '#' after it. That '#'
    // also ends the \xBF escape: a hex digit in its place would be taken into the escape.
    CsvTable t = CsvReader::parse(
        "\xEF\xBB\xBF# source\nname, value\r\n\n\"a, b\",1\r\n  # note\n\"say \"\"hi\"\"\",2\n",
        "t.csv", withHeader());
    // The blank after the comma in "name, value" is dropped, while the one inside the quoted "a,
    // b" below is kept.
    ASSERT_EQ(t.header(), (std::vector<std::string>{"name", "value"}));
    ASSERT_EQ(t.rowCount(), 2u);
    EXPECT_EQ(t.field(0, 0), "a, b");
    EXPECT_EQ(t.field(1, 0), "say \"hi\"");
    EXPECT_EQ(t.field(1, 1), "2");
    // Line numbers count the skipped lines too: 1 is a comment, 2 the header, 3 blank, 4 the first
    // row, 5 an indented comment and 6 the second row.
    EXPECT_EQ(t.lineOf(0), 4);
    EXPECT_EQ(t.lineOf(1), 6);
    EXPECT_EQ(t.field(0, 5), ""); // beyond the row
    EXPECT_EQ(t.columnIndex("value"), 1);
    EXPECT_EQ(t.columnIndex("missing"), -1);
}

// Spreadsheets write text with line breaks as one quoted field over several lines.
TEST(CsvReader, AQuotedFieldMaySpanLinesAndLaterLinesKeepTheirNumbers) {
    CsvTable t = CsvReader::parse("name,value\n"
                                  "\"two\nlines\",1\n"
                                  "\"three\r\n\r\nlines, \"\"quoted\"\"\",2\r\n"
                                  "# a comment with a \" quote\n"
                                  "plain,3\n"
                                  "\"a\",\"b\n\"\n"
                                  "last,x\n",
                                  "t.csv", withHeader());
    ASSERT_EQ(t.rowCount(), 5u);
    EXPECT_EQ(t.field(0, 0), "two\nlines");
    EXPECT_EQ(t.field(1, 0), "three\n\nlines, \"quoted\"");
    EXPECT_EQ(t.field(1, 1), "2");
    EXPECT_EQ(t.field(3, 1), "b\n");
    struct Line {
        std::size_t row;
        int line;
    } const lines[] = {{0, 2}, {1, 4}, {2, 8}, {3, 9}, {4, 11}};
    for (Line const& l : lines)
        EXPECT_EQ(t.lineOf(l.row), l.line) << l.row;
    try {
        t.number(4, 1);
        ADD_FAILURE() << "x read as a number";
    } catch (InputError const& e) {
        EXPECT_EQ(std::string(e.what()).rfind("t.csv:11:", 0), 0u) << e.what();
    }
}

// A quote opens a quoted field only where the field starts (blanks before it allowed);
// inside a field it is a letter, as RFC 4180 readers take it. It used to open a quoted
// section running to the next stray quote, and the rows between were lost without a word.
TEST(CsvReader, AQuoteInsideAFieldIsALetterAndNoRowIsLost) {
    struct Case {
        char const* text;
        std::vector<std::vector<std::string>> rows;
    };
    Case const cases[] = {
        {"x,y,note\n1,10,ok\n2,20,5\" screen\n3,30,ok\n4,40,ok\n5,50,7\" screen\n6,60,ok\n",
         {{"1", "10", "ok"},
          {"2", "20", "5\" screen"},
          {"3", "30", "ok"},
          {"4", "40", "ok"},
          {"5", "50", "7\" screen"},
          {"6", "60", "ok"}}},
        {"x,y,note\n1,2, \"a, b\"\n3,4,\"c\"d\"e\n", {{"1", "2", " a, b"}, {"3", "4", "cd\"e"}}},
        {"x;y\n1;ab\"\"c\n2;\"\"\n", {{"1", "ab\"\"c"}, {"2", ""}}},
    };
    for (Case const& c : cases) {
        CsvTable t = CsvReader::parse(c.text, "t.csv", withHeader());
        ASSERT_EQ(t.rowCount(), c.rows.size()) << c.text;
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            for (std::size_t k = 0; k < c.rows[r].size(); ++k)
                EXPECT_EQ(t.field(r, k), c.rows[r][k]) << c.text << " row " << r;
    }
    EXPECT_EQ(CsvReader::detectDelimiter("x,y,note\n1,10,5\" screen\n2,20,7\" screen\n"), ',');
}

TEST(CsvReader, DetectsTheDelimiterOrTakesTheOneGiven) {
    struct Case {
        char const* text;
        char expected;
    };
    Case const cases[] = {
        {"x,y\n1,2\n", ','},
        {"Datum;Wert\n2020-01-01;1,5\n2020-01-02;2,25\n", ';'}, // commas as decimal marks
        {"x\ty\tz\n1\t2,5\t3\n", '\t'},
        {"\"a;b\",c\n\"1;2\",3\n", ','}, // a semicolon inside quotes does not count
        // A comment behind a byte-order mark is a comment, not the header.
        {"\xEF\xBB\xBF# prices\nDatum;Wert\n2020-01-01;1,5\n2020-01-02;2,25\n", ';'},
        {"a,b\n1,2\" wide;3\n", ','}, // a quote inside a field opens nothing
        {"value\n1\n2\n", ','},
        {"", ','},
        // Blanks alone, as gnuplot's data files and numpy's savetxt write them.
        {"# x y\n  1  2.5\n2\t\t3\n", CsvReader::Blanks},
        {"x y\n1 2\n3 4 5\n", ','}, // blanks that split the lines unlike each other
        {"name\nNew York\n", ','},
    };
    for (Case const& c : cases)
        EXPECT_EQ(CsvReader::detectDelimiter(c.text), c.expected) << c.text;

    CsvTable semicolons = CsvReader::parse("a;b\n1,5;2\n", "t.csv", withHeader());
    EXPECT_EQ(semicolons.number(0, 0), 1.5);
    CsvTable behindMark = CsvReader::parse("\xEF\xBB\xBF# prices\nDatum;Wert\n2020-01-01;1,5\n",
                                           "t.csv", withHeader());
    EXPECT_EQ(behindMark.header(), (std::vector<std::string>{"Datum", "Wert"}));
    EXPECT_EQ(behindMark.number(0, 1), 1.5);
    // In a tab-separated file "1,234" may mean a thousand: refused, not guessed.
    CsvTable tabs = CsvReader::parse("a\tb\n1,234\t2\n", "t.csv", withHeader());
    EXPECT_THROW(tabs.number(0, 0), InputError);
    CsvReader::Options forced = withHeader();
    forced.delimiter = ';';
    CsvTable given = CsvReader::parse("a;b,c\n1;2,5\n", "t.csv", forced);
    EXPECT_EQ(given.header(), (std::vector<std::string>{"a", "b,c"}));
    EXPECT_EQ(given.number(0, 1), 2.5);
    EXPECT_EQ(CsvReader::delimiterFromName("tab"), '\t');
    EXPECT_EQ(CsvReader::delimiterFromName("space"), CsvReader::Blanks);
    EXPECT_EQ(CsvReader::delimiterFromName("|"), std::nullopt);
}

// Runs of blanks separate the fields, blanks at a line's ends are no fields, and quotes
// still hold a field with blanks; line numbers stay those of the file.
TEST(CsvReader, ReadsBlankSeparatedTables) {
    CsvTable t = CsvReader::parse("# written by \"savetxt\n  time   value  \"a note\"\n"
                                  "0.5\t\t1e3  \"two  words\"\n 1   -2 x\n",
                                  "t.dat", withHeader());
    EXPECT_EQ(t.header(), (std::vector<std::string>{"time", "value", "a note"}));
    ASSERT_EQ(t.rowCount(), 2u);
    EXPECT_EQ(t.number(0, 0), 0.5);
    EXPECT_EQ(t.number(0, 1), 1000.0);
    EXPECT_EQ(t.field(0, 2), "two  words");
    EXPECT_EQ(t.number(1, 1), -2.0);
    CsvReader::Options blanks = withHeader();
    blanks.delimiter = CsvReader::delimiterFromName("space");
    try {
        CsvReader::parse("x y\n1 2\n\n3\n", "t.dat", blanks);
        FAIL() << "a short row was read";
    } catch (InputError const& e) {
        EXPECT_STREQ(e.what(),
                     "t.dat:4: 1 field where the header has 2 (fields separated by blanks)");
    }
}

TEST(CsvReader, TellsAHeaderFromAFirstRowOfValues) {
    CsvTable detected =
        CsvReader::parse("1,2\n3,NA\n", "t.csv", withHeader(CsvReader::Header::Detect));
    EXPECT_FALSE(detected.hasHeader());
    ASSERT_EQ(detected.rowCount(), 2u); // the first row is data, not lost
    EXPECT_EQ(detected.lineOf(0), 1);
    // Without a header the column count comes from the rows.
    EXPECT_EQ(detected.columnCount(), 2u);
    EXPECT_TRUE(
        CsvReader::parse("date,v\n2020-01-01,1\n", "t.csv", withHeader(CsvReader::Header::Detect))
            .hasHeader());
    // A date with a month name counts as a value although it contains letters, so this line is
    // data and not a header.
    EXPECT_FALSE(CsvReader::parse("19-Sep-03,1\n", "t.csv", withHeader(CsvReader::Header::Detect))
                     .hasHeader());
    EXPECT_EQ(CsvReader::parse("1,2\n", "t.csv", withHeader(CsvReader::Header::None)).rowCount(),
              1u);
}

TEST(CsvReader, RefusesWhatItCannotReadNamingTheLine) {
    struct Case {
        char const* text;
        CsvReader::Header header;
        char const* message;
    };
    Case const cases[] = {
        {"# only a comment\n", CsvReader::Header::Required, "t.csv: the file holds no header line"},
        {"a,b\n1,\"open\n", CsvReader::Header::Required, "t.csv:2: a quoted field is not closed"},
        {"# c\n10.5,3\n", CsvReader::Header::Required,
         "t.csv:2: the first line holds values, not column names (the columns are named by a "
         "header line)"},
        {"a,b,c\n1,2,3\n4,5\n", CsvReader::Header::Required,
         "t.csv:3: 2 fields where the header has 3"},
        {"a,b\n1,2\n\n4,5,6\n", CsvReader::Header::Required,
         "t.csv:4: 3 fields where the header has 2"},
        {"1,2\n3\n", CsvReader::Header::None,
         "t.csv:2: 1 field where the first row has 2 (fields separated by commas)"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(errorOf(c.text, withHeader(c.header)), c.message) << c.text;
}

TEST(NumberField, ReadsNumbersAndGapsAlike) {
    using Kind = NumberField::Kind;
    std::string const big = "1" + std::string(400, '0') + "e-1";
    std::string const tiny = "0." + std::string(400, '0') + "1";
    std::string const longComma = "4," + std::string(70, '0');
    std::string const longPoint = "4." + std::string(70, '0');
    struct Case {
        char const* text;
        bool decimalComma;
        Kind kind;
        double value;
    };
    Case const cases[] = {
        {"3.5", false, Kind::Number, 3.5},
        {" -2 ", false, Kind::Number, -2.0},
        {"+1e3", false, Kind::Number, 1000.0},
        {".5", false, Kind::Number, 0.5},
        {"1e-400", false, Kind::Number, 0.0}, // underflows to zero
        {"", false, Kind::Gap, 0.0},
        {"NA", false, Kind::Gap, 0.0},
        {"n/a", false, Kind::Gap, 0.0},
        {"NaN", false, Kind::Gap, 0.0},
        {"-inf", false, Kind::Unplottable, 0.0},
        {"1e999", false, Kind::Unplottable, 0.0}, // overflows: cannot be drawn
        // Out of range by magnitude, whatever the exponent's sign says.
        {big.c_str(), false, Kind::Unplottable, 0.0}, // 1e399, written 1000...0e-1
        {tiny.c_str(), false, Kind::Number, 0.0},     // 1e-401, written 0.000...1
        {"4.9e-324", false, Kind::Number, 4.9e-324},  // the least denormal
        {longComma.c_str(), true, Kind::Number, 4.0}, // numbers of any length are read
        {longPoint.c_str(), false, Kind::Number, 4.0},
        {"1,5", false, Kind::Invalid, 0.0},
        {"1,5", true, Kind::Number, 1.5},
        {"1.234,5", true, Kind::Invalid, 0.0},
        {"+-1", false, Kind::Invalid, 0.0},
        {"0x10", false, Kind::Invalid, 0.0},
        {"12abc", false, Kind::Invalid, 0.0},
    };
    for (Case const& c : cases) {
        NumberField::Value v = NumberField::parse(c.text, c.decimalComma);
        EXPECT_EQ(v.kind, c.kind) << c.text;
        if (c.kind == Kind::Number) {
            EXPECT_EQ(v.number, c.value) << c.text;
        }
    }
}

// Qt sets the process's C locale from the user's environment; a German one makes strtod
// stop at the decimal point. The reader must not care.
TEST(NumberField, IsTheSameInACommaDecimalLocale) {
    // The name is copied into a string because a later setlocale call may overwrite the storage
    // the returned pointer refers to.
    std::string before = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
        << "the locale de_DE.UTF-8 is not installed: run scripts/setup.sh";
    // Both texts are parsed while the German locale is active, and the results are checked after
    // it has been put back.
    NumberField::Value point = NumberField::parse("10.97");
    NumberField::Value comma = NumberField::parse("10,97");
    // The locale belongs to the whole process, so leaving it changed would affect the tests that
    // run later.
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(point.kind, NumberField::Kind::Number);
    EXPECT_DOUBLE_EQ(point.number, 10.97);
    EXPECT_EQ(comma.kind, NumberField::Kind::Invalid);
}

TEST(CsvTable, ReadsDatesAsDecimalYearsAndNamesTheFieldThatIsNeither) {
    CsvTable t = CsvReader::parse("when,v\n2000-07-01,1\n19-Sep-03,2\n,3\n", "d.csv", withHeader());
    EXPECT_TRUE(t.isDateColumn(0));
    EXPECT_FALSE(t.isDateColumn(1));
    EXPECT_DOUBLE_EQ(*t.number(0, 0), 2000.0 + 182.0 / 366.0);
    EXPECT_EQ(t.date(1, 0)->label(false), "2003-09-19");
    EXPECT_EQ(t.date(2, 0), std::nullopt);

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
        CsvTable table = CsvReader::parse(c.text, "d.csv", withHeader());
        EXPECT_EQ(table.number(0, 1), 2.0);
        try {
            table.number(1, 1);
            ADD_FAILURE() << c.text << ": no error";
        } catch (InputError const& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // Any byte shows in a message: a NUL used to cut it where it was printed.
    char const withNul[] = "x,y\n1,a\0b\x01\xFF\xC3\xA9\n";
    CsvTable raw =
        CsvReader::parse(std::string(withNul, sizeof withNul - 1), "d.csv", withHeader());
    try {
        raw.number(0, 1);
        ADD_FAILURE() << "no error";
    } catch (InputError const& e) {
        EXPECT_STREQ(e.what(), "d.csv:2: column 'y': 'a\\x00b\\x01\\xFF\xC3\xA9' is not a number");
    }
    CsvTable mixed = CsvReader::parse("d,v\n2020-01-01,1\n2020,2\n", "d.csv", withHeader());
    try {
        mixed.date(1, 0);
        ADD_FAILURE() << "no error";
    } catch (InputError const& e) {
        EXPECT_STREQ(e.what(), "d.csv:3: column 'd': '2020' is not a date");
    }
}

// Any text either reads into rows of one width or is refused with a message; the sanitizer
// build checks that unquoting in place never strays outside the text.
TEST(CsvReader, AnyTextIsReadOrRefusedCleanly) {
    char const alphabet[] = {',', ';', '\t', '"', '"', '\n', '\r',
                             '#', ' ', 'a',  '1', '.', '-',  'N'};
    unsigned state = 12345;
    auto next = [&] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7fff;
    };
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        std::size_t length = next() % 40;
        for (std::size_t k = 0; k < length; ++k)
            text += alphabet[next() % sizeof alphabet];
        for (CsvReader::Header header :
             {CsvReader::Header::Required, CsvReader::Header::Detect, CsvReader::Header::None}) {
            try {
                CsvTable t = CsvReader::parse(text, "r.csv", withHeader(header));
                for (std::size_t r = 0; r < t.rowCount(); ++r) {
                    ASSERT_EQ(t.fieldCount(r), t.columnCount()) << text;
                    for (std::size_t c = 0; c < t.columnCount(); ++c) {
                        EXPECT_LE(t.field(r, c).size(), text.size());
                        bool ok = true;
                        CsvTable::parseNumber(t.field(r, c), ok, true);
                    }
                }
            } catch (InputError const& e) {
                EXPECT_EQ(std::string(e.what()).rfind("r.csv", 0), 0u) << e.what();
            }
        }
    }
}

TEST(CsvReader, AMissingFileIsNamed) {
    try {
        CsvReader::read("no-such-folder/data.csv", withHeader());
        FAIL() << "no error";
    } catch (InputError const& e) {
        EXPECT_STREQ(e.what(), "no-such-folder/data.csv: no such file");
    }
}

} // namespace
