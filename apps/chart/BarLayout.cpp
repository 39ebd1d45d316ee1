// BarLayout: where the plug-in draws bar groups, so the host can centre and label them.
#include "apps/chart/BarLayout.h"

namespace chartplug {

BarLayout::BarLayout(int pointCount, int seriesCount, int firstBar, int lastBar)
    : m_points(pointCount), m_series(seriesCount), m_firstBar(firstBar), m_lastBar(lastBar) {}

double BarLayout::groupWidth() const {
    return m_points > 0 ? 100.0 / m_points : 100.0;
}

double BarLayout::barWidth() const {
    return m_series > 0 ? (groupWidth() - groupWidth() / 10.0) / m_series : 0.0;
}

double BarLayout::cellX(int point) const {
    double occupiedMiddle = barWidth() * (m_firstBar + m_lastBar + 1) * 0.5;
    return categoryCentre(point) - occupiedMiddle;
}

double BarLayout::barCentre(int point, int series) const {
    return cellX(point) + barWidth() * (series + 0.5);
}

} // namespace chartplug
