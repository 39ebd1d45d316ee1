// ChartSeries: one series of a chart as the viewer lists it, to hide and show it.
#include "apps/viewer/ChartSeries.h"

#include "apps/chart/Chart.h"
#include "apps/chart/SeriesKinds.h"
#include "apps/description/ChartDescription.h"
#include "interfaces/IGraphAdapter.h"
#include "interfaces/IStyle.h"
#include "style/StyleKind.h"

namespace chartplug {

namespace {} // namespace

std::vector<ChartSeries> ChartSeries::listed(ChartDescription const& d, Chart& chart) {
    std::vector<ChartSeries> list;
    ModelLayout& layout = chart.layout();
    // Without entries of its own the legend has one per named series with model series.
    bool entryPerSeries = d.legend && !d.legend->explicitEntries;
    int legendItems = 0;
    for (std::size_t i = 0; i < d.series.size(); ++i) {
        SeriesDescription const& s = d.series[i];
        std::vector<int> const& models = layout.modelSeriesOf[i];
        int legendItem = -1;
        if (entryPerSeries && !s.name.empty() && !models.empty())
            legendItem = legendItems++;
        if (models.empty() || !drawsSomething(layout.kindOf[std::size_t(models.front())]))
            continue;
        ChartSeries entry;
        entry.name = s.name.empty() ? QStringLiteral("series %1").arg(i + 1)
                                    : QString::fromStdWString(s.name);
        entry.modelSeries = models;
        for (int m : models)
            entry.kinds.push_back(layout.model->seriesKind(m));
        SeriesKindCode kind = layout.kindOf[std::size_t(models.front())];
        if (boost::shared_ptr<IStyle> style = chart.graph().elementStyle(models.front(), -1))
            entry.color = Color(style->color(styleKindOf(kind)));
        entry.visible = s.visible;
        entry.legendItem = legendItem;
        list.push_back(entry);
    }
    return list;
}

} // namespace chartplug
