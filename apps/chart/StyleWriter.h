// StyleWriter: writes a StyleDescription through an IStyle view.
#pragma once

#include "apps/description/StyleDescription.h"

class IStyle;

namespace chartplug {

/// Writes every set field of a description through the view's typed operations; unset
/// fields are not written, so the view keeps what it reads now.
class StyleWriter {
public:
    static void write(IStyle& style, StyleDescription const& d);
};

} // namespace chartplug
