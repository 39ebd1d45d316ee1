// ModelBuilder: fills a host table model from a chart description.
#pragma once

#include "apps/chart/ModelLayout.h"
#include "apps/description/ChartDescription.h"

#include <string>
#include <vector>

namespace chartplug {

/// Lays the description's series out as model series and cells: kinds, visibility,
/// selection flags, texts, bar positions and error magnitudes.
/// A line series breaks at its missing rows: one model series per run of present rows,
/// within LineRuns::MaxCells for the chart.
class ModelBuilder {
public:
    /// Throws InputError when error magnitudes cannot be expressed (the plug-in
    /// takes them from one error-value series for every point series). A line with more
    /// runs than the model has room for is joined across its gaps, with a warning on
    /// `warnings` when given.
    static ModelLayout build(ChartDescription const& description,
                             std::vector<std::string>* warnings = nullptr);
};

} // namespace chartplug
