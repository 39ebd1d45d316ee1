// CsvQuickPlot: a chart description made from a CSV file alone, for quick plots.
#include "apps/description/CsvQuickPlot.h"

#include "apps/data/CsvReader.h"
#include "apps/data/InputError.h"
#include "apps/data/Progress.h"

#include <QFileInfo>
#include <QString>

#include <iostream>

namespace chartplug {

namespace {

std::wstring wide(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size())).trimmed().toStdWString();
}

/// How the x column places the rows.
struct XColumn {
    enum class Mode { Numbers, Categories, Times };
    Mode mode = Mode::Numbers;
    std::vector<std::wstring> labels;

    std::optional<double> of(CsvTable const& table, std::size_t row) const {
        switch (mode) {
        case Mode::Categories:
            return double(row);
        case Mode::Times: {
            std::optional<DateValue> date = table.date(row, 0);
            return date ? std::optional<double>(date->secondsSinceEpoch()) : std::nullopt;
        }
        default:
            return table.number(row, 0);
        }
    }
};

XColumn xColumnOf(CsvTable const& table, bool bars) {
    XColumn x;
    if (bars) {
        x.mode = XColumn::Mode::Categories;
        for (std::size_t r = 0; r < table.rowCount(); ++r)
            x.labels.push_back(wide(table.field(r, 0)));
        return x;
    }
    if (table.isDateColumn(0))
        x.mode = XColumn::Mode::Times;
    return x;
}

std::vector<DataRow> rowsOf(CsvTable const& table, std::size_t column, XColumn const& x,
                            Progress& progress) {
    std::vector<DataRow> rows;
    rows.reserve(table.rowCount());
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        std::optional<double> xv = x.of(table, r);
        std::optional<double> y = table.number(r, column);
        progress.advance((column - 1) * table.rowCount() + r);
        if (!xv || !y) {
            rows.push_back(DataRow::emptyCell());
            continue;
        }
        DataRow row;
        row.x = *xv;
        row.y = *y;
        rows.push_back(std::move(row));
    }
    return rows;
}

AxisDescription axis(enAxisType edge, std::wstring const& title, bool grid) {
    AxisDescription a;
    a.edge = edge;
    a.path = edge == AxisBottom ? "axes[0]" : "axes[1]";
    if (!title.empty())
        a.title = title;
    a.majorGrid = grid;
    return a;
}

std::wstring columnTitle(CsvTable const& table, std::size_t column) {
    if (table.hasHeader())
        return wide(table.header()[column]);
    return L"column " + std::to_wstring(column + 1);
}

} // namespace

bool CsvQuickPlot::isCsvPath(std::string const& path) {
    return path == "-" ||
           QString::fromStdString(path).endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
}

ChartDescription CsvQuickPlot::describe(std::string const& path, SeriesKindCode kind,
                                        std::optional<std::wstring> const& title,
                                        std::optional<char> delimiter, std::ostream* warnings) {
    Progress progress("reading " + (path == "-" ? std::string(CsvReader::StandardInputName) : path),
                      0);
    CsvReader::Options options;
    options.header = CsvReader::Header::Detect;
    options.delimiter = delimiter;
    options.progress = &progress;
    CsvTable table = CsvReader::read(path, options);
    std::string const& source = table.source();
    std::size_t columns = table.columnCount();
    if (table.rowCount() == 0)
        throw InputError(source + ": the file holds no data rows");
    if (columns < 2)
        throw InputError(source +
                         ": a quick plot needs an x column and at least one value column "
                         "(found one column; fields separated by " +
                         (table.delimiter() == '\t'  ? "tabs"
                          : table.delimiter() == ';' ? "semicolons"
                                                     : "commas") +
                         ", see --delimiter)");
    if (!table.hasHeader())
        (warnings ? *warnings : std::cerr)
            << source << ":" << table.lineOf(0)
            << ": warning: no header line (the first line holds values); the columns are "
               "named by their numbers\n";
    ChartDescription d;
    d.source = source;
    d.title =
        title ? *title
              : (path == "-"
                     ? std::wstring(L"standard input")
                     : QFileInfo(QString::fromStdString(path)).completeBaseName().toStdWString());
    d.palette = ChartDescription::defaultPalette();
    // Grid lines stay behind the data: a light grey instead of the default black.
    d.graphStyle.gridColor = Color(0xdd, 0xdd, 0xdd);
    XColumn x = xColumnOf(table, kind == SeriesKindCode::Bar);
    AxisDescription bottom = axis(AxisBottom, columnTitle(table, 0), false);
    bottom.textLabels = x.labels;
    d.axes.push_back(bottom);
    d.axes.push_back(axis(AxisLeft, columns == 2 ? columnTitle(table, 1) : L"", true));
    progress.startPhase("converting numbers", (columns - 1) * table.rowCount());
    for (std::size_t c = 1; c < columns; ++c) {
        SeriesDescription s;
        s.kind = kind;
        s.name = columnTitle(table, c);
        s.path = "column " + std::to_string(c + 1);
        s.rows = rowsOf(table, c, x, progress);
        s.timeX = x.mode == XColumn::Mode::Times;
        d.series.push_back(std::move(s));
    }
    if (columns > 2)
        d.legend = LegendDescription();
    return d;
}

} // namespace chartplug
