// NumberField: locale-independent number conversion of data-file fields.
#include "apps/data/NumberField.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

namespace chartplug {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Only `a` is folded, so `b` has to be lower case already. The cast keeps bytes above 127 from
// reaching tolower as negative values, which would be undefined.
bool equalsIgnoringCase(std::string_view a, char const* b) {
    std::size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i])
            return false;
    return true;
}

// from_chars reports a value beyond double's range without setting it: a tiny one is 0,
// a huge one cannot be drawn.
NumberField::Value outOfRange(std::string_view text) {
    // The sign of the exponent tells the two cases apart: "1e-400" has '-' right after the 'e' and
    // becomes 0, while "1e400" does not and is Unplottable.
    std::size_t e = text.find_first_of("eE");
    bool tiny = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
    if (tiny)
        return {NumberField::Kind::Number, 0.0};
    return {NumberField::Kind::Unplottable, 0.0};
}

NumberField::Value convert(std::string_view text) {
    char const* begin = text.data();
    char const* end = begin + text.size();
    // from_chars accepts no leading '+', so it is skipped here; `begin` differing from text.data()
    // then records that a plus was seen.
    if (begin != end && *begin == '+')
        ++begin;
    // "+-1" and "++1" are no numbers; from_chars itself takes a single '-' only.
    if (begin != end && (*begin == '+' || (*begin == '-' && begin != text.data())))
        return {NumberField::Kind::Invalid, 0.0};
    double value = 0.0;
    std::from_chars_result r = std::from_chars(begin, end, value);
    // The whole text has to be consumed, so "12abc" is Invalid. This comes before the range check
    // because an out-of-range result still moves `ptr` past the digits: "1e999x" is Invalid, not
    // Unplottable.
    if (r.ptr != end || begin == end)
        return {NumberField::Kind::Invalid, 0.0};
    if (r.ec == std::errc::result_out_of_range)
        return outOfRange(text);
    if (r.ec != std::errc())
        return {NumberField::Kind::Invalid, 0.0};
    // "nan" marks a missing value; an infinity cannot be placed on a chart.
    if (std::isnan(value))
        return {NumberField::Kind::Gap, 0.0};
    // Reached for words such as "inf", which from_chars accepts as numbers.
    if (std::isinf(value))
        return {NumberField::Kind::Unplottable, 0.0};
    return {NumberField::Kind::Number, value};
}

} // namespace

bool NumberField::isMissingMarker(std::string_view raw) {
    std::string_view text = trimmed(raw);
    return equalsIgnoringCase(text, "na") || equalsIgnoringCase(text, "n/a") ||
           equalsIgnoringCase(text, "nan");
}

NumberField::Value NumberField::parse(std::string_view raw, bool decimalComma) {
    std::string_view text = trimmed(raw);
    // Tested before converting, since from_chars would turn down "NA" and an empty text, making
    // them Invalid instead of a Gap.
    if (text.empty() || isMissingMarker(text))
        return {Kind::Gap, 0.0};
    // "3,14" becomes "3.14", but "1,234.5" and "1,2,3" go on unchanged and end up Invalid at their
    // first comma. The size limit keeps the copy within `buffer`.
    if (decimalComma && std::count(text.begin(), text.end(), ',') == 1 &&
        text.find('.') == std::string_view::npos && text.size() < 64) {
        char buffer[64];
        std::copy(text.begin(), text.end(), buffer);
        std::replace(buffer, buffer + text.size(), ',', '.');
        return convert(std::string_view(buffer, text.size()));
    }
    return convert(text);
}

// The result points into the caller's characters, so it must not outlive them.
std::string_view NumberField::trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace chartplug
