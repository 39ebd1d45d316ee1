// Quick plots: which columns are plotted, what a text column does, what input is a data
// file, and the bound on the series of one chart.
#include "RenderProcess.h"
#include "common/ImageDifference.h"

#include "apps/data/InputError.h"
#include "apps/description/ChartInput.h"
#include "apps/description/CsvQuickPlot.h"

#include <QElapsedTimer>
#include <QImage>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using chartplug::testsupport::inkedPixels;

using chartplug::ChartDescription;
using chartplug::ChartInput;
using chartplug::CsvQuickPlot;
using chartplug::InputError;
using chartplug::QuickPlotOptions;
using chartplug::test::Scratch;

// Columns are numbered from 1, so Date is 1 and Volume 6. The volumes are millions of times the
// prices and would flatten them on a shared axis.
char const* const Stocks = "Date,Open,High,Low,Close,Volume\n"
                           "2003-09-19,29.76,29.97,29.52,29.96,92433800\n"
                           "2003-09-22,29.21,29.56,28.43,28.45,81203200\n"
                           "2003-09-23,28.47,28.95,28.37,28.87,75304500\n";

// With no x given the first column is the x, and an empty y takes the remaining columns of
// numbers; {} at a call therefore means no choice.
QuickPlotOptions columns(std::optional<std::string> x, std::vector<std::string> y) {
    QuickPlotOptions o;
    o.x = std::move(x);
    o.y = std::move(y);
    return o;
}

std::vector<std::wstring> seriesNames(ChartDescription const& d) {
    std::vector<std::wstring> names;
    for (auto const& s : d.series)
        names.push_back(s.name);
    return names;
}

// Gives the error text, or (accepted) when nothing is thrown, so an input that wrongly passes
// shows up as a mismatch in the caller's comparison. Warnings are collected but dropped.
std::string failure(std::string const& text, QuickPlotOptions const& o) {
    std::ostringstream warnings;
    try {
        CsvQuickPlot::describeText(text, "d.csv", o, &warnings);
    } catch (InputError const& e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(QuickPlot, ColumnsAreChosenByNameOrNumber) {
    double const sep19 = 1063929600.0; // 2003-09-19 00:00 UTC: dates are placed by time
    // The order of --y sets the order of the series: 5, 2 gives Close and then Open. Low and 4 are
    // the same column and merge into one series.
    struct Case {
        char const* name;
        QuickPlotOptions options;
        std::vector<std::wstring> series;
        double firstX;
    } const cases[] = {
        {"all but x", {}, {L"Open", L"High", L"Low", L"Close", L"Volume"}, sep19},
        {"one by name", columns({}, {"Close"}), {L"Close"}, sep19},
        {"by number, in the order given", columns({}, {"5", "2"}), {L"Close", L"Open"}, sep19},
        {"names in any case, x chosen", columns("open", {"CLOSE"}), {L"Close"}, 29.76},
        {"a column named twice is one series", columns({}, {"Low", "4"}), {L"Low"}, sep19},
    };
    for (Case const& c : cases) {
        std::ostringstream warnings;
        ChartDescription d = CsvQuickPlot::describeText(Stocks, "d.csv", c.options, &warnings);
        EXPECT_EQ(seriesNames(d), c.series) << c.name;
        ASSERT_FALSE(d.series[0].rows.empty()) << c.name;
        // With Open as x the first place is the first row's Open, 29.76; otherwise it is the date
        // in seconds since 1970.
        EXPECT_DOUBLE_EQ(d.series[0].rows[0].x, c.firstX) << c.name;
        // One series names the y axis; several have a legend instead.
        EXPECT_EQ(d.axes.at(1).title.has_value(), c.series.size() == 1) << c.name;
        EXPECT_EQ(d.legend.has_value(), c.series.size() > 1) << c.name;
        EXPECT_EQ(warnings.str(), "") << c.name;
    }
    EXPECT_EQ(failure(Stocks, columns({}, {"Volum"})),
              "d.csv: --y Volum: no such column; the columns are 'Date', 'Open', 'High', 'Low', "
              "'Close', 'Volume', or numbers 1 to 6");
    // A number beyond the 6 columns is refused in the same way as an unknown name.
    EXPECT_NE(failure(Stocks, columns("7", {})).find("d.csv: --x 7: no such column"),
              std::string::npos);
}

TEST(QuickPlot, TextColumnsAreLeftOutWithOneWarningUnlessChosen) {
    std::string const notes = "t,note,v,tag\n1,\"hello, world\",2,a\n2,bye,3,b\n";
    std::ostringstream warnings;
    ChartDescription d = CsvQuickPlot::describeText(notes, "d.csv", {}, &warnings);
    EXPECT_EQ(seriesNames(d), std::vector<std::wstring>{L"v"});
    EXPECT_EQ(warnings.str(),
              "d.csv: warning: columns of text left out of the plot: 'note' ('hello, world' on "
              "line 2), 'tag' ('a' on line 2); choose the columns with --y\n");

    // Naming the column in --y turns the warning into an error, which points at the first text in
    // it.
    EXPECT_EQ(failure(notes, columns({}, {"note"})),
              "d.csv:2: column 'note': 'hello, world' is not a number");
    EXPECT_NE(failure("a,b\nx,y\nz,w\n", {}).find("d.csv: no column of numbers to plot"),
              std::string::npos);
    // A column of numbers with a stray text is a fault in the data, named where it is.
    EXPECT_EQ(failure("t,v\n1,2\n2,oops\n", {}), "d.csv:3: column 'v': 'oops' is not a number");

    // An x column of text places the rows in order, labelled by their texts.
    // Blanks around a label go, in any script.
    ChartDescription named = CsvQuickPlot::describeText(
        "name,score\nann,3\n\t bob \v,5\n \u00e9t\u00e9\u00a0,1\n,2\n", "d.csv", {}, &warnings);
    // The tab, the vertical tab and the no-break space are trimmed, the accented letters stay, and
    // the row without a name keeps its place with an empty label.
    EXPECT_EQ(named.axes.at(0).textLabels.toVector(),
              (std::vector<std::wstring>{L"ann", L"bob", L"\u00e9t\u00e9", L""}));
    // bob is the second row, and places count from 0.
    EXPECT_DOUBLE_EQ(named.series.at(0).rows.at(1).x, 1.0);
}

TEST(QuickPlot, DataOptionsAreRefusedForADescription) {
    Scratch scratch;
    scratch.write("chart.txt", R"({"series": [{"kind": "line", "data": [[0, 1], [1, 2]]}]})");
    QuickPlotOptions o = columns({}, {"b"});
    try {
        ChartInput::readFigure(scratch.path("chart.txt").toStdString(), o);
        ADD_FAILURE() << "accepted";
    } catch (InputError const& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "chart.txt: --y is for data files; this is a chart description"),
                  std::string::npos)
            << e.what();
    }
    // The same file is read when no options are given, so it was --y that caused the refusal and
    // not the .txt name.
    EXPECT_EQ(ChartInput::readFigure(scratch.path("chart.txt").toStdString(), {}).charts.size(),
              1u);
}

