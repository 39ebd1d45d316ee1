// CsvTable: typed access to the fields of a parsed CSV file.
#include "apps/data/CsvTable.h"

#include "apps/data/InputError.h"
#include "apps/data/NumberField.h"
#include "apps/data/VisibleText.h"

#include <algorithm>
#include <iostream>

namespace chartplug {

// The table takes over the file's text and keeps each field as an offset and length into it.
// Offsets stay right when the string is moved, where pointers or views into a short string could
// be left dangling. m_fields is one flat list: the header's names first, then the fields of row
// after row, with each Row holding the index of its first field.
CsvTable::CsvTable(std::string source, std::string text, std::vector<Span> fields,
                   std::vector<Row> rows, std::size_t headerWidth, char delimiter)
    : m_source(std::move(source)), m_text(std::move(text)), m_fields(std::move(fields)),
      m_headerWidth(headerWidth), m_rows(std::move(rows)), m_delimiter(delimiter) {}

std::vector<std::string> CsvTable::header() const {
    std::vector<std::string> names;
    names.reserve(m_headerWidth);
    for (std::size_t c = 0; c < m_headerWidth; ++c)
        names.emplace_back(headerName(c));
    return names;
}

// The header's spans open the field list, so the column indexes it directly. The bound is the
// header's width, not the list's size: a column beyond it would land in the first data row.
std::string_view CsvTable::headerName(std::size_t column) const {
    if (column >= m_headerWidth)
        return {};
    Span const& s = m_fields[column];
    return std::string_view(m_text.data() + s.offset, s.length);
}

std::size_t CsvTable::fieldCount(std::size_t row) const {
    // A row does not store its width: it ends where the next one begins, and the last ends with
    // the list. With a header of 2 and rows starting at 2 and 4 in a list of 6, the widths are 4 -
    // 2 and 6 - 4. The row must be below rowCount().
    std::size_t end = row + 1 < m_rows.size() ? m_rows[row + 1].firstField : m_fields.size();
    return end - m_rows[row].firstField;
}

std::size_t CsvTable::columnCount() const {
    if (hasHeader())
        return m_headerWidth;
    return m_rows.empty() ? 0 : fieldCount(0);
}

// The match is exact, case included, and the first of several columns with the same name wins.
int CsvTable::columnIndex(std::string const& name) const {
    for (std::size_t c = 0; c < m_headerWidth; ++c)
        if (headerName(c) == name)
            return int(c);
    return -1;
}

std::string_view CsvTable::field(std::size_t row, std::size_t column) const {
    // Without this check a column past the row's end would read a field of the next row. The row
    // itself is not checked.
    if (column >= fieldCount(row))
        return {};
    Span const& s = m_fields[m_rows[row].firstField + column];
    return std::string_view(m_text.data() + s.offset, s.length);
}

std::optional<double> CsvTable::parseNumber(std::string_view text, bool& ok, bool decimalComma) {
    ok = true;
    NumberField::Value v = NumberField::parse(text, decimalComma);
    if (v.kind == NumberField::Kind::Number)
        return v.number;
    if (v.kind != NumberField::Kind::Invalid)
        return std::nullopt;
    // Dates come second, once the number parser has refused the whole text: "2024-07" is no number
    // because of its '-', and gives 2024 + 182/366, about 2024.497.
    if (std::optional<DateValue> date = DateValue::parse(text))
        return date->decimalYear();
    ok = false;
    return std::nullopt;
}

std::optional<double> CsvTable::number(std::size_t row, std::size_t column) const {
    bool ok = true;
    std::optional<double> value = parseNumber(field(row, column), ok, decimalComma());
    if (!ok)
        refuse(row, column, "a number");
    if (!value && !m_warnedUnplottable &&
        NumberField::parse(field(row, column)).kind == NumberField::Kind::Unplottable)
        warnUnplottable(row, column);
    return value;
}

bool CsvTable::isDateColumn(std::size_t column) const {
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        std::string_view text = field(r, column);
        NumberField::Value v = NumberField::parse(text, decimalComma());
        // Leading gaps decide nothing, so the search goes on; a column of gaps alone is no date
        // column. The first other field settles it, and later ones are not looked at, so date()
        // can still refuse one of them.
        if (v.kind == NumberField::Kind::Gap)
            continue;
        return v.kind == NumberField::Kind::Invalid && DateValue::parse(text).has_value();
    }
    return false;
}

std::optional<DateValue> CsvTable::date(std::size_t row, std::size_t column) const {
    std::string_view text = field(row, column);
    // Gaps are sorted out first because DateValue::parse gives none for an empty field and for a
    // wrong one alike, and only the latter is an error.
    if (NumberField::parse(text).kind == NumberField::Kind::Gap)
        return std::nullopt;
    std::optional<DateValue> date = DateValue::parse(text);
    if (!date)
        refuse(row, column, "a date");
    return date;
}

std::string CsvTable::columnName(std::size_t column) const {
    if (!headerName(column).empty())
        return "'" + VisibleText::of(headerName(column)) + "'";
    return std::to_string(column + 1);
}

void CsvTable::warnUnplottable(std::size_t row, std::size_t column) const {
    // Set here so that number() warns once per table; the flag is mutable because reading a number
    // is const.
    m_warnedUnplottable = true;
    std::cerr << m_source << ":" << lineOf(row) << ": warning: column " << columnName(column)
              << ": '" << VisibleText::of(NumberField::trimmed(field(row, column)))
              << "' is infinite or too large to draw; the cell is left empty (so is any "
                 "other such cell of the file)\n";
}

void CsvTable::refuse(std::size_t row, std::size_t column, char const* what) const {
    throw InputError(
        m_source + ":" + std::to_string(lineOf(row)) + ": column " + columnName(column) + ": '" +
        VisibleText::of(NumberField::trimmed(field(row, column))) + "' is not " + what);
}

} // namespace chartplug
