// CSV input as people have it, through chartplug-render: locales, delimiters, missing
// values, dates, files without a header, standard input, and where dates are placed.
#include "RenderProcess.h"
#include "common/ImageDifference.h"

#include "apps/data/Progress.h"
#include "apps/description/CsvQuickPlot.h"

#include <QImage>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <sstream>
#include <string>

namespace {

using chartplug::testsupport::inkedPixels;

using chartplug::CsvQuickPlot;
using chartplug::test::Scratch;

// Chosen for its decimal comma; the locale has to be installed on the machine for the tests to
// exercise anything.
constexpr char const* CommaLocale = "de_DE.UTF-8";

using Outcome = chartplug::test::RenderResult;

// The locale is passed through the environment given to runRender, so this process keeps its own.
// A null locale leaves the inherited environment as it is.
Outcome render(QStringList const& arguments, QString const& workingDir,
               char const* locale = nullptr, QByteArray const& input = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (locale) {
        // LC_ALL takes precedence over LANG and the single LC_ categories, so a setting inherited
        // from the machine cannot win.
        env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
    }
    return chartplug::test::runRender(arguments, workingDir, env, input);
}

bool localeInstalled(char const* name) {
    // A null name only queries. The answer is copied because the next setlocale call may overwrite
    // the string it points to.
    std::string before = std::setlocale(LC_ALL, nullptr);
    bool found = std::setlocale(LC_ALL, name) != nullptr;
    // A successful probe has switched the locale, so it must be undone; after a failed one this
    // changes nothing.
    std::setlocale(LC_ALL, before.c_str());
    return found;
}

// Qt sets the C library's locale from the environment, so a German user's strtod would
// stop at every decimal point. Every chart of the gallery must come out the same.
TEST(CsvInput, TheGalleryIsTheSameInACommaDecimalLocale) {
    // A missing locale fails the test instead of skipping it: the program would fall back to the C
    // locale, and two equal runs would prove nothing.
    ASSERT_TRUE(localeInstalled(CommaLocale))
        << CommaLocale << " is not installed, so this test cannot run: run scripts/setup.sh";
    Scratch scratch;
    QString const examples = QStringLiteral(CHARTPLUG_EXAMPLES_DIR);
    Outcome c = render({"--gallery", examples, "-o", "c"}, scratch.path(""), "C.UTF-8");
    Outcome de = render({"--gallery", examples, "-o", "de"}, scratch.path(""), CommaLocale);
    ASSERT_EQ(c.exitCode, 0) << c.err;
    ASSERT_EQ(de.exitCode, 0) << de.err;
    QStringList charts = QDir(scratch.path("c")).entryList({"*.png"}, QDir::Files);
    // Without a lower bound, an empty folder would let the loop below pass with no chart compared.
    ASSERT_GE(charts.size(), 10);
    for (QString const& chart : charts) {
        QImage expected(scratch.path("c/" + chart));
        QImage actual(scratch.path("de/" + chart));
        // Checked first because two null images compare equal, so a chart that cannot be loaded
        // must not reach the comparison.
        ASSERT_FALSE(actual.isNull()) << chart.toStdString();
        EXPECT_TRUE(actual == expected) << chart.toStdString() << " differs under " << CommaLocale;
    }
}

TEST(CsvInput, QuickPlotsOfTheFilesPeopleHave) {
    struct Case {
        char const* name;
        char const* content;
        QStringList extra;
    };
    // All rows run under the comma locale, yet only the first has decimal commas in its data. The
    // quoted header contains a line break of its own, and the null content stands for the text
    // built below.
    Case const cases[] = {
        {"semicolons with decimal commas", "Datum;Wert\n2020-01-01;1,5\n2020-02-01;2,25\n", {}},
        {"tabs", "x\ty\tz\n1\t2\t3\n2\t4\t1\n", {}},
        {"delimiter given", "x;y\n1;2\n2;5\n", {"--delimiter", ";"}},
        {"missing values", "x,y\n1,2\n2,NA\n3,NaN\n4,\n5,3\n", {}},
        {"a quoted header over two lines", "x,\"rain\r\n(mm)\"\r\n1,2\r\n2,5\r\n", {}},
        {"month-name dates", "Date,Open\n19-Sep-03,29.76\n22-Sep-03,28.37\n23-Sep-03,NA\n", {}},
        {"date-times", "t,v\n2024-01-01T00:00:00,1\n2024-01-01T06:00:00,3\n", {}},
        {"many dates", nullptr, {}},
    };
    // One date a year from 1600-06-15 to 2099-06-15, so many lie before 1970; the values cycle
    // through 0 to 16.
    std::string many = "day,v\n";
    for (int i = 0; i < 500; ++i)
        many += std::to_string(1600 + i) + "-06-15," + std::to_string(i % 17) + "\n";
    for (Case const& c : cases) {
        Scratch scratch;
        scratch.write("d.csv", c.content ? QByteArray(c.content) : QByteArray::fromStdString(many));
        QStringList args = {"d.csv", "-o", "q.png"};
        args << c.extra;
        Outcome r = render(args, scratch.path(""), CommaLocale);
        ASSERT_EQ(r.exitCode, 0) << c.name << ": " << r.err;
        // NA, NaN and empty cells are ordinary gaps and must pass without a warning.
        EXPECT_EQ(r.err.find("warning"), std::string::npos) << c.name << ": " << r.err;
        // An exit code of 0 does not show that anything was drawn; the pixel count does, without
        // fixing the exact picture.
        EXPECT_GT(inkedPixels(QImage(scratch.path("q.png"))), 2000) << c.name;
    }
}

TEST(CsvInput, AFileWithoutHeaderKeepsItsFirstRowAndSaysSo) {
    Scratch scratch;
    scratch.write("d.csv", "1,5\n2,7\n3,6\n");
    Outcome r = render({"d.csv", "-o", "q.png"}, scratch.path(""));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("d.csv:1: warning: no header line"), std::string::npos) << r.err;

