// ScalarGrid: values on a regular grid with the data coordinates of its rows and columns.
#pragma once

#include <cstddef>
#include <vector>

namespace chartplug {

/// Row-major values; column 0 lies at x0 and the last column at x1, row 0 at y0 and the
/// last row at y1 (y1 < y0 is allowed: row 0 is then the top). Missing values are NaN.
class ScalarGrid {
public:
    ScalarGrid() = default;
    ScalarGrid(std::size_t rows, std::size_t columns, std::vector<double> values);

    std::size_t rows() const { return m_rows; }
    std::size_t columns() const { return m_columns; }
    double value(std::size_t row, std::size_t column) const {
        return m_values[row * m_columns + column];
    }
    void setExtent(double x0, double x1, double y0, double y1);
    double x0() const { return m_x0; }
    double x1() const { return m_x1; }
    double y0() const { return m_y0; }
    double y1() const { return m_y1; }
    double xAt(std::size_t column) const;
    double yAt(std::size_t row) const;

    /// Every `step`-th row and column, keeping the extent of the kept ones.
    ScalarGrid subsampled(std::size_t step) const;
    /// Smallest and largest finite value; false when there is none.
    bool valueRange(double& low, double& high) const;

private:
    std::size_t m_rows = 0;
    std::size_t m_columns = 0;
    std::vector<double> m_values;
    double m_x0 = 0.0, m_x1 = 1.0, m_y0 = 0.0, m_y1 = 1.0;
};

} // namespace chartplug