TEST(QuickPlot, TheContentSaysWhetherAFileIsADescriptionOrData) {
    using Kind = ChartInput::Kind;
    // The content comes first: { or [ after a byte order mark and blanks means a description, even
    // in a .csv, and a table named .json is data. The name decides for blank content: .JSON in
    // capitals gives a description, .tsv gives data.
    struct Case {
        char const* text;
        char const* path;
        Kind kind;
    } const cases[] = {
        {"{\"series\": []}", "c.csv", Kind::Description},
        {"\xEF\xBB\xBF\n  {}", "-", Kind::Description},
        {"[1, 2]", "c", Kind::Description},
        {"x,y\n1,2\n", "c.json", Kind::Data},
        {"x\ty\n1\t2\n", "-", Kind::Data},
        {" \n", "c.JSON", Kind::Description},
        {"", "c.tsv", Kind::Data},
    };
    for (Case const& c : cases)
        EXPECT_EQ(ChartInput::kindOf(c.text, c.path), c.kind) << c.text << " " << c.path;
}

using Outcome = chartplug::test::RenderResult;

// The renderer runs as a process of its own with the scratch directory to work in, so relative
// names such as q.png are found there afterwards. input goes to its standard input.
Outcome render(Scratch const& scratch, QStringList const& arguments, QByteArray const& input = {}) {
    return chartplug::test::runRender(arguments, scratch.path(""),
                                      QProcessEnvironment::systemEnvironment(), input);
}

// Every form of text table plots, whatever its name, and a description is known by its
// content on standard input too.
TEST(QuickPlot, EveryTextTableFormPlots) {
    QByteArray const description = R"({"series": [{"kind": "line", "data": [[0, 1], [1, 3]]}]})";
    // In the semicolon case the comma of 2,5 belongs to the number and must not be taken for a
    // delimiter.
    struct Case {
        char const* name;
        char const* file;
        QByteArray content;
        QStringList extra;
    } const cases[] = {
        {"tab-separated", "data.tsv", "x\ty\n1\t2\n2\t5\n3\t4\n", {}},
        {"a .txt of semicolons", "data.txt", "x;y\n1;2,5\n2;5\n3;4\n", {}},
        {"a .dat with --delimiter", "data.dat", "x\ty\n1\t2\n2\t5\n", {"--delimiter", "tab"}},
        {"no extension", "data", "x,y\n1,2\n2,5\n3,4\n", {"--y", "y"}},
        {"a description named .txt", "chart.txt", description, {}},
        {"data on standard input", "-", "x;y\n1;2\n2;5\n", {"--delimiter", ";"}},
        {"a description on standard input", "-", description, {}},
    };
    for (Case const& c : cases) {
        Scratch scratch;
        // For - no file is written; the content goes to standard input instead.
        if (QByteArray(c.file) != "-")
            scratch.write(QString::fromLatin1(c.file), c.content);
        QStringList args{QString::fromLatin1(c.file), "-o", "q.png", "--size", "320x240"};
        args << c.extra;
        Outcome r = render(scratch, args, QByteArray(c.file) == "-" ? c.content : QByteArray());
        ASSERT_EQ(r.exitCode, 0) << c.name << ": " << r.err;
        EXPECT_EQ(r.err, "") << c.name;
        // An exit code of 0 does not prove that a chart was drawn; the bound asks for visible ink
        // without pinning down the picture.
        EXPECT_GT(inkedPixels(QImage(scratch.path("q.png"))), 300) << c.name;
    }
}

