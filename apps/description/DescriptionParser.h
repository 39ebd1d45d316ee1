// DescriptionParser: reads a JSON chart description into a ChartDescription.
#pragma once

#include "apps/description/ChartDescription.h"

#include <string>

namespace chartplug {

/// Reads chart descriptions. Every fault throws DescriptionError naming the place:
/// file:line:column for JSON syntax, the field path for wrong types and values, the file
/// and line for CSV data.
class DescriptionParser {
public:
    static ChartDescription parseFile(std::string const& path);
    /// `source` names the text in messages; data files are found relative to `baseDir`.
    static ChartDescription parseText(std::string const& text, std::string const& source,
                                      std::string const& baseDir);
    /// 1-based line and column of a byte offset, as nlohmann's parse errors report one.
    static void lineAndColumn(std::string const& text, std::size_t byte, int& line, int& column);
};

} // namespace chartplug
