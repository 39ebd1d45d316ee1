// SeriesList: the series of the chart with check boxes that show and hide them.
#include "apps/viewer/SeriesList.h"

#include "apps/viewer/ChartWidget.h"

#include <QPixmap>
#include <QSignalBlocker>

namespace chartplug {

namespace {

QIcon swatch(Color const& c) {
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor(c.red(), c.green(), c.blue(), c.alpha()));
    return QIcon(pixmap);
}

} // namespace

SeriesList::SeriesList(ChartWidget* chart, QWidget* parent) : QListWidget(parent), m_chart(chart) {
    setSelectionMode(QAbstractItemView::NoSelection);
    connect(m_chart, &ChartWidget::seriesChanged, this, &SeriesList::refill);
    connect(this, &QListWidget::itemChanged, this, &SeriesList::toggled);
    refill();
}

// Items are kept and updated in place: a toggle refills the list from inside the item's
// own signal.
void SeriesList::refill() {
    QSignalBlocker block(this);
    std::vector<ChartSeries> const& series = m_chart->series();
    while (count() > int(series.size()))
        delete takeItem(count() - 1);
    for (std::size_t i = 0; i < series.size(); ++i) {
        if (int(i) >= count()) {
            auto* added = new QListWidgetItem(this);
            added->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        }
        QListWidgetItem* it = item(int(i));
        it->setText(series[i].name);
        it->setIcon(swatch(series[i].color));
        it->setCheckState(series[i].visible ? Qt::Checked : Qt::Unchecked);
    }
}

void SeriesList::toggled(QListWidgetItem* item) {
    m_chart->setSeriesVisible(row(item), item->checkState() == Qt::Checked);
}

} // namespace chartplug