    // The same file is now described directly, since the rows and names cannot be read back from
    // the PNG.
    std::ostringstream warnings;
    chartplug::ChartDescription d =
        CsvQuickPlot::describe(scratch.path("d.csv").toStdString(), {}, &warnings);
    EXPECT_NE(warnings.str().find("warning: no header line"), std::string::npos);
    ASSERT_EQ(d.series.size(), 1u);
    // Were the first row taken for a header, only two rows would be left and the first y would be
    // 7.
    ASSERT_EQ(d.series[0].rows.size(), 3u);
    EXPECT_EQ(d.series[0].rows[0].y, 5.0);
    // With no header to take a name from, the series is named by its column's position, counted
    // from 1; column 1 supplies x.
    EXPECT_EQ(d.series[0].name, L"column 2");
}

// A value no chart can place is left out, and said so once per file.
TEST(CsvInput, AnInfiniteValueIsLeftOutWithAWarning) {
    Scratch scratch;
    scratch.write("d.csv", "x,y\n1,2\n2,inf\n3,1e999\n4,NaN\n5,3\n");
    Outcome r = render({"d.csv", "-o", "q.png"}, scratch.path(""));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("d.csv:3: warning: column 'y': 'inf' is infinite or too large to draw"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("d.csv:4"), std::string::npos) << r.err;
    EXPECT_TRUE(QFile::exists(scratch.path("q.png")));
}

TEST(CsvInput, ADashReadsStandardInput) {
    Scratch scratch;
    Outcome r = render({"-", "-o", "q.png", "--kind", "bars"}, scratch.path(""), nullptr,
                       "fruit,n\napples,3\npears,5\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_GT(inkedPixels(QImage(scratch.path("q.png"))), 2000);

    // Text in a value column is an error, unlike NA or inf: the exit code is 2, the message names
    // <stdin> in place of a file, and no image is left behind.
    Outcome bad = render({"-", "-o", "bad.png"}, scratch.path(""), nullptr, "x,y\n1,2\n2,zz\n");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("<stdin>:3: column 'y': 'zz' is not a number"), std::string::npos)
        << bad.err;
    EXPECT_FALSE(QFile::exists(scratch.path("bad.png")));
}

// The file name is fixed, so a second call with the same scratch folder overwrites the first text.
// No warning stream is passed.
chartplug::ChartDescription quickPlotOf(Scratch const& scratch, std::string const& text) {
    scratch.write("d.csv", QByteArray::fromStdString(text));
    return CsvQuickPlot::describe(scratch.path("d.csv").toStdString(), {});
}

