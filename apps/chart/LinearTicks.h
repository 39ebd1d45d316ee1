// LinearTicks: evenly spaced ticks at round numbers, for axes the host draws.
#pragma once

#include "apps/chart/AxisTicks.h"

#include <string>

namespace chartplug {

/// Ticks at multiples of 1, 2, 2.5 or 5 times a power of ten over [lo, hi]: the finest such
/// step whose labels keep apart, labelled in the default locale with as many digits as the
/// step needs; minor ticks at a fifth (a half for 2.5) of the step.
class LinearTicks {
public:
    static AxisTicks of(double lo, double hi, TickFit const& fit);
    /// `value` as a label of ticks `step` apart.
    static std::wstring label(double value, double step);
};

} // namespace chartplug
