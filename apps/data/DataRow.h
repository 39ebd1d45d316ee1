// DataRow: one cell of a series as a chart description gives it.
#pragma once

#include <optional>
#include <string>

namespace chartplug {

/// A cell of the host's table model before it is loaded: empty cells leave a gap (no
/// element, no line vertex).
struct DataRow {
    bool empty = false;
    double x = 0.0;
    double y = 0.0;
    std::wstring text;
    bool selected = false;
    bool selectable = true;
    /// Error magnitude of a point row (drawn as an error bar of ±error).
    std::optional<double> error;

    static DataRow emptyCell() {
        DataRow row;
        row.empty = true;
        return row;
    }
};

} // namespace chartplug
