// CrosshairLayer: the crosshair drawn by a graph of its own, over a picture of the chart.
#pragma once

#include "host/Point.h"
#include "hostkit/RangeSettings.h"

#include <boost/shared_ptr.hpp>

#include <memory>

class IGraphAdapter;
class Painter;

namespace chartplug {

class Chart;
class TableModel;

/// A crosshair move changes two lines, but the chart's graph paints them only with
/// everything else: over a million points a frame costs a whole rendering. The layer
/// holds a second graph without series, axes or titles, laid out so that its plot area
/// and transform are the chart's, and places the crosshair on it as the chart would (over
/// the visible data); painted over a picture of the chart without a crosshair, it gives
/// the chart's picture with one, for the cost of two lines. Only what the chart paints
/// after its crosshair (labels, contour fills, the host's axes) then lies under it.
class CrosshairLayer {
public:
    explicit CrosshairLayer(std::unique_ptr<IGraphAdapter> graph);
    ~CrosshairLayer();
    CrosshairLayer(CrosshairLayer const&) = delete;
    CrosshairLayer& operator=(CrosshairLayer const&) = delete;

    /// Places the crosshair at `devicePos` over `chart` as it shows now. False, with no
    /// crosshair placed, where the layer cannot lay out as the chart does.
    bool place(Chart& chart, Point const& devicePos);
    void remove();
    bool isPlaced() const { return m_placed; }
    /// The crosshair, if placed (no background).
    void paint(Painter& painter);

private:
    bool layOutLike(IGraphAdapter& chartGraph);

    // The graph borrows the settings and shares the model: both outlive it.
    RangeSettings m_settings;
    boost::shared_ptr<TableModel> m_model;
    std::unique_ptr<IGraphAdapter> m_graph;
    bool m_placed = false;
};

} // namespace chartplug
