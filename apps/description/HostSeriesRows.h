// HostSeriesRows: the rows of one series that a host holds in memory.
#pragma once

#include "apps/data/DataRow.h"

#include <vector>

namespace chartplug {

/// Rows a host gives for a series in place of its inline "data" (a program's arrays).
struct HostSeriesRows {
    std::vector<DataRow> rows;
    /// The x values are points in time, seconds since 1970-01-01 UTC, as dates in the data
    /// would be: the horizontal axis becomes a time axis.
    bool timeX = false;
};

} // namespace chartplug
