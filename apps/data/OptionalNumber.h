// OptionalNumber: a number or none, in the room of a double.
#pragma once

#include <limits>
#include <optional>

namespace chartplug {

/// Like std::optional<double> for finite values, in 8 bytes instead of 16: none is kept as
/// NaN, which no data value is (readers turn NaN and infinite fields into gaps).
class OptionalNumber {
public:
    OptionalNumber() = default;
    OptionalNumber(double v) : m_value(v) {}
    OptionalNumber(std::optional<double> v) : m_value(v.value_or(None)) {}

    bool has_value() const { return m_value == m_value; }
    explicit operator bool() const { return has_value(); }
    double operator*() const { return m_value; }
    void reset() { m_value = None; }
    std::optional<double> get() const {
        return has_value() ? std::optional<double>(m_value) : std::nullopt;
    }
    friend bool operator==(OptionalNumber const& a, double b) { return a.m_value == b; }

private:
    static constexpr double None = std::numeric_limits<double>::quiet_NaN();
    double m_value = None;
};

} // namespace chartplug
