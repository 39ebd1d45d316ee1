// ChartInput: reads what a tool is given, a chart description or a data file, by its content.
#include "apps/description/ChartInput.h"

#include "apps/data/CsvReader.h"
#include "apps/data/InputError.h"
#include "apps/data/TextFile.h"
#include "apps/description/CsvQuickPlot.h"
#include "apps/description/DescriptionParser.h"

#include <QString>

#include <filesystem>

namespace chartplug {

namespace {

// Reads the whole input once, decides from its text whether it is a chart description or a data
// table, and hands that same text to the matching parser. Standard input cannot be read a second
// time, so the text travels in one object with its name for messages and its folder. Reading a
// figure and reading a single chart take the same path: data goes to the quick plot with all the
// options, while a description first has the data options refused and then takes only the title.
struct Input {
    std::string text;
    /// How messages name it.
    std::string source;
    /// Where a description's data files are found.
    std::string folder;
};

Input readInput(std::string const& path) {
    // Standard input lies in no folder, so the folder stays empty, as it does for a bare file name
    // without a directory.
    if (path == "-")
        return {TextFile::readStandardInput(), CsvReader::StandardInputName, ""};
    return {TextFile::read(path), path, std::filesystem::path(path).parent_path().string()};
}

void refuseDataOptions(Input const& in, QuickPlotOptions const& quick) {
    std::vector<std::string> given = quick.dataOnlyOptionsGiven();
    // Only the first option is named, even when several were given.
    if (!given.empty())
        throw InputError(in.source + ": " + given.front() +
                         " is for data files; this is a chart description (a JSON object), "
                         "which sets its series and axes itself");
}

} // namespace

ChartInput::Kind ChartInput::kindOf(std::string_view text, std::string const& path) {
    // With the mark left in place, its first byte would be the first character found and a
    // description would count as data.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return QString::fromStdString(path).endsWith(QLatin1String(".json"), Qt::CaseInsensitive)
                   ? Kind::Description
                   : Kind::Data;
    // An array is JSON too: the parser then says that a description is an object.
    return text[first] == '{' || text[first] == '[' ? Kind::Description : Kind::Data;
}

FigureDescription ChartInput::readFigure(std::string const& path, QuickPlotOptions const& quick,
                                         std::ostream* warnings) {
    Input in = readInput(path);
    if (kindOf(in.text, path) == Kind::Data)
        return FigureDescription::single(
            CsvQuickPlot::describeText(std::move(in.text), path, quick, warnings));
    // Checked before parsing, so a misplaced option is reported even when the description has
    // faults of its own.
    refuseDataOptions(in, quick);
    FigureDescription f = DescriptionParser::parseFigureText(in.text, in.source, in.folder);
    if (quick.title && f.isGrid)
        throw InputError(in.source +
                         ": --title names one chart, but this is a figure of several; give "
                         "each chart its title in the description");
    // Replaces the description's own title. A data file has already taken the option inside
    // describeText().
    if (quick.title)
        f.charts.front().title = quick.title;
    return f;
}

ChartDescription ChartInput::readChart(std::string const& path, QuickPlotOptions const& quick,
                                       std::ostream* warnings) {
    Input in = readInput(path);
    if (kindOf(in.text, path) == Kind::Data)
        return CsvQuickPlot::describeText(std::move(in.text), path, quick, warnings);
    refuseDataOptions(in, quick);
    ChartDescription d = DescriptionParser::parseText(in.text, in.source, in.folder);
    if (quick.title)
        d.title = quick.title;
    return d;
}

} // namespace chartplug
