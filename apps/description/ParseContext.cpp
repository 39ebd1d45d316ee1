// ParseContext: resolves and caches the data files a description reads.
#include "apps/description/ParseContext.h"

#include "apps/data/CsvReader.h"
#include "apps/description/DescriptionError.h"

#include <algorithm>
#include <cmath>

namespace chartplug {

ParseContext::ParseContext(std::string source, std::string baseDir)
    : m_source(std::move(source)), m_baseDir(std::move(baseDir)) {}

std::string ParseContext::resolve(std::string const& path) const {
    if (path.empty() || path[0] == '/' || m_baseDir.empty())
        return path;
    return m_baseDir + "/" + path;
}

CsvTable const& ParseContext::table(std::string const& path) {
    std::string full = resolve(path);
    auto it = m_tables.find(full);
    if (it == m_tables.end())
        it = m_tables.emplace(full, CsvReader::read(full, true)).first;
    return it->second;
}

std::vector<std::string> ParseContext::files() const {
    std::vector<std::string> files;
    for (auto const& t : m_tables)
        files.push_back(t.first);
    for (auto const& g : m_grids)
        files.push_back(g.first);
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

ScalarGrid const& ParseContext::grid(std::string const& path) {
    std::string full = resolve(path);
    auto it = m_grids.find(full);
    if (it != m_grids.end())
        return it->second;
    CsvTable csv = CsvReader::read(full, false);
    if (csv.rowCount() == 0)
        throw DescriptionError(full + ": the grid file holds no rows");
    std::size_t columns = csv.fieldCount(0);
    std::vector<double> values;
    values.reserve(csv.rowCount() * columns);
    for (std::size_t r = 0; r < csv.rowCount(); ++r) {
        if (csv.fieldCount(r) != columns)
            throw DescriptionError(full + ":" + std::to_string(csv.lineOf(r)) + ": the row has " +
                                   std::to_string(csv.fieldCount(r)) + " values, the first row " +
                                   std::to_string(columns));
        for (std::size_t c = 0; c < columns; ++c) {
            // Empty and non-finite values become holes the contour lines go around.
            std::optional<double> v = csv.number(r, c);
            values.push_back(v ? *v : NAN);
        }
    }
    return m_grids.emplace(full, ScalarGrid(csv.rowCount(), columns, std::move(values)))
        .first->second;
}

} // namespace chartplug
