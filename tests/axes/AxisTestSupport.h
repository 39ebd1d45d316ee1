// AxisTestSupport: a graph with one or more axes over a table model and range settings.
#pragma once

#include "axes/AxisElementAdapter.h"
#include "backends/recording/RecordingPainter.h"
#include "common/GraphAdapterProbe.h"
#include "elements/PointElementAdapter.h"
#include "graph/GraphAdapter.h"
#include "hostkit/RangeSettings.h"
#include "hostkit/TableModel.h"

#include <QLocale>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace axestest {

/// A graph whose settings show x in [x0, x1] and y in [y0, y1]. Labels are formatted in
/// the C locale so that texts compare the same on every machine.
struct AxisGraph {
    AxisGraph(double x0, double x1, double y0, double y1) : settings(x0, x1, y0, y1) {
        QLocale::setDefault(QLocale::c());
        graph.setModel(model);
        graph.setSettings(&settings);
    }

    AxisElementAdapter& add(enAxisType type) {
        graph.addAxis(type, 0);
        return *GraphAdapterProbe(graph).axes().at(type);
    }

    GraphAdapter graph;
    boost::shared_ptr<chartplug::TableModel> model = boost::make_shared<chartplug::TableModel>();
    chartplug::RangeSettings settings;
};

inline PointElementAdapter* tickAt(AxisElementAdapter& axis, std::size_t i) {
    return dynamic_cast<PointElementAdapter*>(axis.points().at(i).get());
}

/// The values along the axis of the major ticks, in list order.
inline std::vector<double> majorValues(AxisElementAdapter& axis) {
    bool const horizontal = axis.type() == AxisTop || axis.type() == AxisBottom;
    std::vector<double> values;
    for (std::size_t i = 0; i < axis.points().size(); ++i) {
        Point const p = tickAt(axis, i)->dataPoint();
        values.push_back(horizontal ? p.x() : p.y());
    }
    return values;
}

inline std::vector<double> minorValues(AxisElementAdapter& axis) {
    bool const horizontal = axis.type() == AxisTop || axis.type() == AxisBottom;
    std::vector<double> values;
    for (auto const& tick : axis.minorTickPoints())
        values.push_back(horizontal ? tick->dataPoint().x() : tick->dataPoint().y());
    return values;
}

inline std::vector<std::wstring> majorLabels(AxisElementAdapter& axis) {
    std::vector<std::wstring> labels;
    for (std::size_t i = 0; i < axis.points().size(); ++i)
        labels.push_back(tickAt(axis, i)->labelText());
    return labels;
}

/// Device positions of the tick marks drawn: the centre of each "across, then move back"
/// path a tick visitor builds, whose stroke is 2 * halfLength long. Horizontal axes stroke
/// their marks vertically, vertical axes horizontally.
inline std::vector<Point> paintedTicks(chartplug::RecordingPainter const& painter,
                                       double halfLength, bool horizontalAxis = true) {
    std::vector<Point> centres;
    for (auto const& record : painter.recordsOf(chartplug::RecordingPainter::DrawPath)) {
        PainterPath const& path = record.path;
        if (path.elementCount() != 3)
            continue;
        Point const a = path.elementAt(0).point();
        Point const b = path.elementAt(1).point();
        if ((a.x() == b.x()) != horizontalAxis)
            continue;
        double const length = std::abs(a.x() - b.x()) + std::abs(a.y() - b.y());
        if (std::abs(length - 2 * halfLength) < 1e-9)
            centres.push_back(path.elementAt(2).point());
    }
    return centres;
}

} // namespace axestest
