// CsvQuickPlot: a chart description made from a data file alone, for quick plots.
#include "apps/description/CsvQuickPlot.h"

#include "apps/data/CsvReader.h"
#include "apps/data/InputError.h"
#include "apps/data/Progress.h"
#include "apps/data/TextFile.h"
#include "apps/data/VisibleText.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <iostream>

namespace chartplug {

namespace {

// Turns a data table into a chart description: one column gives the x places and the others become
// series. The work runs in a fixed order: parse the text, select the columns, leave out text
// columns the user did not name, place the rows in x, build the series, and last derive the axes,
// logarithmic scales and legend from them. The x places are worked out once and shared by all
// series, and one progress object runs through parsing and converting. Input that cannot be
// plotted ends in an InputError, while a left-out column or a missing header line only gives a
// warning.
std::wstring wide(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size())).trimmed().toStdWString();
}

/// A field's text with the blanks around it trimmed as wide() trims them, in UTF-8.
void pushTrimmed(TextList& labels, std::string_view s) {
    // Plain ASCII is already valid UTF-8 and can be trimmed byte by byte, which spares the way to
    // UTF-16 and back for each label. An empty field counts as ASCII and is pushed as an empty
    // text.
    bool const ascii = std::all_of(s.begin(), s.end(), [](char c) { return (c & 0x80) == 0; });
    if (!ascii) {
        QByteArray const text = QString::fromUtf8(s.data(), qsizetype(s.size())).trimmed().toUtf8();
        labels.pushUtf8(std::string_view(text.constData(), std::size_t(text.size())));
        return;
    }
    // The blanks QString::trimmed takes off, among ASCII characters.
    auto const blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    labels.pushUtf8(s);
}

/// The row of a column's first field that is not a gap, when that field is text (neither a
/// number nor a date): the column is then one of text. A column of numbers with text
/// further down is refused where the text is.
std::optional<std::size_t> textStart(CsvTable const& table, std::size_t column) {
    // The exception from number() is the sign of text, and a gap gives no value, so the search
    // goes on. Gap, gap, text returns row 2; gap, number, text returns nothing, as the number
    // settles it. A column of gaps alone is read to its end and is not one of text.
    for (std::size_t r = 0; r < table.rowCount(); ++r)
        try {
            if (table.number(r, column))
                return std::nullopt;
        } catch (InputError const&) {
            return r;
        }
    return std::nullopt;
}

/// How the x column places the rows.
struct XColumn {
    // The mode tells which member is filled: `labels` for Categories, `values` for Numbers and
    // Times.
    enum class Mode { Numbers, Categories, Times };
    std::size_t column = 0;
    Mode mode = Mode::Numbers;
    TextList labels;
    /// The x value of every row placed by number or date (categories stand at their row).
    std::vector<std::optional<double>> values;

    std::optional<double> valueOf(std::size_t row) const {
        // Categories leave `values` empty, so the mode must be tested before indexing. Row 0
        // stands at 0.0, row 1 at 1.0 and so on.
        return mode == Mode::Categories ? std::optional<double>(double(row)) : values[row];
    }
};

void placeByCategory(CsvTable const& table, XColumn& x) {
    x.mode = XColumn::Mode::Categories;
    // Room for every field whole: trimmed, each takes at most its bytes.
    std::size_t bytes = 0;
    for (std::size_t r = 0; r < table.rowCount(); ++r)
        bytes += table.field(r, x.column).size();
    x.labels.reserve(table.rowCount(), bytes);
    // A blank field still gets its empty label: label i must belong to row i, or all later labels
    // would shift.
    for (std::size_t r = 0; r < table.rowCount(); ++r)
        pushTrimmed(x.labels, table.field(r, x.column));
}

void placeByNumber(CsvTable const& table, XColumn& x, XColumn::Mode mode) {
    x.mode = mode;
    x.values.reserve(table.rowCount());
    // A gap is pushed as a missing value, not skipped, because valueOf() finds the place by row
    // number.
    for (std::size_t r = 0; r < table.rowCount(); ++r)
        x.values.push_back(table.number(r, x.column));
}

