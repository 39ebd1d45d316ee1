// GridParser: reads the "grid" object of a contour or contact-point series.
#pragma once

#include "apps/data/ScalarGrid.h"
#include "apps/description/FieldReader.h"
#include "apps/description/ParseContext.h"

namespace chartplug {

/// A grid from inline rows ("values") or a CSV file of numbers ("file"), placed on the
/// data coordinates "x": [first column, last column] and "y": [first row, last row], and
/// thinned to every "step"-th row and column.
class GridParser {
public:
    static ScalarGrid parse(FieldReader const& r, ParseContext& context);
};

} // namespace chartplug
