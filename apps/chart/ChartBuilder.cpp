// ChartBuilder: drives a graph adapter from a chart description, in the host call order.
#include "apps/chart/ChartBuilder.h"

#include "apps/chart/CategoryLabels.h"
#include "apps/chart/ContourTracer.h"
#include "apps/chart/ModelBuilder.h"
#include "apps/chart/PluginLoader.h"
#include "apps/chart/RangeCalculator.h"
#include "apps/chart/ScaleMapping.h"
#include "apps/chart/SeriesKinds.h"
#include "apps/chart/StyleWriter.h"
#include "host/Font.h"
#include "interfaces/Axis.h"
#include "interfaces/IGraphAdapter.h"
#include "interfaces/ILegend.h"
#include "interfaces/ILegendItem.h"
#include "interfaces/IStyle.h"
#include "style/PropertyStyle.h"
#include "style/StyleKind.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <cmath>
#include <utility>

namespace chartplug {

namespace {

// A series left at Default takes the chart's default kind, the same value loadSeries receives, so
// its style, legend colour and labels match what the graph draws for it.
SeriesKindCode resolvedKind(SeriesDescription const& s, ChartDescription const& d) {
    return s.kind == SeriesKindCode::Default ? d.defaultKind : s.kind;
}

boost::shared_ptr<IStyle> newStyle(IGraphAdapter& graph, int kind) {
    boost::shared_ptr<PropertyStyle> created = graph.createStyle(kind, false);
    return boost::shared_ptr<IStyle>(created);
}

// --- axes ---------------------------------------------------------------------------------

/// Room a text label takes along an axis, from the axis font the description gives.
double labelExtent(ChartDescription const& d) {
    Font font;
    // Both the font and its point size are optional; without either, the size of a
    // default-constructed Font decides the room.
    if (d.graphStyle.axisFont && d.graphStyle.axisFont->pointSize)
        font.setPointSize(*d.graphStyle.axisFont->pointSize);
    return CategoryLabels::extentFor(font.pixelSize());
}

// Many labels are thinned to every k-th before the plug-in sees them (it ticks each label
// it is given), at the build for the chart's size and at every paint for the zoom.
void setTextLabels(Chart& chart, Axis& axis, AxisDescription const& a, ModelLayout const& m,
                   ChartDescription const& d) {
    // Bars are a group width apart, the ticks ending at the last group; other text labels
    // a major step (1 unless given), the ticks ending at the number of the last label.
    bool bars = a.isHorizontal() && m.bars.hasBars();
    double unit = bars ? m.bars.groupWidth() : a.majorStep.value_or(1.0);
    // Counting at least three labels keeps the end at 2 or more. For bars it is then scaled by the
    // group width: five groups 4 wide end at 4 * 4 = 16, while five other labels end at 4 whatever
    // the unit.
    double last = double(std::max<std::size_t>(a.textLabels.size(), 3) - 1);
    // Until the graph has its layout the chart's side is the room the categories share.
    double side = a.isHorizontal() ? d.width : d.height;
    CategoryLabels labels(a.edge, a.textLabels, unit, bars ? last * unit : last, labelExtent(d));
    // A 600 pixel side shared by 100 labels gives a spacing of 6 pixels. The call comes before the
    // move below, so the object the chart keeps remembers this stride and paint changes the axis
    // again only when the zoom asks for another one.
    labels.apply(axis, side / double(std::max<std::size_t>(a.textLabels.size(), 1)));
    chart.followCategoryLabels(std::move(labels));
}

// Passes on only what the description states; an unset option leaves the axis as the plug-in made
// it.
void configureAxis(Chart& chart, Axis& axis, AxisDescription const& a, ModelLayout const& m,
                   ChartDescription const& d) {
    if (a.title)
        axis.setTitle(*a.title);
    if (a.visible)
        axis.setVisible(*a.visible);
    if (a.majorTicks)
        axis.setMajorTicksVisible(*a.majorTicks);
    if (a.minorTicks)
        axis.setMinorTicksVisible(*a.minorTicks);
    if (a.majorGrid)
        axis.setMajorGridVisible(*a.majorGrid);
    if (a.minorGrid)
        axis.setMinorGridVisible(*a.minorGrid);
    if (a.zeroLine)
        axis.setZeroLineVisible(*a.zeroLine);
    if (a.labels)
        axis.setLabelsVisible(*a.labels);
    if (a.minorStep)
        axis.setMinorStep(*a.minorStep);
    // Text labels take precedence over a plain major step, because the step has to follow the
    // stride of the labels. A given major step still counts there as the distance between two
    // labels, except for bars.
    if (!a.textLabels.empty())
        setTextLabels(chart, axis, a, m, d);
    else if (a.majorStep)
        axis.setMajorStep(*a.majorStep);
}

// A right axis has its own scale only when series were mapped to one; otherwise it reads the same
// y scale as the left axis. The result refers into `scales`, which has to outlive it.
AxisScale const& scaleOf(AxisDescription const& a, ChartScales const& scales) {
    if (a.isHorizontal())
        return scales.x;
    return a.edge == AxisRight && scales.right ? *scales.right : scales.y;
}

// The described axes, and `right` when series are drawn against a right axis that none
// describes. The descriptions stay where they are: their text labels may be millions.
std::vector<AxisDescription const*> axesOf(ChartDescription const& d, ChartScales const& scales,
                                           AxisDescription const& right) {
    // The pointers lead into `d.axes` and possibly to `right`, so both must stay alive and
    // unchanged while the list is used.
    std::vector<AxisDescription const*> axes;
    for (AxisDescription const& a : d.axes)
        axes.push_back(&a);
    bool const hasRight = std::any_of(d.axes.begin(), d.axes.end(),
                                      [](AxisDescription const& a) { return a.edge == AxisRight; });
    if (scales.right && !hasRight)
        axes.push_back(&right);
    return axes;
}

// Adds each axis to the graph before configuring it, since the Axis object is fetched from the
// graph afterwards. Runs after the chart has its scales, layout and graph.
void addAxes(Chart& chart, ChartDescription const& d, ChartRanges const& r) {
    IGraphAdapter& graph = chart.graph();
    ModelLayout const& m = chart.layout();
    // Declared outside the loop because the list may hold its address until the last pass.
    AxisDescription right;
    right.edge = AxisRight;
    right.path = "axis right";
    for (AxisDescription const* described : axesOf(d, chart.scales(), right)) {
        AxisDescription const& a = *described;
        graph.addAxis(a.edge, 0);
        Axis* axis = graph.axis(a.edge);
        if (!axis)
            continue;
        configureAxis(chart, *axis, a, m, d);
        AxisScale const& scale = scaleOf(a, chart.scales());
        // Axes the plug-in can tick by itself are finished here; the others are also handed to the
        // host's own tick drawing.
        if (!ScaledAxes::drawsAxis(a, scale))
            continue;
        // No region has been set yet, so the axis length is estimated as 0.8 of the chart's side:
        // 480 pixels for a width of 600. The ranges are in the graph's coordinates, after scale
        // mapping.
        if (a.isHorizontal())
            chart.scaledAxes().add(*axis, a, scale, r.xMin, r.xMax, 0.8 * d.width);
        else
            chart.scaledAxes().add(*axis, a, scale, r.yMin, r.yMax, 0.8 * d.height);
    }
}

// --- titles and legend -----------------------------------------------------------------

void setTitles(IGraphAdapter& graph, ChartDescription const& d) {
    if (d.title)
        graph.setTitle(*d.title);
    if (d.subtitle)
        graph.setSubtitle(String(*d.subtitle));
    // Unlike the texts, the visibility is set in every case, so it also governs a title the
    // description does not give.
    graph.setTitleVisible(d.titleVisible);
}

void setUpLegend(IGraphAdapter& graph, ChartDescription const& d) {
    if (!d.legend)
        return;
    // The graph hands out a weak reference; if the legend is gone, position and title are skipped,
    // yet the visibility below is still set.
    if (boost::shared_ptr<ILegend> legend = graph.legend().lock()) {
        legend->setPosition(d.legend->position);
        legend->setTitle(d.legend->title);
    }
    graph.setLegendVisible(d.legend->visible);
}

// The legend owns the item and returns a weak reference. If that cannot be locked, the entry keeps
// whatever the legend gave it.
void addEntry(ILegend& legend, std::wstring const& text, Color const& color, bool visible) {
    if (boost::shared_ptr<ILegendItem> item = legend.addItem().lock()) {
        item->setText(text);
        item->setColor(color);
        item->setVisible(visible);
    }
}

// Without explicit entries every named series gets one, in the colour it paints with.
void fillLegend(IGraphAdapter& graph, ChartDescription const& d, ModelLayout const& m) {
    if (!d.legend)
        return;
    boost::shared_ptr<ILegend> legend = graph.legend().lock();
    if (!legend)
        return;
    // Explicit entries replace the automatic ones altogether, even when their list is empty.
    if (d.legend->explicitEntries) {
        for (LegendEntryDescription const& e : d.legend->entries)
            addEntry(*legend, e.text, e.color.value_or(Color(0, 0, 0)), e.visible);
        return;
    }
    for (std::size_t i = 0; i < d.series.size(); ++i) {
        SeriesDescription const& s = d.series[i];
        if (s.name.empty() || m.modelSeriesOf[i].empty())
            continue;
        // The colour is read back from the graph, so this has to run after applySeriesStyles, when
        // palette colours are in place. A series split into several model series is represented by
        // its first, as all of them share one style.
        boost::shared_ptr<IStyle> style = graph.elementStyle(m.modelSeriesOf[i].front(), -1);
        Color color = style ? Color(style->color(styleKindOf(resolvedKind(s, d)))) : Color();
        addEntry(*legend, s.name, color, s.visible);
    }
}

// Whether the legend, asked for and with entries to show, got a band: one with no room
// keeps out of the layout without a word, so the host compares the decorations with and
// without it. The caller lays out again afterwards.
bool legendFits(IGraphAdapter& graph, Region const& whole) {
    if (!graph.isLegendVisible())
        return true;
    boost::shared_ptr<ILegend> legend = graph.legend().lock();
    bool anyEntry = false;
    for (int i = 0; legend && i < legend->count(); ++i)
        if (boost::shared_ptr<ILegendItem> item = legend->item(i).lock())
            anyEntry = anyEntry || item->isVisible();
    // A legend that is missing or has no visible entry has nothing to lose, so it counts as
    // fitting and causes no warning.
    if (!anyEntry)
        return true;
    // Equal regions mean the legend took no space. The visibility is set back to true because the
    // check at the top let only a visible legend get this far.
    Region with = graph.decorationRegion(whole);
    graph.setLegendVisible(false);
    Region without = graph.decorationRegion(whole);
    graph.setLegendVisible(true);
    return with != without;
}

void checkLegend(Chart& chart, ChartDescription const& d) {
    // Needs the entries in place: before fillLegend the legend would count as empty and so as
    // fitting.
    if (!d.legend || legendFits(chart.graph(), chart.whole()))
        return;
    chart.warnings().push_back(d.source + ": legend: no room for the legend in a " +
                               std::to_string(d.width) + "x" + std::to_string(d.height) +
                               " chart, so it is not shown (a larger size or fewer entries "
                               "make room)");
}

// --- styles ----------------------------------------------------------------------------

void applyGraphStyle(IGraphAdapter& graph, ChartDescription const& d) {
    if (d.graphStyle.isEmpty())
        return;
    boost::shared_ptr<IStyle> view = graph.graphStyle();
    StyleWriter::write(*view, d.graphStyle);
    graph.setGraphStyle(view);
}

// The series' own style, with the palette colour when the description gives none.
StyleDescription seriesStyle(SeriesDescription const& s, SeriesKindCode kind, Color const* pal) {
    StyleDescription style = s.style;
    if (!s.hasColor && pal) {
        StyleDescription colour;
        // The palette colour goes to the property the kind paints with. A line gets it twice, for
        // its stroke and for its point marks.
        switch (kind) {
        case SeriesKindCode::Line:
            colour.lineColor = *pal;
            colour.pointColor = *pal;
            break;
        case SeriesKindCode::Bar:
            colour.barColor = *pal;
            break;
        case SeriesKindCode::Contour:
            colour.contourColor = *pal;
            break;
        default:
            colour.pointColor = *pal;
        }
        // The palette colour is the base and the series' own style is laid over it, so whatever
        // the series names wins. The other way round, the palette would overwrite it.
        colour.overlay(style);
        style = colour;
    }
    return style;
}

// Where the graph takes the style of row `point`: the model series holding the row and the
// point there, or -1 for a missing row of a line, which has no vertex. The graph styles a
// line's vertices by their place in the line: the present rows before it in its model
// series.
std::pair<int, int> styledPoint(ModelLayout const& m, SeriesDescription const& s,
                                std::vector<int> const& models, int point) {
    // A series may be split into several model series, each covering a half-open run of rows, so
    // the run holding the row is looked up first. `models` must not be empty, and the rows of the
    // series must not have been released.
    for (int model : models) {
        RowRun const& rows = m.rowsOf[std::size_t(model)];
        if (point < rows.begin || point >= rows.end)
            continue;
        if (m.kindOf[std::size_t(model)] != SeriesKindCode::Line)
            return {model, point};
        if (s.rows[std::size_t(point)].empty)
            return {-1, -1};
        auto first = s.rows.begin() + rows.begin;
        // With a run beginning at row 4 and row 5 empty, row 6 has one present row before it in
        // the run and so is vertex 1.
        int vertex = int(std::count_if(first, s.rows.begin() + point,
                                       [](DataRow const& r) { return !r.empty; }));
        return {model, vertex};
    }
    // No run holds the row. A line has no vertex to style then; other kinds fall back to the first
    // model series under the row's own number.
    if (m.kindOf[std::size_t(models.front())] == SeriesKindCode::Line)
        return {-1, -1};
    return {models.front(), point};
}

// Applies each series' style before its point styles, as a whole-series style would cover the
// points again. The chart keeps both in this order, so reloadSeries replays them with the same
// result.
void applySeriesStyles(Chart& chart, ChartDescription const& d) {
    IGraphAdapter& graph = chart.graph();
    ModelLayout const& m = chart.layout();
    std::size_t next = 0;
    for (std::size_t i = 0; i < d.series.size(); ++i) {
        SeriesDescription const& s = d.series[i];
        SeriesKindCode kind = resolvedKind(s, d);
        std::vector<int> const& models = m.modelSeriesOf[i];
        Color const* pal = nullptr;
        // The palette advances only for series that need a colour and draw something, and it
        // wraps: with three colours the fourth such series gets the first again. This comes before
        // the check for model series, so a series without any still uses up its colour.
        if (!s.hasColor && drawsSomething(kind) && !d.palette.empty())
            pal = &d.palette[next++ % d.palette.size()];
        StyleDescription style = seriesStyle(s, kind, pal);
        if (models.empty())
            continue;
        if (!style.isEmpty()) {
            // One view serves all model series of the split series, which therefore look alike.
            boost::shared_ptr<IStyle> view = newStyle(graph, styleKindOf(kind));
            StyleWriter::write(*view, style);
            for (int model : models)
                chart.applySeriesStyle(view, model);
        }
        for (PointStyleDescription const& p : s.pointStyles) {
            // A point starts from its series' look and changes only what it names.
            StyleDescription own = style;
            own.overlay(p.style);
            int kindOfPoint = kind == SeriesKindCode::Bar ? BarKind : PointKind;
            boost::shared_ptr<IStyle> view = newStyle(graph, kindOfPoint);
            StyleWriter::write(*view, own);
            auto [model, point] = styledPoint(m, s, models, p.point);
            if (model < 0)
                continue;
            graph.applyStyle(view, model, point);
            // The graph already has the style, so it is only recorded here. What is kept is the
            // translated model series and point, not the row number.
            chart.keepStyle(view, model, point);
        }
    }
}

// --- labels ----------------------------------------------------------------------------

// The value itself, not the graph's coordinate of it (a logarithm, a right axis' place).
std::wstring valueText(DataRow const& row, AxisScale const& scale) {
    // A row's own text replaces the number altogether.
    if (!row.text.empty())
        return row.text;
    // At most six significant digits: 1234567 becomes 1.23457e+06. QString::number writes in the C
    // locale, whatever locale the chart has.
    return QString::number(scale.fromModel(row.y), 'g', 6).toStdWString();
}

// Reads the rows of labelled series, which is why releaseRows spares them. Both kinds of label are
// placed in the graph's coordinates, while the text of a point label is mapped back to the value.
void addLabels(IGraphAdapter& graph, ChartDescription const& d, ModelLayout const& m,
               ChartScales const& scales) {
    for (std::size_t i = 0; i < d.series.size(); ++i) {
        SeriesDescription const& s = d.series[i];
        if (!s.pointLabels || m.modelSeriesOf[i].empty())
            continue;
        bool bars = resolvedKind(s, d) == SeriesKindCode::Bar;
        int model = m.modelSeriesOf[i].front();
        for (std::size_t j = 0; j < s.rows.size(); ++j) {
            DataRow const& row = s.rows[j];
            if (row.empty)
                continue;
            // Bars stand side by side within a group, so the label goes to the centre of this
            // series' bar in group j rather than to the row's x.
            double x = bars ? m.bars.barCentre(int(j), model) : row.x;
            graph.addLabel(String(valueText(row, scales.yOf(s))), Point(x, row.y), *s.pointLabels);
        }
    }
    for (LabelDescription const& l : d.labels)
        graph.addLabel(String(l.text), Point(l.x, l.y), l.position);
}

// --- view ------------------------------------------------------------------------------

Point device(IGraphAdapter& graph, double x, double y) {
    // Uses the mapping as it is at the moment of the call, so a position taken after a zoom or pan
    // already includes it.
    return graph.dataToDevice().map(Point(x, y));
}

void select(IGraphAdapter& graph, SelectionRequest const& s) {
    // A point selection matters here for its effect on the graph; the reported result is dropped.
    if (!s.isRegion) {
        boost::any result;
        graph.selectAt(device(graph, s.x1, s.y1), result, s.mode);
        return;
    }
    Point a = device(graph, s.x1, s.y1);
    Point b = device(graph, s.x2, s.y2);
    // The corners may come in any order, and mapping to the device can swap them, so the rectangle
    // is normalised: (300, 80) and (100, 200) give left 100, top 80, width 200, height 120.
    Rect r(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::fabs(b.x() - a.x()),
           std::fabs(b.y() - a.y()));
    graph.selectIn(Region(r), s.mode);
}

// The order matters: limits are set before the zooms they bound, and the later steps map their
// data positions through the view the earlier ones left. The graph needs its final layout first.
void applyView(Chart& chart, ViewDescription const& v) {
    IGraphAdapter& graph = chart.graph();
    if (v.zoomLimits)
        graph.setZoomPercentLimits(v.zoomLimits->first, v.zoomLimits->second);
    if (v.zoomLimited)
        graph.setZoomLimited(*v.zoomLimited);
    if (v.zoom)
        graph.zoom(v.zoom->first, v.zoom->second);
    // The factor and the point belong together: a description that sets the factor must also set
    // the point.
    if (v.zoomAtFactor)
        graph.zoomAt(v.zoomAtFactor->first, v.zoomAtFactor->second,
                     device(graph, v.zoomAtPoint->first, v.zoomAtPoint->second));
    if (v.pan)
        graph.pan(v.pan->first, v.pan->second);
    if (v.crosshair)
        chart.setCrosshair(device(graph, v.crosshair->first, v.crosshair->second));
    if (v.selection)
        select(graph, *v.selection);
}

// The model holds the rows now; only point styles and point labels read them again.
void releaseRows(ChartDescription& d) {
    // Swapping with an empty vector gives the memory back, whereas clear() would keep the
    // capacity.
    for (SeriesDescription& s : d.series)
        if (s.pointStyles.empty() && !s.pointLabels)
            std::vector<DataRow>().swap(s.rows);
}

void planFills(Chart& chart, ChartDescription const& d) {
    // The colour is recorded once per model series, so every piece of a split series is filled.
    // Chart::paintFills draws only those that are contours.
    ModelLayout const& m = chart.layout();
    for (std::size_t i = 0; i < d.series.size(); ++i)
        if (d.series[i].fill)
            for (int model : m.modelSeriesOf[i])
                chart.addFill(model, *d.series[i].fill);
}

} // namespace

std::unique_ptr<Chart> ChartBuilder::build(ChartDescription const& d, PluginLoader const& plugin,
                                           int left, int top) {
    if (ContourTracer::hasGrids(d)) {
        // Only descriptions with grids are copied: the rows of the others stay where they are.
        ChartDescription traced = d;
        ContourTracer::traceGrids(traced);
        // The local copy is passed as owned too, so its rows can be released as soon as the model
        // is built. The call below passes null instead, since there the description belongs to the
        // caller.
        return buildTraced(traced, &traced, plugin, left, top);
    }
    return buildTraced(d, nullptr, plugin, left, top);
}

// Takes the description over: grids are traced in place, and rows no longer needed are released
// from the caller's object, which should not be used for its data afterwards.
std::unique_ptr<Chart> ChartBuilder::build(ChartDescription&& d, PluginLoader const& plugin,
                                           int left, int top) {
    if (ContourTracer::hasGrids(d))
        ContourTracer::traceGrids(d);
    return buildTraced(d, &d, plugin, left, top);
}

// `owned` is null or points to the same object as `description`. The steps depend on each other:
// scales, model, ranges, then the graph with its axes, elements, styles and labels, and the view
// last.
std::unique_ptr<Chart> ChartBuilder::buildTraced(ChartDescription const& description,
                                                 ChartDescription* owned,
                                                 PluginLoader const& plugin, int left, int top) {
    auto chart = std::make_unique<Chart>(description.width, description.height, left, top);
    chart->setLocale(description.locale == "C"
                         ? QLocale::c()
                         : QLocale(QString::fromStdString(description.locale)));
    chart->applyLocale();
    ScaleMapping::Result scaled = ScaleMapping::apply(description, &chart->warnings());
    chart->scales() = scaled.scales;
    // From here on `d` is the copy in graph coordinates if a scale needed one. It refers into
    // `scaled`, which therefore has to live until the end of the function.
    ChartDescription const& d = scaled.mapped ? *scaled.mapped : description;
    chart->layout() = ModelBuilder::build(d, &chart->warnings());
    ModelLayout const& m = chart->layout();
    ChartRanges r = RangeCalculator::compute(d, m, &chart->warnings());
    // Range 1 is x and range 2 is y. They form the home view and are filled in before the graph is
    // given the settings.
    chart->settings().setRange(1, r.xMin, r.xMax);
    chart->settings().setRange(2, r.yMin, r.yMax);
    chart->settings().setEqualScale(d.equalScale);
    // The fit may run long after the description is gone, so it captures its own inputs, taken
    // before the rows are released below. The layout is passed anew at each call, so changed
    // series kinds count.
    chart->setHomeFit([inputs = RangeCalculator::rangeInputs(d)](ModelLayout const& layout) {
        return RangeCalculator::compute(inputs, layout);
    });
    // Model, ranges and fit inputs have all read the rows by now. A mapped copy and an owned
    // description each hold rows of their own, so both are released.
    if (scaled.mapped)
        releaseRows(*scaled.mapped);
    if (owned)
        releaseRows(*owned);

    // The same kind is passed to loadSeries below, so a later reloadSeries resolves Default alike.
    chart->setDefaultKind(int(d.defaultKind));
    chart->setGraph(plugin.createGraph());
    IGraphAdapter& graph = chart->graph();
    graph.setModel(m.model);
    // The graph borrows this pointer; the settings live in the chart, which destroys the graph
    // before them.
    graph.setSettings(&chart->settings());
    addAxes(*chart, d, r);
    setTitles(graph, d);
    setUpLegend(graph, d);
    graph.setRegion(chart->whole());
    graph.loadSeries(int(d.defaultKind), unsigned(m.seriesCount), unsigned(m.pointCount));
    // The elements exist only since loadSeries, so the graph is laid out again with them, as
    // reloadSeries does too.
    graph.setRegion(chart->whole());
    applyGraphStyle(graph, d);
    applySeriesStyles(*chart, d);
    fillLegend(graph, d, m);
    addLabels(graph, d, m, chart->scales());
    checkLegend(*chart, d);
    // Entries and labels were added and the legend was switched off and on since the last layout.
    // This one is final, and applyView maps its positions through it.
    graph.setRegion(chart->whole());
    applyView(*chart, d.view);
    planFills(*chart, d);
    return chart;
}

} // namespace chartplug
