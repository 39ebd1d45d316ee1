// AxisElementAdapter: the axis's host operations, tick generation, layout and painting.
#include "axes/AxisElementAdapter.h"

#include "annotations/TextElementAdapter.h"
#include "axes/TickArithmetic.h"
#include "axes/TickLabelFormat.h"
#include "elements/PointElementAdapter.h"
#include "graph/GraphAdapter.h"
#include "host/FontMetrics.h"
#include "host/IGraphSettings.h"
#include "host/Painter.h"
#include "style/DefaultStyles.h"
#include "style/PropertyStyle.h"
#include "style/StyleKind.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <optional>
#include <utility>

namespace {

// Turns an axis's range and steps into tick points, reserves a band for labels and title, and
// paints the result. Most setters store a value and set m_rebuildPending; the next layoutBand or
// paint then calls update, which reads the range, picks steps and generates ticks. Generation also
// measures labels, and those maxima drive the band size, the label skip and the title position.
// layoutBand runs first, fitToPlotArea once the plot area is known, then paint. Painting generates
// numeric ticks again for the visible interval, while text labels keep the ticks from update.
constexpr double kMajorHalfLength = 3.0;
constexpr double kMinorHalfLength = 1.5;
// Stands in for a label extent of zero in layoutBand, so that an axis without measured ticks still
// gets a thin band.
constexpr double kUnmeasuredLabelSize = 2.0;

/// Label position codes of major ticks (those of the point label).
int labelPositionFor(enAxisType type, bool textLabels) {
    // Text labels change the code on the top and bottom axes alone, the same two where
    // addMajorTick turns the text.
    switch (type) {
    case AxisTop:
        return textLabels ? 9 : 2;
    case AxisBottom:
        return textLabels ? 9 : 7;
    case AxisLeft:
        return 4;
    case AxisRight:
        return 5;
    default:
        return 7;
    }
}

// Relies on the enum declaring the four edges in a row, from AxisTop to AxisRight.
bool isAxisEdge(enAxisType type) {
    return type >= AxisTop && type <= AxisRight;
}

} // namespace

/// What measuring labels needs during one tick generation: the label format, and the font
/// metrics of major and minor labels, each made once on first use rather than per tick.
struct AxisElementAdapter::TickLabeller {
    // Takes the decimals by value, so it must be made after autoStep has had its chance to change
    // them.
    explicit TickLabeller(int decimals) : format(decimals) {}

    TickLabelFormat format;
    std::optional<FontMetrics> majorMetrics;
    // Meaningful once majorMetrics is set; both are filled together from the first major tick.
    double majorMargin = 0.0;
    std::optional<FontMetrics> minorMetrics;
};

// --- construction ---

AxisElementAdapter::AxisElementAdapter(GraphAdapter* owner)
    : LineElementAdapter(owner),
      m_majorVisitor(boost::make_shared<TickVisitor>(this, false, kMajorHalfLength)),
      m_minorVisitor(boost::make_shared<TickVisitor>(this, true, kMinorHalfLength)) {}

AxisElementAdapter::~AxisElementAdapter() {
    m_minorTickPoints.clear();
    m_textLabels.clear();
    m_titleElement.reset();
}

// --- Axis operations ---

Axis* AxisElementAdapter::setTitle(std::wstring text) {
    // The title element is made on the first call. For a vertical title the host has to set the
    // type before that call, since later calls change nothing but the text.
    m_titleText = text;
    if (!m_titleElement) {
        // The orientation follows the type at creation and is kept afterwards.
        m_titleElement = std::make_unique<TextElementAdapter>();
        m_titleElement->setFont(resolvedStyle()->axisFont());
        if (m_type == AxisLeft || m_type == AxisRight)
            m_titleElement->vertical = 1;
        if (m_type == AxisRight)
            m_titleElement->topToBottom = 1;
    }
    m_titleElement->setText(m_titleText);
    return this;
}

// Like most setters here, this marks the ticks as out of date and leaves the work to the next
// layout or paint, so several calls in a row cost one rebuild. Returning this lets calls be
// chained.
Axis* AxisElementAdapter::setVisible(bool visible) {
    m_displayFlags.visible = visible;
    m_rebuildPending = true;
    return this;
}

