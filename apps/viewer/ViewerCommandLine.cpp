// ViewerCommandLine: parses the arguments of chartplug-view and opens its chart.
#include "apps/viewer/ViewerCommandLine.h"

#include "apps/chart/ChartBuilder.h"
#include "apps/data/CsvQuickPlot.h"
#include "apps/description/DescriptionError.h"
#include "apps/description/DescriptionParser.h"
#include "apps/commandline/SizeArgument.h"
#include "apps/viewer/ViewerHelp.h"

#include <cstdlib>

namespace chartplug {

namespace {

[[noreturn]] void bad(std::string const& message) {
    throw DescriptionError("chartplug-view: " + message + " (see --help)");
}

} // namespace

ViewerOptions ViewerCommandLine::parse(std::vector<std::string> const& args) {
    ViewerOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string const& a = args[i];
        auto value = [&]() -> std::string const& {
            if (i + 1 >= args.size())
                bad(a + " needs a value");
            return args[++i];
        };
        if (a == "-h" || a == "--help")
            o.help = true;
        else if (a == "--size")
            o.size = parseSizeArgument(value(), "chartplug-view");
        else if (a == "--plugin")
            o.plugin = value();
        else if (!a.empty() && a[0] == '-')
            bad("unknown option " + a);
        else if (!o.input.empty())
            bad("more than one input given (" + o.input + ", " + a + ")");
        else
            o.input = a;
    }
    if (!o.help && o.input.empty())
        bad("no input file given");
    return o;
}

std::string ViewerCommandLine::usage() {
    return "usage: chartplug-view CHART.json|DATA.csv [--size WxH] [--plugin PATH]\n"
           "\n"
           "Opens a chart description (see docs/) or a CSV file (first column x, one line\n"
           "series per further column) in a window. The plug-in is taken from --plugin,\n"
           "else $CHARTPLUG_PLUGIN, else next to the program. Bad input prints the place\n"
           "of the fault and exits with status 2.\n"
           "\n"
           "Controls:\n" +
           ViewerHelp::plainText().toStdString();
}

std::unique_ptr<Chart> ViewerCommandLine::open(ViewerOptions const& o, PluginLoader const& plugin) {
    ChartDescription d = CsvQuickPlot::isCsvPath(o.input)
                             ? CsvQuickPlot::describe(o.input, SeriesKindCode::Line, std::nullopt)
                             : DescriptionParser::parseFile(o.input);
    if (o.size)
        std::tie(d.width, d.height) = *o.size;
    return ChartBuilder::build(d, plugin);
}

} // namespace chartplug
