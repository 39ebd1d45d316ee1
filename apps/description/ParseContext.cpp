// ParseContext: resolves and caches the data files a description reads.
#include "apps/description/ParseContext.h"

#include "apps/data/CsvReader.h"
#include "apps/data/InputError.h"

#include <algorithm>
#include <cmath>

namespace chartplug {

// Locates the data files a description names and keeps their contents for the whole parse. table
// and grid both resolve the path, look it up together with the requested delimiter and read the
// file only on a miss. They return references into std::map entries, which stay valid while later
// files are added, as long as the context lives. files lists what both caches hold, and
// takeHostRows hands out rows kept in memory, once per series path.
ParseContext::ParseContext(std::string source, std::string baseDir)
    : m_source(std::move(source)), m_baseDir(std::move(baseDir)) {}

std::string ParseContext::resolve(std::string const& path) const {
    // Without a base folder a relative path stays as it is, so it is opened from the working
    // directory.
    if (path.empty() || path[0] == '/' || m_baseDir.empty())
        return path;
    return m_baseDir + "/" + path;
}

std::optional<char> ParseContext::delimiterField(FieldReader const& r) {
    std::optional<FieldReader> field = r.member("delimiter");
    if (!field)
        return std::nullopt;
    std::optional<char> delimiter = CsvReader::delimiterFromName(field->utf8());
    if (!delimiter)
        field->fail("the delimiter is \",\", \";\", \"tab\" or \"space\"; found '" + field->utf8() +
                    "'");
    return delimiter;
}

CsvTable const& ParseContext::table(std::string const& path, std::optional<char> delimiter) {
    // '\0' marks a detected delimiter, so one file asked for with ';' and without a delimiter is
    // read twice and cached under two keys.
    std::pair<std::string, char> key(resolve(path), delimiter.value_or('\0'));
    auto it = m_tables.find(key);
    if (it == m_tables.end()) {
        CsvReader::Options options;
        options.delimiter = delimiter;
        it = m_tables.emplace(key, CsvReader::read(key.first, options)).first;
    }
    return it->second;
}

std::vector<std::string> ParseContext::files() const {
    std::vector<std::string> files;
    for (auto const& t : m_tables)
        files.push_back(t.first.first);
    for (auto const& g : m_grids)
        files.push_back(g.first.first);
    // std::unique removes only neighbouring duplicates, so the sort must come first. A file can
    // appear twice through different delimiters or by being both table and grid.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

ScalarGrid const& ParseContext::grid(std::string const& path, std::optional<char> delimiter) {
    std::pair<std::string, char> key(resolve(path), delimiter.value_or('\0'));
    auto it = m_grids.find(key);
    if (it != m_grids.end())
        return it->second;
    CsvReader::Options options;
    options.header = CsvReader::Header::None;
    options.delimiter = delimiter;
    // The reader refuses rows of another width, naming their line.
    CsvTable csv = CsvReader::read(key.first, options);
    // Must come before fieldCount(0), which needs a first row.
    if (csv.rowCount() == 0)
        throw InputError(key.first + ": the grid file holds no rows");
    std::size_t columns = csv.fieldCount(0);
    std::vector<double> values;
    values.reserve(csv.rowCount() * columns);
    for (std::size_t r = 0; r < csv.rowCount(); ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            // Empty and non-finite values become holes the contour lines go around.
            std::optional<double> v = csv.number(r, c);
            // Values are stored row by row: in a grid of 3 columns, row 1, column 2 lands at index
            // 5.
            values.push_back(v ? *v : NAN);
        }
    }
    return m_grids.emplace(key, ScalarGrid(csv.rowCount(), columns, std::move(values)))
        .first->second;
}

std::optional<HostSeriesRows> ParseContext::takeHostRows(std::string const& path) {
    auto it = m_hostRows.find(path);
    if (it == m_hostRows.end())
        return std::nullopt;
    // The rows are moved out before erase destroys the entry; a second call for the same path
    // finds nothing.
    HostSeriesRows rows = std::move(it->second);
    m_hostRows.erase(it);
    return rows;
}

} // namespace chartplug
