// ParseContext: the file a description came from, its folder, and the data files it read.
#pragma once

#include "apps/data/CsvTable.h"
#include "apps/data/ScalarGrid.h"
#include "apps/description/FieldReader.h"
#include "apps/description/HostSeriesRows.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace chartplug {

/// State shared while one description is parsed: names data files relative to the
/// description's folder and reads each of them once.
class ParseContext {
public:
    ParseContext(std::string source, std::string baseDir);

    /// The description's name in messages.
    std::string const& source() const { return m_source; }
    /// An absolute path as it is; a relative one from the description's folder.
    std::string resolve(std::string const& path) const;
    /// The "delimiter" field of an object that names a CSV file, when it has one.
    static std::optional<char> delimiterField(FieldReader const& r);
    /// A CSV file with a header line (throws InputError when unreadable); the
    /// delimiter is detected unless given.
    CsvTable const& table(std::string const& path, std::optional<char> delimiter = {});
    /// A CSV file of numbers without header, as a grid; ragged rows are refused.
    ScalarGrid const& grid(std::string const& path, std::optional<char> delimiter = {});
    /// The data files read so far, resolved, in name order.
    std::vector<std::string> files() const;
    /// Rows a host holds in memory for series that name them with an empty "data" array,
    /// keyed by the series' path ("series[0]", "charts[1].series[2]").
    void setHostRows(std::map<std::string, HostSeriesRows> rows) { m_hostRows = std::move(rows); }
    /// The host's rows for the series at `path`, moved out; none when it gave none.
    std::optional<HostSeriesRows> takeHostRows(std::string const& path);

private:
    std::string m_source;
    std::string m_baseDir;
    // Keyed by the resolved path and the delimiter asked for (0: detected).
    std::map<std::pair<std::string, char>, CsvTable> m_tables;
    std::map<std::pair<std::string, char>, ScalarGrid> m_grids;
    std::map<std::string, HostSeriesRows> m_hostRows;
};

} // namespace chartplug
