// Tests that the columns of compact data points give back every point exactly as it was
// appended, one by one or in runs, while the x values are evenly spaced and after.
#include "elements/PointColumns.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

namespace {

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every point through indexing and through the view (whole and offset), bit for bit.
void expectPoints(PointColumns const& columns, std::vector<Point> const& expected,
                  char const* name) {
    ASSERT_EQ(columns.size(), expected.size()) << name;
    columns.withPoints([&](auto const& view) {
        for (std::size_t i = 0; i < expected.size(); ++i) {
            Point const direct = columns[i], viewed = view[i], shifted = (view + i)[0];
            for (Point const& p : {direct, viewed, shifted}) {
                EXPECT_TRUE(sameBits(p.x(), expected[i].x()))
                    << name << " point " << i << ": x " << p.x() << " for " << expected[i].x();
                EXPECT_TRUE(sameBits(p.y(), expected[i].y())) << name << " point " << i;
            }
        }
    });
}

} // namespace

TEST(PointColumns, GiveBackEveryPointAsAppendedWhateverTheSpacing) {
    double const inf = std::numeric_limits<double>::infinity();
    double const nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        char const* name;
        std::vector<double> xs;
    };
    std::vector<Case> const cases = {
        {"even", {0, 1, 2, 3, 4, 5, 6}},
        {"even from a fraction", {0.5, 0.75, 1, 1.25, 1.5}},
        {"steps that do not add up", {0.1, 0.2, 0.30000000000000004 + 1e-17, 0.4}},
        {"uneven from the third", {0, 1, 5, 6, 7}},
        {"uneven at the end", {0, 2, 4, 6, 8, 11}},
        {"negative zero first", {-0.0, 1, 2}},
        {"infinite second", {1, inf, inf}},
        {"not a number", {2, nan, 3}},
        {"one point", {7}},
    };
    for (Case const& c : cases) {
        std::vector<Point> points;
        for (std::size_t i = 0; i < c.xs.size(); ++i)
            points.emplace_back(c.xs[i], 10.0 - double(i));
        PointColumns oneByOne, inRuns, unreserved;
        oneByOne.reserve(points.size());
        inRuns.reserve(points.size());
        for (Point const& p : points) {
            oneByOne.push_back(p);
            unreserved.push_back(p);
        }
        // A run of two, then the rest: a run may start or end where the steps do.
        std::size_t const split = std::min<std::size_t>(2, points.size());
        inRuns.append(points.data(), split);
        inRuns.append(points.data() + split, points.size() - split);
        expectPoints(oneByOne, points, c.name);
        expectPoints(inRuns, points, c.name);
        expectPoints(unreserved, points, c.name);
    }
}

TEST(PointColumns, ClearedColumnsStartAfresh) {
    PointColumns columns;
    for (double x : {0.0, 1.0, 3.0})
        columns.push_back(Point(x, x));
    columns.clear();
    EXPECT_TRUE(columns.empty());
    std::vector<Point> const again = {Point(5, 1), Point(7, 2), Point(9, 3)};
    columns.append(again.data(), again.size());
    expectPoints(columns, again, "after clear");
}
