// CsvQuickPlot: a chart description made from a CSV file alone, for quick plots.
#pragma once

#include "apps/description/ChartDescription.h"

#include <optional>
#include <string>

namespace chartplug {

/// The first column is x (numbers or ISO dates; for bars, the category texts), every
/// other column one series named by its header. Bottom and left axes, a grid, a legend
/// on the right when there is more than one series, the title given or the file's name.
class CsvQuickPlot {
public:
    /// Whether `path` names CSV input (by its extension, in any case) rather than a chart
    /// description.
    static bool isCsvPath(std::string const& path);
    /// `kind` is Line, Point or Bar; throws DescriptionError for unusable files.
    static ChartDescription describe(std::string const& path, SeriesKindCode kind,
                                     std::optional<std::wstring> const& title);
};

} // namespace chartplug
