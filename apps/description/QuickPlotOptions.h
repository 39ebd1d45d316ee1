// QuickPlotOptions: how a quick plot turns a data file into a chart.
#pragma once

#include "apps/description/SeriesDescription.h"

#include <optional>
#include <string>
#include <vector>

namespace chartplug {

/// What the user chose for a quick plot of a data file. Columns are named by their header
/// or by their number from 1 ("Close", "5").
struct QuickPlotOptions {
    /// Line, Point or Bar; unset: Line.
    std::optional<SeriesKindCode> kind;

    /// The chart's title (default: the file's name); a chart description takes it too.
    std::optional<std::wstring> title;
    /// ',', ';' or '\t'; unset: detected from the file.
    std::optional<char> delimiter;
    /// The x column; unset: the first one.
    std::optional<std::string> x;
    /// The columns on the left y axis; none: every other column holding numbers.
    std::vector<std::string> y;
    /// The columns on a right y axis (plotted also when --y does not name them).
    std::vector<std::string> right;
    bool logX = false;
    bool logY = false;

    /// The options given that only a data file can take ("--x", "--delimiter", ...), in the
    /// command line's spelling: a chart description refuses them.
    std::vector<std::string> dataOnlyOptionsGiven() const {
        std::vector<std::string> given;
        if (kind)
            given.push_back("--kind");
        if (delimiter)
            given.push_back("--delimiter");
        if (x)
            given.push_back("--x");
        if (!y.empty())
            given.push_back("--y");
        if (!right.empty())
            given.push_back("--right");
        if (logX)
            given.push_back("--logx");
        if (logY)
            given.push_back("--logy");
        return given;
    }
};

} // namespace chartplug
