// CSV input as people have it, through chartplug-render: locales, delimiters, missing
// values, dates, files without a header, standard input, and the axes dates get.
#include "RenderProcess.h"

#include "apps/data/Progress.h"
#include "apps/description/CsvQuickPlot.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <clocale>
#include <sstream>
#include <string>

namespace {

using chartplug::CsvQuickPlot;
using chartplug::test::Scratch;

constexpr char const* CommaLocale = "de_DE.UTF-8";

struct Outcome {
    int exitCode = -1;
    std::string err;
};

Outcome render(QStringList const& arguments, QString const& workingDir,
               char const* locale = nullptr, QByteArray const& input = {}) {
    QProcess process;
    process.setWorkingDirectory(workingDir);
    if (locale) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
        process.setProcessEnvironment(env);
    }
    process.start(QStringLiteral(CHARTPLUG_RENDER_PATH), arguments);
    if (!input.isNull()) {
        process.write(input);
        process.closeWriteChannel();
    }
    Outcome r;
    if (!process.waitForFinished(60000))
        return r;
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.err = process.readAllStandardError().toStdString();
    return r;
}

bool localeInstalled(char const* name) {
    std::string before = std::setlocale(LC_ALL, nullptr);
    bool found = std::setlocale(LC_ALL, name) != nullptr;
    std::setlocale(LC_ALL, before.c_str());
    return found;
}

int inkedPixels(QImage const& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    return n;
}

// Qt sets the C library's locale from the environment, so a German user's strtod would
// stop at every decimal point. Every chart of the gallery must come out the same.
TEST(CsvInput, TheGalleryIsTheSameInACommaDecimalLocale) {
    ASSERT_TRUE(localeInstalled(CommaLocale))
        << CommaLocale << " is not installed, so this test cannot run: run scripts/setup.sh";
    Scratch scratch;
    QString const examples = QStringLiteral(CHARTPLUG_EXAMPLES_DIR);
    Outcome c = render({"--gallery", examples, "-o", "c"}, scratch.path(""), "C.UTF-8");
    Outcome de = render({"--gallery", examples, "-o", "de"}, scratch.path(""), CommaLocale);
    ASSERT_EQ(c.exitCode, 0) << c.err;
    ASSERT_EQ(de.exitCode, 0) << de.err;
    QStringList charts = QDir(scratch.path("c")).entryList({"*.png"}, QDir::Files);
    ASSERT_GE(charts.size(), 10);
    for (QString const& chart : charts) {
        QImage expected(scratch.path("c/" + chart));
        QImage actual(scratch.path("de/" + chart));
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
        EXPECT_EQ(r.err.find("warning"), std::string::npos) << c.name << ": " << r.err;
        EXPECT_GT(inkedPixels(QImage(scratch.path("q.png"))), 2000) << c.name;
    }
}

TEST(CsvInput, AFileWithoutHeaderKeepsItsFirstRowAndSaysSo) {
    Scratch scratch;
    scratch.write("d.csv", "1,5\n2,7\n3,6\n");
    Outcome r = render({"d.csv", "-o", "q.png"}, scratch.path(""));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("d.csv:1: warning: no header line"), std::string::npos) << r.err;

    std::ostringstream warnings;
    chartplug::ChartDescription d =
        CsvQuickPlot::describe(scratch.path("d.csv").toStdString(), {}, &warnings);
    EXPECT_NE(warnings.str().find("warning: no header line"), std::string::npos);
    ASSERT_EQ(d.series.size(), 1u);
    ASSERT_EQ(d.series[0].rows.size(), 3u);
    EXPECT_EQ(d.series[0].rows[0].y, 5.0);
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

    Outcome bad = render({"-", "-o", "bad.png"}, scratch.path(""), nullptr, "x,y\n1,2\n2,zz\n");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("<stdin>:3: column 'y': 'zz' is not a number"), std::string::npos)
        << bad.err;
    EXPECT_FALSE(QFile::exists(scratch.path("bad.png")));
}

chartplug::ChartDescription quickPlotOf(Scratch const& scratch, std::string const& text) {
    scratch.write("d.csv", QByteArray::fromStdString(text));
    return CsvQuickPlot::describe(scratch.path("d.csv").toStdString(), {});
}

// Up to a few hundred rows in the order of time, dates are text labels at the rows'
// positions; newest-first files run backwards. Beyond, or out of order, the rows sit at
// their decimal years and the axis title says so.
TEST(CsvInput, DatesBecomeAxisLabelsInTheOrderOfTime) {
    struct Case {
        char const* text;
        std::vector<std::wstring> labels;
        std::vector<double> x;
    };
    Case const cases[] = {
        {"when,v\n2000-01-01T00:00,1\n2000-01-01T01:00,2\n2000-01-01T02:00,3\n",
         {L"2000-01-01 00:00", L"2000-01-01 01:00", L"2000-01-01 02:00"},
         {0.0, 1.0, 2.0}},
        {"when,v\n22-Sep-03,1\n,2\n19-Sep-03,3\n",
         {L"2003-09-19", L"", L"2003-09-22"},
         {2.0, 1.0, 0.0}},
    };
    for (Case const& c : cases) {
        Scratch scratch;
        chartplug::ChartDescription d = quickPlotOf(scratch, c.text);
        EXPECT_EQ(d.axes.at(0).textLabels, c.labels) << c.text;
        EXPECT_EQ(d.axes.at(0).title, L"when");
        std::vector<chartplug::DataRow> const& rows = d.series.at(0).rows;
        ASSERT_EQ(rows.size(), c.x.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].x, c.x[i]) << c.text << " row " << i;
    }

    std::string many = "when,v\n";
    for (std::size_t i = 0; i <= CsvQuickPlot::MaxDateLabelRows; ++i)
        many += std::to_string(1600 + i) + "-07-02,1\n";
    struct Placed {
        std::string text;
        double secondX;
    };
    Placed const placed[] = {
        {many, 1601.0 + 182.0 / 365.0},
        {"when,v\n2001-01-01,1\n2000-07-02,2\n2002-01-01,3\n", 2000.0 + 183.0 / 366.0},
    };
    for (Placed const& p : placed) {
        Scratch scratch;
        chartplug::ChartDescription d = quickPlotOf(scratch, p.text);
        EXPECT_TRUE(d.axes.at(0).textLabels.empty());
        EXPECT_EQ(d.axes.at(0).title, L"when (decimal year)");
        EXPECT_NEAR(d.series.at(0).rows.at(1).x, p.secondX, 1e-9);
    }
}

TEST(CsvInput, ProgressSpeaksOnlyAfterTheQuietTime) {
    for (bool slow : {false, true}) {
        std::ostringstream out;
        chartplug::Progress::setQuietTimeForTesting(std::chrono::milliseconds(slow ? 0 : 60000));
        {
            chartplug::Progress p("reading big.csv", 8192, &out);
            for (std::size_t i = 0; i < 8192; ++i)
                p.advance(i + 1);
        }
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
