// CsvReader: reads a CSV file (comma separated, quoted fields, '#' comment lines).
#pragma once

#include "apps/data/CsvTable.h"

#include <string>

namespace chartplug {

/// Reads CSV files into a CsvTable. Blank lines and lines starting with '#' are skipped;
/// the first other line is the header when one is expected.
class CsvReader {
public:
    /// Throws DescriptionError for a missing or unreadable file and for an unterminated
    /// quote (naming the line).
    static CsvTable read(std::string const& path, bool hasHeader);
    /// The same for text already in memory; `source` names it in messages.
    static CsvTable parse(std::string const& text, std::string const& source, bool hasHeader);
};

} // namespace chartplug
