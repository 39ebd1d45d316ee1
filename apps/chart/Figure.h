// Figure: the charts of one page, each in its own cell.
#pragma once

#include "apps/chart/Chart.h"

#include <memory>
#include <string>
#include <vector>

class Painter;

namespace chartplug {

/// A page of `width` by `height` with the charts placed on it; a single chart is a figure
/// of one chart covering the page.
class Figure {
public:
    Figure(int width, int height) : m_width(width), m_height(height) {}

    int width() const { return m_width; }
    int height() const { return m_height; }
    void add(std::unique_ptr<Chart> chart) { m_charts.push_back(std::move(chart)); }
    std::vector<std::unique_ptr<Chart>> const& charts() const { return m_charts; }
    /// The warnings of every chart, in order.
    std::vector<std::string> warnings() const;

    /// Each chart in its place, in order; the page itself is left as it is.
    void paint(Painter& painter);

private:
    int m_width;
    int m_height;
    std::vector<std::unique_ptr<Chart>> m_charts;
};

} // namespace chartplug
