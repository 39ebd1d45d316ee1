// HostGraphTest: a graph from GetGraph driven the way a host drives it, for bad-input tests.
#pragma once

#include "backends/qt/QtPainter.h"
#include "backends/recording/RecordingPainter.h"
#include "host/Rect.h"
#include "host/Region.h"
#include "hostkit/GuiApplication.h"
#include "hostkit/RangeSettings.h"
#include "hostkit/TableModel.h"
#include "interfaces/IGraphAdapter.h"

#include <QImage>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

extern "C" IGraphAdapter* GetGraph();

namespace robustness {

inline bool isFinite(Matrix const& m) {
    return std::isfinite(m.m11()) && std::isfinite(m.m12()) && std::isfinite(m.m21()) &&
           std::isfinite(m.m22()) && std::isfinite(m.dx()) && std::isfinite(m.dy());
}

/// Settings (x and y 0..10) declared before the graph, which borrows them; axes on all four
/// edges; a 640 x 480 widget. Only the host interfaces are used.
class HostGraphTest : public ::testing::Test {
protected:
    HostGraphTest() {
        chartplug::ensureGuiApplication();
        graph->setModel(model);
        graph->setSettings(&settings);
        for (int edge = AxisTop; edge <= AxisRight; ++edge)
            graph->addAxis(enAxisType(edge), 0);
    }

    void layout() { graph->setRegion(Region(Rect(0, 0, 640, 480))); }

    /// Loads the model with its own counts and lays out, as hosts do.
    void load(int defaultKind = 0) {
        layout();
        graph->loadSeries(defaultKind, unsigned(model->seriesCount()),
                          unsigned(model->pointCount()));
        layout();
    }

    /// A full paint into a recording; `painted` receives paint's answer.
    chartplug::RecordingPainter paint(bool* painted = nullptr) {
        chartplug::RecordingPainter recording;
        bool answer = graph->paint(recording, -1);
        if (painted)
            *painted = answer;
        return recording;
    }

    /// Paints through the Qt backend; the number of pixels that are not the fill colour.
    int paintedPixels() {
        QImage image(640, 480, QImage::Format_ARGB32_Premultiplied);
        image.fill(0u);
        {
            chartplug::QtPainter painter(&image);
            graph->paint(painter, -1);
        }
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) != 0u;
        return count;
    }

    Point device(double x, double y) { return graph->dataToDevice().map(Point(x, y)); }

    int toolTipAt(Point const& p) {
        boost::any result;
        return graph->toolTipAt(p, result);
    }

    chartplug::RangeSettings settings{0, 10, 0, 10};
    boost::shared_ptr<chartplug::TableModel> model = boost::make_shared<chartplug::TableModel>();
    std::unique_ptr<IGraphAdapter> graph{GetGraph()};
};

} // namespace robustness
