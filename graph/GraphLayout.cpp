// GraphAdapter: layout of titles, legend, axes and plot area, the transforms and painting.
#include "graph/GraphAdapter.h"

#include "graph/GraphAdapterWalk.h"

#include "annotations/LegendElementAdapter.h"
#include "annotations/TitleElementAdapter.h"
#include "axes/AxisElementAdapter.h"
#include "elements/GraphElement.h"
#include "elements/IElementAdapter.h"
#include "elements/PointElementAdapter.h"
#include "graph/GraphViewport.h"
#include "host/Color.h"
#include "host/PaintTypes.h"
#include "host/Painter.h"
#include "host/Rect.h"
#include "interfaces/IStyle.h"

#include <utility>

namespace {

// An axis sees zoom and pan only along its own direction.
Matrix alongAxis(Matrix const& m, int type) {
    if (type == AxisTop || type == AxisBottom)
        return Matrix(m.m11(), m.m12(), m.m21(), 1, m.dx(), 0);
    if (type == AxisLeft || type == AxisRight)
        return Matrix(1, m.m12(), m.m21(), m.m22(), 0, m.dy());
    return m;
}

// The frame runs 2 units outside the painted region.
Rect frameOf(Rect r) {
    r.moveLeft(r.left() - 2);
    r.moveTop(r.top() - 2);
    r.setWidth(r.width() + 4);
    r.setHeight(r.height() + 4);
    return r;
}

} // namespace

// --- layout ---

void GraphAdapter::setRegion(Region const& whole) {
    GraphViewport& vp = *m_viewport;
    vp.whole = whole;
    vp.fitPlot(decorationRegion(whole));
    vp.rebuildBase();
    for (auto const& entry : m_axes) {
        entry.second->fitToPlotArea();
        entry.second->markRebuildPending();
    }
    pushTransforms();
}

Region const& GraphAdapter::region() {
    return m_viewport->whole;
}

Region const& GraphAdapter::plotRegion() {
    return m_viewport->plot;
}

// Who gets space first: title, subtitle, legend, then the axes in type order.
Region GraphAdapter::decorationRegion(Region const& whole) {
    Region result;
    Region available = whole;
    if (m_viewport->titleVisible) {
        if (m_title)
            result = result.unite(m_title->layoutBand(available));
        if (m_subtitle)
            result = result.unite(m_subtitle->layoutBand(available));
    }
    if (m_legendVisible && m_legend)
        result = result.unite(m_legend->layout(available));
    for (auto const& entry : m_axes)
        result = result.unite(entry.second->layoutBand(available));
    return result;
}

Matrix const& GraphAdapter::dataToDevice() {
    return m_viewport->full;
}

Matrix const& GraphAdapter::baseTransform() {
    return m_viewport->base;
}

Matrix const& GraphAdapter::viewTransform() {
    m_viewport->view = m_viewport->zoomMatrix * m_viewport->panMatrix;
    return m_viewport->view;
}

void GraphAdapter::pushTransforms() {
    Matrix const& full = m_viewport->full;
    walkSeries(
        [&](IElementAdapter& adapter) {
            PointElementAdapter::transformIfPlain(adapter, full);
            return false;
        },
        [&](CompactRun& points) {
            points.transform(full);
            return false;
        });
    for (auto const& entry : m_axes)
        entry.second->transform(m_viewport->base);
}

void GraphAdapter::markAxesForRebuild() {
    for (auto const& entry : m_axes)
        entry.second->markRebuildPending();
}

// --- painting ---

bool GraphAdapter::paint(Painter& painter, int pass) {
    if (m_viewport->whole.isEmpty())
        return false;
    // Held, and given back however the paint ends (a paint within a paint included).
    struct HoldModel {
        boost::shared_ptr<IGraphModel>& held;
        boost::shared_ptr<IGraphModel> const before;
        HoldModel(boost::shared_ptr<IGraphModel>& slot, boost::shared_ptr<IGraphModel> const& model)
            : held(slot), before(std::exchange(slot, model)) {}
        ~HoldModel() { held = before; }
    } const hold(m_paintingModel, m_model);
    painter.save();
    painter.setRenderHint(0, true);
    if (pass == -1)
        paintBackground(painter);
    paintDecorations(painter, pass);
    // Without a base transform (no usable settings yet) the plot content has no place.
    if (!m_viewport->plot.isEmpty() && m_viewport->hasBase)
        paintPlotContent(painter, pass);
    painter.restore();
    return true;
}

void GraphAdapter::paintBackground(Painter& painter) {
    Rect const r = m_viewport->whole.boundingRect();
    painter.setPen(PenTypeNone);
    painter.setBrush(Color(graphStyle()->backgroundColor()));
    painter.drawRect(r);
    painter.setPen(Color(graphStyle()->foregroundColor()));
    painter.setBrush(BrushTypeNone);
    painter.drawRect(frameOf(r));
}

// Decorations paint with whatever matrix the host's painter has.
void GraphAdapter::paintDecorations(Painter& painter, int pass) {
    if (m_viewport->titleVisible && m_title)
        m_title->paint(painter, pass);
    // The subtitle paints even while titles are hidden (it then has no band of its own).
    if (m_subtitle)
        m_subtitle->paint(painter, pass);
    if (m_legendVisible && m_legend)
        m_legend->paint(painter, pass);
}

void GraphAdapter::paintAxes(Painter& painter, int pass) {
    for (auto const& entry : m_axes) {
        painter.save();
        painter.setMatrix(alongAxis(viewTransform(), entry.first), true);
        entry.second->paint(painter, pass);
        painter.restore();
    }
}

void GraphAdapter::paintPlotContent(Painter& painter, int pass) {
    painter.setBrush(BrushTypeNone);
    painter.setPen(Color(0, 0, 0, 255));
    painter.setMatrix(m_viewport->base, true);
    paintAxes(painter, pass);
    // Series, crosshair and labels go through the full transform alone, clipped to the
    // plot area: the host's matrix no longer applies.
    painter.resetMatrix();
    Rect const clip = m_viewport->plot.boundingRect();
    painter.setClipRect(clip, ClipReplace);
    painter.setMatrix(m_viewport->full, false);
    struct ClipKnown {
        std::optional<Rect>& known;
        ClipKnown(std::optional<Rect>& k, Rect const& clip) : known(k) { known = clip; }
        ~ClipKnown() { known.reset(); }
    } const clipKnown(m_plotContentClip, clip);
    walkSeries(
        [&](IElementAdapter& adapter) {
            adapter.paint(painter, pass);
            return false;
        },
        [&](CompactRun& points) {
            points.paint(painter, pass);
            return false;
        });
    for (auto const* list : {&m_crosshair, &m_labels}) {
        for (auto const& element : *list) {
            if (IElementAdapter* adapter = adapterOf(element))
                adapter->paint(painter, pass);
        }
    }
}
