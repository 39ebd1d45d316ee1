// CsvTable: the rows of a CSV file with their line numbers, and typed access to fields.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace chartplug {

/// A parsed CSV file: an optional header and rows of text fields. Number access reports a
/// bad field with the file, the line and the column.
class CsvTable {
public:
    struct Row {
        int line = 0;
        std::vector<std::string> fields;
    };

    CsvTable() = default;
    CsvTable(std::string source, std::vector<std::string> header, std::vector<Row> rows);

    std::string const& source() const { return m_source; }
    std::vector<std::string> const& header() const { return m_header; }
    std::size_t rowCount() const { return m_rows.size(); }
    std::size_t columnCount() const;
    int lineOf(std::size_t row) const { return m_rows[row].line; }
    std::size_t fieldCount(std::size_t row) const { return m_rows[row].fields.size(); }

    /// Index of the header column with that name, or -1.
    int columnIndex(std::string const& name) const;
    /// The field, or an empty string where the row is shorter.
    std::string const& field(std::size_t row, std::size_t column) const;
    /// The field as a number: empty fields and NaN/infinite values give no value; an ISO
    /// date (YYYY-MM-DD) gives the decimal year. Anything else throws DescriptionError.
    std::optional<double> number(std::size_t row, std::size_t column) const;

    /// The same conversion without a place: empty for a missing or non-finite value,
    /// false in `ok` for text that is not a number.
    static std::optional<double> parseNumber(std::string const& text, bool& ok);

private:
    std::string columnName(std::size_t column) const;

    std::string m_source;
    std::vector<std::string> m_header;
    std::vector<Row> m_rows;
};

} // namespace chartplug
