// ChartReadout: what the values under the pointer are, read back through the chart's scales.
#pragma once

#include "host/Point.h"

#include <string>

namespace chartplug {

class Chart;

/// The viewer's status line and tool-tips speak in the values people read, not in the
/// graph's coordinates: dates on a time axis, the value (not its logarithm) on a
/// logarithmic one, a right axis' own values.
class ChartReadout {
public:
    /// `x: 2024-03-12 14:30:05   y: 12.5` at a device position (with `right: ...` when the
    /// chart has a right axis of its own).
    static std::wstring pointerText(Chart& chart, Point const& device);
    /// The series' name and the values of the drawn point nearest to a device position,
    /// within `radius` device units: `Close: 2003-09-19 00:00:00, 29.96`; empty for none.
    /// Each series speaks in the scale of the axis it is drawn against.
    static std::wstring pointText(Chart& chart, Point const& device, double radius = 6.0);
};

} // namespace chartplug
