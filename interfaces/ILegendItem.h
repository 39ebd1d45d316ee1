// ILegendItem: one legend entry as the host sees it (a colour swatch and a line of text).
#pragma once

#include "host/Color.h"

#include <string>

/// Host-facing interface of a legend entry. The order of the operations is part of the
/// binary contract. Every operation is pure and the destructor inline, so the class has no
/// key function and hosts can dynamic_cast to it from their own binaries.
class ILegendItem {
public:
    virtual ~ILegendItem() {}

    virtual void setColor(Color const& color) = 0;
    virtual Color color() = 0;
    virtual void setText(std::wstring const& text) = 0;
    virtual std::wstring const& text() = 0;
    virtual bool isVisible() = 0;
    virtual void setVisible(bool visible) = 0;
};