// Dates are placed by time whatever their order and spacing: seconds since 1970 UTC, on a
// time axis whose title is the column's name. A row without a date is a gap.
TEST(CsvInput, DatesArePlacedByTime) {
    struct Case {
        char const* text;
        std::vector<std::optional<double>> x; // none: a gap
    };
    double const day = 86400.0;
    double const march12 = 19794 * day; // 2024-03-12
    // The factors of day count days since 1970-01-01. Rows keep the file's order, as 12317, gap,
    // 12314 shows. An offset is converted to UTC, so 23:30+01:00 becomes 22.5 hours, while a time
    // without one is taken as UTC.
    Case const cases[] = {
        {"when,v\n2024-03-12T09:30:00,1\n2024-03-12T10:30:00,2\n2024-03-12T12:45:00,3\n"
         "2024-03-12T14:00:00,4\n",
         {march12 + 9.5 * 3600, march12 + 10.5 * 3600, march12 + 12.75 * 3600,
          march12 + 14 * 3600}},
        {"when,v\n22-Sep-03,1\n,2\n19-Sep-03,3\n", {12317 * day, std::nullopt, 12314 * day}},
        {"when,v\n2001-01-01,1\n2000-07-02,2\n2002-01-01,3\n",
         {11323 * day, 11140 * day, 11688 * day}},
        {"when,v\n2024-03-12T23:30:00+01:00,1\n2024-03-12T22:45:00Z,2\n",
         {march12 + 22.5 * 3600, march12 + 22.75 * 3600}},
        {"when,v\n2023-12-31T23:00:00,1\n2024-01-01T01:30:00,2\n",
         {19723 * day - 3600, 19723 * day + 1.5 * 3600}},
    };
    for (Case const& c : cases) {
        Scratch scratch;
        chartplug::ChartDescription d = quickPlotOf(scratch, c.text);
        // Text labels would mean the dates had been treated as categories, evenly spaced whatever
        // the time between them.
        EXPECT_TRUE(d.axes.at(0).textLabels.empty());
        EXPECT_EQ(d.axes.at(0).title, L"when");
        chartplug::SeriesDescription const& s = d.series.at(0);
        EXPECT_TRUE(s.timeX);
        // The loop indexes c.x by row, so the sizes must agree; a gap still counts as a row.
        ASSERT_EQ(s.rows.size(), c.x.size());
        for (std::size_t i = 0; i < s.rows.size(); ++i) {
            EXPECT_EQ(s.rows[i].empty, !c.x[i]) << c.text << " row " << i;
            if (c.x[i]) {
                // Exact comparison works here because every expected value is a whole number of
                // seconds, which a double holds exactly.
                EXPECT_EQ(s.rows[i].x, *c.x[i]) << c.text << " row " << i;
            }
        }
    }
}

TEST(CsvInput, ProgressSpeaksOnlyAfterTheQuietTime) {
    for (bool slow : {false, true}) {
        std::ostringstream out;
        // The quiet time is shared by the whole program. Zero lets output start at once, while 60
        // seconds is far longer than the loop takes.
        chartplug::Progress::setQuietTimeForTesting(std::chrono::milliseconds(slow ? 0 : 60000));
        {
            // The inner block ends p's life before out is read, so whatever it writes on
            // destruction is included.
            chartplug::Progress p("reading big.csv", 8192, &out);
            // advance receives the running total, not a step: 4096 of 8192 is the 50% looked for
            // below.
            for (std::size_t i = 0; i < 8192; ++i)
                p.advance(i + 1);
        }
        // Set again before the checks, so later tests do not inherit the extreme value.
        chartplug::Progress::setQuietTimeForTesting(std::chrono::milliseconds(1000));
        if (slow) {
            EXPECT_NE(out.str().find("reading big.csv: 50%\n"), std::string::npos) << out.str();
            EXPECT_NE(out.str().find("reading big.csv: done in"), std::string::npos) << out.str();
        } else {
            EXPECT_EQ(out.str(), "");
        }
    }
}

} // namespace
