// SeriesParser: reads one entry of a description's "series" array.
#pragma once

#include "apps/description/FieldReader.h"
#include "apps/description/ParseContext.h"
#include "apps/description/SeriesDescription.h"

namespace chartplug {

/// Turns a series object into a SeriesDescription: its kind and style, and its data from
/// inline rows, a CSV file, polylines or a grid (its contour lines are traced when the
/// chart is built).
class SeriesParser {
public:
    static SeriesDescription parse(FieldReader const& r, ParseContext& context);
};

} // namespace chartplug
