// CommandLine: parses the arguments of chartplug-render.
#include "apps/commandline/CommandLine.h"

#include "apps/commandline/SizeArgument.h"
#include "apps/data/CsvQuickPlot.h"
#include "apps/data/CsvReader.h"
#include "apps/description/ChartDescription.h"
#include "apps/description/DescriptionError.h"
#include "apps/description/EnumNames.h"

#include <QString>

#include <cstdlib>

namespace chartplug {

namespace {

// Turns the arguments into RenderOptions in one pass from left to right, then checks the result as
// a whole. Values are converted as they are met, so a bad --kind is reported before a missing
// output. Rules that join several options wait for check, because the arguments may come in any
// order. Faults found here end in bad, which throws and does not return.
[[noreturn]] void bad(std::string const& message) {
    throw DescriptionError("chartplug-render: " + message + " (see --help)");
}

// Names that EnumNames knows for other kinds are refused as well. The initial Line only gives k a
// value before the lookup fills it.
SeriesKindCode kind(std::string const& text) {
    SeriesKindCode k = SeriesKindCode::Line;
    if (!EnumNames::seriesKindFromName(text, k) ||
        (k != SeriesKindCode::Line && k != SeriesKindCode::Point && k != SeriesKindCode::Bar))
        bad("--kind " + text + ": expected line, points or bars");
    return k;
}

char delimiter(std::string const& text) {
    std::optional<char> d = CsvReader::delimiterFromName(text);
    if (!d)
        bad("--delimiter " + text + ": expected ',', ';' or tab");
    // bad does not return, so d holds a value here.
    return *d;
}

// Help is tested first, so --help is accepted without input or output.
void check(RenderOptions const& o) {
    if (o.help)
        return;
    if (o.input.empty())
        bad(o.gallery ? "--gallery needs a folder" : "no input file given");
    if (o.output.empty())
        bad("no output given (-o)");
    // A gallery's input is a folder, so the CSV options are refused there. Standard input, given
    // as "-", counts as CSV and may use them.
    if (o.kind && (o.gallery || !CsvQuickPlot::isCsvPath(o.input)))
        bad("--kind is for CSV input");
    if (o.csvDelimiter && (o.gallery || !CsvQuickPlot::isCsvPath(o.input)))
        bad("--delimiter is for CSV input");
}

} // namespace

RenderOptions CommandLine::parse(std::vector<std::string> const& args) {
    RenderOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string const& a = args[i];
        // Moves i onto the value, so the loop's own step then passes it: for "-o out.png", i goes
        // from 0 to 1 and the next round starts at 2. The value is taken whatever it looks like,
        // even with a leading dash.
        auto value = [&]() -> std::string const& {
            if (i + 1 >= args.size())
                bad(a + " needs a value");
            return args[++i];
        };
        if (a == "-h" || a == "--help") {
            // Parsing goes on after this, so a wrong option later on the line still throws.
            o.help = true;
        } else if (a == "-o" || a == "--output") {
            o.output = value();
        } else if (a == "--size") {
            o.size = parseSizeArgument(value(), "chartplug-render");
        } else if (a == "--plugin") {
            o.plugin = value();
        } else if (a == "--kind") {
            o.kind = kind(value());
        } else if (a == "--delimiter") {
            o.csvDelimiter = delimiter(value());
        } else if (a == "--title") {
            o.title = QString::fromStdString(value()).toStdWString();
        } else if (a == "--gallery") {
            o.gallery = true;
            // The folder shares the input field with the plain file argument. This catches an
            // input given earlier; one given later fails in the "more than one input" branch.
            if (!o.input.empty())
                bad("--gallery takes the input folder; give no other input");
            o.input = value();
        } else if (a.size() > 1 && a[0] == '-') {
            // A lone "-" does not get here: its length is 1, so it goes on to the input branches.
            bad("unknown option " + a);
        } else if (!o.input.empty()) {
            bad("more than one input given (" + o.input + ", " + a + ")");
        } else {
            o.input = a;
        }
    }
    check(o);
    return o;
}

std::string CommandLine::usage() {
    return "usage:\n"
           "  chartplug-render CHART.json -o OUT.(png|svg|pdf) [--size WxH] [--plugin PATH]\n"
           "  chartplug-render DATA.csv [--kind line|points|bars] -o OUT.(png|svg|pdf)\n"
           "                   [--title T] [--delimiter ,|;|tab] [--size WxH] [--plugin PATH]\n"
           "  chartplug-render --gallery DIR_IN -o DIR_OUT [--size WxH] [--plugin PATH]\n"
           "\n"
           "Renders a chart description (see docs/chart-format.md) or a CSV file (first\n"
           "column x, one series per further column; DATA.csv - reads standard input;\n"
           "the delimiter is detected unless given). --gallery renders every *.json of\n"
           "DIR_IN to DIR_OUT/<name>.png and prints the paths. The plug-in is taken from\n"
           "--plugin, else $CHARTPLUG_PLUGIN, else next to the program.\n"
           "Bad input prints the place of the fault and exits with status 2.\n";
}

} // namespace chartplug