// Keeps min <= max by swapping. With numeric labels and a graph that has settings, the next update
// of a visible axis replaces these values with the range from the settings; with text labels they
// stay.
Axis* AxisElementAdapter::setRange(double min, double max) {
    if (min > max)
        std::swap(min, max);
    m_min = min;
    m_max = max;
    m_rebuildPending = true;
    return this;
}

void AxisElementAdapter::updateRangeFromData() {
    IGraphSettings* settings = m_graph ? m_graph->settings() : nullptr;
    if (settings) {
        // One buffer serves both directions: the cross range is copied out before the second call
        // overwrites it.
        double out[2] = {0.0, 0.0};
        if (isHorizontal()) {
            settings->range(out, 2, 1);
            m_crossLow = out[0];
            m_crossHigh = out[1];
            // Text labels keep the range from setTextLabels, which counts labels and not data
            // units.
            if (!m_textLabelsEnabled) {
                settings->range(out, 1, 1);
                m_min = out[0];
                m_max = out[1];
            }
        } else if (isVertical()) {
            settings->range(out, 1, 1);
            m_crossLow = out[0];
            m_crossHigh = out[1];
            if (!m_textLabelsEnabled) {
                settings->range(out, 2, 1);
                m_min = out[0];
                m_max = out[1];
            }
        }
    }
    m_rebuildPending = true;
}

Axis* AxisElementAdapter::setMinorStep(double step) {
    // Zero would never advance, so it becomes 1. Unlike the major step, this one is not marked as
    // fixed: while the major step is automatic, autoStep overwrites it.
    m_minorStep = step == 0.0 ? 1.0 : step;
    m_rebuildPending = true;
    return this;
}

Axis* AxisElementAdapter::setMinorTicksVisible(bool visible) {
    m_displayFlags.minorTicks = visible;
    m_rebuildPending = true;
    return this;
}

Axis* AxisElementAdapter::setAuxiliaryFlag(bool on) {
    m_auxiliaryFlag = on;
    m_rebuildPending = true;
    return this;
}

Axis* AxisElementAdapter::setMinorGridVisible(bool visible) {
    m_displayFlags.minorGrid = visible;
    m_rebuildPending = true;
    return this;
}

Axis* AxisElementAdapter::setMajorStep(double step) {
    m_majorStep = step == 0.0 ? 10.0 : step;
    // A negative minor step means none has been chosen yet, so it follows the major one:
    // setMajorStep(4) gives 2, and setMajorStep(0) gives a major step of 10 and a minor step of 5.
    if (m_minorStep < 0.0)
        m_minorStep = m_majorStep * 0.5;
    // Keeps update from calling autoStep over the host's value; generateTicks and
    // ensureUsableSteps clear it again when the step does not fit the interval.
    m_majorStepFixed = true;
    m_rebuildPending = true;
    return this;
}

Axis* AxisElementAdapter::setMajorTicksVisible(bool visible) {
    m_displayFlags.majorTicks = visible;
    m_rebuildPending = true;
    return this;
}

Axis* AxisElementAdapter::setLabelsVisible(bool visible) {
    m_labelsVisible = visible;
    m_rebuildPending = true;
    return this;
}

Axis* AxisElementAdapter::setMajorGridVisible(bool visible) {
    m_displayFlags.majorGrid = visible;
    m_rebuildPending = true;
    return this;
}

Axis* AxisElementAdapter::setType(enAxisType type) {
    m_type = type;
    m_rebuildPending = true;
    return this;
}

Axis* AxisElementAdapter::setZeroLineVisible(bool visible) {
    // No rebuild is needed, because paint reads this flag directly and the line depends on no
    // tick.
    m_zeroLineVisible = visible;
    return this;
}

void AxisElementAdapter::setTextLabelsEnabled(bool enabled) {
    m_textLabelsEnabled = enabled;
    m_rebuildPending = true;
}

