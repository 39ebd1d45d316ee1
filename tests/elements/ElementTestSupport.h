// ElementTestSupport: a laid-out graph with exact device coordinates, styles and record helpers.
#pragma once

#include "backends/recording/RecordingPainter.h"
#include "graph/GraphAdapter.h"
#include "host/Rect.h"
#include "host/Region.h"
#include "hostkit/GuiApplication.h"
#include "hostkit/RangeSettings.h"
#include "hostkit/TableModel.h"
#include "style/PropertyStyle.h"
#include "style/StyleKind.h"
#include "style/StyleRegistry.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace elementtest {

using chartplug::RecordingPainter;
using Records = std::vector<RecordingPainter::Record>;
using Key = std::pair<int, int>;

/// A graph over a 3 x 4 table model whose data-to-device transform is exact in binary
/// floating point: x 0..128 and y -64..64 on the plot area (10, 10, 128, 128), so data
/// (x, y) lands on device (10 + x, 74 - y) and maps back without rounding.
class PlotFixture : public ::testing::Test {
protected:
    PlotFixture() {
        chartplug::ensureGuiApplication();
        for (int s = 0; s < 3; ++s)
            for (int p = 0; p < 4; ++p)
                model->setCell(s, p, p, s, L"s" + std::to_wstring(s) + L"p" + std::to_wstring(p));
        graph.setModel(model);
        graph.setSettings(&settings);
        graph.setRegion(Region(Rect(0, 0, 148, 148)));
    }

    static Point device(double x, double y) { return Point(10 + x, 74 - y); }

    boost::shared_ptr<chartplug::TableModel> model =
        boost::make_shared<chartplug::TableModel>(3, 4);
    chartplug::RangeSettings settings{0, 128, -64, 64};
    GraphAdapter graph;
};

/// A new ordinary style of `kind`; the view writes straight into its record.
inline boost::shared_ptr<PropertyStyle> newStyle(int kind) {
    return StyleRegistry::createStyle(kind, false);
}

/// The draw calls among the records, in order.
inline Records draws(RecordingPainter const& painter) {
    Records out;
    for (auto const& r : painter.records()) {
        switch (r.kind) {
        case RecordingPainter::DrawLine:
        case RecordingPainter::DrawPath:
        case RecordingPainter::DrawRect:
        case RecordingPainter::DrawEllipse:
        case RecordingPainter::DrawPoint:
        case RecordingPainter::DrawText:
        case RecordingPainter::DrawPolyline:
        case RecordingPainter::DrawLines:
        case RecordingPainter::DrawPoints:
        case RecordingPainter::DrawPolygon:
            out.push_back(r);
            break;
        default:
            break;
        }
    }
    return out;
}

/// The points of a path's elements, in order.
inline std::vector<Point> pathPoints(PainterPath const& path) {
    std::vector<Point> out;
    for (int i = 0; i < path.elementCount(); ++i)
        out.push_back(path.elementAt(i).point());
    return out;
}

inline void expectNear(Point const& actual, Point const& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

inline void expectRectNear(Rect const& actual, Rect const& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.left(), expected.left(), tolerance);
    EXPECT_NEAR(actual.top(), expected.top(), tolerance);
    EXPECT_NEAR(actual.width(), expected.width(), tolerance);
    EXPECT_NEAR(actual.height(), expected.height(), tolerance);
}

} // namespace elementtest
