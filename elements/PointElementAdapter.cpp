// PointElementAdapter: markers, labels, hit tests and selection of one data point.
#include "elements/PointElementAdapter.h"

#include "annotations/TextElementAdapter.h"
#include "elements/PaintVisitor.h"
#include "graph/GraphAdapter.h"
#include "host/Font.h"
#include "host/FontMetrics.h"
#include "host/IGraphModel.h"
#include "host/IGraphSettings.h"
#include "host/PaintTypes.h"
#include "host/Painter.h"
#include "host/Pen.h"
#include "host/String.h"
#include "interfaces/IStyle.h"
#include "style/PropertyStyle.h"
#include "style/StyleKind.h"

#include <cmath>
#include <typeinfo>
#include <utility>

namespace {

/// The five pentagram strokes of the star, as pairs of vertex numbers.
constexpr int starStrokes[5][2] = {{0, 3}, {3, 6}, {1, 4}, {4, 7}, {2, 5}};

// Vertex n lies at n * 72 degrees from the positive x axis: n = 0 gives (centre.x + radius,
// centre.y), n = 1 about (centre.x + 0.31 radius, centre.y + 0.95 radius).
Point starVertex(Point const& centre, double radius, int n) {
    // The constant is the star's own approximation of pi; its vertices 5..7 drift from 0..2.
    double const angle = n * 3.1428 * 72 / 180;
    return Point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
}

void drawStar(Painter& painter, Point const& centre, double s) {
    // The tips reach beyond the half-size: for s = 4 they lie 6 units out, while contains() goes
    // by s alone.
    double const r = 1.5 * s;
    for (auto const& stroke : starStrokes)
        painter.drawLine(starVertex(centre, r, stroke[0]), starVertex(centre, r, stroke[1]));
}

void drawTriangle(Painter& painter, Point const& c, double s) {
    PainterPath triangle;
    triangle.moveTo(c.x(), c.y() - s);
    triangle.lineTo(c.x() - s, c.y() + s);
    triangle.lineTo(c.x() + s, c.y() + s);
    // Back to the apex, so that the outline has its third side.
    triangle.lineTo(c.x(), c.y() - s);
    painter.drawPath(triangle);
}

/// Draws one of the built-in markers; answers false for codes outside 0..8.
bool drawBuiltInMarker(Painter& painter, int shape, Point const& c, double s, Color const& color) {
    double const x = c.x(), y = c.y();
    Pen pen(color);
    switch (shape) {
    case 0:
        pen.setWidthF(s);
        painter.setPen(pen);
        painter.drawPoint(c);
        return true;
    case 1:
        painter.setPen(pen);
        painter.drawEllipse(Rect(x - s, y - s, 2 * s, 2 * s));
        return true;
    case 2:
        // The round cap turns the point into a disc 2.5 * s across, 10 units for s = 4.
        pen.setWidthF(2.5 * s);
        pen.setCapStyle(CapRound);
        pen.setJoinStyle(JoinRound);
        painter.setPen(pen);
        painter.drawPoint(c);
        return true;
    case 3:
        painter.setPen(pen);
        painter.drawRect(Rect(x - s, y - s, 2 * s, 2 * s));
        return true;
    case 4:
        painter.setPen(pen);
        // Only this shape sets a brush. The closed shapes 1, 3 and 5 use the one
        // paintSelectedAndMarker() left: none for an unselected point, the selection colour for a
        // selected one.
        painter.setBrush(color);
        painter.drawRect(Rect(x - s, y - s, 2 * s, 2 * s));
        return true;
    case 5:
        painter.setPen(pen);
        drawTriangle(painter, c, s);
        return true;
    case 6:
        painter.setPen(pen);
        drawStar(painter, c, s);
        return true;
    case 7:
        painter.setPen(pen);
        painter.drawLine(Point(x - s, y), Point(x + s, y));
        painter.drawLine(Point(x, y + s), Point(x, y - s));
        return true;
    case 8:
        painter.setPen(pen);
        painter.drawLine(Point(x - s, y - s), Point(x + s, y + s));
        painter.drawLine(Point(x - s, y + s), Point(x + s, y - s));
        return true;
    default:
        // The pen is not set on this way out, so a visitor's shape is stroked with whatever pen
        // the painter already has.
        return false;
    }
}

/// Strict interval test with both bounds truncated toward zero. Truncation stays in
/// floating point so that NaN or huge coordinates simply miss.
bool strictlyInside(double v, double low, double high) {
    // For low = 3.7 and high = 8.2 the test is 3 < v < 8: 3.2 hits, 8.1 misses, and so do 3 and 8
    // themselves.
    return std::trunc(low) < v && v < std::trunc(high);
}

} // namespace