// Dates are placed by time, in any order and at any spacing: seconds since 1970 UTC.
void placeByDate(CsvTable const& table, XColumn& x) {
    x.mode = XColumn::Mode::Times;
    x.values.reserve(table.rowCount());
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        std::optional<DateValue> date = table.date(r, x.column);
        // A row without a date keeps its slot as a missing value, so the index remains the row
        // number.
        x.values.push_back(date ? std::optional<double>(date->secondsSinceEpoch()) : std::nullopt);
    }
}

/// Bars, and an x column of text, place the rows in order with their texts as labels.
XColumn xColumnOf(CsvTable const& table, std::size_t column, bool bars) {
    XColumn x;
    x.column = column;
    // Bars win over the content of the column: x values of 10, 20 and 40 stand at 0, 1 and 2 with
    // their texts as labels. Text is ruled out before dates and numbers are converted, so a column
    // that starts with text never reaches placeByNumber(), where number() would throw.
    if (bars || textStart(table, column))
        placeByCategory(table, x);
    else if (table.isDateColumn(column))
        placeByDate(table, x);
    else
        placeByNumber(table, x, XColumn::Mode::Numbers);
    return x;
}

// Gives exactly one DataRow for each table row. `done` is the number of steps taken by the series
// before this one, so progress runs on across columns: with 1000 rows, the second series reports
// from 1000.
std::vector<DataRow> rowsOf(CsvTable const& table, std::size_t column, XColumn const& x,
                            std::size_t done, Progress& progress) {
    std::vector<DataRow> rows;
    rows.reserve(table.rowCount());
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        // Read before the x place is looked at, so text in a value column is refused even on a row
        // that has no x.
        std::optional<double> y = table.number(r, column);
        progress.advance(done + r);
        std::optional<double> const at = x.valueOf(r);
        // A point needs both coordinates. A row lacking either becomes an empty cell and keeps its
        // position among the rows.
        if (!at || !y) {
            rows.push_back(DataRow::emptyCell());
            continue;
        }
        DataRow row;
        row.x = *at;
        row.y = *y;
        rows.push_back(std::move(row));
    }
    return rows;
}

// The path follows the order in which describeTable() adds the axes: bottom, left, then right.
// Changing that order means changing the paths here, or messages would name the wrong axis. An
// empty title leaves the setting unset.
AxisDescription axis(enAxisType edge, std::wstring const& title, bool grid) {
    AxisDescription a;
    a.edge = edge;
    a.path = edge == AxisBottom ? "axes[0]" : edge == AxisLeft ? "axes[1]" : "axes[2]";
    if (!title.empty())
        a.title = title;
    a.majorGrid = grid;
    return a;
}

std::wstring columnTitle(CsvTable const& table, std::size_t column) {
    if (table.hasHeader())
        return wide(table.headerName(column));
    // Columns are counted from 0 in the code and from 1 for the user, so column 0 is titled
    // "column 1", the number that --x and --y accept.
    return L"column " + std::to_wstring(column + 1);
}

std::wstring xTitle(CsvTable const& table, XColumn const& x) {
    return columnTitle(table, x.column);
}

/// A few names of a list, for messages: "'a', 'b', 'c' and 12 more".
std::string someOf(std::vector<std::string> const& names) {
    constexpr std::size_t Shown = 8;
    std::string text;
    // At most eight names are written out and the rest are counted: eleven names give eight and "3
    // more".
    for (std::size_t i = 0; i < std::min(names.size(), Shown); ++i)
        text += (i == 0 ? "" : ", ") + names[i];
    if (names.size() > Shown)
        text += " and " + std::to_string(names.size() - Shown) + " more";
    return text;
}

