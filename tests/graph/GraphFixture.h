// GraphFixture: a graph over a table model and range settings, with small helpers.
#pragma once

#include "elements/GraphElement.h"
#include "elements/IElementAdapter.h"
#include "graph/GraphAdapter.h"
#include "host/Rect.h"
#include "host/Region.h"
#include "hostkit/GuiApplication.h"
#include "hostkit/RangeSettings.h"
#include "hostkit/TableModel.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace graphtest {

using Key = std::pair<int, int>;

/// x 0..10 and y 0..5 over the region (0, 0, 400, 300): with no decorations the plot
/// area is (10, 10, 380, 280), 38 device units per x unit and 56 per y unit.
class GraphFixture : public ::testing::Test {
protected:
    GraphFixture() {
        // Titles and labels are measured with real font metrics.
        chartplug::ensureGuiApplication();
        graph.setModel(model);
        graph.setSettings(&settings);
    }

    void layout(Rect const& r = Rect(0, 0, 400, 300)) { graph.setRegion(Region(r)); }

    /// Loads the model as it stands and lays out again so the elements get transforms.
    void load(int defaultKind = 0) {
        graph.loadSeries(defaultKind, unsigned(model->seriesCount()),
                         unsigned(model->pointCount()));
        layout();
    }

    IElementAdapter* adapter(std::size_t position) {
        return dynamic_cast<IElementAdapter*>(graph.elements().at(position).get());
    }

    template <class T> T* element(std::size_t position) {
        return dynamic_cast<T*>(graph.elements().at(position).get());
    }

    Key keyOf(std::size_t position) {
        Key key(-2, -2);
        adapter(position)->index(key.first, key.second);
        return key;
    }

    Point toDevice(double x, double y) { return graph.dataToDevice().map(Point(x, y)); }

    boost::shared_ptr<chartplug::TableModel> model = boost::make_shared<chartplug::TableModel>();
    chartplug::RangeSettings settings{0, 10, 0, 5};
    GraphAdapter graph;
};

inline void expectNear(Point const& actual, Point const& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

inline void expectMatrixNear(Matrix const& a, Matrix const& b, double tolerance = 1e-9) {
    EXPECT_NEAR(a.m11(), b.m11(), tolerance);
    EXPECT_NEAR(a.m12(), b.m12(), tolerance);
    EXPECT_NEAR(a.m21(), b.m21(), tolerance);
    EXPECT_NEAR(a.m22(), b.m22(), tolerance);
    EXPECT_NEAR(a.dx(), b.dx(), tolerance);
    EXPECT_NEAR(a.dy(), b.dy(), tolerance);
}

inline bool isFinite(Matrix const& m) {
    return std::isfinite(m.m11()) && std::isfinite(m.m12()) && std::isfinite(m.m21()) &&
           std::isfinite(m.m22()) && std::isfinite(m.dx()) && std::isfinite(m.dy());
}

} // namespace graphtest
