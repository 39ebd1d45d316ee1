// ReferenceNumber: a plain reading of a number field, against which the data fuzzer checks
// NumberField.
#pragma once

#include <cctype>
#include <cmath>
#include <locale.h>
#include <stdlib.h>
#include <string>
#include <string_view>

namespace chartplug {
namespace fuzz {

/// What a field means as a number, by the documented rules, written as plainly as
/// possible: blanks around, NA, N/A and NaN are gaps, one leading '+' or '-', a decimal
/// number in the C library's syntax (no hexadecimal), inf and infinity; in a semicolon
/// file one comma and no point is a decimal comma. The value is the C locale's strtod.
class ReferenceNumber {
public:
    enum class Kind { Number, Gap, Unplottable, Invalid };
    struct Value {
        Kind kind = Kind::Invalid;
        double number = 0.0;
    };

    static bool isBlank(char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    }

    static std::string_view trimmed(std::string_view s) {
        std::size_t b = 0;
        std::size_t e = s.size();
        while (b < e && isBlank(s[b]))
            ++b;
        while (e > b && isBlank(s[e - 1]))
            --e;
        return s.substr(b, e - b);
    }

    static std::string lower(std::string_view s) {
        std::string out;
        for (char c : s)
            out += char(std::tolower(static_cast<unsigned char>(c)));
        return out;
    }

    static Value read(std::string_view raw, bool decimalComma) {
        std::string text(trimmed(raw));
        std::string const l = lower(text);
        if (text.empty() || l == "na" || l == "n/a" || l == "nan")
            return {Kind::Gap, 0.0};
        std::size_t commas = 0;
        for (char c : text)
            commas += c == ',';
        if (decimalComma && commas == 1 && text.find('.') == std::string::npos)
            text[text.find(',')] = '.';
        std::size_t at = 0;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        std::string const rest = lower(std::string_view(text).substr(at));
        if (rest == "inf" || rest == "infinity")
            return {Kind::Unplottable, 0.0};
        if (rest == "nan" || isNanWithPayload(rest))
            return {Kind::Gap, 0.0};
        if (!isDecimal(rest))
            return {Kind::Invalid, 0.0};
        double const v = cValue(text);
        if (std::isinf(v))
            return {Kind::Unplottable, 0.0};
        return {Kind::Number, v};
    }

    /// strtod in the C locale, whatever the process's locale is.
    static double cValue(std::string const& text) {
        static locale_t const c = newlocale(LC_ALL_MASK, "C", locale_t(0));
        return strtod_l(text.c_str(), nullptr, c);
    }

private:
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // nan(n-char-sequence)
    static bool isNanWithPayload(std::string const& s) {
        if (s.size() < 5 || s.compare(0, 4, "nan(") != 0 || s.back() != ')')
            return false;
        for (std::size_t i = 4; i + 1 < s.size(); ++i)
            if (!std::isalnum(static_cast<unsigned char>(s[i])) && s[i] != '_')
                return false;
        return true;
    }

    // digits [. digits] or . digits, then [e|E [+|-] digits]
    static bool isDecimal(std::string const& s) {
        std::size_t i = 0;
        std::size_t mantissa = 0;
        while (i < s.size() && isDigit(s[i]))
            ++i, ++mantissa;
        if (i < s.size() && s[i] == '.') {
            ++i;
            while (i < s.size() && isDigit(s[i]))
                ++i, ++mantissa;
        }
        if (mantissa == 0)
            return false;
        if (i < s.size() && s[i] == 'e') {
            ++i;
            if (i < s.size() && (s[i] == '+' || s[i] == '-'))
                ++i;
            std::size_t exponent = 0;
            while (i < s.size() && isDigit(s[i]))
                ++i, ++exponent;
            if (exponent == 0)
                return false;
        }
        return i == s.size();
    }
};

} // namespace fuzz
} // namespace chartplug
