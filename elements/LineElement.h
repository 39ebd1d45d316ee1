// LineElement: element-side base of the line series adapters.
#pragma once

#include "elements/GraphElement.h"

/// Marks the line family of elements; adds no operations of its own.
class LineElement : public GraphElement {};
