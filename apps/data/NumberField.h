// NumberField: reads a number from a data file's field the same way in every locale.
#pragma once

#include <optional>
#include <string_view>

namespace chartplug {

/// Converts the text of a field with std::from_chars, so the user's locale (a decimal
/// comma, digit grouping) never changes what a file means.
class NumberField {
public:
    enum class Kind {
        /// A finite number (an underflow reads as 0).
        Number,
        /// A missing value: empty or blank, NA, N/A, NaN.
        Gap,
        /// A value no chart can place: an infinity or an overflow.
        Unplottable,
        /// Text that is not a number.
        Invalid,
    };
    struct Value {
        Kind kind = Kind::Gap;
        double number = 0.0;
    };

    /// Blanks around the number are allowed, and a leading '+'. With `decimalComma`
    /// (files separated by semicolons, as spreadsheets in comma-decimal locales write
    /// them) a field with one comma and no point reads the comma as the point.
    static Value parse(std::string_view text, bool decimalComma = false);
    /// Whether the text is one of the words that mark a missing value (NA, N/A, NaN).
    static bool isMissingMarker(std::string_view text);
    /// The text without the blanks (ASCII white space) around it, the same in every
    /// locale: how every field of a data file is read.
    static std::string_view trimmed(std::string_view text);
};

} // namespace chartplug
