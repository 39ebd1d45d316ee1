// CsvTable: the rows of a CSV file with their line numbers, and typed access to fields.
#pragma once

#include "apps/data/DateValue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chartplug {

/// A parsed CSV file: an optional header and rows of text fields. The fields stay in the
/// file's own text (unquoted in place), so a table costs little beyond the file itself.
/// Number and date access report a bad field with the file, the line and the column.
class CsvTable {
public:
    /// Where one field lies in the text.
    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    /// A data row: its first field in the field list and its line in the file.
    struct Row {
        std::uint32_t firstField = 0;
        std::uint32_t line = 0;
    };

    CsvTable() = default;
    /// The first `headerWidth` fields are the header's names (none without a header line);
    /// the rows' fields follow.
    CsvTable(std::string source, std::string text, std::vector<Span> fields, std::vector<Row> rows,
             std::size_t headerWidth, char delimiter);

    std::string const& source() const { return m_source; }
    /// A copy of the column names; empty for a file without a header line.
    std::vector<std::string> header() const;
    /// The name of one column (trimmed), empty beyond the header.
    std::string_view headerName(std::size_t column) const;
    bool hasHeader() const { return m_headerWidth > 0; }
    char delimiter() const { return m_delimiter; }
    std::size_t rowCount() const { return m_rows.size(); }
    /// The fields of every row (rows are checked to have the same count).
    std::size_t columnCount() const;
    int lineOf(std::size_t row) const { return int(m_rows[row].line); }
    std::size_t fieldCount(std::size_t row) const;

    /// Index of the header column with that name, or -1.
    int columnIndex(std::string const& name) const;
    /// The field, or an empty text where the row is shorter.
    std::string_view field(std::size_t row, std::size_t column) const;
    /// The field as a number: empty fields, NA, N/A, NaN and infinite values give no value
    /// (the first infinite one of a table is named in a warning on standard error, as no
    /// chart can show it); a date gives its decimal year. Anything else throws
    /// InputError.
    std::optional<double> number(std::size_t row, std::size_t column) const;
    /// Whether the column holds dates: its first field that is not a gap is a date.
    bool isDateColumn(std::size_t column) const;
    /// The field as a date, no value for a gap; anything else throws InputError.
    std::optional<DateValue> date(std::size_t row, std::size_t column) const;
    /// The name of a column in messages: 'IBM', or its number from 1.
    std::string columnName(std::size_t column) const;

    /// The conversion of `number` without a place: empty for a missing or non-finite value,
    /// false in `ok` for text that is neither a number nor a date.
    static std::optional<double> parseNumber(std::string_view text, bool& ok,
                                             bool decimalComma = false);

private:
    [[noreturn]] void refuse(std::size_t row, std::size_t column, char const* what) const;
    void warnUnplottable(std::size_t row, std::size_t column) const;
    // Spreadsheets of comma-decimal locales separate by semicolons; in a tab-separated file
    // "1,234" is as likely a thousands separator, so only semicolon files read "1,5" as 1.5.
    bool decimalComma() const { return m_delimiter == ';'; }

    std::string m_source;
    std::string m_text;
    std::vector<Span> m_fields;
    std::size_t m_headerWidth = 0;
    std::vector<Row> m_rows;
    char m_delimiter = ',';
    mutable bool m_warnedUnplottable = false;
};

} // namespace chartplug