void AxisElementAdapter::setTextLabels(std::vector<std::wstring> const& labels) {
    m_textLabels = labels;
    // The range runs over the label count, so three labels give 0 to 3. This does not switch text
    // labels on; setTextLabelsEnabled does.
    setRange(0.0, static_cast<double>(m_textLabels.size()));
    textLabelsChanged(m_type);
    m_rebuildPending = true;
}

// --- element side ---

StyleHandle AxisElementAdapter::style() {
    // An id of 0 means no style has been set, and the shared default applies.
    if (m_style.id() != 0)
        return m_style;
    return DefaultAxisStyle;
}

Color AxisElementAdapter::color() {
    return Color(resolvedStyle()->axisColor(m_type));
}

double AxisElementAdapter::size() {
    return resolvedStyle()->size(AxisKind);
}

void AxisElementAdapter::setStyle(StyleHandle const& style, bool shared) {
    // The base call comes first, so that the resolved style below is the new one.
    LineElementAdapter::setStyle(style, shared);
    boost::shared_ptr<PropertyStyle> view = resolvedStyle();
    Color const axisColour(view->color(AxisKind));
    // Ticks are points that use the axis's style, so the axis colour is copied to the line and
    // point kinds to make them match.
    view->setColor(LineKind, axisColour);
    view->setColor(PointKind, axisColour);
    if (m_titleElement && m_graph) {
        boost::shared_ptr<IStyle> graphStyle = m_graph->graphStyle();
        m_titleElement->setFont(graphStyle->axisFont());
        m_titleElement->textColor = Color(graphStyle->foregroundColor());
        m_rebuildPending = true;
    }
}

void AxisElementAdapter::transform(Matrix const& dataToDevice) {
    // Without ticks there is nothing to place, so the matrices are not computed.
    if (m_points.empty() && m_minorTickPoints.empty())
        return;
    Matrix v = m_graph ? m_graph->viewTransform() : Matrix();
    // Only the view's own direction applies: the ticks stay on the plot area's edge.
    if (isHorizontal())
        v = Matrix(v.m11(), v.m12(), v.m21(), 1.0, v.dx(), 0.0);
    else if (isVertical())
        v = Matrix(1.0, v.m12(), v.m21(), v.m22(), 0.0, v.dy());
    Matrix const a = v * dataToDevice;
    for (auto const& tick : m_points)
        if (auto* point = dynamic_cast<PointElementAdapter*>(tick.get()))
            point->transform(a);
    for (auto const& tick : m_minorTickPoints)
        if (tick)
            tick->transform(a);
}

// --- tick generation ---

void AxisElementAdapter::update() {
    if (m_type == AxisNone)
        return;
    // Old ticks go even when the axis is invisible, so a hidden axis holds none.
    clearTicks();
    if (m_displayFlags.visible) {
        updateRangeFromData();
        // An infinite or NaN range has nothing to tick.
        if (m_max > m_min && std::isfinite(m_min) && std::isfinite(m_max)) {
            if (!m_majorStepFixed)
                autoStep();
            // The steps and the cross value must be settled before generateTicks, which uses both
            // to place ticks.
            computeCrossValue();
            generateTicks(m_min, m_max, m_crossValue);
        }
    }
    // Cleared last, because adding ticks and raising the label maxima set the flag again during
    // generation.
    m_rebuildPending = false;
}

void AxisElementAdapter::computeCrossValue() {
    // Top and right axes sit at the high end of the cross range, bottom and left ones at the low
    // end. With a cross range of 0 to 50, the ticks of a top axis lie at 50. Other types leave the
    // value alone.
    if (m_type == AxisTop || m_type == AxisRight)
        m_crossValue = m_crossHigh;
    else if (m_type == AxisBottom || m_type == AxisLeft)
        m_crossValue = m_crossLow;
}

void AxisElementAdapter::autoStep() {
    chartplug::AutoSteps const steps = chartplug::autoStepsFor(m_max - m_min);
    m_decimals = steps.decimals;
    // When no steps could be chosen, the previous ones stay and just the decimals change.
    if (!steps.chosen)
        return;
    m_majorStep = steps.major;
    m_minorStep = steps.minor;
}

