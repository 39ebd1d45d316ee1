// CsvQuickPlot: a chart description made from a CSV file alone, for quick plots.
#include "apps/data/CsvQuickPlot.h"

#include "apps/data/CsvReader.h"
#include "apps/description/DescriptionError.h"

#include <QFileInfo>
#include <QString>

namespace chartplug {

namespace {

// Decodes the file's text as UTF-8 and drops blanks at both ends, so padded fields give clean
// labels.
std::wstring wide(std::string const& s) {
    return QString::fromStdString(s).trimmed().toStdWString();
}

// Makes one entry per table row, gaps included, so that an index into the result is also the
// table's row index.
std::vector<DataRow> rowsOf(CsvTable const& table, std::size_t column, bool byPosition) {
    std::vector<DataRow> rows;
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        // Bars take the row index as x (0, 1, 2 and so on), because their first column holds
        // category texts; other kinds read x from column 0.
        std::optional<double> x =
            byPosition ? std::optional<double>(double(r)) : table.number(r, 0);
        std::optional<double> y = table.number(r, column);
        // A missing x or y alone is enough to turn the whole row into an empty cell.
        if (!x || !y) {
            rows.push_back(DataRow::emptyCell());
            continue;
        }
        DataRow row;
        row.x = *x;
        row.y = *y;
        rows.push_back(row);
    }
    return rows;
}

AxisDescription axis(enAxisType edge, std::string const& title, bool grid) {
    AxisDescription a;
    a.edge = edge;
    // The path must match the position at which describe adds the axis: bottom first, then left.
    a.path = edge == AxisBottom ? "axes[0]" : "axes[1]";
    if (!title.empty())
        a.title = wide(title);
    a.majorGrid = grid;
    return a;
}

} // namespace

bool CsvQuickPlot::isCsvPath(std::string const& path) {
    return QString::fromStdString(path).endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
}

ChartDescription CsvQuickPlot::describe(std::string const& path, SeriesKindCode kind,
                                        std::optional<std::wstring> const& title) {
    CsvTable table = CsvReader::read(path, true);
    std::size_t columns = table.header().size();
    if (columns < 2)
        throw DescriptionError(path + ": a quick plot needs an x column and at least one value "
                                      "column");
    if (table.rowCount() == 0)
        throw DescriptionError(path + ": the file holds no data rows");
    ChartDescription d;
    d.source = path;
    // completeBaseName drops only the last extension, so run.2.csv is titled run.2. A title that
    // was given is used even when it is empty.
    d.title =
        title ? *title : QFileInfo(QString::fromStdString(path)).completeBaseName().toStdWString();
    d.palette = ChartDescription::defaultPalette();
    // Grid lines stay behind the data: a light grey instead of the default black.
    d.graphStyle.gridColor = Color(0xdd, 0xdd, 0xdd);
    bool bars = kind == SeriesKindCode::Bar;
    AxisDescription bottom = axis(AxisBottom, table.header()[0], false);
    // One label per row in table order, so label r belongs to the bar that rowsOf places at x = r.
    if (bars)
        for (std::size_t r = 0; r < table.rowCount(); ++r)
            bottom.textLabels.push_back(wide(table.field(r, 0)));
    d.axes.push_back(bottom);
    // With a single series the left axis carries its name. With more, the empty text leaves the
    // title unset and the legend added below names the series.
    d.axes.push_back(axis(AxisLeft, columns == 2 ? table.header()[1] : "", true));
    for (std::size_t c = 1; c < columns; ++c) {
        SeriesDescription s;
        s.kind = kind;
        s.name = wide(table.header()[c]);
        // Columns count from 1 in messages, so the first series, at index 1, is column 2.
        s.path = "column " + std::to_string(c + 1);
        s.rows = rowsOf(table, c, bars);
        d.series.push_back(s);
    }
    if (columns > 2)
        d.legend = LegendDescription();
    return d;
}

} // namespace chartplug
