// DataRow: one cell of a series as a chart description gives it.
#pragma once

#include "apps/data/OptionalNumber.h"
#include "apps/data/RowText.h"

namespace chartplug {

/// A cell of the host's table model before it is loaded: empty cells leave a gap (no
/// element, no line vertex).
/// Texts and errors take 8 bytes each and the flags sit together at the end: a million
/// rows of a big file take 40 MB (with a std::wstring and a std::optional, 72).
struct DataRow {
    double x = 0.0;
    double y = 0.0;
    RowText text;
    /// Error magnitude of a point row (drawn as an error bar of ±error).
    OptionalNumber error;
    bool empty = false;
    bool selected = false;
    bool selectable = true;

    static DataRow emptyCell() {
        DataRow row;
        row.empty = true;
        return row;
    }
};

static_assert(sizeof(DataRow) <= 40, "a big file's rows would take more memory");

} // namespace chartplug