std::string columnList(CsvTable const& table) {
    std::vector<std::string> names;
    for (std::size_t c = 0; c < std::min<std::size_t>(table.columnCount(), 9); ++c)
        names.push_back(table.columnName(c));
    std::string text = "the columns are " + someOf(names);
    if (table.columnCount() > names.size())
        text += " and " + std::to_string(table.columnCount() - names.size()) + " more";
    return text + ", or numbers 1 to " + std::to_string(table.columnCount());
}

/// A column by its header name (exactly, else ignoring case) or its number from 1.
std::size_t columnOf(CsvTable const& table, std::string const& name, char const* option) {
    std::vector<std::string> const& header = table.header();
    // The exact pass covers the whole header before case is ignored, so with both "Temp" and
    // "temp" present each can be chosen by its own spelling. Of two equal names the first column
    // wins.
    for (std::size_t c = 0; c < header.size(); ++c)
        if (wide(header[c]) == wide(name))
            return c;
    QString wanted = QString::fromStdString(name).trimmed();
    for (std::size_t c = 0; c < header.size(); ++c)
        if (QString::fromStdString(header[c]).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return c;
    // Numbers come last: a header named "2" is found by name before "2" can mean the second
    // column. The test for at least 1 also keeps `number - 1` from wrapping around at 0.
    bool isNumber = false;
    uint number = wanted.toUInt(&isNumber);
    if (isNumber && number >= 1 && number <= table.columnCount())
        return number - 1;
    throw InputError(table.source() + ": " + option + " " + name + ": no such column; " +
                     columnList(table));
}

std::vector<std::size_t> columnsOf(CsvTable const& table, std::vector<std::string> const& names,
                                   char const* option) {
    std::vector<std::size_t> columns;
    for (std::string const& name : names) {
        std::size_t c = columnOf(table, name, option);
        // A column named twice, or once by name and once by number, is taken once, at the place of
        // its first mention.
        if (std::find(columns.begin(), columns.end(), c) == columns.end())
            columns.push_back(c);
    }
    return columns;
}

bool contains(std::vector<std::size_t> const& columns, std::size_t c) {
    return std::find(columns.begin(), columns.end(), c) != columns.end();
}

/// The columns the chart plots, in order: the chosen ones, else every column but x.
struct Selection {
    std::size_t x = 0;
    std::vector<std::size_t> left;
    std::vector<std::size_t> right;
    /// Whether the user named the y columns (then a text column among them is refused).
    bool chosen = false;

    std::size_t count() const { return left.size() + right.size(); }
};

// The right axis is settled first and takes precedence: a column named in both --y and --right is
// plotted only on the right. With four columns and just --right 4, x is column 0, right holds 3
// and left holds 1 and 2. The x column is left out only of the automatic choice; named in --y, it
// is plotted against itself.
Selection select(CsvTable const& table, QuickPlotOptions const& o) {
    Selection s;
    s.x = o.x ? columnOf(table, *o.x, "--x") : 0;
    s.right = columnsOf(table, o.right, "--right");
    // Depends on --y alone, so with only --right given the remaining columns still go to the left
    // axis.
    s.chosen = !o.y.empty();
    if (s.chosen) {
        for (std::size_t c : columnsOf(table, o.y, "--y"))
            if (!contains(s.right, c))
                s.left.push_back(c);
    } else {
        for (std::size_t c = 0; c < table.columnCount(); ++c)
            if (c != s.x && !contains(s.right, c))
                s.left.push_back(c);
    }
    return s;
}

void checkBound(CsvTable const& table, Selection const& s) {
    // The limit holds for both axes together, and a count equal to it passes.
    if (s.count() <= CsvQuickPlot::MaxSeries)
        return;
    throw InputError(table.source() + ": " + std::to_string(s.count()) +
                     " columns to plot, more than a quick plot draws (" +
                     std::to_string(CsvQuickPlot::MaxSeries) +
                     "); pick the columns with --y COL[,COL...] (header names or numbers from 1)");
}

/// Leaves out the columns of text that were not named, with one warning naming them.
void leaveOutTextColumns(CsvTable const& table, Selection& s, std::ostream& warnings) {
    // Named columns stay in the selection; text in one of them then makes number() throw while its
    // series is built. Columns of the right axis were always named, so only the left ones are
    // examined below.
    if (s.chosen)
        return;
    std::vector<std::string> named;
    std::vector<std::size_t> kept;
    for (std::size_t c : s.left) {
        std::optional<std::size_t> row = textStart(table, c);
        // A column of gaps alone has no text and is kept.
        if (!row) {
            kept.push_back(c);
            continue;
        }
        named.push_back(table.columnName(c) + " ('" + VisibleText::of(table.field(*row, c)) +
                        "' on line " + std::to_string(table.lineOf(*row)) + ")");
    }
    if (named.empty())
        return;
    s.left = std::move(kept);
    warnings << table.source() << ": warning: " << (named.size() == 1 ? "a column" : "columns")
             << " of text left out of the plot: " << someOf(named)
             << "; choose the columns with --y\n";
    // Columns on the right axis count as well, so a chart with only those is still drawn. The
    // warning has been written by now and tells which columns were dropped.
    if (s.count() == 0)
        throw InputError(table.source() +
                         ": no column of numbers to plot besides the x column; choose the "
                         "columns with --x and --y (" +
                         columnList(table) + ")");
}

// The message names the delimiter because a wrong one is a likely cause: a line split at a
// character it does not contain stays one field.
void checkColumnCount(CsvTable const& table) {
    if (table.columnCount() < 2)
        throw InputError(table.source() +
                         ": a quick plot needs an x column and at least one value column "
                         "(found one column; fields separated by " +
                         CsvReader::delimiterName(table.delimiter()) + ", see --delimiter)");
}

// --- the axes the chart draws for the options: a right y axis, logarithmic scales -------

void markRightAxis(SeriesDescription& s, bool right) {
    s.rightAxis = right;
}

bool isOnRightAxis(SeriesDescription const& s) {
    return s.rightAxis;
}

// --logx on the x axis (dates stay on a time axis), --logy on both y axes.
void applyLogScales(ChartDescription& d, QuickPlotOptions const& o) {
    // All series share one x column, so the first speaks for them all. The bottom axis is the
    // first one and carries labels only for categories. Both the series and the axes must
    // therefore be in place before this is called.
    bool const times = !d.series.empty() && d.series.front().timeX;
    bool const categories = !d.axes.empty() && !d.axes.front().textLabels.empty();
    if (o.logX && (times || categories))
        throw InputError(d.source + ": --logx: the x column holds " +
                         (times ? "dates" : "categories") + ", which have no logarithmic scale");
    // A single --logy applies to the left and the right axis alike, as neither is horizontal.
    for (AxisDescription& a : d.axes)
        if (a.isHorizontal() ? o.logX : o.logY)
            a.scale = AxisScaleKind::Log;
}

SeriesDescription seriesOf(CsvTable const& table, std::size_t column, SeriesKindCode kind,
                           XColumn const& x, std::size_t done, Progress& progress) {
    SeriesDescription s;
    s.kind = kind;
    s.name = columnTitle(table, column);
    // Messages name the series by this path, counted from 1 like the numbers the options take.
    s.path = "column " + std::to_string(column + 1);
    s.rows = rowsOf(table, column, x, done, progress);
    return s;
}

std::wstring fileTitle(std::string const& path) {
    if (path == "-")
        return L"standard input";
    // Only the last suffix and the folder are dropped: "data/run.2.csv" gives "run.2".
    return QFileInfo(QString::fromStdString(path)).completeBaseName().toStdWString();
}

ChartDescription describeTable(CsvTable const& table, std::string const& path,
                               QuickPlotOptions const& o, Progress& progress,
                               std::ostream& warnings) {
    // Comes first because the code below relies on a first row, for instance for the line number
    // in the header warning.
    if (table.rowCount() == 0)
        throw InputError(table.source() + ": the file holds no data rows");
    checkColumnCount(table);
    Selection chosen = select(table, o);
    // The bound is checked before text columns are looked for, so a table that is far too wide is
    // refused without searching its columns.
    checkBound(table, chosen);
    leaveOutTextColumns(table, chosen, warnings);
    if (!table.hasHeader())
        warnings << table.source() << ":" << table.lineOf(0)
                 << ": warning: no header line (the first line holds values); the columns are "
                    "named by their numbers\n";

    ChartDescription d;
    d.source = table.source();
    d.title = o.title ? *o.title : fileTitle(path);
    d.palette = ChartDescription::defaultPalette();
    // Grid lines stay behind the data: a light grey instead of the default black.
    d.graphStyle.gridColor = Color(0xdd, 0xdd, 0xdd);
    SeriesKindCode kind = o.kind.value_or(SeriesKindCode::Line);
    // Converted once, ahead of the series, since each of them reads its x places from here.
    XColumn x = xColumnOf(table, chosen.x, kind == SeriesKindCode::Bar);
    // Counted after text columns were left out, so the total matches the work that follows: three
    // series of 1000 rows make 3000 steps.
    progress.startPhase("converting numbers", chosen.count() * table.rowCount());
    std::size_t done = 0;
    // Left columns come before right ones in the series list. Comparing the address of the list
    // tells which axis a series belongs to.
    for (std::vector<std::size_t> const* columns : {&chosen.left, &chosen.right})
        for (std::size_t c : *columns) {
            d.series.push_back(seriesOf(table, c, kind, x, done, progress));
            d.series.back().timeX = x.mode == XColumn::Mode::Times;
            markRightAxis(d.series.back(), columns == &chosen.right);
            done += table.rowCount();
        }

    AxisDescription bottom = axis(AxisBottom, xTitle(table, x), false);
    // The labels can be moved out because the series are finished, and valueOf() never reads them.
    bottom.textLabels = std::move(x.labels);
    d.axes.push_back(std::move(bottom));
    std::vector<std::wstring> leftNames, rightNames;
    for (SeriesDescription const& s : d.series)
        (isOnRightAxis(s) ? rightNames : leftNames).push_back(s.name);
    // An axis with one series takes its name as title; with several, no single name fits and the
    // legend tells them apart. Only this axis draws a major grid, so a right axis with other steps
    // adds no second set of lines.
    d.axes.push_back(axis(AxisLeft, leftNames.size() == 1 ? leftNames[0] : L"", true));
    if (!rightNames.empty())
        d.axes.push_back(axis(AxisRight, rightNames.size() == 1 ? rightNames[0] : L"", false));
    applyLogScales(d, o);
    // A lone series is already named by the title of the y axis.
    if (d.series.size() > 1)
        d.legend = LegendDescription();
    return d;
}

} // namespace

ChartDescription CsvQuickPlot::describe(std::string const& path, QuickPlotOptions const& options,
                                        std::ostream* warnings) {
    return describeText(path == "-" ? TextFile::readStandardInput() : TextFile::read(path), path,
                        options, warnings);
}

ChartDescription CsvQuickPlot::describeText(std::string text, std::string const& path,
                                            QuickPlotOptions const& options,
                                            std::ostream* warnings) {
    std::string source = path == "-" ? std::string(CsvReader::StandardInputName) : path;
    // The number of steps is not known yet, hence 0; describeTable() sets the total for
    // converting. The object is made here so that it outlives the parser, which gets a pointer to
    // it, and so that its time covers both phases.
    Progress progress("reading " + source, 0);
    CsvReader::Options read;
    read.header = CsvReader::Header::Detect;
    read.delimiter = options.delimiter;
    read.progress = &progress;
    CsvTable table = CsvReader::parse(std::move(text), source, read);
    return describeTable(table, path, options, progress, warnings ? *warnings : std::cerr);
}

} // namespace chartplug
