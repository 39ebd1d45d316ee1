// chartplug-render's outputs: formats, sizes, CSV quick plots and the help text.
#include "RenderProcess.h"
#include "common/ImageDifference.h"

#include <QImage>
#include <QProcessEnvironment>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

using chartplug::testsupport::inkedPixels;
using chartplug::testsupport::meanChannelDifference;

using chartplug::test::runRender;
using chartplug::test::Scratch;

// Runs the renderer as a separate process and judges it by its exit code, its captured output
// streams and the files it leaves. Tests that need input write it into a fresh scratch folder,
// which is also the working directory, so relative names resolve there. Before an output file is
// read, the exit code is asserted, so a failed run reports its own error text rather than an
// unreadable image. Chart serves the tests for which the content hardly matters.
QByteArray const Chart = R"({"title": "t", "axes": [{"edge": "bottom"}, {"edge": "left"}],
    "series": [{"kind": "line", "data": [[0, 1], [1, 3], [2, 2]]}]})";

// A file that cannot be opened gives an empty array, which matches none of the signatures compared
// below.
QByteArray head(QString const& path, int n) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.read(n);
}

TEST(RenderOutput, WritesPngSvgAndPdfAndNothingElse) {
    struct Case {
        char const* file;
        QByteArray magic;
    };
    Case const cases[] = {{"chart.png", "\x89PNG"}, {"chart.svg", "<?xml"}, {"chart.pdf", "%PDF"}};
    for (Case const& c : cases) {
        Scratch scratch;
        scratch.write("c.json", Chart);
        auto r = runRender({"c.json", "-o", c.file, "--size", "300x200"}, scratch.path(""));
        ASSERT_EQ(r.exitCode, 0) << c.file << ": " << r.err;
        EXPECT_EQ(head(scratch.path(c.file), c.magic.size()), c.magic) << c.file;
        // The listing includes hidden entries and is sorted by name; "c.json" precedes "chart.…"
        // because '.' sorts before 'h'.
        EXPECT_EQ(scratch.entries(), QStringList({"c.json", c.file}));
    }
}

TEST(RenderOutput, TheCommandLineSizeWins) {
    Scratch scratch;
    // The description's own size differs from the option in both dimensions, so taking either from
    // it would show.
    scratch.write("c.json", R"({"size": [640, 480], "series": []})");
    auto r = runRender({"c.json", "-o", "chart.png", "--size", "321x123"}, scratch.path(""));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    QImage image(scratch.path("chart.png"));
    EXPECT_EQ(image.size(), QSize(321, 123));
}

// Twice the pixels, and everything twice as large: shrunk back, the picture is the one
// at scale 1. Thin lines or small text in the large one would leave it paler.
TEST(RenderOutput, AScaledChartIsTheSameChartAtMorePixels) {
    Scratch scratch;
    scratch.write("c.json", R"({"title": "Scaled", "legend": {"position": "top"},
        "axes": [{"edge": "bottom", "title": "x"}, {"edge": "left", "majorGrid": true}],
        "series": [{"kind": "line", "name": "a", "data": [[0, 1], [1, 3], [2, 2]]},
                   {"kind": "bar", "name": "b", "data": [1, 2, 1.5]}]})");
    auto one = runRender({"c.json", "-o", "one.png", "--size", "300x200"}, scratch.path(""));
    // The size is spelled with an equals sign here and as a separate argument above, so both forms
    // are exercised.
    auto two =
        runRender({"c.json", "-o", "two.png", "--size=300x200", "--scale", "2"}, scratch.path(""));
    ASSERT_EQ(one.exitCode, 0) << one.err;
    ASSERT_EQ(two.exitCode, 0) << two.err;
    QImage small(scratch.path("one.png"));
    QImage large(scratch.path("two.png"));
    ASSERT_EQ(large.size(), QSize(600, 400));
    // The resolution is stored per metre, and 0.0254 m is one inch: 192 dots per inch is 96 times
    // the scale of 2. The tolerance absorbs rounding to whole dots per metre.
    EXPECT_NEAR(large.dotsPerMeterX() * 0.0254, 192.0, 0.5);
    // Doubling both dimensions should give about four times the ink; lines that grew only in
    // length would give about two.
    double const inkRatio = double(inkedPixels(large)) / double(inkedPixels(small));
    EXPECT_GT(inkRatio, 3.3);
    EXPECT_LT(inkRatio, 4.7);
    QImage shrunk = large.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(meanChannelDifference(shrunk.convertToFormat(QImage::Format_RGB32),
                                    small.convertToFormat(QImage::Format_RGB32)),
              6.0);
}

TEST(RenderOutput, VersionAndAQuietStandardError) {
    Scratch scratch;
    scratch.write("c.json", Chart);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Qt warns on standard error when this variable is unset, so removing it makes the check for
    // empty error output cover that case.
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    auto r = runRender({"c.json", "-o", "c.png"}, scratch.path(""), env);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    auto v = runRender({"--version"});
    EXPECT_EQ(v.exitCode, 0);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the version number open.
    EXPECT_EQ(v.out.rfind("chartplug-render ", 0), 0u) << v.out;
}

TEST(RenderOutput, QuickPlotsOfACsvFile) {
    for (char const* kind : {"line", "points", "bars"}) {
        Scratch scratch;
        // The input has a comment line, a header and an empty cell for b in 2001, which must not
        // fail the run.
        scratch.write("d.csv", "# a comment\nyear,a,b\n2000,1,2\n2001,3,\n2002,2,4\n");
        auto r = runRender({"d.csv", "--kind", kind, "--title", "Quick", "-o", "q.png"},
                           scratch.path(""));
        ASSERT_EQ(r.exitCode, 0) << kind << ": " << r.err;
        QImage image(scratch.path("q.png"));
        // No size is given, so this is the default one.
        ASSERT_EQ(image.size(), QSize(640, 480)) << kind;
        EXPECT_GT(inkedPixels(image), 2000) << kind;
    }
}

TEST(RenderOutput, HelpNamesEveryForm) {
    auto r = runRender({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    // These must appear in the help verbatim, so rewording a usage line means changing it here
    // too.
    for (char const* form : {"CHART.json -o OUT.(png|svg|pdf)", "DATA [--x COL] [--y COL,...]",
                             "--gallery DIR_IN -o DIR_OUT"})
        EXPECT_NE(r.out.find(form), std::string::npos) << form;
}

} // namespace
