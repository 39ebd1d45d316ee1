// PointElement: element-side base of the point series adapters.
#pragma once

#include "elements/GraphElement.h"

/// Marks the point family of elements; adds no operations of its own.
class PointElement : public GraphElement {};
