// BarElement: element-side base of the bar series adapters.
#pragma once

#include "elements/GraphElement.h"

/// Marks the bar family of elements; adds no operations of its own.
class BarElement : public GraphElement {};
