// FigureBuilder: builds every chart of a figure in its cell of the page.
#pragma once

#include "apps/chart/Figure.h"
#include "apps/description/FigureDescription.h"
#include "host/Rect.h"

#include <memory>

namespace chartplug {

class PluginLoader;

/// Splits the page into the figure's grid (the cells' edges on whole pixels, the
/// remainders spread over the cells) and builds chart i in cell (i / columns, i % columns)
/// at the cell's size, each with a graph of its own. The description is taken by value
/// and each chart's rows go as soon as its models hold them: a big file's rows are not
/// kept twice, nor while the figure paints.
class FigureBuilder {
public:
    static std::unique_ptr<Figure> build(FigureDescription description, PluginLoader const& plugin);
    /// The rectangle of cell (`row`, `column`) on the page.
    static Rect cell(FigureDescription const& description, int row, int column);
};

} // namespace chartplug
