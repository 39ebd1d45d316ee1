// VisibleText: a data file's bytes as a message can show them.
#pragma once

#include <string>
#include <string_view>

namespace chartplug {

/// Messages quote fields of data files, which may hold any bytes. A NUL would cut the
/// message where it is printed, control bytes would move the terminal's cursor and broken
/// UTF-8 would show as a replacement mark: every such byte is written as `\xNN`, and the
/// rest (printable ASCII and well-formed UTF-8) as it is.
class VisibleText {
public:
    static std::string of(std::string_view text);
};

} // namespace chartplug
