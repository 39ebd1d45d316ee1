// LabelDescription: a free text label at a data position.
#pragma once

#include <string>

namespace chartplug {

/// A text placed at a data point; position codes 1..9 say where, relative to the point.
struct LabelDescription {
    std::wstring text;
    double x = 0.0;
    double y = 0.0;
    int position = 7;
};

} // namespace chartplug
