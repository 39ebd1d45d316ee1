// CommandLine: parses the arguments of chartplug-render.
#include "apps/commandline/CommandLine.h"

#include "apps/commandline/ToolCommandLine.h"
#include "apps/rendering/RenderCommand.h"

#include <QString>

#include <cmath>
#include <ostream>

namespace chartplug {

namespace {

// Turns the arguments of one render run into RenderOptions and carries them out. Options shared
// with other tools are read by ToolCommandLine, while the ones added here are the output, the
// scale and the gallery. run parses first, then prints the help or the version, or hands the
// options to RenderCommand. Faults in the arguments are reported through ToolCommandLine::fail, so
// the code after such a check counts on good values.
std::string const Program = "chartplug-render";

// The descriptions are empty because usage() holds the help text. The value names matter: they
// make Qt expect a value after each option.
std::vector<QCommandLineOption> renderOptions() {
    return {
        QCommandLineOption(QStringList{QStringLiteral("o"), QStringLiteral("output")}, QString(),
                           QStringLiteral("OUT")),
        QCommandLineOption(QStringLiteral("scale"), QString(), QStringLiteral("F")),
        QCommandLineOption(QStringLiteral("gallery"), QString(), QStringLiteral("DIR")),
    };
}

double scale(ToolCommandLine const& line, std::string const& text) {
    bool ok = false;
    // QString::toDouble reads the C locale's decimal point whatever the user's locale.
    double f = QString::fromStdString(text).toDouble(&ok);
    if (!ok || !std::isfinite(f) || f <= 0.0 || f > RenderOptions::MaxScale)
        line.fail("--scale " + text + ": expected a number above 0 and at most " +
                  QString::number(RenderOptions::MaxScale).toStdString() + ", for example 2");
    return f;
}

// Reads the gallery flag, the quick plot options and the output from o, so parse must have set
// them before this call.
void readInput(ToolCommandLine const& line, RenderOptions& o) {
    if (o.gallery) {
        // The folder is the value of --gallery itself, so a positional argument would be a second,
        // competing input.
        if (!line.positionalArguments().isEmpty())
            line.fail("--gallery takes the input folder; give no other input");
        o.input = line.value(QStringLiteral("gallery"));
        if (o.input.empty())
            line.fail("--gallery needs a folder");
        if (!o.quickPlot.dataOnlyOptionsGiven().empty())
            line.fail(o.quickPlot.dataOnlyOptionsGiven().front() +
                      " is for data files; a gallery renders chart descriptions");
    } else {
        o.input = line.input();
    }
    if (o.output.empty())
        line.fail("no output given (-o)");
}

} // namespace

RenderOptions CommandLine::parse(std::vector<std::string> const& args) {
    ToolCommandLine line(Program, renderOptions());
    line.parse(args);
    RenderOptions o;
    o.help = line.help();
    o.version = line.version();
    // Returns before any other check, so that --help works on its own; without this, readInput
    // would complain about the missing output.
    if (o.help || o.version)
        return o;
    o.output = line.value(QStringLiteral("output"));
    o.size = line.size();
    // Without --scale the default of RenderOptions stays in place.
    if (line.isSet(QStringLiteral("scale")))
        o.scale = scale(line, line.value(QStringLiteral("scale")));
    o.plugin = line.plugin();
    o.quickPlot = line.quickPlot();
    o.gallery = line.isSet(QStringLiteral("gallery"));
    readInput(line, o);
    return o;
}

int CommandLine::run(std::vector<std::string> const& arguments, std::ostream& out,
                     std::ostream& err) {
    // Parsing happens inside the callback, so that a fault in the arguments becomes an exit status
    // in the same way as one met while rendering.
    return ToolCommandLine::exitStatus(Program, err, [&] {
        RenderOptions o = parse(arguments);
        if (o.help)
            out << usage();
        else if (o.version)
            out << versionText();
        else
            return RenderCommand::run(o, out, err);
        return ToolCommandLine::Success;
    });
}

std::string CommandLine::usage() {
    // The options listed here have to be kept in step with renderOptions() by hand; the shared
    // ones are inserted from ToolCommandLine.
    return "usage:\n"
           "  chartplug-render CHART.json -o OUT.(png|svg|pdf) [options]\n"
           "  chartplug-render DATA [--x COL] [--y COL,...] [--right COL,...] [--logx]\n"
           "                   [--logy] [--kind line|points|bars] [--title T]\n"
           "                   [--delimiter C] -o OUT.(png|svg|pdf) [options]\n"
           "  chartplug-render --gallery DIR_IN -o DIR_OUT [options]\n"
           "\n"
           "Renders a chart description (a JSON object, see docs/chart-format.md) or a data\n"
           "file (a CSV, TSV or other text table: x in the first column, one series per\n"
           "further column of numbers); which one is read from the content, whatever the\n"
           "file's name, and - reads either from standard input. --gallery renders every\n"
           "*.json of DIR_IN to DIR_OUT/<name>.png and prints the paths.\n"
           "\n"
           "options:\n"
           "  -o, --output OUT   the file to write; its extension chooses the format\n"
           "  --scale F          F times the pixels in a PNG, text and lines included (high-DPI\n"
           "                     output, the PNG says 96*F dpi); SVG and PDF keep their size\n" +
           ToolCommandLine::sharedOptionsHelp() +
           "\n"
           "Bad input, and a bad command line, print the place of the fault and exit with\n"
           "status 2.\n";
}

std::string CommandLine::versionText() {
    return ToolCommandLine::versionText(Program);
}

} // namespace chartplug
