// Reads any style property through the operations of a view, as one number per property.
#pragma once

#include "style/PropertyId.h"
#include "style/PropertyStyle.h"
#include "style/StyleKind.h"
#include "style/StyleRegistry.h"

namespace chartplug::test {

/// Colours come back packed, booleans as 0/1, fonts as their point size. Ids without a
/// read operation (the second grid and tick colours) are taken from the secondary record.
inline double readThrough(PropertyStyle& view, int id) {
    switch (id) {
    case BackgroundColor:
        return view.backgroundColor();
    case ForegroundColor:
        return view.foregroundColor();
    case SelectionColor:
        return view.selectionColor();
    case PointColor:
        return view.color(PointKind);
    case AlternateColor:
        return view.alternateColor();
    case PointPattern:
        return view.pattern(PointKind);
    case PointSize:
        return view.size(PointKind);
    case LineColor:
        return view.color(LineKind);
    case LinePattern:
        return view.pattern(LineKind);
    case LineWidth:
        return view.size(LineKind);
    case ShowPoints:
        return view.showPoints() ? 1.0 : 0.0;
    case BarColor:
        return view.color(BarKind);
    case OutlineColor:
        return view.outlineColor();
    case BarSize:
        return view.size(BarKind);
    case BarPattern:
        return view.pattern(BarKind);
    case ContourColor:
        return view.color(ContourKind);
    case ContourPattern:
        return view.pattern(ContourKind);
    case ContourSize:
        return view.size(ContourKind);
    case TitleFont:
        return view.titleFont().pointSize();
    case LegendFont:
        return view.legendFont().pointSize();
    case AxisFont:
        return view.axisFont().pointSize();
    case AxisColor:
        return view.axisColor(AxisLeft);
    case AxisWidth:
        return view.axisWidth(AxisLeft);
    case GridColor:
        return view.gridColor(AxisLeft);
    case TickColor:
        return view.tickColor(AxisLeft);
    case AxisValueA:
        return view.axisValueA(AxisLeft);
    case AxisValueB:
        return view.axisValueB(AxisLeft);
    default:
        return StyleRegistry::record(view.secondaryHandle().id()).colours.at(id);
    }
}

} // namespace chartplug::test