// Returns false when even the automatic major step cannot be used, and then no ticks are made. A
// bad minor step does not fail the call. The major step is checked first, because the minor count
// depends on it.
bool AxisElementAdapter::ensureUsableSteps(double lo, double hi) {
    using namespace chartplug;
    auto tooManyMajors = [&] {
        return majorTickCount(coverInterval(lo, hi, m_majorStep), m_majorStep) >
               kMaxTicksPerGeneration;
    };
    // A step the host set that cannot be ticked (not positive, not finite, or so small that
    // the interval would take more ticks than a paint can afford) gives way to the
    // automatic one.
    if (!isUsableStep(m_majorStep) || tooManyMajors()) {
        m_majorStepFixed = false;
        autoStep();
        if (!isUsableStep(m_majorStep) || tooManyMajors())
            return false;
    }
    bool const tooManyMinors =
        m_displayFlags.minorTicks && minorTickCount(coverInterval(lo, hi, m_majorStep), m_majorStep,
                                                    m_minorStep) > kMaxTicksPerGeneration;
    if (!isUsableStep(m_minorStep) || tooManyMinors) {
        AutoSteps const steps = autoStepsFor(m_max - m_min);
        if (steps.chosen)
            m_minorStep = steps.minor;
    }
    return true;
}

void AxisElementAdapter::generateTicks(double lo, double hi, double cross) {
    using namespace chartplug;
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return;
    // Fewer than two major steps would fit. A step of 10 over 0 to 15 gives 20 > 15 and becomes
    // automatic; over 0 to 20 it stays. Clearing the fixed flag lets later updates choose the step
    // as well.
    if (2.0 * m_majorStep > hi - lo) {
        m_majorStepFixed = false;
        autoStep();
    }
    bool const usable = ensureUsableSteps(lo, hi);
    // Reset before generation, so that the maxima can shrink when the new labels are shorter.
    m_maxLabelWidth = 0.0;
    m_maxLabelHeight = 0.0;
    if (usable) {
        TickCover const cover = coverInterval(lo, hi, m_majorStep);
        // Counted again because ensureUsableSteps may have found no better minor step; in that
        // case the minor ticks are left out rather than exceeding the limit.
        bool const minors =
            m_displayFlags.minorTicks &&
            minorTickCount(cover, m_majorStep, m_minorStep) <= kMaxTicksPerGeneration;
        TickLabeller labeller(m_decimals);
        walkTicks(
            cover, m_majorStep, m_minorStep, m_decimals, m_displayFlags.majorTicks, minors,
            [&](double value, unsigned index) { addMajorTick(value, cross, index, labeller); },
            [&](double value) { addMinorTick(value, cross, labeller); });
    }
    // The ticks are made in data coordinates and get their device positions here, in one pass
    // after the last was added.
    if (m_graph)
        transform(m_graph->baseTransform());
}

Point AxisElementAdapter::tickPoint(double value, double cross) const {
    return isHorizontal() ? Point(value, cross) : Point(cross, value);
}

void AxisElementAdapter::raiseLabelMaxima(double width, double height) {
    // Width and height grow independently and may come from different labels. Growth requests a
    // rebuild because the band and the label skip depend on it; update clears that request at its
    // end, while ticks generated during painting leave it standing for the next paint.
    if (width > m_maxLabelWidth) {
        m_maxLabelWidth = width;
        m_rebuildPending = true;
    }
    if (height > m_maxLabelHeight) {
        m_maxLabelHeight = height;
        m_rebuildPending = true;
    }
}

// For a single tick outside a generation; it pays for a labeller of its own, whereas generateTicks
// shares one.
void AxisElementAdapter::addMajorTick(double value, double cross, unsigned index) {
    TickLabeller labeller(m_decimals);
    addMajorTick(value, cross, index, labeller);
}

