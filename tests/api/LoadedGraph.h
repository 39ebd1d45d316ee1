// LoadedGraph: a graph from the module with a line, a point and a contour series loaded.
#pragma once

#include "Plugin.h"

#include "host/Rect.h"
#include "host/Region.h"
#include "hostkit/RangeSettings.h"
#include "hostkit/TableModel.h"

#include <boost/make_shared.hpp>

namespace apitest {

/// Elements, in order: the line (0, -1), two points (1, 0) and (1, 1), the contour (2, -1).
class LoadedGraphTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        graph = newGraph();
        model->addSeries(1, {Point(1, 1), Point(4, 6), Point(8, 3)});
        model->addSeries(0, {Point(2, 8), Point(6, 2)});
        model->addSeries(2, {Point(2, 2), Point(5, 8), Point(8, 2)});
        graph->setModel(model);
        graph->setSettings(&settings);
        graph->addAxis(AxisBottom, 0);
        graph->addAxis(AxisLeft, 0);
        graph->loadSeries(0, 3, 3);
        graph->setRegion(Region(Rect(0, 0, 320, 240)));
    }

    boost::shared_ptr<chartplug::TableModel> model = boost::make_shared<chartplug::TableModel>();
    chartplug::RangeSettings settings{0, 10, 0, 10};
    std::unique_ptr<IGraphAdapter> graph;
};

} // namespace apitest
