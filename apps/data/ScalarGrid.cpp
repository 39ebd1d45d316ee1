// ScalarGrid: coordinates, subsampling and value range of a regular grid.
#include "apps/data/ScalarGrid.h"

#include <cmath>

namespace chartplug {

ScalarGrid::ScalarGrid(std::size_t rows, std::size_t columns, std::vector<double> values)
    : m_rows(rows), m_columns(columns), m_values(std::move(values)) {
    // Pads a short vector with NaN and cuts a long one, so value() stays in bounds for every row
    // and column of the grid.
    m_values.resize(rows * columns, NAN);
    // Until setExtent is called, coordinates equal indices: five columns run from 0 to 4. A single
    // column keeps a width of 1.
    m_x1 = columns > 1 ? double(columns - 1) : 1.0;
    m_y1 = rows > 1 ? double(rows - 1) : 1.0;
}

void ScalarGrid::setExtent(double x0, double x1, double y0, double y1) {
    m_x0 = x0;
    m_x1 = x1;
    m_y0 = y0;
    m_y1 = y1;
}

double ScalarGrid::xAt(std::size_t column) const {
    // A lone column sits at x0; the division below would be by zero.
    if (m_columns < 2)
        return m_x0;
    // The last column lands exactly on x1, so contours that end there touch the border.
    if (column + 1 == m_columns)
        return m_x1;
    return m_x0 + (m_x1 - m_x0) * double(column) / double(m_columns - 1);
}

double ScalarGrid::yAt(std::size_t row) const {
    if (m_rows < 2)
        return m_y0;
    if (row + 1 == m_rows)
        return m_y1;
    return m_y0 + (m_y1 - m_y0) * double(row) / double(m_rows - 1);
}

ScalarGrid ScalarGrid::subsampled(std::size_t step) const {
    // Also keeps a zero step from dividing and an empty grid from wrapping around in `m_rows - 1`.
    if (step <= 1 || m_rows == 0 || m_columns == 0)
        return *this;
    // Ten rows with step 4 give 9 / 4 + 1 = 3: rows 0, 4 and 8.
    std::size_t rows = (m_rows - 1) / step + 1;
    std::size_t columns = (m_columns - 1) / step + 1;
    std::vector<double> values;
    values.reserve(rows * columns);
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < columns; ++c)
            values.push_back(value(r * step, c * step));
    ScalarGrid result(rows, columns, std::move(values));
    // The far edge is the last kept row or column, row 8 in that example and not 9, so kept values
    // stay at their old coordinates.
    result.setExtent(xAt(0), xAt((columns - 1) * step), yAt(0), yAt((rows - 1) * step));
    return result;
}

bool ScalarGrid::valueRange(double& low, double& high) const {
    bool any = false;
    for (double v : m_values) {
        if (!std::isfinite(v))
            continue;
        // The first finite value replaces whatever the caller passed in; without one, both
        // arguments are left untouched.
        if (!any || v < low)
            low = v;
        if (!any || v > high)
            high = v;
        any = true;
    }
    return any;
}

} // namespace chartplug
