// ChartInput: reads what a tool is given, a chart description or a data file, by its content.
#pragma once

#include "apps/description/ChartDescription.h"
#include "apps/description/FigureDescription.h"
#include "apps/description/QuickPlotOptions.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace chartplug {

/// A chart description is a JSON object; anything else is a data table plotted as a quick
/// plot, whatever the file is called (.csv, .tsv, .txt, .dat, no extension) and on
/// standard input ("-") alike. The quick plot's options are refused for a description.
class ChartInput {
public:
    enum class Kind { Description, Data };

    /// Description when the first character after white space (and a byte-order mark) opens
    /// a JSON object (or an array, which the parser refuses as a description). Text of
    /// white space alone says nothing: then a name ending in .json is a description.
    static Kind kindOf(std::string_view text, std::string const& path);

    /// Reads `path` ("-": standard input) as a figure: a description's charts, or one quick
    /// plot. Throws InputError naming the place of a fault; warnings go to `warnings`
    /// (standard error when none is given).
    static FigureDescription readFigure(std::string const& path, QuickPlotOptions const& quick,
                                        std::ostream* warnings = nullptr);
    /// The same for one chart: a figure of several is refused.
    static ChartDescription readChart(std::string const& path, QuickPlotOptions const& quick,
                                      std::ostream* warnings = nullptr);
};

} // namespace chartplug