// The peak is that of the largest child waited for so far, in kilobytes on Linux. It never falls,
// so renders of earlier tests in this process count too, and a child is included once it has ended
// and been waited for.
long childrenPeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

// A file of a million columns is refused quickly, with the way to plot it, instead of a
// chart of a million series; so is a million fields on one line without a newline. The
// files are made here, not kept in the tree.
TEST(QuickPlot, TheSeriesOfAQuickPlotAreBounded) {
    // The header names x and c1 to c999999, a million columns, so with one taken as x there are
    // 999999 series, far over the bound of 1000.
    constexpr int Columns = 1000000;
    QByteArray header = "x";
    QByteArray row = "0";
    for (int c = 1; c < Columns; ++c) {
        header += ",c" + QByteArray::number(c);
        row += ",1";
    }
    // About 2 MB with no line end: the reader meets a million fields before it can know where the
    // row stops.
    QByteArray oneLine;
    for (int c = 0; c < Columns; ++c)
        oneLine += "1,";
    struct Case {
        char const* name;
        QByteArray content;
    } const cases[] = {
        {"a million columns, two rows", header + "\n" + row + "\n" + row + "\n"},
        {"'1,' a million times without a newline", oneLine},
    };
    for (Case const& c : cases) {
        Scratch scratch;
        scratch.write("wide.csv", c.content);
        QElapsedTimer timer;
        timer.start();
        Outcome r = render(scratch, {"wide.csv", "-o", "q.png"});
        EXPECT_EQ(r.exitCode, 2) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find("more than a quick plot draws (1000); pick the columns with --y"),
                  std::string::npos)
            << c.name << ": " << r.err;
        EXPECT_FALSE(QFile::exists(scratch.path("q.png"))) << c.name;
        // Bounds far above what the refusal takes, far below what drawing would.
        EXPECT_LT(timer.elapsed(), 30000) << c.name;
        // 2 * 1024 * 1024 kilobytes are 2 GiB.
        EXPECT_LT(childrenPeakKilobytes(), 2L * 1024 * 1024) << c.name;
    }
}

// The stock file of the issue: the volume on a right axis of its own keeps the prices
// readable; --logy makes both y axes logarithmic; a time axis has no logarithmic scale.
TEST(QuickPlot, RightAndLogarithmicAxes) {
    // Volume is given for the right axis and not in y, and still becomes a series, placed after
    // those of y.
    QuickPlotOptions o = columns({}, {"Close"});
    o.right = {"Volume"};
    o.logY = true;
    std::ostringstream warnings;
    ChartDescription d = CsvQuickPlot::describeText(Stocks, "d.csv", o, &warnings);
    ASSERT_EQ(seriesNames(d), (std::vector<std::wstring>{L"Close", L"Volume"}));
    EXPECT_FALSE(d.series[0].rightAxis);
    EXPECT_TRUE(d.series[1].rightAxis);
    // The axes come as x, left, right. logY sets the scale of both y axes, while the x axis keeps
    // none, as it shows time.
    ASSERT_EQ(d.axes.size(), 3u);
    EXPECT_EQ(d.axes[0].scale, std::nullopt);
    EXPECT_TRUE(d.series[0].timeX);
    EXPECT_EQ(d.axes[1].scale, chartplug::AxisScaleKind::Log);
    EXPECT_EQ(d.axes[2].edge, AxisRight);
    EXPECT_EQ(d.axes[2].scale, chartplug::AxisScaleKind::Log);
    EXPECT_EQ(d.axes[2].title, std::optional<std::wstring>(L"Volume"));
    // The other options in o were accepted just before, so the refusal comes from --logx alone;
    // with the numbers of Open as x the same option is taken.
    o.logX = true;
    EXPECT_EQ(failure(Stocks, o),
              "d.csv: --logx: the x column holds dates, which have no logarithmic scale");
    QuickPlotOptions logX = columns("Open", {"Close"});
    logX.logX = true;
    EXPECT_EQ(CsvQuickPlot::describeText(Stocks, "d.csv", logX, &warnings).axes[0].scale,
              chartplug::AxisScaleKind::Log);

    Scratch scratch;
    scratch.write("stocks.csv", Stocks);
    // The same choice of columns through the command line, here without logarithmic axes. An image
    // that is missing or cannot be read loads as null.
    Outcome r = render(scratch, {"stocks.csv", "--right", "Volume", "--y", "Close", "-o", "q.png"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(QImage(scratch.path("q.png")).isNull());
}

} // namespace
