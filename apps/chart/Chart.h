// Chart: a built graph with the host objects it borrows, ready to paint.
#pragma once

#include "apps/chart/CategoryLabels.h"
#include "apps/chart/ChartScales.h"
#include "apps/chart/ModelLayout.h"
#include "apps/chart/ScaledAxes.h"
#include "apps/description/ChartRanges.h"
#include "host/Color.h"
#include "host/Point.h"
#include "host/Rect.h"
#include "host/Region.h"
#include "hostkit/RangeSettings.h"

#include <QLocale>

#include <boost/shared_ptr.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class IGraphAdapter;
class IStyle;
class Painter;

namespace chartplug {

/// Owns one graph adapter together with the settings it borrows, the model it shares and
/// the style views the builder made. Also draws what the host adds on top of the graph:
/// the translucent fills of contour areas.
class Chart {
public:
    /// A chart of `width` by `height` whose top left corner lies at (`left`, `top`) of the
    /// page it is painted on (not 0 in a cell of a figure).
    Chart(int width, int height, int left = 0, int top = 0);
    ~Chart();
    Chart(Chart const&) = delete;
    Chart& operator=(Chart const&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    int left() const { return m_left; }
    int top() const { return m_top; }
    /// The widget region: the chart's rectangle of the page.
    Region whole() const;
    /// A new size: the graph lays out again for it.
    void resize(int width, int height);

    RangeSettings& settings() { return m_settings; }
    /// How the axes' values map to the graph's coordinates (the status line and tool-tips
    /// map back through them).
    ChartScales const& scales() const { return m_scales; }
    ChartScales& scales() { return m_scales; }
    /// The axes whose ticks the host draws (time, logarithmic, a right axis of its own).
    ScaledAxes& scaledAxes() { return m_scaledAxes; }
    ModelLayout& layout() { return m_layout; }
    IGraphAdapter& graph() { return *m_graph; }
    void setGraph(std::unique_ptr<IGraphAdapter> graph);
    /// Applies a style view to a whole model series and keeps it for reloadSeries.
    void applySeriesStyle(boost::shared_ptr<IStyle> const& style, int series);
    /// Keeps a style view applied to (series, point): reloadSeries applies it again.
    void keepStyle(boost::shared_ptr<IStyle> const& style, int series, int point);
    /// The kind loadSeries resolves "default" to.
    void setDefaultKind(int kind) { m_defaultKind = kind; }
    /// Builds the series elements again from the model (after a change of series kinds),
    /// with the styles kept for them; zoom and pan stay.
    void reloadSeries();
    /// How the home ranges follow the series shown: the ranges of the model's series whose
    /// kind is not "hidden".
    void setHomeFit(std::function<ChartRanges(ModelLayout const&)> fit) {
        m_homeFit = std::move(fit);
    }
    /// Fits the home view to the series the model shows now, as matplotlib's autoscale
    /// fits the visible artists: the settings take the new ranges and the graph lays out
    /// again. Zoom and pan stay; nothing happens without a fit.
    void fitHomeToShownSeries();

    /// The data rectangle the plot area shows, zoom and pan included.
    Rect visibleData();
    /// Whether the device position shows data of the visible rectangle.
    bool showsData(Point const& devicePos);
    /// Places the graph's crosshair at a device position. The graph spans its lines over
    /// the settings' ranges, which hold the home view: for the call they hold the visible
    /// data instead, so that after a pan or zoom the lines still cross the plot area.
    void setCrosshair(Point const& devicePos);

    /// Fills the area of a contour model series after the graph has painted.
    void addFill(int modelSeries, Color const& color);

    /// Numbers are formatted in the process's default locale: the chart makes its own the
    /// default while it lays out and paints.
    void setLocale(QLocale const& locale) { m_locale = locale; }
    void applyLocale() const;

    /// What the description asks for that the chart cannot show, one line each, for the
    /// host to report (a legend with no room, data too far out to draw).
    std::vector<std::string> const& warnings() const { return m_warnings; }
    std::vector<std::string>& warnings() { return m_warnings; }

    /// Text labels the chart thins again to what fits whenever the zoom changes their
    /// spacing (before it paints).
    void followCategoryLabels(CategoryLabels labels) {
        m_categoryLabels.push_back(std::move(labels));
    }

    /// The graph's full paint (background included), then the contour fills, then the
    /// ticks of the axes the host draws.
    void paint(Painter& painter);

private:
    struct Fill {
        int modelSeries;
        Color color;
    };
    struct AppliedStyle {
        boost::shared_ptr<IStyle> style;
        int series;
        int point;
    };

    void paintBackground(Painter& painter);
    void paintFills(Painter& painter);
    void fitCategoryLabels();
    void apply(AppliedStyle const& applied);
    void styleBeyondFirstGap(AppliedStyle const& applied);

    int m_width;
    int m_height;
    int m_left;
    int m_top;
    QLocale m_locale = QLocale::c();
    RangeSettings m_settings;
    ChartScales m_scales;
    ScaledAxes m_scaledAxes;
    ModelLayout m_layout;
    std::vector<Fill> m_fills;
    std::vector<CategoryLabels> m_categoryLabels;
    std::vector<std::string> m_warnings;
    std::vector<AppliedStyle> m_applied;
    int m_defaultKind = 1;
    std::function<ChartRanges(ModelLayout const&)> m_homeFit;
    // Declared last so it goes first: the graph borrows the settings and holds the model.
    std::unique_ptr<IGraphAdapter> m_graph;
};

} // namespace chartplug
