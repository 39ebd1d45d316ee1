// SeriesList: the series of the chart with check boxes that show and hide them.
#pragma once

#include <QListWidget>

namespace chartplug {

class ChartWidget;

/// One checkable entry per listed series of the chart widget, with the colour it paints
/// with. The graph gives a host no geometry of its legend entries to hit, so this list
/// beside the chart is where a series is switched on and off.
class SeriesList : public QListWidget {
    Q_OBJECT

public:
    explicit SeriesList(ChartWidget* chart, QWidget* parent = nullptr);

private:
    void refill();
    void toggled(QListWidgetItem* item);

    ChartWidget* m_chart;
};

} // namespace chartplug
