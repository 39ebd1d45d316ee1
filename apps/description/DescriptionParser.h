// DescriptionParser: reads a JSON chart description into a ChartDescription.
#pragma once

#include "apps/description/ChartDescription.h"
#include "apps/description/FigureDescription.h"
#include "apps/description/HostSeriesRows.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace chartplug {

/// Reads chart descriptions. Every fault throws InputError naming the place:
/// file:line:column for JSON syntax, the field path for wrong types and values, the file
/// and line for CSV data.
class DescriptionParser {
public:
    /// One chart; a figure of several charts is refused.
    static ChartDescription parseFile(std::string const& path);
    /// `source` names the text in messages; data files are found relative to `baseDir`.
    static ChartDescription parseText(std::string const& text, std::string const& source,
                                      std::string const& baseDir);
    /// A figure of several charts ("charts"), or one chart as a figure of one cell.
    static FigureDescription parseFigureFile(std::string const& path);
    static FigureDescription parseFigureText(std::string const& text, std::string const& source,
                                             std::string const& baseDir);
    /// Rows a host holds for series, by the series' path ("series[0]",
    /// "charts[1].series[2]"); such a series gives `"data": []` in the text.
    using HostRows = std::map<std::string, HostSeriesRows>;
    /// A description whose series data come from the host's memory rather than the text.
    static FigureDescription parseFigureText(std::string const& text, std::string const& source,
                                             std::string const& baseDir, HostRows rows);
    /// The most rows, and the most columns, of a figure.
    static constexpr int MaxGridSide = 20;
    /// 1-based line and column of a byte offset, as nlohmann's parse errors report one.
    static void lineAndColumn(std::string const& text, std::size_t byte, int& line, int& column);

private:
    /// The JSON of `text`; syntax faults throw with their line and column.
    static nlohmann::json parseJson(std::string const& text, std::string const& source);
};

} // namespace chartplug
