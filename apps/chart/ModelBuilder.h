// ModelBuilder: fills a host table model from a chart description.
#pragma once

#include "apps/description/ChartDescription.h"
#include "apps/chart/ModelLayout.h"

namespace chartplug {

/// Lays the description's series out as model series and cells: kinds, visibility,
/// selection flags, texts, bar positions and error magnitudes.
class ModelBuilder {
public:
    /// Throws DescriptionError when error magnitudes cannot be expressed (the plug-in
    /// takes them from one error-value series for every point series).
    static ModelLayout build(ChartDescription const& description);
};

} // namespace chartplug
