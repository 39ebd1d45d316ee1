// GraphAdapter: zoom, pan, view reset and the zoom limits.
#include "graph/GraphAdapter.h"

#include "graph/GraphViewport.h"

#include <algorithm>
#include <cmath>

// Shared last step of zoom, pan and reset: the viewport must already hold its new matrices when
// they are pushed.
void GraphAdapter::viewChanged() {
    pushTransforms();
    markAxesForRebuild();
}

void GraphAdapter::zoom(double fx, double fy) {
    m_viewport->zoomBy(fx, fy);
    viewChanged();
}

void GraphAdapter::zoomAt(double fx, double fy, Point const& devicePos) {
    // Must come before zoom(): the anchor shift is worked out from the zoom still in force. Both
    // steps get the unclamped factors and clamp them against that same zoom, so shift and scale
    // agree.
    m_viewport->anchorZoom(fx, fy, devicePos);
    zoom(fx, fy);
}

void GraphAdapter::pan(double dx, double dy) {
    m_viewport->panBy(dx, dy);
    viewChanged();
}

void GraphAdapter::resetView() {
    m_viewport->resetView();
    viewChanged();
}

double GraphAdapter::zoomX() {
    return m_viewport->zoomX;
}

double GraphAdapter::zoomY() {
    return m_viewport->zoomY;
}

double GraphAdapter::zoomFactor() {
    return std::max(m_viewport->zoomX, m_viewport->zoomY);
}

// Rounded, not truncated: 0.29 * 100 is 28.999... in binary and must read back as 29.
int GraphAdapter::minZoomPercent() {
    return static_cast<int>(std::lround(m_viewport->minZoom * 100));
}

int GraphAdapter::maxZoomPercent() {
    return static_cast<int>(std::lround(m_viewport->maxZoom * 100));
}

// Percentages are kept as factors, 250 becoming 2.5. The current zoom is not adjusted; limits act
// on the next zoom step, and only while zoomLimited is set.
bool GraphAdapter::setZoomPercentLimits(int minPercent, int maxPercent) {
    m_viewport->minZoom = minPercent / 100.0;
    m_viewport->maxZoom = maxPercent / 100.0;
    return true;
}

bool GraphAdapter::isZoomLimited() {
    return m_viewport->zoomLimited;
}

void GraphAdapter::setZoomLimited(bool limited) {
    m_viewport->zoomLimited = limited;
}