void AxisElementAdapter::addMajorTick(double value, double cross, unsigned index,
                                      TickLabeller& labeller) {
    if (!isAxisEdge(m_type))
        return;
    boost::shared_ptr<PointElement> element = addPoint(tickPoint(value, cross), style());
    auto* point = dynamic_cast<PointElementAdapter*>(element.get());
    if (!point)
        return;
    point->accept(m_majorVisitor);

    std::wstring text;
    // The tick's index picks its text, so the order of the labels is the order of the ticks; ticks
    // beyond the list get the placeholder.
    if (m_textLabelsEnabled)
        text =
            index < m_textLabels.size() ? m_textLabels[index] : TickLabelFormat::missingTextLabel();
    else
        text = labeller.format.format(value, m_majorStep);

    // Every tick shares the axis's style, so one look at the first tick's style serves
    // the whole generation.
    if (!labeller.majorMetrics) {
        boost::shared_ptr<PropertyStyle> pointStyle = point->resolvedStyle();
        labeller.majorMargin = pointStyle->size(PointKind);
        labeller.majorMetrics.emplace(pointStyle->axisFont());
    }
    double const w = labeller.majorMetrics->width(String(text)) + labeller.majorMargin;
    double const h = labeller.majorMetrics->height() + labeller.majorMargin;
    // Turned text swaps its extents: a label 40 wide and 12 high raises the width maximum with 12
    // and the height maximum with 40.
    bool const turned = isHorizontal() && m_textLabelsEnabled;
    if (turned)
        raiseLabelMaxima(h, w);
    else
        raiseLabelMaxima(w, h);

    point->setLabelPosition(labelPositionFor(m_type, m_textLabelsEnabled));
    // The maxima above were raised either way, so hiding the labels does not make the band
    // thinner.
    if (m_labelsVisible)
        point->setLabel(text, turned);
}

void AxisElementAdapter::addMinorTick(double value, double cross) {
    TickLabeller labeller(m_decimals);
    addMinorTick(value, cross, labeller);
}

void AxisElementAdapter::addMinorTick(double value, double cross, TickLabeller& labeller) {
    if (!isAxisEdge(m_type))
        return;
    // Minor ticks are made directly and kept in a list of their own, so that paintAxis can show
    // them and their grid separately from the major ones.
    auto point = boost::make_shared<PointElementAdapter>(m_graph, tickPoint(value, cross));
    point->setStyle(style(), false);
    m_minorTickPoints.push_back(point);
    m_rebuildPending = true;
    point->accept(m_minorVisitor);

    // Minor ticks carry no label, but their would-be labels count towards the maxima.
    std::wstring const text = labeller.format.format(value, m_minorStep);
    // Measured with a default font and without the margin that major labels get.
    if (!labeller.minorMetrics)
        labeller.minorMetrics.emplace(Font());
    raiseLabelMaxima(labeller.minorMetrics->width(String(text)), labeller.minorMetrics->height());
}

// Both lists go together; otherwise a new generation would add its ticks to the old ones.
void AxisElementAdapter::clearTicks() {
    clearPoints();
    m_minorTickPoints.clear();
}

// --- painting ---

void AxisElementAdapter::TickVisitor::visit(GraphElement* element) {
    auto* point = dynamic_cast<PointElementAdapter*>(element);
    if (!point || !owner)
        return;
    // The mark runs across the axis and is centred on the tick: a half length of 3 on a horizontal
    // axis draws from 3 below the point to 3 above it.
    PainterPath& path = point->path();
    Point const d = point->devicePoint();
    enAxisType const type = owner->type();
    if (type == AxisTop || type == AxisBottom) {
        path.moveTo(d.x(), d.y() + halfLength);
        path.lineTo(d.x(), d.y() - halfLength);
    } else {
        path.moveTo(d.x() - halfLength, d.y());
        path.lineTo(d.x() + halfLength, d.y());
    }
    // Leaves the path's current position on the tick itself rather than at the end of the mark.
    path.moveTo(d);
}