PointElementAdapter::PointElementAdapter(IGraphAdapter* owner) : IElementAdapter(owner) {
    // Holds until the first paint, where paintIn() takes the colour from the style.
    m_color = Color(255, 255, 255, 255);
}

PointElementAdapter::PointElementAdapter(IGraphAdapter* owner, Point const& data) noexcept
    : IElementAdapter(owner), m_dataPoint(data) {
    m_color = Color(255, 255, 255, 255);
}

PointElementAdapter::~PointElementAdapter() = default;

// --- element side ---

void PointElementAdapter::accept(boost::shared_ptr<PaintVisitor> const& visitor) {
    // Clearing the visitor of a point without extras stays free of an allocation.
    if (visitor || m_extras)
        extras().visitor = visitor;
}

// Made on first use, so a point without visitor, label or special label position carries only an
// empty pointer. Code that merely reads goes through m_extras instead, as calling this would
// allocate.
PointElementAdapter::Extras& PointElementAdapter::extras() {
    if (!m_extras)
        m_extras.reset(new Extras());
    return *m_extras;
}

boost::shared_ptr<PaintVisitor> const& PointElementAdapter::visitor() const {
    static boost::shared_ptr<PaintVisitor> const none;
    // The static empty pointer gives the returned reference something to refer to when there are
    // no extras.
    return m_extras ? m_extras->visitor : none;
}

std::wstring const& PointElementAdapter::labelText() const {
    static std::wstring const none;
    return m_extras ? m_extras->labelText : none;
}

void PointElementAdapter::setLabelPosition(int code) {
    if (code != kDefaultLabelPosition || m_extras)
        extras().labelPosition = code;
}

void PointElementAdapter::setDataIndex(int series, int point) {
    // The qualified call bypasses virtual dispatch: an override of setIndex() that forwards to
    // setDataIndex(), as the line's does, would otherwise call back here without end.
    IElementAdapter::setIndex(series, point);
    m_dirty = true;
}

void PointElementAdapter::transpose() {
    // Only the data position changes; m_devicePoint keeps the old place until the next
    // transform().
    m_dataPoint = Point(m_dataPoint.y(), m_dataPoint.x());
}

bool PointElementAdapter::isInRange(int mode) {
    // Without settings there is no range to lie in.
    IGraphSettings* settings = m_graph ? m_graph->settings() : nullptr;
    if (!settings)
        return false;
    double const at[2] = {m_dataPoint.x(), m_dataPoint.y()};
    return settings->contains(at, mode);
}

// The order matches the path without a look, where paintIn() reads the colour and paintMarker()
// then the size and the shape.
MarkerLook MarkerLook::of(IStyle& style) {
    MarkerLook look;
    look.color = style.color(PointKind);
    look.size = style.size(PointKind);
    look.shape = style.pattern(PointKind);
    return look;
}

MarkerLook MarkerLook::of(PropertyStyle& style) {
    // The cast selects the IStyle overload; without it this function would call itself forever.
    return of(static_cast<IStyle&>(style));
}

// look.color stays 0 here because drawMarker() never reads it: the marker is drawn in m_color,
// which may already be the selection colour.
void PointElementAdapter::paintMarker(Painter& painter, boost::shared_ptr<IStyle> style) {
    MarkerLook look;
    look.size = style->size(PointKind);
    look.shape = style->pattern(PointKind);
    drawMarker(painter, look);
}

void PointElementAdapter::drawMarker(Painter& painter, MarkerLook const& look) {
    // Kept beyond the drawing: contains() and placeLabel() work with the size of the last marker
    // painted.
    m_size = look.size;
    if (drawBuiltInMarker(painter, look.shape, m_devicePoint, m_size, m_color))
        return;
    if (!m_extras || !m_extras->visitor)
        return;
    // The visitor adds to the path, so last paint's shape has to go first.
    m_path = PainterPath();
    m_extras->visitor->visit(this);
    painter.drawPath(m_path);
}

// Relies on the last transform() for the centre and the last paint for the size. A centre x of
// 10.5 with s = 2 gives 8.5 to 12.5, truncated to 8 and 12, so 8.2 hits and 12.2 misses.
bool PointElementAdapter::contains(Point const& devicePos) {
    double const s = m_size;
    return strictlyInside(devicePos.x(), m_devicePoint.x() - s, m_devicePoint.x() + s) &&
           strictlyInside(devicePos.y(), m_devicePoint.y() - s, m_devicePoint.y() + s);
}

// --- drawing side ---

