// CsvReader: splits CSV text into rows of fields.
#include "apps/data/CsvReader.h"

#include "apps/description/DescriptionError.h"
#include "apps/data/TextFile.h"

#include <sstream>

namespace chartplug {

namespace {

bool isSkipped(std::string const& line) {
    std::size_t i = line.find_first_not_of(" \t\r");
    return i == std::string::npos || line[i] == '#';
}

// Splits one record; a quoted field may hold commas and doubled quotes. Returns false
// when a quote is left open at the end of the line.
bool splitRecord(std::string const& line, std::vector<std::string>& fields) {
    fields.clear();
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.push_back(field);
            field.clear();
        } else if (c != '\r') {
            field += c;
        }
    }
    fields.push_back(field);
    return !quoted;
}

} // namespace

CsvTable CsvReader::read(std::string const& path, bool hasHeader) {
    return parse(TextFile::read(path), path, hasHeader);
}

CsvTable CsvReader::parse(std::string const& text, std::string const& source, bool hasHeader) {
    std::vector<std::string> header;
    std::vector<CsvTable::Row> rows;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    bool needHeader = hasHeader;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (isSkipped(line))
            continue;
        CsvTable::Row row;
        row.line = lineNumber;
        if (!splitRecord(line, row.fields))
            throw DescriptionError(source + ":" + std::to_string(lineNumber) +
                                   ": a quoted field is not closed");
        if (needHeader) {
            header = std::move(row.fields);
            needHeader = false;
        } else {
            rows.push_back(std::move(row));
        }
    }
    if (hasHeader && needHeader)
        throw DescriptionError(source + ": the file holds no header line");
    return CsvTable(source, std::move(header), std::move(rows));
}

} // namespace chartplug
