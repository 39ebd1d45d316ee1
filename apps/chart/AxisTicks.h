// AxisTicks: the ticks a host-drawn axis shows for one visible interval.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace chartplug {

/// One labelled tick: where it sits (in the unit the generator was given) and its text.
struct AxisTick {
    double at = 0.0;
    std::wstring label;
};

/// Major ticks with labels and unlabelled minor ticks, in value order.
struct AxisTicks {
    std::vector<AxisTick> major;
    std::vector<double> minor;
};

/// What a tick generator needs to know to keep labels apart: how long the visible
/// interval is on the screen, and how much room a label takes along the axis.
struct TickFit {
    /// Device length of the visible interval.
    double length = 500.0;
    /// Room of one label along the axis (its width on a horizontal axis, its height on a
    /// vertical one); empty: every label takes `defaultExtent`.
    std::function<double(std::wstring const&)> extent;
    double defaultExtent = 30.0;
    /// Free room between neighbouring labels.
    double gap = 8.0;

    double extentOf(std::wstring const& label) const {
        return extent ? extent(label) : defaultExtent;
    }
    /// The most ticks that could fit at all: every label at least `minimum` long.
    double maxCount(double minimum) const { return std::max(2.0, length / (minimum + gap)); }
    /// Whether the labels of `ticks` (positions in [lo, hi]) keep apart on the screen.
    bool fits(AxisTicks const& ticks, double lo, double hi) const {
        if (!(hi > lo))
            return false;
        double const scale = length / (hi - lo);
        for (std::size_t i = 1; i < ticks.major.size(); ++i) {
            double const spacing = (ticks.major[i].at - ticks.major[i - 1].at) * scale;
            double const needed =
                (extentOf(ticks.major[i].label) + extentOf(ticks.major[i - 1].label)) / 2 + gap;
            if (spacing < needed)
                return false;
        }
        return true;
    }
};

} // namespace chartplug
