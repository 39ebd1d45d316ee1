// GraphElement: the geometry side of every data-carrying element.
#pragma once

#include <boost/shared_ptr.hpp>

class PaintVisitor;

/// Geometry operations shared by series, axes and their points. Hosts reach the drawing
/// side of an element (IElementAdapter) from this one by dynamic_cast. No key function:
/// hosts need this class's type information in their own binaries.
class GraphElement {
public:
    virtual ~GraphElement() {}

    /// Rebuilds the geometry derived from the element's data.
    virtual void update() = 0;
    virtual void accept(boost::shared_ptr<PaintVisitor> const& visitor) = 0;
    /// Tells the element which (series, point) of the host's model it stands for.
    virtual void setDataIndex(int series, int point) = 0;
    /// Swaps x and y of the data point.
    virtual void transpose() {}
};
