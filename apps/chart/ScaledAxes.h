// ScaledAxes: the axes the host draws itself, for scales the graph does not know.
#pragma once

#include "apps/chart/AxisScale.h"
#include "apps/description/AxisDescription.h"
#include "host/Rect.h"

#include <vector>

class Axis;
class IGraphAdapter;
class Painter;

namespace chartplug {

/// The graph ticks its axes evenly in its linear coordinate. Calendar ticks of a time
/// axis, the decades of a logarithmic one and the ticks of a right axis with its own range
/// are not even there, so the host draws the ticks, labels and grid lines of such axes
/// itself, for the interval visible at every paint (and so at every zoom and pan). The
/// graph's axis on that edge keeps its line and title and reserves the band: it is given
/// labels as wide as the host's, at ticks so far out that it never paints them.
class ScaledAxes {
public:
    /// Whether an axis of `scale` on `a`'s edge is drawn by the host.
    static bool drawsAxis(AxisDescription const& a, AxisScale const& scale);

    /// Makes the graph's axis on `a`'s edge a frame for the host's ticks (after the
    /// description's settings were given to it). [lo, hi] is the axis' range in graph
    /// coordinates and `length` about its length on the screen: the labels there tell how
    /// wide the band must be.
    void add(Axis& axis, AxisDescription const& a, AxisScale const& scale, double lo, double hi,
             double length);
    bool isEmpty() const { return m_axes.empty(); }

    /// Whether any of the axes draws grid lines.
    bool hasGrid() const;
    /// Paints the grid lines for the graph's current view, clipped to the plot area: before
    /// the graph's content, so that they stay behind the data.
    void paintGrid(Painter& painter, IGraphAdapter& graph) const;
    /// Paints the ticks and labels for the graph's current view; `whole` is the chart's
    /// rectangle (labels may reach beyond the plot area into it).
    void paint(Painter& painter, IGraphAdapter& graph, Rect const& whole) const;

private:
    struct Drawn {
        enAxisType edge = AxisBottom;
        AxisScale scale;
        bool majorTicks = true;
        bool minorTicks = true;
        bool majorGrid = false;
        bool minorGrid = false;
        bool labels = true;
        bool visible = true;
    };

    void paintAxis(Painter& painter, IGraphAdapter& graph, Drawn const& a, Rect const& whole,
                   bool gridOnly) const;

    std::vector<Drawn> m_axes;
};

} // namespace chartplug