void PointElementAdapter::paint(Painter& painter, int /*pass*/) {
    paintIn(painter, resolvedStyle());
}

void PointElementAdapter::paintIn(Painter& painter, boost::shared_ptr<PropertyStyle> const& style) {
    if (isPlain()) {
        // Read here, the style need not be handed to paintMarker() by value.
        paintIn(painter, style, MarkerLook::of(*style));
        return;
    }
    painter.setBrush(BrushTypeNone);
    m_color = Color(style->color(PointKind));
    // Without a look the marker goes through paintMarker(), which reads size and shape itself.
    paintSelectedAndMarker(painter, style, nullptr);
}

// For callers that read one look for many points of the same style. The style is still needed, for
// points that are not plain.
void PointElementAdapter::paintIn(Painter& painter, boost::shared_ptr<PropertyStyle> const& style,
                                  MarkerLook const& look) {
    painter.setBrush(BrushTypeNone);
    m_color = Color(look.color);
    paintSelectedAndMarker(painter, style, &look);
}

void PointElementAdapter::paintSelectedAndMarker(Painter& painter,
                                                 boost::shared_ptr<PropertyStyle> const& style,
                                                 MarkerLook const* look) {
    // An index of -1 means the point stands for nothing in the model, so it is painted in its
    // style's colour without asking.
    if (m_seriesIndex != -1 && m_pointIndex != -1) {
        // Without a model a keyed point paints as an unselected one.
        boost::shared_ptr<IGraphModel> hold;
        if (IGraphModel* const model = modelToAsk(hold)) {
            if (!model->isSelectable(m_seriesIndex, m_pointIndex))
                return;
            if (model->isSelected(m_seriesIndex, m_pointIndex)) {
                // Replaces the colour paintIn() set. m_graph needs no check here, since
                // modelToAsk() answers null without a graph. The pen set below matters for visitor
                // shapes, as built-in markers set their own from m_color.
                m_color = Color(m_graph->graphStyle()->selectionColor());
                painter.setBrush(m_color);
                painter.setPen(m_color);
            }
        }
    }
    // m_devicePoint is already mapped and the marker size is in device units, so the painter's
    // matrix must not apply again. It has to be back before placeLabel(), which maps the data
    // point through it.
    Matrix const m = painter.matrix();
    painter.resetMatrix();
    // A plain point's paintMarker(), without handing the style over by value: a count up
    // and down for every point of a big series.
    if (look && isPlain())
        drawMarker(painter, *look);
    else
        paintMarker(painter, style);
    painter.setMatrix(m, false);
    TextElementAdapter* const text = label();
    if (!text)
        return;
    // Comes after the marker, whose drawing sets the m_size that keeps the label clear of it.
    placeLabel(painter);
    if (m_graph)
        text->textColor = Color(m_graph->graphStyle()->foregroundColor());
    text->paint(painter);
}

int PointElementAdapter::toolTipAt(Point const& devicePos, boost::any& result) {
    if (!contains(devicePos))
        return HitNothing;
    result = boost::any(text());
    return HitToolTip;
}

int PointElementAdapter::selectAt(Point const& devicePos, boost::any& result, int mode) {
    if (!contains(devicePos))
        return HitNothing;
    int const r = select(mode);
    // Filled in even when select() answers HitNothing, so the return value, not the result, tells
    // whether the selection was touched.
    result = boost::any(std::pair<int, int>(m_seriesIndex, m_pointIndex));
    return r;
}

int PointElementAdapter::selectIn(Region const& region, int mode) {
    if (!m_graph)
        return HitNothing;
    // Maps the data point afresh instead of using m_devicePoint, and tests the centre alone: a
    // marker that merely overlaps the region is not selected.
    if (!region.contains(m_graph->dataToDevice().map(m_dataPoint)))
        return HitNothing;
    return select(mode);
}

void PointElementAdapter::transform(Matrix const& dataToDevice) {
    m_devicePoint = dataToDevice.map(m_dataPoint);
}

namespace {

template <typename Element> bool transformIfPlainIn(Element* element, Matrix const& dataToDevice) {
    // An exact type match, so derived classes are turned away and keep their own transform(). The
    // null test must come first, as typeid of a dereferenced null pointer throws.
    if (!element || typeid(*element) != typeid(PointElementAdapter))
        return false;
    static_cast<PointElementAdapter*>(element)->PointElementAdapter::transform(dataToDevice);
    return true;
}

} // namespace

bool PointElementAdapter::transformIfPlain(PointElement* element, Matrix const& dataToDevice) {
    return transformIfPlainIn(element, dataToDevice);
}

