// GraphViewport: the graph's regions, transforms, zoom state and own style handle.
#pragma once

#include "host/Matrix.h"
#include "host/Point.h"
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

    /// Takes the plot area out of `whole` once the decorations are known: a centred
    /// square under equal scale, else the rest inset by 10 on every side.
    void fitPlot(Region const& decorationBands);
    /// Rebuilds `base` from the plot area and the settings' ranges, then `full`. Leaves
    /// `hasBase` false (and `base` the identity) when the settings cannot give a finite,
    /// invertible mapping.
    void rebuildBase();

    /// A zoom factor for one direction limited so that the product with the current
    /// factor `current` stays within the limits (only while zoomLimited).
    double clampFactor(double factor, double current) const;
    /// Multiplies the zoom by (fx, fy) about the data origin, clamped.
    void zoomBy(double fx, double fy);
    /// Prepends the translation that makes the following zoomBy(fx, fy) keep the data
    /// point under `devicePos` in place.
    void anchorZoom(double fx, double fy, Point const& devicePos);
    /// Moves the view by a device distance, whatever the zoom.
    void panBy(double dx, double dy);
    /// No zoom, no pan; limits stay.
    void resetView();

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
    /// Whether `base` maps data to the current plot area; false before the first layout
    /// with usable settings, and then no plot content is painted.
    bool hasBase = false;
};
