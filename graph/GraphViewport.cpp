// GraphViewport: plot-area fitting, the base transform and the zoom and pan steps.
#include "graph/GraphViewport.h"

#include "host/IGraphSettings.h"
#include "host/Rect.h"

#include <cmath>

namespace {

// The largest centred square of `r`.
Rect centredSquare(Rect r) {
    double const w = r.width();
    double const h = r.height();
    if (h > w) {
        r.moveTop(r.top() + (h - w) * 0.5);
        r.setHeight(w);
    } else if (w > h) {
        r.moveLeft(r.left() + (w - h) * 0.5);
        r.setWidth(h);
    }
    return r;
}

Rect insetBy10(Rect r) {
    r.moveLeft(r.left() + 10);
    r.moveTop(r.top() + 10);
    r.setWidth(r.width() - 20);
    r.setHeight(r.height() - 20);
    return r;
}

bool isUsableScale(double s) {
    return std::isfinite(s) && s != 0.0;
}

bool isFiniteMatrix(Matrix const& m) {
    return std::isfinite(m.m11()) && std::isfinite(m.m12()) && std::isfinite(m.m21()) &&
           std::isfinite(m.m22()) && std::isfinite(m.dx()) && std::isfinite(m.dy());
}

} // namespace

void GraphViewport::fitPlot(Region const& decorationBands) {
    decorations = decorationBands;
    plot = decorations.isEmpty() ? whole : whole.subtract(decorations);
    Rect const r = plot.boundingRect();
    // Without settings there is no equal-scale request to honour.
    if (settings && settings->equalScale()) {
        plot = plot.intersect(Region(centredSquare(r)));
        return;
    }
    Rect const inset = insetBy10(r);
    // A region too small for the inset keeps the whole rest as its plot area.
    if (!inset.isEmpty())
        plot = plot.intersect(Region(inset));
}

void GraphViewport::rebuildBase() {
    base.reset();
    hasBase = false;
    if (settings) {
        Rect const r = plot.boundingRect();
        double xr[2] = {0.0, 0.0};
        double yr[2] = {0.0, 0.0};
        settings->range(xr, 1, 1);
        settings->range(yr, 2, 1);
        double const sx = r.width() / settings->span(1);
        double const sy = r.height() / settings->span(2);
        // A zero or non-finite span (or range) would give a singular or NaN mapping;
        // such a layout keeps the identity and paints no plot content.
        if (isUsableScale(sx) && isUsableScale(sy) && std::isfinite(xr[0]) &&
            std::isfinite(yr[1])) {
            Matrix m;
            m.translate(r.left(), r.top());
            m.scale(sx, sy);
            m.translate(-xr[0], yr[1]);
            m = Matrix(1, 0, 0, -1, 0, 0) * m;
            // Finite bounds can still overflow on the way (a range of -1e308..1e308 has
            // an infinite span and offset): such a mapping is as unusable as a NaN one.
            if (isFiniteMatrix(m)) {
                base = m;
                hasBase = true;
            }
        }
    }
    recompose();
}

double GraphViewport::clampFactor(double factor, double current) const {
    if (!zoomLimited)
        return factor;
    if (factor * current < minZoom)
        return minZoom / current;
    if (factor * current > maxZoom)
        return maxZoom / current;
    return factor;
}

void GraphViewport::zoomBy(double fx, double fy) {
    fx = clampFactor(fx, zoomX);
    fy = clampFactor(fy, zoomY);
    zoomX *= fx;
    zoomY *= fy;
    zoomMatrix.scale(fx, fy);
    recompose();
}

void GraphViewport::anchorZoom(double fx, double fy, Point const& devicePos) {
    Point const p = full.inverted().map(devicePos);
    double const cx = clampFactor(fx, zoomX);
    double const cy = clampFactor(fy, zoomY);
    zoomMatrix.translate(p.x() * (1 - cx), p.y() * (1 - cy));
}

void GraphViewport::panBy(double dx, double dy) {
    Rect const r = base.inverted().mapRect(Rect(0, 0, std::fabs(dx), std::fabs(dy)));
    double const sx = dx < 0 ? 1 : -1;
    double const sy = dy < 0 ? 1 : -1;
    panMatrix.translate(r.width() * sx, r.height() * sy);
    recompose();
}

void GraphViewport::resetView() {
    zoomX = 1.0;
    zoomY = 1.0;
    panMatrix.reset();
    zoomMatrix.reset();
    recompose();
}
