// TickLabelFormat: the text of a numeric tick label, through the host's number formatter.
#pragma once

#include "host/QFormat.h"

#include <optional>
#include <string>

/// Formats tick values with the plug-in's "%L1" pattern (string table 193, entry 0) in the
/// current locale: fixed notation with `decimals` digits while the step is below 1e6,
/// exponent notation with two digits beyond. Built once per tick generation.
class TickLabelFormat {
public:
    explicit TickLabelFormat(int decimals);

    std::wstring format(double value, double step) const;
    int decimals() const { return m_decimals; }

    /// The text of a tick past the last text label (string table 193, entry 1).
    static std::wstring missingTextLabel();

    /// The string id of entry `entry` of the plug-in's string table.
    static unsigned stringId(unsigned entry) { return (193u << 16) | entry; }

private:
    int m_decimals;
    /// The formatter over the table's pattern; none when the string service does not know
    /// it (a static build that left the entry code out), and the literal "%L1" serves.
    std::optional<QFormat> m_pattern;
};
