// ViewerCommandLine: parses the arguments of chartplug-view.
#include "apps/viewer/ViewerCommandLine.h"

#include "apps/commandline/ToolCommandLine.h"
#include "apps/viewer/ViewerHelp.h"

namespace chartplug {

namespace {

// Declares the viewer's options on top of those ToolCommandLine handles, reads them back into
// ViewerOptions and composes the help and version texts. One table of Qt options drives both the
// declaration and the collection, so an option added there is accepted and passed on without
// further code. Parsing fills the options in steps and rejects combinations that cannot work
// together as soon as both sides are known.
std::string const Program = "chartplug-view";

// The name is stored without a dash. takesValue decides both whether the parser expects a value
// and whether one is passed on.
struct QtOption {
    char const* name;
    bool takesValue;
};

// The application's options a user may give on our command line.
QtOption const kQtOptions[] = {{"platform", true}, {"style", true},    {"stylesheet", true},
                               {"display", true},  {"geometry", true}, {"reverse", false}};

std::vector<QCommandLineOption> viewerOptions() {
    std::vector<QCommandLineOption> options{
        QCommandLineOption(QStringLiteral("export"), QString(), QStringLiteral("FILE")),
        QCommandLineOption(QStringLiteral("watch")),
    };
    for (QtOption const& q : kQtOptions)
        options.push_back(q.takesValue ? QCommandLineOption(QString::fromLatin1(q.name), QString(),
                                                            QStringLiteral("value"))
                                       : QCommandLineOption(QString::fromLatin1(q.name)));
    return options;
}

// Rebuilds the arguments in the order of the table, not as typed: "-style fusion -platform
// offscreen" becomes -platform, offscreen, -style, fusion. Name and value are separate entries, as
// in an argv.
void collectQtArguments(ToolCommandLine const& line, ViewerOptions& o) {
    for (QtOption const& q : kQtOptions) {
        QString name = QString::fromLatin1(q.name);
        if (!line.isSet(name))
            continue;
        // The single dash matters beyond Qt: hasDisplay in ViewerCommand looks for exactly
        // "-platform".
        o.qtArguments.push_back("-" + std::string(q.name));
        if (q.takesValue)
            o.qtArguments.push_back(line.value(name));
    }
}

} // namespace

ViewerOptions ViewerCommandLine::parse(std::vector<std::string> const& args) {
    ToolCommandLine line(Program, viewerOptions());
    line.parse(args);
    ViewerOptions o;
    o.help = line.help();
    o.version = line.version();
    // Returns before the input is asked for, so --help and --version work without a file; the
    // other fields keep their defaults.
    if (o.help || o.version)
        return o;
    o.size = line.size();
    o.plugin = line.plugin();
    o.quickPlot = line.quickPlot();
    o.exportPath = line.value(QStringLiteral("export"));
    // An empty path alone also means that no export was asked for, and ViewerCommand would then
    // open a window. isSet tells --export "" from no --export at all.
    if (line.isSet(QStringLiteral("export")) && o.exportPath.empty())
        line.fail("--export needs a file name");
    o.watch = line.isSet(QStringLiteral("watch"));
    if (o.watch && !o.exportPath.empty())
        line.fail("--watch and --export exclude each other");
    collectQtArguments(line, o);
    o.input = line.input();
    // Watching means reading the input again after a change, which needs a file that can be
    // reopened.
    if (o.watch && o.input == ToolCommandLine::StandardInput)
        line.fail("--watch follows a file; standard input cannot be read again");
    return o;
}

// The controls at the end come from ViewerHelp, so a change to its list shows up here by itself.
std::string ViewerCommandLine::usage() {
    return "usage: chartplug-view CHART.json|DATA [--watch] [options]\n"
           "       chartplug-view CHART.json|DATA --export OUT.(png|svg|pdf) [options]\n"
           "\n"
           "Opens a chart description (a JSON object, see docs/chart-format.md) or a data\n"
           "file (a CSV, TSV or other text table: x in the first column, one line series\n"
           "per further column of numbers) in a window; which one is read from the\n"
           "content, whatever the file's name, and - reads either from standard input.\n"
           "\n"
           "options:\n"
           "  --watch            reload the chart when the file (or a data file it reads)\n"
           "                     changes, keeping the view; a file that turns bad keeps the\n"
           "                     last good chart\n"
           "  --export FILE      write the chart to FILE (PNG, SVG or PDF by the extension)\n"
           "                     and exit, without a window or a display\n" +
           ToolCommandLine::sharedOptionsHelp() +
           "\n"
           "Qt's own options (-platform NAME, -style NAME, ...) are passed on. Bad input\n"
           "prints the place of the fault and exits with status 2, as does a missing display.\n"
           "\n"
           "Controls:\n" +
           ViewerHelp::plainText().toStdString();
}

std::string ViewerCommandLine::version() {
    return ToolCommandLine::versionText(Program);
}

} // namespace chartplug
