// Figure: the charts of one page, each in its own cell.
#include "apps/chart/Figure.h"

#include "host/Painter.h"

namespace chartplug {

std::vector<std::string> Figure::warnings() const {
    std::vector<std::string> all;
    for (std::unique_ptr<Chart> const& chart : m_charts)
        all.insert(all.end(), chart->warnings().begin(), chart->warnings().end());
    return all;
}

void Figure::paint(Painter& painter) {
    if (m_charts.size() == 1) {
        m_charts.front()->paint(painter);
        return;
    }
    for (std::unique_ptr<Chart> const& chart : m_charts) {
        // A chart draws in its widget region; the clip keeps what a chart lets stray (a
        // label at its edge) out of its neighbours' cells.
        painter.save();
        painter.setClipRect(chart->whole().boundingRect(), ClipReplace);
        chart->paint(painter);
        painter.restore();
    }
}

} // namespace chartplug
