// GraphViewport: the graph's regions, transforms, zoom state and own style handle.
#pragma once

#include "host/Matrix.h"
#include "host/Region.h"
#include "style/StyleHandle.h"

class GraphAdapter;
class IGraphSettings;

/// Private to the graph adapter: elements reach its regions and transforms only through
/// graph operations. `full` is always zoomMatrix * panMatrix * base.
class GraphViewport {
public:
    explicit GraphViewport(GraphAdapter* owner) : graph(owner) {}

    /// Recomputes `full` after base, zoomMatrix or panMatrix changed.
    void recompose() { full = zoomMatrix * (panMatrix * base); }

    Region plot;
    Region whole;
    Region decorations;
    GraphAdapter* graph;
    IGraphSettings* settings = nullptr;
    Matrix base;
    Matrix zoomMatrix;
    Matrix panMatrix;
    Matrix full;
    Matrix view;
    double zoomX = 1.0;
    double zoomY = 1.0;
    double minZoom = 1.0;
    double maxZoom = 10.0;
    StyleHandle graphStyle;
    bool zoomLimited = false;
    bool titleVisible = true;
};
