// MarchingSquares, ContourTracer: contour lines of grids with known answers.
#include "apps/chart/MarchingSquares.h"
#include "apps/chart/ContourTracer.h"
#include "apps/description/DescriptionParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

using chartplug::MarchingSquares;
using chartplug::ScalarGrid;

// Values go in row by row with the column running fastest. f is asked at the coordinates that a
// grid without values reports for the same shape and extent, so a sample and its place cannot
// drift apart.
ScalarGrid sampled(std::size_t rows, std::size_t columns, double x0, double x1, double y0,
                   double y1, std::function<double(double, double)> const& f) {
    ScalarGrid probe(rows, columns, {});
    probe.setExtent(x0, x1, y0, y1);
    std::vector<double> values;
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < columns; ++c)
            values.push_back(f(probe.xAt(c), probe.yAt(r)));
    ScalarGrid grid(rows, columns, values);
    grid.setExtent(x0, x1, y0, y1);
    return grid;
}

TEST(MarchingSquares, ACircleIsOneClosedLineEndingExactlyOnItsFirstVertex) {
    // The samples lie 0.1 apart, and some fall on the circle up to rounding, such as (0.5, 0) and
    // (0.3, 0.4). A level that touches a grid point must not split the line or add a second one.
    ScalarGrid cone =
        sampled(21, 21, -1, 1, -1, 1, [](double x, double y) { return std::hypot(x, y); });
    auto lines = MarchingSquares::trace(cone, 0.5);
    ASSERT_EQ(lines.size(), 1u);
    std::vector<Point> const& line = lines[0];
    ASSERT_GT(line.size(), 8u);
    EXPECT_EQ(line.front(), line.back()); // exact: the plug-in tests closure with ==
    for (Point const& p : line)
        EXPECT_NEAR(std::hypot(p.x(), p.y()), 0.5, 0.02);
}

TEST(MarchingSquares, ALineAcrossTheGridEndsOnItsBorder) {
    // The samples are 1 apart, so the level 2.5 falls halfway between columns 2 and 3 and crosses
    // one grid edge in each of the 4 rows.
    ScalarGrid plane = sampled(4, 5, 0, 4, 0, 3, [](double x, double) { return x; });
    auto lines = MarchingSquares::trace(plane, 2.5);
    ASSERT_EQ(lines.size(), 1u);
    std::vector<Point> const& line = lines[0];
    ASSERT_EQ(line.size(), 4u); // one vertex per row
    for (Point const& p : line)
        EXPECT_DOUBLE_EQ(p.x(), 2.5);
    // The line may run in either direction, so its ends are sorted before they are compared.
    std::pair<double, double> ends(std::min(line.front().y(), line.back().y()),
                                   std::max(line.front().y(), line.back().y()));
    EXPECT_EQ(ends, std::make_pair(0.0, 3.0));
}

// A saddle cell: the cell's mean decides which corners the lines cut off.
TEST(MarchingSquares, SaddleCellsFollowTheCellMean) {
    struct Case {
        char const* name;
        std::vector<double> values; // row 0 (y = 0) then row 1 (y = 1)
        std::vector<std::pair<Point, Point>> expected;
    };
    // Both cells have their high corners at (0, 0) and (1, 1). The first mean is 2 / 4 = 0.5,
    // which counts as high, so the lines separate the two low corners. The second is 1.6 / 4 =
    // 0.4, below the level. There the right edge rises from 0 to 0.6 and meets the level at 0.5 /
    // 0.6.
    Case const cases[] = {
        {"mean on the level: the low corners are cut off",
         {1, 0, 0, 1},
         {{Point(0.5, 0), Point(1, 0.5)}, {Point(0, 0.5), Point(0.5, 1)}}},
        {"mean below the level: the high corners are cut off",
         {1, 0, 0, 0.6},
         {{Point(0.5, 0), Point(0, 0.5)}, {Point(1, 0.5 / 0.6), Point(0.5 / 0.6, 1)}}},
    };
    auto near = [](Point a, Point b) {
        return std::fabs(a.x() - b.x()) < 1e-12 && std::fabs(a.y() - b.y()) < 1e-12;
    };
    for (Case const& c : cases) {
        ScalarGrid grid(2, 2, c.values);
        grid.setExtent(0, 1, 0, 1);
        auto lines = MarchingSquares::trace(grid, 0.5);
        ASSERT_EQ(lines.size(), c.expected.size()) << c.name;
        // The order and direction of the segments are left open. The counts already match and the
        // expected segments differ, so finding each one leaves no room for a stray line.
        for (auto const& [a, b] : c.expected) {
            bool found = false;
            for (auto const& line : lines)
                found = found || (line.size() == 2 && ((near(line[0], a) && near(line[1], b)) ||
                                                       (near(line[0], b) && near(line[1], a))));
            EXPECT_TRUE(found) << c.name << ": no segment (" << a.x() << ", " << a.y() << ") - ("
                               << b.x() << ", " << b.y() << ")";
        }
    }
}

