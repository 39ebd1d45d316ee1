// NumberField: locale-independent number conversion of data-file fields.
#include "apps/data/NumberField.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <locale.h>
#include <stdlib.h>
#include <string>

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

// from_chars reports a value beyond double's range without setting it. Whether it is
// tiny (it reads as 0, or as the nearest denormal) or huge (it cannot be drawn) is a matter
// of its magnitude, which no look at the text tells simply (1000e-1 and 0.001e4 are
// large): the C library's strtod, in the C locale, judges it.
NumberField::Value outOfRange(char const* begin, char const* end) {
    static locale_t const cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    std::string const copy(begin, end); // strtod needs a terminated text
    double const value = strtod_l(copy.c_str(), nullptr, cLocale);
    if (std::isinf(value))
        return {NumberField::Kind::Unplottable, 0.0};
    return {NumberField::Kind::Number, value};
}

NumberField::Value convert(std::string_view text) {
    char const* begin = text.data();
    char const* end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    // "+-1" and "++1" are no numbers; from_chars itself takes a single '-' only.
    if (begin != end && (*begin == '+' || (*begin == '-' && begin != text.data())))
        return {NumberField::Kind::Invalid, 0.0};
    double value = 0.0;
    std::from_chars_result r = std::from_chars(begin, end, value);
    if (r.ptr != end || begin == end)
        return {NumberField::Kind::Invalid, 0.0};
    if (r.ec == std::errc::result_out_of_range)
        return outOfRange(begin, end);
    if (r.ec != std::errc())
        return {NumberField::Kind::Invalid, 0.0};
    // "nan" marks a missing value; an infinity cannot be placed on a chart.
    if (std::isnan(value))
        return {NumberField::Kind::Gap, 0.0};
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
    if (text.empty() || isMissingMarker(text))
        return {Kind::Gap, 0.0};
    if (decimalComma && std::count(text.begin(), text.end(), ',') == 1 &&
        text.find('.') == std::string_view::npos) {
        constexpr std::size_t Short = 64;
        char buffer[Short];
        std::string longer; // numbers of any length are read
        char* copy = text.size() <= Short ? buffer : (longer.resize(text.size()), longer.data());
        std::copy(text.begin(), text.end(), copy);
        std::replace(copy, copy + text.size(), ',', '.');
        return convert(std::string_view(copy, text.size()));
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