void AxisElementAdapter::paint(Painter& painter, int /*pass*/) {
    if (!m_displayFlags.visible)
        return;
    if (m_rebuildPending) {
        // Works with the label maxima of the previous generation, because update resets them.
        computeLabelSkip();
        update();
    }
    if (m_graph && !m_band.isEmpty()) {
        // The band reaches half a label past the plot area's ends; across the axis the
        // clip spans the whole widget region.
        Rect clip = m_graph->region().boundingRect();
        if (isHorizontal())
            clip = Rect(m_band.left(), clip.top(), m_band.width(), clip.height());
        else if (isVertical())
            clip = Rect(clip.left(), m_band.top(), clip.width(), m_band.height());
        // The clip rectangle is in device coordinates, so the painter's matrix is put aside while
        // it is set.
        Matrix const saved = painter.matrix();
        painter.resetMatrix();
        painter.setClipRegion(Region(clip), ClipReplace);
        painter.setMatrix(saved, false);
    }
    paintAxis(painter);
    if (m_titleElement)
        m_titleElement->paint(painter);
    // The zero line crosses the plot area, which lies outside the band, so the clip is replaced
    // first. It runs after paintAxis, which leaves the tick colour in m_color for this pen. The
    // line is drawn in data coordinates, at zero on this axis and over the whole cross range.
    if (m_graph && m_zeroLineVisible) {
        Matrix const saved = painter.matrix();
        painter.resetMatrix();
        painter.setClipRegion(m_graph->plotRegion(), ClipReplace);
        painter.setMatrix(saved, false);
        painter.setPen(Pen(m_color));
        if (isHorizontal())
            painter.drawLine(Point(0.0, m_crossLow), Point(0.0, m_crossHigh));
        else
            painter.drawLine(Point(m_crossLow, 0.0), Point(m_crossHigh, 0.0));
    }
}

void AxisElementAdapter::paintAxis(Painter& painter) {
    m_color = color();
    Pen pen(m_color);
    pen.setWidthF(size());
    painter.setPen(pen);
    painter.setBrush(BrushTypeNone);
    if (!m_graph)
        return;

    // The inverse turns the plot area's corners into data values, which gives the interval visible
    // after zooming and panning.
    Matrix const m = m_graph->dataToDevice();
    Matrix const inverse = m.inverted();
    double lo = m_min;
    double hi = m_max;
    double devLo = 0.0;
    double devHi = 0.0;
    Region const& plot = m_graph->plotRegion();
    if (!plot.isEmpty() && (isHorizontal() || isVertical())) {
        Rect const r = plot.boundingRect();
        Point const tl = r.topLeft();
        Point const br = r.bottomRight();
        Point from;
        Point to;
        if (isHorizontal()) {
            lo = inverse.map(tl).x();
            hi = inverse.map(br).x();
            devLo = tl.x();
            devHi = br.x();
            double const y = m_type == AxisTop ? tl.y() : br.y();
            from = Point(tl.x(), y);
            to = Point(br.x(), y);
        } else {
            // Device y grows downwards, so the low value belongs to the bottom edge while devLo is
            // the top one. For a plot from 20 to 220, devLo is 20 and devHi 220, but lo is the
            // value at 220.
            lo = inverse.map(br).y();
            hi = inverse.map(tl).y();
            devLo = tl.y();
            devHi = br.y();
            double const x = m_type == AxisLeft ? tl.x() : br.x();
            from = Point(x, tl.y());
            to = Point(x, br.y());
        }
        Matrix const saved = painter.matrix();
        // The axis line's ends are device coordinates, so it is drawn without the data matrix.
        painter.resetMatrix();
        painter.drawLine(from, to);
        painter.setMatrix(saved, false);
    }

    m_color = Color(resolvedStyle()->tickColor(AxisNone));
    // Numeric ticks follow the visible interval; text labels keep those of the last rebuild.
    if (!m_textLabelsEnabled) {
        clearTicks();
        // Relies on m_crossValue from the last update; just the interval along the axis changes
        // here.
        generateTicks(lo, hi, m_crossValue);
    }
    if (m_displayFlags.majorTicks)
        paintTickList(painter, m_points, m, devLo, devHi, m_displayFlags.majorGrid);
    if (m_displayFlags.minorTicks)
        paintTickList(painter, m_minorTickPoints, m, devLo, devHi, m_displayFlags.minorGrid);
}

