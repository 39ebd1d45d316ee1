// LogTicks: the ticks of a logarithmic axis, in decades.
#pragma once

#include "apps/chart/AxisTicks.h"

#include <string>

namespace chartplug {

/// Ticks for a visible interval [lo, hi] of exponents (log10 of the values). Major ticks
/// at powers of ten, every k-th decade when the labels would crowd; minor ticks at 2 to 9
/// times them while a decade is long enough on the screen for them. Labels read `0.01`,
/// `1`, `100` while every visible power lies in 1e-4..1e5, `10⁻⁷` and `10¹²` beyond.
/// Where less than two powers are visible, the minor ticks carry labels too (`20`, `50`).
class LogTicks {
public:
    static AxisTicks of(double lo, double hi, TickFit const& fit);
    /// The label of 10^exponent in the chosen form.
    static std::wstring powerLabel(int exponent, bool plain);
};

} // namespace chartplug
