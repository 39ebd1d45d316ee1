// DataRow: one cell of a series as a chart description gives it.
#pragma once

#include <optional>
#include <string>

namespace chartplug {

/// A cell of the host's table model before it is loaded: empty cells leave a gap (no
/// element, no line vertex).
/// The flags sit together at the end: a million rows of a big file take 72 MB, not 80.
struct DataRow {
    double x = 0.0;
    double y = 0.0;
    std::wstring text;
    /// Error magnitude of a point row (drawn as an error bar of ±error).
    std::optional<double> error;
    bool empty = false;
    bool selected = false;
    bool selectable = true;

    static DataRow emptyCell() {
        DataRow row;
        row.empty = true;
        return row;
    }
};

} // namespace chartplug
