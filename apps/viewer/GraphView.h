// GraphView: the data window a graph shows, read and set through its zoom and pan.
#pragma once

#include "host/Rect.h"

class IGraphAdapter;

namespace chartplug {

/// A view is the data rectangle the plot area shows. It is read from the graph's
/// transforms and set only through the graph's own resetView, zoom, zoomAt and pan, so
/// the axes follow as they do for the mouse. Data rectangles hold the smaller x and y in
/// left() and top().
class GraphView {
public:
    /// The data the plot area shows, zoom and pan included.
    static Rect visibleData(IGraphAdapter& graph);
    /// The data the plot area shows without zoom and pan.
    static Rect homeData(IGraphAdapter& graph);
    static bool isHome(IGraphAdapter& graph);
    /// Shows `data` in the plot area: resetView, then one zoom and one pan. A rectangle
    /// equal to the home view (to rounding) is just resetView.
    static void show(IGraphAdapter& graph, Rect const& data);
    /// Zooms so that the device rectangle fills the plot area (zoomAt its centre, then a
    /// pan that brings the centre to the plot's centre). A rectangle without area does
    /// nothing.
    static void zoomTo(IGraphAdapter& graph, Rect const& device);
    /// Equal to a millionth of the larger of their sizes.
    static bool same(Rect const& a, Rect const& b);
};

} // namespace chartplug
