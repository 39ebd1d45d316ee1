// CsvQuickPlot: a chart description made from a data file alone, for quick plots.
#pragma once

#include "apps/description/ChartDescription.h"
#include "apps/description/QuickPlotOptions.h"

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

namespace chartplug {

/// x is the first column or the one chosen (numbers or dates; text becomes categories, as
/// it is for bars), every other column of numbers, or the columns chosen, one series named
/// by its header. Text columns are left out with one warning, unless chosen (then they are
/// refused). Bottom and left axes, a grid, a legend on the right when there is more than
/// one series, the file's name as title.
///
/// Dates on x are placed by time (in any order, at any spacing), on a time axis; `--right`
/// columns are drawn against a right axis of their own range, `--logx`/`--logy` make the
/// axes logarithmic.
class CsvQuickPlot {
public:
    /// The most series a quick plot draws: beyond it no legend or colour tells them apart,
    /// and a file of a million columns would take minutes and gigabytes to draw.
    static constexpr std::size_t MaxSeries = 1000;

    /// Reads `path` ("-": standard input). Throws InputError for unusable files and
    /// columns; a file without a header line is plotted with numbered columns. Warnings go
    /// to `warnings` (standard error when none is given).
    static ChartDescription describe(std::string const& path, QuickPlotOptions const& options,
                                     std::ostream* warnings = nullptr);
    /// The same for the text of `path`, already read.
    static ChartDescription describeText(std::string text, std::string const& path,
                                         QuickPlotOptions const& options,
                                         std::ostream* warnings = nullptr);
};

} // namespace chartplug
