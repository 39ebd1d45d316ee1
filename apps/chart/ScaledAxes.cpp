// ScaledAxes: the axes the host draws itself, for scales the graph does not know.
#include "apps/chart/ScaledAxes.h"

#include "host/Font.h"
#include "host/FontMetrics.h"
#include "host/Painter.h"
#include "interfaces/Axis.h"
#include "interfaces/IGraphAdapter.h"
#include "interfaces/IStyle.h"

#include <algorithm>
#include <cmath>

namespace chartplug {

namespace {

/// Where the graph's own ticks of a host-drawn axis sit: far beyond any view.
constexpr double FarAway = 1e200;
// Half the length of a major tick in device units. The mark straddles the plot's edge, and labels
// begin MajorHalf + LabelGap = 5 units away from it.
constexpr double MajorHalf = 3.0;
constexpr double MinorHalf = 1.5;
/// Between a tick mark and its label.
constexpr double LabelGap = 2.0;

bool horizontal(enAxisType edge) {
    return edge == AxisTop || edge == AxisBottom;
}

// The graph measures the labels it is given to size the band: a horizontal axis turns
// text labels, so their width there is the band's height.
std::wstring spacerFor(enAxisType edge, std::wstring widest) {
    FontMetrics const metrics{Font()};
    // On a vertical axis the band's width comes from the label's own width; the extra digit is the
    // room for a sign.
    if (!horizontal(edge))
        return widest + L"0";
    std::wstring spacer = L"0";
    double const needed = metrics.height() + MajorHalf + LabelGap;
    // Digits are added until the text is as wide as one line is high plus the 5 units of tick and
    // gap. With a height of 14 and digits 7 wide, 19 is needed, so three digits (21) result.
    while (metrics.width(String(spacer)) < needed)
        spacer += L"0";
    return spacer;
}

// The widest label of the whole range and of a tenth of it about its middle (zooming in
// adds digits), with room for a sign.
std::wstring widestLabel(AxisScale const& scale, double lo, double hi, double length) {
    FontMetrics const metrics{Font()};
    // The extent and gap are the ones paintAxis uses for a vertical axis, so the labels measured
    // here resemble those painted later. For a horizontal axis spacerFor ignores the result and
    // goes by the text height.
    TickFit fit;
    fit.length = length;
    fit.defaultExtent = metrics.height();
    fit.gap = 2.5 * metrics.height();
    std::wstring widest = L"0";
    auto consider = [&](AxisTicks const& ticks) {
        for (AxisTick const& t : ticks.major)
            if (metrics.width(String(t.label)) > metrics.width(String(widest)))
                widest = t.label;
    };
    consider(scale.ticks(lo, hi, fit));
    double const middle = (lo + hi) / 2;
    // This is half of the tenth, as it is taken to both sides of the middle: for 0 to 100 it is 5,
    // which gives the interval 45 to 55.
    double const tenth = (hi - lo) / 20;
    consider(scale.ticks(middle - tenth, middle + tenth, fit));
    return widest;
}

} // namespace

// An axis with text labels of its own stays with the graph even when its scale is not linear.
bool ScaledAxes::drawsAxis(AxisDescription const& a, AxisScale const& scale) {
    return a.textLabels.empty() && !scale.isLinear();
}

void ScaledAxes::add(Axis& axis, AxisDescription const& a, AxisScale const& scale, double lo,
                     double hi, double length) {
    Drawn d;
    d.edge = a.edge;
    d.scale = scale;
    d.majorTicks = a.majorTicks.value_or(true);
    // Unless the description says otherwise, only a logarithmic scale gets minor ticks.
    d.minorTicks = a.minorTicks.value_or(scale.isLog());
    d.majorGrid = a.majorGrid.value_or(false);
    d.minorGrid = a.minorGrid.value_or(false);
    d.labels = a.labels.value_or(true);
    d.visible = a.visible.value_or(true);
    // Hidden axes are stored as well; hasGrid, paintGrid and paint each skip them by their visible
    // flag.
    m_axes.push_back(d);

    // With labels switched off the spacer is empty, so no room for label text is asked for.
    std::wstring const spacer =
        d.labels ? spacerFor(a.edge, widestLabel(scale, lo, hi, length)) : std::wstring();
    axis.setTextLabelsEnabled(true);
    axis.setTextLabels({spacer, spacer, spacer});
    // The range of 1e200 to 1.2e200 with steps of 1e199 has room for three ticks, at 1, 1.1 and
    // 1.2 times FarAway, one for each of the three spacers.
    axis.setRange(FarAway, FarAway * 1.2);
    axis.setMajorStep(FarAway / 10);
    // Ticks and labels are switched on whatever the description says, because the graph sizes the
    // band by them. The description's own choices are already kept in the Drawn entry, which is
    // what gets painted.
    axis.setMajorTicksVisible(true);
    axis.setLabelsVisible(true);
    axis.setMinorTicksVisible(false);
    axis.setMajorGridVisible(false);
    axis.setMinorGridVisible(false);
}

bool ScaledAxes::hasGrid() const {
    return std::any_of(m_axes.begin(), m_axes.end(),
                       [](Drawn const& a) { return a.visible && (a.majorGrid || a.minorGrid); });
}

void ScaledAxes::paintGrid(Painter& painter, IGraphAdapter& graph) const {
    Rect const plot = graph.plotRegion().boundingRect();
    if (!hasGrid() || plot.isEmpty())
        return;
    painter.save();
    // paintAxis maps values to device positions itself, so a matrix left on the painter would
    // transform them a second time.
    painter.resetMatrix();
    painter.setClipRect(plot, ClipReplace);
    painter.setBrush(BrushTypeNone);
    for (Drawn const& a : m_axes)
        if (a.visible && (a.majorGrid || a.minorGrid))
            paintAxis(painter, graph, a, plot, true);
    painter.restore();
}

void ScaledAxes::paint(Painter& painter, IGraphAdapter& graph, Rect const& whole) const {
    if (m_axes.empty())
        return;
    painter.save();
    painter.resetMatrix();
    // The clip is the whole chart and not the plot, since the labels and the outer half of each
    // tick lie outside the plot.
    painter.setClipRect(whole, ClipReplace);
    painter.setBrush(BrushTypeNone);
    for (Drawn const& a : m_axes)
        if (a.visible)
            paintAxis(painter, graph, a, whole, false);
    painter.restore();
}

// Works out the visible interval from the current matrix, asks the scale for its ticks and maps
// each back to the device. Nothing is kept between calls, so the grid pass and the tick pass agree
// as long as the graph's view does not change between them.
void ScaledAxes::paintAxis(Painter& painter, IGraphAdapter& graph, Drawn const& a,
                           Rect const& whole, bool gridOnly) const {
    Rect const plot = graph.plotRegion().boundingRect();
    if (plot.isEmpty())
        return;
    Matrix const m = graph.dataToDevice();
    Matrix const inverse = m.inverted();
    bool const across = horizontal(a.edge);
    // The visible interval of the axis' coordinate and the device position of a value.
    double lo = across ? inverse.map(plot.topLeft()).x() : inverse.map(plot.bottomRight()).y();
    double hi = across ? inverse.map(plot.bottomRight()).x() : inverse.map(plot.topLeft()).y();
    // An axis that runs the other way yields its ends in reverse; the ticks are asked for with the
    // lower end first.
    if (lo > hi)
        std::swap(lo, hi);
    // The other coordinate is passed as 0, which makes no difference as long as the matrix only
    // scales and shifts.
    auto device = [&](double v) {
        return across ? m.map(Point(v, 0.0)).x() : m.map(Point(0.0, v)).y();
    };

    Font const font;
    FontMetrics const metrics(font);
    TickFit fit;
    fit.length = across ? plot.width() : plot.height();
    if (across) {
        // Labels side by side collide by their widths, which differ, so each one is measured. The
        // lambda refers to the local metrics, so the fit must not outlive this call.
        fit.extent = [&](std::wstring const& label) { return metrics.width(String(label)); };
        fit.defaultExtent = metrics.width(String(L"00:00"));
        fit.gap = 10.0;
    } else {
        // Vertical labels keep two and a half lines apart, about as the graph's own do.
        fit.defaultExtent = metrics.height();
        fit.gap = 2.5 * metrics.height();
    }
    AxisTicks const ticks = a.scale.ticks(lo, hi, fit);

    boost::shared_ptr<IStyle> style = graph.graphStyle();
    Color const ink(style ? style->foregroundColor() : 0xff000000u);
    Color const grid(style ? style->gridColor(AxisNone) : 0xffdddddd);
    double const edge = a.edge == AxisBottom ? plot.bottom()
                        : a.edge == AxisTop  ? plot.top()
                        : a.edge == AxisLeft ? plot.left()
                                             : plot.right();
    auto line = [&](double at, double from, double to) {
        if (across)
            painter.drawLine(Point(at, from), Point(at, to));
        else
            painter.drawLine(Point(from, at), Point(to, at));
    };
    double const far0 = across ? plot.top() : plot.left();
    double const far1 = across ? plot.bottom() : plot.right();
    // Half a unit of tolerance keeps a tick that sits exactly on the plot's end from being lost to
    // rounding.
    auto inside = [&](double d) {
        return across ? d >= plot.left() - 0.5 && d <= plot.right() + 0.5
                      : d >= plot.top() - 0.5 && d <= plot.bottom() + 0.5;
    };

    if (gridOnly) {
        Pen pen(grid);
        pen.setPenStyle(PenStyleSolid);
        painter.setPen(pen);
        // Minor lines go first, so that major ones are painted over them where both meet.
        if (a.minorGrid)
            for (double v : ticks.minor)
                if (inside(device(v)))
                    line(device(v), far0, far1);
        if (a.majorGrid)
            for (AxisTick const& t : ticks.major)
                if (inside(device(t.at)))
                    line(device(t.at), far0, far1);
        return;
    }
    painter.setPen(Pen(ink));
    if (a.minorTicks)
        for (double v : ticks.minor)
            if (inside(device(v)))
                line(device(v), edge - MinorHalf, edge + MinorHalf);
    // Labels belong to the major ticks, so without those ticks no label is painted either, even if
    // labels are on.
    if (!a.majorTicks)
        return;
    painter.setFont(font);
    for (AxisTick const& t : ticks.major) {
        double const d = device(t.at);
        if (!inside(d))
            continue;
        line(d, edge - MajorHalf, edge + MajorHalf);
        if (!a.labels)
            continue;
        String const text(t.label);
        double const w = metrics.width(text);
        // A label that would not fit in the chart at its ends is left out, its tick stays.
        if (across && (d - w / 2 < whole.left() || d + w / 2 > whole.right()))
            continue;
        // The distance from the tick down to the baseline that centres the text on it. With an
        // ascent of 10 and a descent of 4 it is 3, so the text reaches from d - 7 to d + 7.
        double const middle = (metrics.ascent() - metrics.descent()) / 2;
        switch (a.edge) {
        case AxisBottom:
            // The point given is the text's baseline; adding the ascent puts the top of the text 5
            // units below the edge.
            painter.drawText(Point(d - w / 2, edge + MajorHalf + LabelGap + metrics.ascent()),
                             text);
            break;
        case AxisTop:
            // Here the descent is taken off instead, so that the lowest part of the text ends 5
            // units above the edge.
            painter.drawText(Point(d - w / 2, edge - MajorHalf - LabelGap - metrics.descent()),
                             text);
            break;
        case AxisLeft:
            painter.drawText(Point(edge - MajorHalf - LabelGap - w, d + middle), text);
            break;
        default:
            painter.drawText(Point(edge + MajorHalf + LabelGap, d + middle), text);
        }
    }
}

} // namespace chartplug