template <class TickList>
void AxisElementAdapter::paintTickList(Painter& painter, TickList const& ticks, Matrix const& m,
                                       double devLo, double devHi, bool grid) {
    // Carries the low and high cross values as x and y, not a position.
    Point const crossRange(m_crossLow, m_crossHigh);
    bool const horizontal = isHorizontal();
    // On a horizontal axis a label at the right end would stick out of the plot area unless
    // the legend or an equal-scale square leaves room beside it.
    double rightEnd = devHi;
    if (horizontal && m_graph) {
        IGraphSettings* settings = m_graph->settings();
        bool const roomBeside = (settings && settings->equalScale()) || m_graph->isLegendVisible();
        // With devHi at 400 and a widest label of 40 the limit is 390, so a tick at 395 is left
        // out together with its grid line.
        if (!roomBeside)
            rightEnd = devHi - 0.25 * m_maxLabelWidth;
    }
    std::size_t const skip = m_labelSkip > 0 ? static_cast<std::size_t>(m_labelSkip) : 0;
    // The size is read again at every step: painting a tick must not outrun the list.
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        auto* point = dynamic_cast<PointElementAdapter*>(ticks[i].get());
        if (!point)
            continue;
        Point const device = m.map(point->dataPoint());
        double const s = horizontal ? device.x() : device.y();
        // Written as a negated range test so that a NaN position is dropped too.
        if (!(devLo <= s && s <= rightEnd))
            continue;
        // Advances past the ticks whose labels would collide: a skip of 2 paints the first, fourth
        // and seventh visible ticks. Ticks outside the plot do not count, so the first visible one
        // is painted.
        i += skip;
        point->paint(painter, 0);
        if (grid)
            drawGridLine(painter, point->dataPoint(), crossRange);
    }
}

// Takes the position along the axis from the tick and both ends from the cross range, so the line
// spans the plot whichever edge the axis is on.
void AxisElementAdapter::drawGridLine(Painter& painter, Point const& tick,
                                      Point const& crossRange) {
    Pen pen(Color(resolvedStyle()->gridColor(AxisNone)));
    pen.setPenStyle(PenStyleSolid);
    painter.setPen(pen);
    if (isHorizontal())
        painter.drawLine(Point(tick.x(), crossRange.x()), Point(tick.x(), crossRange.y()));
    else
        painter.drawLine(Point(crossRange.x(), tick.y()), Point(crossRange.y(), tick.y()));
}

void AxisElementAdapter::computeLabelSkip() {
    m_labelSkip = 0;
    // Both steps negative means neither has been set, so there is no spacing to measure.
    if (m_minorStep < 0.0 && m_majorStep < 0.0)
        return;
    if (!m_graph)
        return;
    // Minor ticks are the closest together when shown, so their step decides the spacing.
    double const step = m_displayFlags.minorTicks ? m_minorStep : m_majorStep;
    // A step that cannot be ticked spaces nothing (its mapped box would still have a size).
    if (!chartplug::isUsableStep(step))
        return;
    // Mapping a box of one step gives the tick distance in device units: a step of 10 at 3 units
    // each is 30 wide. Horizontal axes compare that with the widest label, vertical ones with the
    // tallest.
    Rect const r = m_graph->dataToDevice().mapRect(Rect(0.0, 0.0, step, step));
    if (isHorizontal())
        m_labelSkip = chartplug::labelSkipFor(m_maxLabelWidth, r.width());
    else if (isVertical())
        m_labelSkip = chartplug::labelSkipFor(m_maxLabelHeight, r.height());
}

// --- layout ---

