// CsvTable: typed access to the fields of a parsed CSV file.
#include "apps/data/CsvTable.h"

#include "apps/description/DescriptionError.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace chartplug {

namespace {

std::string trimmed(std::string const& s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// A calendar date becomes a decimal year, so dated series plot on a numeric x axis.
std::optional<double> decimalYear(std::string const& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    QDate date = QDate::fromString(QString::fromStdString(text), Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return date.year() + double(date.dayOfYear() - 1) / date.daysInYear();
}

} // namespace

CsvTable::CsvTable(std::string source, std::vector<std::string> header, std::vector<Row> rows)
    : m_source(std::move(source)), m_header(std::move(header)), m_rows(std::move(rows)) {}

std::size_t CsvTable::columnCount() const {
    std::size_t n = m_header.size();
    for (Row const& row : m_rows)
        n = std::max(n, row.fields.size());
    return n;
}

int CsvTable::columnIndex(std::string const& name) const {
    auto it = std::find(m_header.begin(), m_header.end(), name);
    return it == m_header.end() ? -1 : int(it - m_header.begin());
}

std::string const& CsvTable::field(std::size_t row, std::size_t column) const {
    static std::string const none;
    std::vector<std::string> const& fields = m_rows[row].fields;
    return column < fields.size() ? fields[column] : none;
}

std::optional<double> CsvTable::parseNumber(std::string const& raw, bool& ok) {
    ok = true;
    std::string text = trimmed(raw);
    if (text.empty())
        return std::nullopt;
    if (std::optional<double> year = decimalYear(text))
        return year;
    char const* begin = text.c_str();
    char* end = nullptr;
    double value = std::strtod(begin, &end);
    if (end == begin || *end != '\0') {
        ok = false;
        return std::nullopt;
    }
    // NaN and infinite values cannot be placed on a chart: the cell stays empty.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> CsvTable::number(std::size_t row, std::size_t column) const {
    bool ok = true;
    std::optional<double> value = parseNumber(field(row, column), ok);
    if (!ok)
        throw DescriptionError(m_source + ":" + std::to_string(lineOf(row)) + ": column " +
                               columnName(column) + ": '" + trimmed(field(row, column)) +
                               "' is not a number");
    return value;
}

std::string CsvTable::columnName(std::size_t column) const {
    if (column < m_header.size() && !m_header[column].empty())
        return "'" + m_header[column] + "'";
    return std::to_string(column + 1);
}

} // namespace chartplug
