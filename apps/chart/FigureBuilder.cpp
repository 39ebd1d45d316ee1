// FigureBuilder: builds every chart of a figure in its cell of the page.
#include "apps/chart/FigureBuilder.h"

#include "apps/chart/ChartBuilder.h"

#include <utility>

namespace chartplug {

namespace {

// The edge before cell `index` of `count` cells over `length` pixels.
int edge(int length, int count, int index) {
    return int((long long)(length)*index / count);
}

} // namespace

Rect FigureBuilder::cell(FigureDescription const& f, int row, int column) {
    int x0 = edge(f.width, f.columns, column);
    int x1 = edge(f.width, f.columns, column + 1);
    int y0 = edge(f.height, f.rows, row);
    int y1 = edge(f.height, f.rows, row + 1);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

std::unique_ptr<Figure> FigureBuilder::build(FigureDescription f, PluginLoader const& plugin) {
    auto figure = std::make_unique<Figure>(f.width, f.height);
    for (std::size_t i = 0; i < f.charts.size(); ++i) {
        int row = int(i) / f.columns;
        int column = int(i) % f.columns;
        Rect r = f.isGrid ? cell(f, row, column) : Rect(0, 0, f.width, f.height);
        ChartDescription d = std::move(f.charts[i]);
        d.width = std::max(1, int(r.width()));
        d.height = std::max(1, int(r.height()));
        figure->add(ChartBuilder::build(std::move(d), plugin, int(r.left()), int(r.top())));
    }
    return figure;
}

} // namespace chartplug