Region AxisElementAdapter::layoutBand(Region& available) {
    // Cuts this axis's band off the given region and leaves the rest in `available`, so the order
    // of calls decides which axis gets the outer strip. An invisible axis takes nothing.
    if (!m_displayFlags.visible || available.isEmpty())
        return Region();
    // The band size comes from the label maxima, so pending changes have to be worked in first.
    if (m_rebuildPending)
        update();
    Rect const a = available.boundingRect();
    // Limited to the axis's length before its height is read below, since the height goes into the
    // band.
    if (m_titleElement)
        m_titleElement->clampWidth(isHorizontal() ? a.width() : a.height());
    if (m_maxLabelWidth == 0.0)
        m_maxLabelWidth = kUnmeasuredLabelSize;
    if (m_maxLabelHeight == 0.0)
        m_maxLabelHeight = kUnmeasuredLabelSize;
    double const t = m_titleElement ? m_titleElement->rect.height() : 0.0;
    // Title and labels are stacked across the axis: a title of 14 and labels of 12 make a bottom
    // band 26 high, starting 26 above the lower edge.
    double const d = t + m_maxLabelHeight;
    double const b = t + m_maxLabelWidth;
    Rect band(0.0, 0.0, 0.0, 0.0);
    switch (m_type) {
    case AxisTop:
        band = Rect(a.left(), a.top(), a.width(), d);
        break;
    case AxisBottom:
        band = Rect(a.left(), a.bottom() - d, a.width(), d);
        break;
    case AxisLeft:
        band = Rect(a.left(), a.top(), b, a.height());
        break;
    case AxisRight:
        band = Rect(a.right() - b, a.top(), b, a.height());
        break;
    default:
        break;
    }
    Region const bandRegion(band);
    available = available.subtract(available.intersect(bandRegion));
    // Kept for fitToPlotArea, which adjusts it, and for the clip in paint.
    m_band = band;
    return bandRegion;
}

void AxisElementAdapter::fitToPlotArea() {
    // Needs the final plot area, so it belongs after the bands have been laid out. It works on
    // m_band in place.
    if (!m_graph)
        return;
    Rect const p = m_graph->plotRegion().boundingRect();
    double const w = m_maxLabelWidth;
    double const h = m_maxLabelHeight;
    Rect& b = m_band;
    switch (m_type) {
    case AxisTop:
        // A gap can remain when the plot area ends up smaller than the space left for it; the band
        // then moves up against the plot edge.
        if (b.bottom() < p.top())
            b.moveTop(p.top() - b.height());
        // Labels are centred on their ticks, so those at the ends stick out by half their width. A
        // plot at 50 with width 400 and labels of 40 gives a band from 30 to 470.
        b.moveLeft(p.left() - w / 2);
        b.setWidth(p.width() + w);
        break;
    case AxisBottom:
        if (b.top() > p.bottom())
            b.moveTop(p.bottom());
        b.moveLeft(p.left() - w / 2);
        b.setWidth(p.width() + w);
        break;
    case AxisLeft:
        if (b.right() < p.left())
            b.moveLeft(p.left() - b.width());
        // On vertical axes the overhang is half the label height, at the top and at the bottom.
        b.moveTop(p.top() - h / 2);
        b.setHeight(p.height() + h);
        break;
    case AxisRight:
        if (b.left() > p.right())
            b.moveLeft(p.right());
        b.moveTop(p.top() - h / 2);
        b.setHeight(p.height() + h);
        break;
    default:
        return;
    }
    // Placed last, because the title is centred on the adjusted band.
    if (m_titleElement)
        placeTitle(b);
}

void AxisElementAdapter::placeTitle(Rect const& b) {
    // Moves the title element's own rectangle without changing its size. The caller has checked
    // that the title exists.
    Rect& r = m_titleElement->rect;
    switch (m_type) {
    case AxisTop:
        // Centred along the axis: a title of 100 in a band of 440 starts 170 from the band's left
        // end.
        r.moveLeft(b.left() + (b.width() - r.width()) / 2);
        r.moveTop(b.top());
        break;
    case AxisBottom:
        r.moveLeft(b.left() + (b.width() - r.width()) / 2);
        // The labels lie next to the plot, so the title goes below them. On a top axis the band's
        // upper edge is already the outer side.
        r.moveTop(b.top() + m_maxLabelHeight);
        break;
    case AxisLeft:
        r.moveTop(b.top() + (b.height() - r.height()) / 2);
        r.moveLeft(b.left());
        break;
    case AxisRight:
        r.moveTop(b.top() + (b.height() - r.height()) / 2);
        // The title stands beyond the labels on the right axis, while on the left one it starts at
        // the band's outer edge.
        r.moveLeft(b.left() + m_maxLabelWidth);
        break;
    default:
        break;
    }
}
