// ViewerCommandLine: parses the arguments of chartplug-view.
#include "apps/viewer/ViewerCommandLine.h"

#include "apps/commandline/SizeArgument.h"
#include "apps/data/CsvReader.h"
#include "apps/data/InputError.h"
#include "apps/description/CsvQuickPlot.h"
#include "apps/viewer/ViewerHelp.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

namespace chartplug {

namespace {

[[noreturn]] void bad(std::string const& message) {
    throw InputError("chartplug-view: " + message + " (see --help)");
}

std::string text(QString const& s) {
    return s.toStdString();
}

struct QtOption {
    char const* name;
    bool takesValue;
};

// The application's options a user may give on our command line.
QtOption const kQtOptions[] = {{"platform", true}, {"style", true},    {"stylesheet", true},
                               {"display", true},  {"geometry", true}, {"reverse", false}};

void collectQtArguments(QCommandLineParser const& parser, ViewerOptions& o) {
    for (QtOption const& q : kQtOptions) {
        QString name = QString::fromLatin1(q.name);
        if (!parser.isSet(name))
            continue;
        o.qtArguments.push_back("-" + std::string(q.name));
        if (q.takesValue)
            o.qtArguments.push_back(text(parser.value(name)));
    }
}

char delimiter(std::string const& name) {
    std::optional<char> d = CsvReader::delimiterFromName(name);
    if (!d)
        bad("--delimiter " + name + ": expected ',', ';' or tab");
    return *d;
}

} // namespace

ViewerOptions ViewerCommandLine::parse(std::vector<std::string> const& args) {
    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform); ours are given with two dashes.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    QCommandLineOption version(QStringLiteral("version"));
    QCommandLineOption size(QStringLiteral("size"), QString(), QStringLiteral("WxH"));
    QCommandLineOption plugin(QStringLiteral("plugin"), QString(), QStringLiteral("PATH"));
    QCommandLineOption exportTo(QStringLiteral("export"), QString(), QStringLiteral("FILE"));
    QCommandLineOption watch(QStringLiteral("watch"));
    QCommandLineOption separator(QStringLiteral("delimiter"), QString(), QStringLiteral("C"));
    parser.addOptions({help, version, size, plugin, exportTo, watch, separator});
    for (QtOption const& q : kQtOptions)
        parser.addOption(q.takesValue ? QCommandLineOption(QString::fromLatin1(q.name), QString(),
                                                           QStringLiteral("value"))
                                      : QCommandLineOption(QString::fromLatin1(q.name)));

    QStringList all{QStringLiteral("chartplug-view")};
    for (std::string const& a : args)
        all << QString::fromStdString(a);
    if (!parser.parse(all))
        bad(text(parser.errorText()));

    ViewerOptions o;
    o.help = parser.isSet(help);
    o.version = parser.isSet(version);
    if (o.help || o.version)
        return o;
    for (QString const& name : {QStringLiteral("size"), QStringLiteral("plugin"),
                                QStringLiteral("export"), QStringLiteral("delimiter")})
        if (parser.values(name).size() > 1)
            bad("--" + text(name) + " given more than once");
    if (parser.isSet(size))
        o.size = parseSizeArgument(text(parser.value(size)), "chartplug-view");
    if (parser.isSet(separator))
        o.csvDelimiter = delimiter(text(parser.value(separator)));
    o.plugin = text(parser.value(plugin));
    o.exportPath = text(parser.value(exportTo));
    if (parser.isSet(exportTo) && o.exportPath.empty())
        bad("--export needs a file name");
    o.watch = parser.isSet(watch);
    if (o.watch && !o.exportPath.empty())
        bad("--watch and --export exclude each other");
    collectQtArguments(parser, o);

    QStringList inputs = parser.positionalArguments();
    if (inputs.isEmpty())
        bad("no input file given");
    if (inputs.size() > 1)
        bad("more than one input given (" + text(inputs[0]) + ", " + text(inputs[1]) + ")");
    o.input = text(inputs[0]);
    if (o.csvDelimiter && !CsvQuickPlot::isCsvPath(o.input))
        bad("--delimiter is for CSV input");
    return o;
}

std::string ViewerCommandLine::usage() {
    return "usage: chartplug-view CHART.json|DATA.csv [--size WxH] [--watch] [--plugin PATH]\n"
           "                      [--delimiter C]\n"
           "       chartplug-view CHART.json|DATA.csv --export OUT.(png|svg|pdf) [--size WxH]\n"
           "\n"
           "Opens a chart description (see docs/chart-format.md) or a CSV file (first column\n"
           "x, one line series per further column) in a window.\n"
           "\n"
           "  --size WxH       size of the chart area (default: the description's size)\n"
           "  --watch          reload the chart when the file (or a data file it reads)\n"
           "                   changes, keeping the view; a file that turns bad keeps the\n"
           "                   last good chart\n"
           "  --export FILE    write the chart to FILE (PNG, SVG or PDF by the extension)\n"
           "                   and exit, without a window or a display\n"
           "  --delimiter C    the CSV field separator: , or ; or tab (default: detected)\n"
           "  --plugin PATH    the plug-in (else $CHARTPLUG_PLUGIN, else next to the program)\n"
           "  --version        print the version\n"
           "  -h, --help       print this help\n"
           "\n"
           "Qt's own options (-platform NAME, -style NAME, ...) are passed on. Bad input\n"
           "prints the place of the fault and exits with status 2, as does a missing display.\n"
           "\n"
           "Controls:\n" +
           ViewerHelp::plainText().toStdString();
}

std::string ViewerCommandLine::version() {
    return "chartplug-view " CHARTPLUG_VERSION "\n";
}

} // namespace chartplug
