// Chart: a built graph with the host objects it borrows, ready to paint.
#pragma once

#include "apps/chart/ModelLayout.h"
#include "host/Color.h"
#include "host/Region.h"
#include "hostkit/RangeSettings.h"

#include <QLocale>

#include <boost/shared_ptr.hpp>

#include <memory>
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
    Chart(int width, int height);
    ~Chart();
    Chart(Chart const&) = delete;
    Chart& operator=(Chart const&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    /// The widget region: the whole image.
    Region whole() const;
    /// A new size: the graph lays out again for it.
    void resize(int width, int height);

    RangeSettings& settings() { return m_settings; }
    ModelLayout& layout() { return m_layout; }
    IGraphAdapter& graph() { return *m_graph; }
    void setGraph(std::unique_ptr<IGraphAdapter> graph);
    /// Keeps a style view alive as long as the chart.
    void keepStyle(boost::shared_ptr<IStyle> const& style);
    /// Keeps a style view applied to (series, point): reloadSeries applies it again.
    void keepStyle(boost::shared_ptr<IStyle> const& style, int series, int point);
    /// The kind loadSeries resolves "default" to.
    void setDefaultKind(int kind) { m_defaultKind = kind; }
    /// Builds the series elements again from the model (after a change of series kinds),
    /// with the styles kept for them; zoom and pan stay.
    void reloadSeries();
    /// Fills the area of a contour model series after the graph has painted.
    void addFill(int modelSeries, Color const& color);

    /// Numbers are formatted in the process's default locale: the chart makes its own the
    /// default while it lays out and paints.
    void setLocale(QLocale const& locale) { m_locale = locale; }
    void applyLocale() const;

    /// The graph's full paint (background included), then the contour fills.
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

    void paintFills(Painter& painter);

    int m_width;
    int m_height;
    QLocale m_locale = QLocale::c();
    RangeSettings m_settings;
    ModelLayout m_layout;
    std::vector<Fill> m_fills;
    std::vector<boost::shared_ptr<IStyle>> m_styles;
    std::vector<AppliedStyle> m_applied;
    int m_defaultKind = 1;
    // Declared last so it goes first: the graph borrows the settings and holds the model.
    std::unique_ptr<IGraphAdapter> m_graph;
};

} // namespace chartplug
