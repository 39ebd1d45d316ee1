// GridParser: reads the "grid" object of a contour or contact-point series.
#include "apps/description/GridParser.h"

#include <cmath>

namespace chartplug {

namespace {

// Builds a scalar grid from a description object, either from rows written inline or from a data
// file read through the parse context. Both routes give a row-major grid that is then placed on
// data coordinates and, if asked, thinned, in that order. Bad input stops at the field that caused
// it, so the grid handed back has at least two rows and two columns.
ScalarGrid inlineGrid(FieldReader const& values) {
    values.expectArray();
    if (values.size() == 0)
        values.fail("the grid holds no rows");
    std::size_t columns = 0;
    std::vector<double> cells;
    for (std::size_t r = 0; r < values.size(); ++r) {
        FieldReader row = values.element(r);
        row.expectArray();
        if (r == 0)
            columns = row.size();
        // The first row sets the width, and a width of zero is refused too. With [[1,2,3],[4,5]]
        // the second row fails: 3 needed, 2 found.
        if (row.size() != columns || columns == 0)
            row.fail("every grid row needs " + std::to_string(columns) + " values, this one has " +
                     std::to_string(row.size()));
        for (std::size_t c = 0; c < columns; ++c) {
            FieldReader cell = row.element(c);
            // A null cell becomes NaN, a hole in the grid, and still takes its place in the row.
            cells.push_back(cell.isNull() ? NAN : cell.number());
        }
    }
    return ScalarGrid(values.size(), columns, std::move(cells));
}

std::pair<double, double> coordinates(FieldReader const& r) {
    std::pair<double, double> p = r.numberPair();
    // Only equal ends are refused; a descending pair such as [10, 0] passes and reverses the axis.
    if (p.first == p.second)
        r.fail("the first and the last coordinate must differ");
    return p;
}

} // namespace

ScalarGrid GridParser::parse(FieldReader const& r, ParseContext& context) {
    r.expectObject({"values", "file", "x", "y", "step", "delimiter"});
    // Equal answers mean both or neither was given; each is refused.
    if (r.has("values") == r.has("file"))
        r.fail("give either 'values' or 'file'");
    // The grid is a copy even when it comes from the context's cache, so placing and thinning it
    // leave the cached one as read.
    ScalarGrid grid =
        r.has("values") ? inlineGrid(r.required("values"))
                        : context.grid(r.required("file").utf8(), ParseContext::delimiterField(r));
    if (grid.rows() < 2 || grid.columns() < 2)
        r.fail("a grid needs at least 2 rows and 2 columns");
    // Without "x" or "y" the coordinates are the indices: 5 columns run from 0 to 4.
    std::pair<double, double> x{0.0, double(grid.columns() - 1)};
    std::pair<double, double> y{0.0, double(grid.rows() - 1)};
    if (auto m = r.member("x"))
        x = coordinates(*m);
    if (auto m = r.member("y"))
        y = coordinates(*m);
    // Set before thinning, so the given coordinates belong to the first and last row and column of
    // the full grid.
    grid.setExtent(x.first, x.second, y.first, y.second);
    if (auto m = r.member("step")) {
        int step = m->integer();
        if (step < 1)
            m->fail("the step must be 1 or more");
        grid = grid.subsampled(std::size_t(step));
        // Checked again because a large step can leave a single row or column of a grid that was
        // big enough.
        if (grid.rows() < 2 || grid.columns() < 2)
            m->fail("the step leaves fewer than 2 rows or columns");
    }
    return grid;
}

} // namespace chartplug