bool PointElementAdapter::transformIfPlain(GraphElement* element, Matrix const& dataToDevice) {
    return transformIfPlainIn(element, dataToDevice);
}

// Unlike the overloads that answer false and leave other elements to the caller, this one
// transforms every element, through the virtual call if need be.
void PointElementAdapter::transformIfPlain(IElementAdapter& element, Matrix const& dataToDevice) {
    if (typeid(element) == typeid(PointElementAdapter))
        static_cast<PointElementAdapter&>(element).PointElementAdapter::transform(dataToDevice);
    else
        element.transform(dataToDevice);
}

// --- label ---

void PointElementAdapter::setLabel(std::wstring const& text, bool vertical) {
    // An empty text creates no extras, and an existing label object is kept for reuse.
    if (text.empty()) {
        if (m_extras)
            m_extras->labelText.clear();
        return;
    }
    Extras& e = extras();
    e.labelText = text;
    if (!e.label)
        e.label.reset(new TextElementAdapter());
    e.label->setText(text);
    if (vertical) {
        Font small;
        small.setPointSize(6);
        e.label->setFont(small);
        e.label->vertical = 1;
    }
}

// Codes 1 to 3 lie above the anchor, 4 left, 5 right and 6 to 8 below, each s away from it. With
// anchor (100, 50), w = 40, h = 10 and s = 4, code 2 gives left 80 and top 36, code 5 left 104 and
// top 45.
Rect PointElementAdapter::labelRect(int code, Point const& anchor, double w, double h, double s) {
    double const x = anchor.x(), y = anchor.y();
    switch (code) {
    case 1:
        return Rect(x - w, y - h - s, w, h);
    case 2:
        return Rect(x - w / 2, y - h - s, w, h);
    case 3:
        return Rect(x, y - h - s, w, h);
    case 4:
        return Rect(x - w - s, y - h / 2, w, h);
    case 5:
        return Rect(x + s, y - h / 2, w, h);
    case 6:
        return Rect(x - w, y + s, w, h);
    case 7:
        return Rect(x - w / 2, y + s, w, h);
    case 8:
        return Rect(x, y + s, w, h);
    case 9:
        // With the same numbers left is 95 and top 69: the rectangle's middle lies w / 2 + s = 24
        // below the anchor.
        return Rect(x - h / 2, y + w / 2 + s - h / 2, w, h);
    default: {
        Rect r;
        r.setWidth(w);
        r.setHeight(h);
        return r;
    }
    }
}

void PointElementAdapter::placeLabel(Painter& painter) {
    if (!m_extras || m_extras->labelText.empty() || !m_extras->label)
        return;
    Point const anchor = painter.matrix().map(m_dataPoint);
    // The text is measured in the very font the label then gets, so that the rectangle fits it.
    Font const font;
    FontMetrics const metrics(font);
    double const w = metrics.width(String(m_extras->labelText));
    double const h = metrics.height();
    m_extras->label->setFont(font);
    m_extras->label->rect = labelRect(m_extras->labelPosition, anchor, w, h, m_size);
}

// --- selection ---

IGraphModel* PointElementAdapter::modelToAsk(boost::shared_ptr<IGraphModel>& hold) const {
    if (!m_graph)
        return nullptr;
    // The painting model comes back as a bare pointer with `hold` untouched, which spares a
    // reference count per point. Otherwise `hold` owns the model, and the caller must keep it as
    // long as it uses the pointer.
    if (IGraphModel* const painting = m_graph->paintingModel())
        return painting;
    hold = m_graph->model();
    return hold.get();
}

bool PointElementAdapter::isSelected() {
    if (m_seriesIndex == -1 || m_pointIndex == -1)
        return false;
    boost::shared_ptr<IGraphModel> hold;
    IGraphModel* const model = modelToAsk(hold);
    // A point that is not selectable counts as unselected, whatever the model's selection says.
    return model && model->isSelectable(m_seriesIndex, m_pointIndex) &&
           model->isSelected(m_seriesIndex, m_pointIndex);
}

int PointElementAdapter::select(int mode) {
    if (m_seriesIndex == -1 || m_pointIndex == -1 || !m_graph)
        return HitNothing;
    boost::shared_ptr<IGraphModel> model = m_graph->model();
    if (!model || !model->isSelectable(m_seriesIndex, m_pointIndex))
        return HitNothing;
    // Mode 1 toggles: a selected point is switched off, an unselected one on. Other modes switch
    // it on whatever its state. HitPoint is answered in each case, even after switching off.
    bool const on = mode != 1 || !model->isSelected(m_seriesIndex, m_pointIndex);
    model->setSelected(m_seriesIndex, m_pointIndex, on);
    return HitPoint;
}
