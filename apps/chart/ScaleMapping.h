// ScaleMapping: a description's values turned into the graph's linear coordinates.
#pragma once

#include "apps/chart/ChartScales.h"
#include "apps/description/ChartDescription.h"

#include <optional>
#include <string>
#include <vector>

namespace chartplug {

/// Logarithmic axes get log10 of their values (values at or below zero are left out, one
/// warning per series with the count); a right axis' series get their values mapped
/// linearly from the right range into the left one. Ranges, labels and view positions
/// are mapped the same way. Time values pass as they are.
class ScaleMapping {
public:
    struct Result {
        ChartScales scales;
        /// The description in graph coordinates; none when they are the values themselves.
        std::optional<ChartDescription> mapped;
    };

    static Result apply(ChartDescription const& description,
                        std::vector<std::string>* warnings = nullptr);
};

} // namespace chartplug
