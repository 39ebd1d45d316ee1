// RegionElement: the area an element encloses, as the host reads it.
#pragma once

#include "host/Polygon.h"
#include "host/Region.h"

/// The enclosed area of an element, in data coordinates, rebuilt first when the element
/// is out of date. No key function: hosts dynamic_cast to it from their own binaries.
class RegionElement {
public:
    virtual ~RegionElement() {}
    virtual Region& region() = 0;
    virtual Polygon& polygon() = 0;
};
