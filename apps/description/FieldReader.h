// FieldReader: typed, path-aware access to one value of a JSON chart description.
#pragma once

#include "host/Color.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace chartplug {

/// A JSON value together with its place in the description ("series[2].kind") and the
/// file it came from. Every failed check throws InputError naming that place.
class FieldReader {
public:
    FieldReader(nlohmann::json const& value, std::string path, std::string const& source);

    std::string const& path() const { return m_path; }
    nlohmann::json const& json() const { return *m_value; }
    std::string const& source() const { return *m_source; }

    bool isNull() const { return m_value->is_null(); }
    bool isArray() const { return m_value->is_array(); }
    bool isObject() const { return m_value->is_object(); }
    bool isString() const { return m_value->is_string(); }
    bool isNumber() const { return m_value->is_number(); }
    bool isBoolean() const { return m_value->is_boolean(); }

    /// Checks this is an object holding no key outside `allowed` ("comment" is always
    /// allowed), so that a misspelt field is reported instead of ignored.
    void expectObject(std::vector<std::string> const& allowed) const;
    /// Checks this is an array, of exactly `size` elements when `size` is not -1.
    void expectArray(int size = -1) const;
    std::size_t size() const { return m_value->size(); }

    /// The member (absent members and null count as absent).
    bool has(char const* key) const;
    std::optional<FieldReader> member(char const* key) const;
    FieldReader required(char const* key) const;
    FieldReader element(std::size_t index) const;

    double number() const;
    /// A finite number strictly above zero.
    double positiveNumber() const;
    int integer() const;
    bool boolean() const;
    std::string utf8() const;
    std::wstring text() const;
    /// "#rgb", "#rrggbb", "#rrggbbaa", an SVG colour name, or [r, g, b(, a)] in 0..255.
    Color color() const;
    /// A two-element array of numbers.
    std::pair<double, double> numberPair() const;
    /// A pair with min < max (equal or reversed bounds are refused); a bound may be a date
    /// written as text (for a time axis).
    std::pair<double, double> range() const;
    /// A data position: a number, or a date or date-time written as text ("2008-10-01"),
    /// which is seconds since 1970-01-01 UTC, where a time axis places it.
    double position() const;
    /// [x, y] of a data position, x a number or a date.
    std::pair<double, double> positionPair() const;

    std::optional<double> optionalNumber(char const* key) const;
    std::optional<double> optionalPositive(char const* key) const;
    std::optional<bool> optionalBoolean(char const* key) const;
    std::optional<std::wstring> optionalText(char const* key) const;
    std::optional<Color> optionalColor(char const* key) const;

    /// Throws InputError "<source>: <path>: <message>".
    [[noreturn]] void fail(std::string const& message) const;

private:
    [[noreturn]] void wrongType(char const* expected) const;

    nlohmann::json const* m_value;
    std::string m_path;
    std::string const* m_source;
};

} // namespace chartplug
