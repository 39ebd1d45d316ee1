// PaintVisitor: a custom marker shape that an element asks to draw itself.
#pragma once

class GraphElement;

/// Adds a shape for an element to that element's path. Held by boost::shared_ptr and
/// shareable by many elements.
class PaintVisitor {
public:
    virtual ~PaintVisitor() {}
    virtual void visit(GraphElement* element) = 0;
};