TEST(MarchingSquares, AMissingValueLeavesItsCellsOut) {
    ScalarGrid plane = sampled(4, 3, 0, 2, 0, 3, [](double x, double) { return x; });
    std::vector<double> values;
    // The hole at row 3, column 0 is a corner of one cell, between rows 2 and 3 and columns 0 and
    // 1, which is where the 0.5 line would have ended.
    for (std::size_t r = 0; r < 4; ++r)
        for (std::size_t c = 0; c < 3; ++c)
            values.push_back(r == 3 && c == 0 ? NAN : plane.value(r, c));
    ScalarGrid holed(4, 3, values);
    holed.setExtent(0, 2, 0, 3);
    auto lines = MarchingSquares::trace(holed, 0.5);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 3u); // rows 0 to 2: the last cell row touches the hole
    EXPECT_DOUBLE_EQ(std::max(lines[0].front().y(), lines[0].back().y()), 2.0);
}

TEST(MarchingSquares, LevelsOutsideTheValuesGiveNothing) {
    // x + y runs from 0 to 4, so -1 and 5 lie outside it. NAN compares false with every number and
    // must not be taken for a crossing.
    ScalarGrid plane = sampled(3, 3, 0, 2, 0, 2, [](double x, double y) { return x + y; });
    EXPECT_TRUE(MarchingSquares::trace(plane, -1).empty());
    EXPECT_TRUE(MarchingSquares::trace(plane, 5).empty());
    EXPECT_TRUE(MarchingSquares::trace(plane, NAN).empty());
}

TEST(MarchingSquares, EvenLevelsLieStrictlyInsideTheValueRange) {
    // The values run from 0 to 10, and 4 levels cut that into 5 steps of 2, leaving out both ends.
    // A flat grid has nothing between its ends and gives no levels.
    ScalarGrid plane = sampled(3, 3, 0, 2, 0, 2, [](double x, double y) { return 2.5 * (x + y); });
    EXPECT_EQ(MarchingSquares::evenLevels(plane, 4), (std::vector<double>{2, 4, 6, 8}));
    ScalarGrid flat = sampled(2, 2, 0, 1, 0, 1, [](double, double) { return 3.0; });
    EXPECT_TRUE(MarchingSquares::evenLevels(flat, 4).empty());
}

TEST(ScalarGrid, SubsamplingKeepsTheCoordinatesOfTheKeptRowsAndColumns) {
    // x * 1000 + y gives each sample a value of its own, so a shifted row or column shows. Here y
    // falls from 100 to 0, and a stride of 2 keeps rows 0, 2, 4 and columns 0, 2, 4, 6.
    ScalarGrid grid = sampled(5, 7, 0, 60, 100, 0, [](double x, double y) { return x * 1000 + y; });
    ScalarGrid thin = grid.subsampled(2);
    ASSERT_EQ(thin.rows(), 3u);
    ASSERT_EQ(thin.columns(), 4u);
    for (std::size_t r = 0; r < thin.rows(); ++r)
        for (std::size_t c = 0; c < thin.columns(); ++c) {
            EXPECT_DOUBLE_EQ(thin.value(r, c), grid.value(2 * r, 2 * c));
            EXPECT_DOUBLE_EQ(thin.xAt(c), grid.xAt(2 * c));
            EXPECT_DOUBLE_EQ(thin.yAt(r), grid.yAt(2 * r));
        }
}

TEST(ContourTracer, ContoursOfAGridEndJustOutsideItsBorder) {
    // f = x on a 3 x 3 grid over [0, 2] x [0, 4]: the level 1.5 runs from y = 0 to y = 4.
    chartplug::ChartDescription d =
        chartplug::DescriptionParser::parseText(R"({"series": [{"kind": "contour", "levels": [1.5],
        "grid": {"values": [[0, 1, 2], [0, 1, 2], [0, 1, 2]], "x": [0, 2], "y": [0, 4]}}]})",
                                                "c.json", "");
    chartplug::ContourTracer::traceGrids(d);
    auto const& s = d.series.at(0);
    ASSERT_EQ(s.polylines.size(), 1u);
    auto const& line = s.polylines[0];
    double low = std::min(line.front().y(), line.back().y());
    double high = std::max(line.front().y(), line.back().y());
    // Outside the visible range (so the curve is not wrapped round) and nearer than 0.01 to
    // the border (so the area closes along it).
    EXPECT_LT(low, 0.0);
    EXPECT_GT(low, -0.01);
    EXPECT_GT(high, 4.0);
    EXPECT_LT(high, 4.01);
    // The overshoot stays in the line; the extent keeps the true corners of the grid.
    ASSERT_TRUE(s.gridExtent.has_value());
    EXPECT_EQ(s.gridExtent->first, Point(0, 0));
    EXPECT_EQ(s.gridExtent->second, Point(2, 4));
}

} // namespace
