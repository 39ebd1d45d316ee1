// The documentation's commands run as written: every chartplug-render line of a shell block
// in README.md and docs/*.md, and every example file the pages name.
#include "RenderProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using chartplug::test::Scratch;

// Runs the command lines shown in the documentation and checks the example paths it names. Both
// tests read the page texts through pages(). The first sends them on through renderCommands(),
// which picks lines out of shell fences, and shellWords(), which splits each line into arguments
// for a child process. Both tests also demand a minimum count, because a page that cannot be
// opened is skipped silently and would otherwise leave them passing with nothing checked.
QString const Render = QStringLiteral("build/apps/chartplug-render");

// absolutePath() drops the last component, so an examples folder /src/examples gives /src.
QString sourceDir() {
    return QFileInfo(QStringLiteral(CHARTPLUG_EXAMPLES_DIR)).absolutePath();
}

struct Page {
    QString name;
    QString text;
};

std::vector<Page> pages() {
    std::vector<Page> all;
    QStringList names{QStringLiteral("README.md")};
    for (QString const& doc : QDir(sourceDir() + QStringLiteral("/docs"))
                                  .entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name))
        names << QStringLiteral("docs/") + doc;
    for (QString const& name : names) {
        QFile f(sourceDir() + QLatin1Char('/') + name);
        if (f.open(QIODevice::ReadOnly))
            all.push_back({name, QString::fromUtf8(f.readAll())});
    }
    return all;
}

// The words of a shell line: blanks separate, double quotes group, " #" starts a comment.
QStringList shellWords(QString const& line) {
    QStringList words;
    QString word;
    bool quoted = false, inWord = false;
    for (QChar c : line) {
        // Quotes toggle inside a word too, so a"b c"d is the single word ab cd. Setting inWord
        // makes an empty pair of quotes an empty argument instead of nothing.
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && c.isSpace()) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else if (!quoted && !inWord && c == QLatin1Char('#')) {
            // Reached only where a word would start: in a#b the # is an ordinary character.
            break;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

struct Command {
    QString page;
    QString line;
};

std::vector<Command> renderCommands() {
    std::vector<Command> commands;
    for (Page const& page : pages()) {
        bool inShell = false;
        for (QString const& raw : page.text.split(QLatin1Char('\n'))) {
            QString line = raw.trimmed();
            // Inside a shell block any fence closes it; outside, only a fence marked exactly sh
            // opens one. A json block's opening and closing fences therefore both leave inShell
            // false.
            if (line.startsWith(QLatin1String("```")))
                inShell = !inShell && line == QLatin1String("```sh");
            else if (inShell && line.startsWith(Render + QLatin1Char(' ')))
                commands.push_back({page.name, line});
        }
    }
    return commands;
}

TEST(DocumentedCommands, RenderAsWrittenWithNothingOnStandardError) {
    std::vector<Command> commands = renderCommands();
    ASSERT_GE(commands.size(), 5u) << "the pages show fewer commands than they did";
    for (Command const& c : commands) {
        // A fresh folder as a clone's root: the build and the examples where the pages say.
        Scratch scratch;
        ASSERT_TRUE(QFile::link(sourceDir() + QStringLiteral("/examples"),
                                scratch.path(QStringLiteral("examples"))));
        QStringList args = shellWords(c.line);
        // The first word is the program's path as the page writes it; runRender() takes the
        // arguments after it.
        args.removeFirst();
        auto r = chartplug::test::runRender(args, scratch.path(QString()));
        std::string where = (c.page + QStringLiteral(": ") + c.line).toStdString();
        EXPECT_EQ(r.exitCode, 0) << where << "\n" << r.err;
        EXPECT_EQ(r.err, "") << where;
        int o = int(args.indexOf(QStringLiteral("-o")));
        // indexOf() gives -1 without an -o, so the test must stop before args[o + 1] is read.
        ASSERT_GE(o, 0) << where;
        EXPECT_TRUE(QFileInfo::exists(scratch.path(args[o + 1]))) << where;
    }
}

TEST(DocumentedCommands, EveryExampleFileNamedExists) {
    QRegularExpression const named(QStringLiteral(R"(examples/[\w./-]+\.(json|csv))"));
    int checked = 0;
    for (Page const& page : pages()) {
        auto it = named.globalMatch(page.text);
        while (it.hasNext()) {
            QString path = it.next().captured(0);
            ++checked;
            EXPECT_TRUE(QFileInfo::exists(sourceDir() + QLatin1Char('/') + path))
                << page.name.toStdString() << " names " << path.toStdString();
        }
    }
    EXPECT_GT(checked, 10);
}

} // namespace
