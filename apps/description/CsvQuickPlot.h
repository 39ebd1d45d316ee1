// CsvQuickPlot: a chart description made from a CSV file alone, for quick plots.
#pragma once

#include "apps/description/ChartDescription.h"

#include <optional>
#include <ostream>
#include <string>

namespace chartplug {

/// The first column is x (numbers or dates; for bars, the category texts), every other
/// column one series named by its header. Bottom and left axes, a grid, a legend on the
/// right when there is more than one series, the title given or the file's name.
///
/// Dates on x are placed by time (in any order, at any spacing), on a time axis.
class CsvQuickPlot {
public:
    /// Whether `path` names CSV input (by its extension, in any case, or "-" for standard
    /// input) rather than a chart description.
    static bool isCsvPath(std::string const& path);
    /// `kind` is Line, Point or Bar; the delimiter is detected unless given. Throws
    /// InputError for unusable files; a file without a header line is plotted with
    /// numbered columns and a warning on `warnings` (standard error when none is given).
    static ChartDescription describe(std::string const& path, SeriesKindCode kind,
                                     std::optional<std::wstring> const& title,
                                     std::optional<char> delimiter = std::nullopt,
                                     std::ostream* warnings = nullptr);
};

} // namespace chartplug
