// Tests of the chartplug-view program itself: what it does without a display, --export,
// --version and bad input, by their exit status and output.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The order of the fields matters: run() fills them by position, and err and out share a type, so
// swapping them would still compile.
struct Outcome {
    int status;
    QString err;
    QString out;
};

// Writes `content` to `name` in `dir`; the path, or empty when it cannot be written.
QString writeFile(QTemporaryDir const& dir, QString const& name, QByteArray const& content) {
    QString const path = dir.filePath(name);
    QFile file(path);
    // A short write counts as a failure too. The file closes when it goes out of scope, so its
    // content is on disk before a test starts the program on it.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

// The test's environment (the plug-in's path) without any display.
Outcome run(QStringList const& args,
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) {
    // These are dropped even when the caller passes an environment of its own. A desktop's
    // display, or a platform set for the tests themselves, would otherwise reach the child and
    // hide the case without a display.
    for (char const* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(CHARTPLUG_VIEW_BINARY), args);
    // False when the program did not start or ran longer than 30 seconds. EXPECT marks the test as
    // failed but still lets the function return an Outcome, which ASSERT could not do in a
    // function with a return value.
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError()),
            QString::fromUtf8(p.readAllStandardOutput())};
}

QString example(char const* name) {
    // The slash joins the macro at compile time, so CHARTPLUG_EXAMPLES_DIR has to be a string
    // literal.
    return QStringLiteral(CHARTPLUG_EXAMPLES_DIR "/") + QString::fromLatin1(name);
}

TEST(ViewerProgramTest, WithoutADisplaySaysSoAndExitsWithStatus2) {
    Outcome none = run({example("selection.json")});
    EXPECT_EQ(none.status, 2);
    EXPECT_TRUE(none.err.contains(QStringLiteral("no display"))) << none.err.toStdString();
}

// A display that names no server: Qt gives up with advice of its own (reinstalling); the
// program prints only its message and exits with 2, whether Qt picks the platform or is
// told it.
TEST(ViewerProgramTest, AnUnreachableDisplayGivesOnlyTheViewersMessage) {
    // The empty string stands for leaving QT_QPA_PLATFORM unset, where Qt picks the platform; xcb
    // names it outright.
    for (char const* platform : {"", "xcb"}) {
        // run() would remove DISPLAY again, so this test sets up its process by itself.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":97"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (*platform)
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platform));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(CHARTPLUG_VIEW_BINARY), {example("selection.json")});
        ASSERT_TRUE(p.waitForFinished(30000)) << platform;
        // Checked before the exit code, which means nothing after a crash: an abort inside Qt
        // would show up here.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << platform;
        EXPECT_EQ(p.exitCode(), 2) << platform;
        // The whole of standard error is compared, not searched, so one additional line from Qt
        // makes the test fail.
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()).toStdString(),
                  "chartplug-view: no display answers at DISPLAY=:97: set DISPLAY (X11) or "
                  "WAYLAND_DISPLAY,\nor run it with QT_QPA_PLATFORM=offscreen; --export FILE "
                  "writes the chart without a window\n")
            << platform;
    }
}

TEST(ViewerProgramTest, ExportWritesTheChartWithoutADisplay) {
    QTemporaryDir dir;
    QString png = dir.filePath(QStringLiteral("chart.png"));
    Outcome ok = run({example("selection.json"), QStringLiteral("--export"), png,
                      QStringLiteral("--size"), QStringLiteral("500x320")});
    EXPECT_EQ(ok.status, 0) << ok.err.toStdString();
    // A file that is absent or cannot be decoded gives a null image of size 0x0, so this also
    // proves that a readable PNG was written.
    EXPECT_EQ(QImage(png).size(), QSize(500, 320));

    // One case each for a bad output suffix, an input that does not exist and an option nobody
    // knows. All of them must end with status 2 and name the cause.
    struct Case {
        QStringList args;
        char const* said;
    } const cases[] = {
        {{example("selection.json"), QStringLiteral("--export"), dir.filePath("c.gif")},
         "unknown output format"},
        {{dir.filePath("missing.json"), QStringLiteral("--export"), dir.filePath("c.png")},
         "missing.json"},
        {{QStringLiteral("--bogus")}, "unknown option --bogus"},
    };
    for (Case const& c : cases) {
        Outcome bad = run(c.args);
        EXPECT_EQ(bad.status, 2) << c.said;
        EXPECT_TRUE(bad.err.contains(QString::fromLatin1(c.said))) << bad.err.toStdString();
    }
    // The case with the missing input named c.png as its output; a failed run must not leave that
    // file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("c.png")));
}

