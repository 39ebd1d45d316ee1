// CommandLine: parses the arguments of chartplug-render.
#include "apps/commandline/CommandLine.h"

#include "apps/commandline/SizeArgument.h"
#include "apps/data/CsvReader.h"
#include "apps/data/InputError.h"
#include "apps/description/CsvQuickPlot.h"
#include "apps/description/EnumNames.h"
#include "apps/rendering/RenderCommand.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <cmath>
#include <ostream>

namespace chartplug {

namespace {

std::string const Program = "chartplug-render";

[[noreturn]] void bad(std::string const& message) {
    throw InputError(Program + ": " + message + " (see --help)");
}

SeriesKindCode kind(std::string const& text) {
    SeriesKindCode k = SeriesKindCode::Line;
    if (!EnumNames::seriesKindFromName(text, k) ||
        (k != SeriesKindCode::Line && k != SeriesKindCode::Point && k != SeriesKindCode::Bar))
        bad("--kind " + text + ": expected line, points or bars");
    return k;
}

double scale(std::string const& text) {
    bool ok = false;
    // QString::toDouble reads the C locale's decimal point whatever the user's locale.
    double f = QString::fromStdString(text).toDouble(&ok);
    if (!ok || !std::isfinite(f) || f <= 0.0 || f > RenderOptions::MaxScale)
        bad("--scale " + text + ": expected a number above 0 and at most " +
            QString::number(RenderOptions::MaxScale).toStdString() + ", for example 2");
    return f;
}

char delimiter(std::string const& text) {
    std::optional<char> d = CsvReader::delimiterFromName(text);
    if (!d)
        bad("--delimiter " + text + ": expected ',', ';' or tab");
    return *d;
}

void check(RenderOptions const& o) {
    if (o.help || o.version)
        return;
    if (o.input.empty())
        bad(o.gallery ? "--gallery needs a folder" : "no input file given");
    if (o.output.empty())
        bad("no output given (-o)");
    bool csv = !o.gallery && (o.readsStandardInput() || CsvQuickPlot::isCsvPath(o.input));
    if (o.kind && !csv)
        bad("--kind is for CSV input");
    if (o.csvDelimiter && !csv)
        bad("--delimiter is for CSV input");
}

// In the form of the tool's other messages: lower case, no full stop, the option as typed.
std::string parseError(QCommandLineParser const& parser) {
    QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        QString const& name = unknown.front();
        return "unknown option " + std::string(name.size() == 1 ? "-" : "--") + name.toStdString();
    }
    QString text = parser.errorText();
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text.toStdString();
}

struct Options {
    QCommandLineOption help{{"h", "help"}};
    QCommandLineOption version{"version"};
    QCommandLineOption output{{"o", "output"}, {}, "OUT"};
    QCommandLineOption size{"size", {}, "WxH"};
    QCommandLineOption scale{"scale", {}, "F"};
    QCommandLineOption plugin{"plugin", {}, "PATH"};
    QCommandLineOption kind{"kind", {}, "KIND"};
    QCommandLineOption title{"title", {}, "T"};
    QCommandLineOption delimiter{"delimiter", {}, "C"};
    QCommandLineOption gallery{"gallery", {}, "DIR"};

    void addTo(QCommandLineParser& parser) const {
        for (QCommandLineOption const* o : {&help, &version, &output, &size, &scale, &plugin, &kind,
                                            &title, &delimiter, &gallery})
            parser.addOption(*o);
    }
};

std::string valueOf(QCommandLineParser const& parser, QCommandLineOption const& option) {
    return parser.value(option).toStdString();
}

} // namespace

RenderOptions CommandLine::parse(std::vector<std::string> const& args) {
    Options options;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    options.addTo(parser);
    QStringList arguments{QString::fromStdString(Program)};
    for (std::string const& a : args)
        arguments << QString::fromStdString(a);
    if (!parser.parse(arguments))
        bad(parseError(parser));

    RenderOptions o;
    o.help = parser.isSet(options.help);
    o.version = parser.isSet(options.version);
    o.output = valueOf(parser, options.output);
    if (parser.isSet(options.size))
        o.size = parseSizeArgument(valueOf(parser, options.size), Program);
    if (parser.isSet(options.scale))
        o.scale = scale(valueOf(parser, options.scale));
    o.plugin = valueOf(parser, options.plugin);
    if (parser.isSet(options.kind))
        o.kind = kind(valueOf(parser, options.kind));
    if (parser.isSet(options.title))
        o.title = parser.value(options.title).toStdWString();
    if (parser.isSet(options.delimiter))
        o.csvDelimiter = delimiter(valueOf(parser, options.delimiter));

    QStringList inputs = parser.positionalArguments();
    if (parser.isSet(options.gallery)) {
        o.gallery = true;
        if (!inputs.isEmpty())
            bad("--gallery takes the input folder; give no other input");
        o.input = valueOf(parser, options.gallery);
    } else if (inputs.size() > 1) {
        bad("more than one input given (" + inputs[0].toStdString() + ", " +
            inputs[1].toStdString() + ")");
    } else if (!inputs.isEmpty()) {
        o.input = inputs.front().toStdString();
    }
    check(o);
    return o;
}

int CommandLine::run(std::vector<std::string> const& arguments, std::ostream& out,
                     std::ostream& err) {
    try {
        RenderOptions o = parse(arguments);
        if (o.help)
            out << usage();
        else if (o.version)
            out << versionText();
        else
            return RenderCommand::run(o, out, err);
        return 0;
    } catch (InputError const& e) {
        err << e.what() << "\n";
        return RenderCommand::BadInput;
    }
}

std::string CommandLine::usage() {
    return "usage:\n"
           "  chartplug-render CHART.json -o OUT.(png|svg|pdf) [options]\n"
           "  chartplug-render DATA.csv [--kind line|points|bars] [--title T]\n"
           "                   [--delimiter C] -o OUT.(png|svg|pdf) [options]\n"
           "  chartplug-render --gallery DIR_IN -o DIR_OUT [options]\n"
           "\n"
           "Renders a chart description (see docs/chart-format.md) or a CSV file (first\n"
           "column x, one series per further column; - reads it from standard input).\n"
           "--gallery renders every *.json of DIR_IN to DIR_OUT/<name>.png and prints the\n"
           "paths.\n"
           "\n"
           "options:\n"
           "  -o, --output OUT   the file to write; its extension chooses the format\n"
           "  --size WxH         the chart's size in pixels (also --size=WxH)\n"
           "  --scale F          F times the pixels in a PNG, text and lines included (high-DPI\n"
           "                     output, the PNG says 96*F dpi); SVG and PDF keep their size\n"
           "  --delimiter C      the CSV field separator: , or ; or tab (default: detected)\n"
           "  --plugin PATH      the plug-in; else $CHARTPLUG_PLUGIN, else next to the program\n"
           "  --version          prints the version\n"
           "  -h, --help         prints this text\n"
           "\n"
           "Bad input, and a bad command line, print the place of the fault and exit with\n"
           "status 2.\n";
}

std::string CommandLine::versionText() {
    return Program + " " CHARTPLUG_VERSION "\n";
}

} // namespace chartplug