// The delimiter given reaches the reader, also where detection would find another one.
TEST(ViewerProgramTest, ExportReadsCsvWithTheDelimiterGiven) {
    QTemporaryDir dir;
    QString const csv = writeFile(dir, QStringLiteral("d.csv"), "x;y\n1;2\n2;3\n3;1\n");
    ASSERT_FALSE(csv.isEmpty());
    QString png = dir.filePath(QStringLiteral("d.png"));
    Outcome given = run({csv, QStringLiteral("--delimiter"), QStringLiteral("semicolon"),
                         QStringLiteral("--export"), png});
    EXPECT_EQ(given.status, 0) << given.err.toStdString();
    EXPECT_FALSE(QImage(png).isNull());
    // Read with commas, a line such as 1;2 is a single field, so the run must fail. Had the reader
    // fallen back to detection, it could have found the semicolons and succeeded.
    Outcome wrong = run({csv, QStringLiteral("--delimiter"), QStringLiteral(","),
                         QStringLiteral("--export"), dir.filePath(QStringLiteral("w.png"))});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("fields separated by commas")))
        << wrong.err.toStdString();

    Outcome bad = run({csv, QStringLiteral("--delimiter"), QStringLiteral("|"),
                       QStringLiteral("--export"), dir.filePath(QStringLiteral("e.png"))});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("--delimiter |: expected ',', ';', tab or space")))
        << bad.err.toStdString();
}

// The viewer picks the columns of any text table as the renderer does.
TEST(ViewerProgramTest, ExportPlotsTheColumnsChosenFromATextTable) {
    QTemporaryDir dir;
    // The table is separated by tabs and its name has no suffix. The note column holds words,
    // which the runs below rely on.
    QString const table =
        writeFile(dir, QStringLiteral("prices"),
                  "day\tnote\tprice\tvolume\n1\tup\t10\t900000\n2\tdown\t9\t800000\n");
    ASSERT_FALSE(table.isEmpty());
    QString png = dir.filePath(QStringLiteral("p.png"));
    // Columns may be given by name or by number. Numbers count from 1: day, note, price, volume,
    // so 4 is the volume.
    Outcome chosen =
        run({table, QStringLiteral("--y"), QStringLiteral("price"), QStringLiteral("--right"),
             QStringLiteral("4"), QStringLiteral("--export"), png});
    EXPECT_EQ(chosen.status, 0) << chosen.err.toStdString();
    // With the columns chosen there is nothing to report about note; the next run, which chooses
    // none, still succeeds but must say that it left that column out.
    EXPECT_TRUE(chosen.err.isEmpty()) << chosen.err.toStdString();
    EXPECT_FALSE(QImage(png).isNull());
    Outcome all = run({table, QStringLiteral("--export"), dir.filePath(QStringLiteral("a.png"))});
    EXPECT_EQ(all.status, 0) << all.err.toStdString();
    EXPECT_TRUE(all.err.contains(QStringLiteral("a column of text left out of the plot: 'note'")))
        << all.err.toStdString();
    Outcome missing = run({table, QStringLiteral("--y"), QStringLiteral("cost"),
                           QStringLiteral("--export"), dir.filePath(QStringLiteral("m.png"))});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("--y cost: no such column")))
        << missing.err.toStdString();
}

// run() has taken the display away, so both options must be answered without needing one. Their
// text is expected on standard output, not on standard error.
TEST(ViewerProgramTest, HelpAndVersionNeedNoDisplay) {
    Outcome help = run({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--export FILE")));
    Outcome version = run({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("chartplug-view ")));
}

} // namespace
