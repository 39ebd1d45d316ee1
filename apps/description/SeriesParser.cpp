// SeriesParser: reads one entry of a description's "series" array.
#include "apps/description/SeriesParser.h"

#include "apps/data/DateLabels.h"
#include "apps/description/EnumNames.h"
#include "apps/description/GridParser.h"
#include "apps/description/StyleParser.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace chartplug {

namespace {

// A data value: null stays empty, and so do infinite numbers (a JSON literal such as
// 1e999), which no chart can place.
std::optional<double> dataValue(FieldReader const& r) {
    if (r.isNull())
        return std::nullopt;
    if (!r.isNumber())
        r.fail(std::string("expected a number or null, found ") + r.json().type_name());
    // Reads the JSON value directly because number() would throw on an infinite value, which here
    // has to become an empty cell.
    double v = r.json().get<double>();
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// A row needs both coordinates; if either is unset, the whole row becomes an empty cell. It still
// takes its place in the list, so the indices of later rows do not shift.
DataRow rowOf(std::optional<double> x, std::optional<double> y) {
    if (!x || !y)
        return DataRow::emptyCell();
    DataRow row;
    row.x = *x;
    row.y = *y;
    return row;
}

// An x value may also be a date or date-time written as text ("2024-03-12T14:30"): it is
// placed by time, and the series' x axis becomes a time axis.
std::optional<double> xValue(FieldReader const& r, bool& time) {
    if (!r.isString())
        return dataValue(r);
    std::string const text = r.utf8();
    std::optional<DateValue> date = DateValue::parse(text);
    if (!date)
        r.fail("expected a number, a date or null, found '" + text + "'");
    // The flag is only ever raised, so a single date in any row marks the whole series as timed.
    time = true;
    return date->secondsSinceEpoch();
}

// Without "x" the row's index serves: {"y": 5} as the fourth row lands at x = 3. A null counts as
// absent in an object, so a null x also gives the index and a null y fails as missing, whereas [x,
// null] gives an empty cell.
DataRow objectRow(FieldReader const& r, std::size_t index, bool& time) {
    r.expectObject({"x", "y", "text", "selected", "selectable", "error"});
    std::optional<double> x = double(index);
    if (r.has("x"))
        x = xValue(r.required("x"), time);
    DataRow row = rowOf(x, dataValue(r.required("y")));
    // An empty row returns before its other fields are read, so their types are not checked
    // either.
    if (row.empty)
        return row;
    row.text = r.optionalText("text").value_or(L"");
    row.selected = r.optionalBoolean("selected").value_or(false);
    row.selectable = r.optionalBoolean("selectable").value_or(true);
    if (auto e = r.member("error"))
        row.error = e->number();
    return row;
}

// A row is y alone (x is the row's index), [x, y], [x, y, "text"], an object, or null.
DataRow parseRow(FieldReader const& r, std::size_t index, bool& time) {
    if (r.isNull())
        return DataRow::emptyCell();
    if (r.isNumber())
        return rowOf(double(index), dataValue(r));
    if (r.isObject())
        return objectRow(r, index, time);
    // The size is checked here because element() below relies on both entries being there.
    if (!r.isArray() || r.size() < 2 || r.size() > 3)
        r.fail(std::string("a data row is y, [x, y], [x, y, \"text\"], an object or null; "
                           "found ") +
               r.json().type_name());
    DataRow row = rowOf(xValue(r.element(0), time), dataValue(r.element(1)));
    // The text of an empty row is skipped without a type check.
    if (r.size() == 3 && !row.empty)
        row.text = r.element(2).text();
    return row;
}

std::vector<DataRow> inlineRows(FieldReader const& data, bool& time) {
    data.expectArray();
    std::vector<DataRow> rows;
    rows.reserve(data.size());
    // A null row uses up its index too: [4, null, 6] gives x = 0, an empty cell and x = 2.
    for (std::size_t i = 0; i < data.size(); ++i)
        rows.push_back(parseRow(data.element(i), i, time));
    return rows;
}

// Returns -1 when the field is not given, which callers must test before casting to an unsigned
// index. A name the table does not know fails with the list of its columns.
int column(FieldReader const& csv, CsvTable const& table, char const* key) {
    std::optional<FieldReader> name = csv.member(key);
    if (!name)
        return -1;
    int index = table.columnIndex(name->utf8());
    if (index < 0) {
        std::string names;
        for (std::string const& h : table.header())
            names += (names.empty() ? "" : ", ") + h;
        name->fail("no column '" + name->utf8() + "' in " + table.source() + " (columns: " + names +
                   ")");
    }
    return index;
}

// With "dates": "labels" the rows of a date column sit at their positions in the order of
// time and keep their dates as labels; with "years" a date is its decimal year; otherwise
// ("time", the default) it is placed by time.
std::optional<DateLabels> datesAsLabels(FieldReader const& csv, CsvTable const& table, int xc) {
    std::optional<FieldReader> dates = csv.member("dates");
    if (!dates)
        return std::nullopt;
    std::string mode = dates->utf8();
    // The mode is checked before anything else, so a misspelt one fails even when the file has no
    // date column.
    if (mode != "labels" && mode != "years" && mode != "time")
        dates->fail("expected \"time\", \"labels\" or \"years\"; found '" + mode + "'");
    if (mode != "labels")
        return std::nullopt;
    // The xc < 0 test comes first so that -1 is never cast to a huge column number.
    if (xc < 0 || !table.isDateColumn(std::size_t(xc)))
        dates->fail("dates as labels need an x column of dates");
    if (table.rowCount() > DateLabels::MaxRows)
        dates->fail("dates as labels take at most " + std::to_string(DateLabels::MaxRows) +
                    " rows (" + table.source() + " has " + std::to_string(table.rowCount()) +
                    "); use \"years\"");
    std::optional<DateLabels> labels = DateLabels::of(table, std::size_t(xc));
    if (!labels)
        dates->fail("dates as labels need the rows in the order of time (newest first is "
                    "fine); use \"years\" for " +
                    table.source());
    return labels;
}

// A cell without a readable date gives no x, and rowOf then makes the row an empty cell.
std::optional<double> secondsAt(CsvTable const& table, std::size_t row, std::size_t column) {
    std::optional<DateValue> date = table.date(row, column);
    return date ? std::optional<double>(date->secondsSinceEpoch()) : std::nullopt;
}

// Looks up the columns by name once, decides how x is to be read, then builds one row per table
// row. It also sets dateLabels and timeX on the series, while the rows are returned for the caller
// to store.
std::vector<DataRow> csvRows(FieldReader const& csv, ParseContext& context, SeriesDescription& s) {
    csv.expectObject({"file", "x", "y", "text", "error", "delimiter", "dates"});
    CsvTable const& table =
        context.table(csv.required("file").utf8(), ParseContext::delimiterField(csv));
    // Called only for its check: column() answers -1 for a missing field, and the loop casts yc to
    // an unsigned index without testing it.
    csv.required("y");
    int xc = column(csv, table, "x");
    int yc = column(csv, table, "y");
    int tc = column(csv, table, "text");
    int ec = column(csv, table, "error");
    std::optional<DateLabels> dates = datesAsLabels(csv, table, xc);
    if (dates)
        s.dateLabels = TextList(dates->labels());
    // datesAsLabels has already refused unknown modes, so only "years" still needs telling apart
    // here.
    std::optional<FieldReader> mode = csv.member("dates");
    bool const byYear = mode && mode->utf8() == "years";
    // Dates count as time only when neither labels nor years were asked for; a column that is not
    // all dates, or no x column, leaves the flag false.
    s.timeX = !dates && !byYear && xc >= 0 && table.isDateColumn(std::size_t(xc));
    std::vector<DataRow> rows;
    rows.reserve(table.rowCount());
    for (std::size_t i = 0; i < table.rowCount(); ++i) {
        // The order of the cases matters: labels win, then a missing x column gives the row index,
        // which keeps xc = -1 away from the two lookups below. The last case covers plain numbers
        // and, with "years", decimal years.
        std::optional<double> x = dates     ? dates->position(i)
                                  : xc < 0  ? std::optional<double>(double(i))
                                  : s.timeX ? secondsAt(table, i, std::size_t(xc))
                                            : table.number(i, xc);
        DataRow row = rowOf(x, table.number(i, std::size_t(yc)));
        if (!row.empty && tc >= 0) {
            std::string_view field = table.field(i, std::size_t(tc));
            // The field is a view with its own length and need not end in a zero, so the size is
            // passed along.
            row.text = QString::fromUtf8(field.data(), qsizetype(field.size())).toStdWString();
        }
        // A cell without a number leaves the error unset and keeps the row.
        if (!row.empty && ec >= 0)
            row.error = table.number(i, std::size_t(ec));
        rows.push_back(row);
    }
    return rows;
}

std::size_t pointIndex(FieldReader const& r, std::size_t count) {
    int i = r.integer();
    // The sign is tested before the cast, which would turn -1 into a huge number. With 5 rows the
    // valid indices are 0 to 4; with none, every index is refused.
    if (i < 0 || std::size_t(i) >= count)
        r.fail("point " + std::to_string(i) + " does not exist (the series has " +
               std::to_string(count) + " rows)");
    return std::size_t(i);
}

void readErrors(FieldReader const& errors, std::vector<DataRow>& rows) {
    errors.expectArray();
    // Fewer errors than rows are fine and leave the later rows as they were; more would write past
    // the end of the rows.
    if (errors.size() > rows.size())
        errors.fail(std::to_string(errors.size()) + " error values for " +
                    std::to_string(rows.size()) + " rows");
    // Replaces an error the row already carries from "data" or "csv"; a null entry clears it.
    for (std::size_t i = 0; i < errors.size(); ++i)
        rows[i].error = dataValue(errors.element(i));
}

void readSelected(FieldReader const& selected, std::vector<DataRow>& rows) {
    selected.expectArray();
    // Only adds to the selection: rows marked "selected" in their own data stay so, and a repeated
    // index changes nothing.
    for (std::size_t i = 0; i < selected.size(); ++i)
        rows[pointIndex(selected.element(i), rows.size())].selected = true;
}

std::vector<PointStyleDescription> readPointStyles(FieldReader const& list, SeriesKindCode kind,
                                                   std::size_t rowCount) {
    list.expectArray();
    std::vector<PointStyleDescription> result;
    for (std::size_t i = 0; i < list.size(); ++i) {
        FieldReader item = list.element(i);
        item.expectObject(StyleParser::withShorthandKeys({"point"}));
        PointStyleDescription d;
        d.point = int(pointIndex(item.required("point"), rowCount));
        // shorthand needs somewhere to report a colour, but only the series' own flag is used
        // later, so this one is dropped.
        bool hasColor = false;
        // A point of a line is a marker: its colour is the marker colour.
        SeriesKindCode pointKind = kind == SeriesKindCode::Line ? SeriesKindCode::Point : kind;
        d.style = StyleParser::shorthand(item, pointKind, hasColor);
        result.push_back(d);
    }
    return result;
}

std::wstring formatted(double v) {
    // Six significant digits: 0.123456789 becomes "0.123457" and 1234567 becomes "1.23457e+06".
    return QString::number(v, 'g', 6).toStdWString();
}

void contourGrid(FieldReader const& r, ParseContext& context, SeriesDescription& s) {
    ScalarGrid grid = GridParser::parse(r.required("grid"), context);
    // "levels" takes precedence: when it is present, "levelCount" is not read or range-checked. An
    // empty array leaves no levels, so the default count applies.
    if (auto levels = r.member("levels")) {
        levels->expectArray();
        for (std::size_t i = 0; i < levels->size(); ++i)
            s.contourLevels.push_back(levels->element(i).number());
    } else if (auto m = r.member("levelCount")) {
        s.contourLevelCount = m->integer();
        if (s.contourLevelCount < 1 || s.contourLevelCount > 100)
            m->fail("the level count lies in 1..100");
    }
    // The grid may run from high to low coordinates, so the corners are sorted: x from 10 to 0
    // gives an extent of 0 to 10. This has to happen before the grid is moved away below.
    s.gridExtent =
        std::make_pair(Point(std::min(grid.x0(), grid.x1()), std::min(grid.y0(), grid.y1())),
                       Point(std::max(grid.x0(), grid.x1()), std::max(grid.y0(), grid.y1())));
    s.contourGrid = std::move(grid);
}

std::vector<Point> polyline(FieldReader const& r) {
    r.expectArray();
    std::vector<Point> line;
    for (std::size_t i = 0; i < r.size(); ++i) {
        // Vertices are plain number pairs; a date written as text is refused here.
        std::pair<double, double> p = r.element(i).numberPair();
        line.emplace_back(p.first, p.second);
    }
    if (line.size() < 2)
        r.fail("a contour line needs at least 2 vertices");
    return line;
}

// Every grid cell whose value lies in [low, high) becomes one contact point.
std::vector<DataRow> cellsFromGrid(FieldReader const& r, ParseContext& context) {
    ScalarGrid grid = GridParser::parse(r.required("grid"), context);
    // With infinite bounds, leaving out "valueRange" keeps every finite value.
    double low = -INFINITY;
    double high = INFINITY;
    if (auto m = r.member("valueRange"))
        std::tie(low, high) = m->range();
    std::vector<DataRow> rows;
    for (std::size_t row = 0; row < grid.rows(); ++row)
        for (std::size_t c = 0; c < grid.columns(); ++c) {
            double v = grid.value(row, c);
            // Written as a negated test so that NaN, the mark of a hole, is skipped: its
            // comparisons are all false. With a range of 0 to 10, a value of 0 is kept and 10 is
            // dropped.
            if (!(v >= low && v < high))
                continue;
            DataRow d;
            d.x = grid.xAt(c);
            d.y = grid.yAt(row);
            d.text = formatted(v);
            rows.push_back(d);
        }
    return rows;
}

// Which data fields go with which kind: a misplaced one is refused, not ignored.
void checkDataFields(FieldReader const& r, SeriesKindCode kind) {
    bool contour = kind == SeriesKindCode::Contour;
    // has() treats null as absent, so "data": null beside a "csv" counts as one source, while an
    // empty array counts as given.
    int sources =
        int(r.has("data")) + int(r.has("csv")) + int(r.has("grid")) + int(r.has("polylines"));
    if (sources > 1)
        r.fail("give only one of 'data', 'csv', 'grid' and 'polylines'");
    // A hidden series is the one kind that may come without data.
    if (sources == 0 && kind != SeriesKindCode::Hidden)
        r.fail(contour ? "the series has no data: give 'polylines', 'grid' or 'data'"
                       : "the series has no data: give 'data' or 'csv'");
    if (r.has("grid") && !contour && kind != SeriesKindCode::ContactPoint)
        r.fail("'grid' is for contour and contactPoint series");
    if (r.has("polylines") && !contour)
        r.fail("'polylines' is for contour series");
    for (char const* key : {"levels", "levelCount", "fill"})
        if (r.has(key) && !contour)
            r.fail(std::string("'") + key + "' is for contour series");
    // The range filters grid cells, so it is refused for contactPoint series with "data" or "csv"
    // as well.
    if (r.has("valueRange") && !(kind == SeriesKindCode::ContactPoint && r.has("grid")))
        r.fail("'valueRange' is for contactPoint series read from a grid");
    if ((r.has("levels") || r.has("levelCount")) && !r.has("grid"))
        r.fail("contour levels need a 'grid'");
}

// Rows of a contour series form one line.
void rowsToPolyline(SeriesDescription& s) {
    std::vector<Point> line;
    // Empty rows are dropped and their neighbours joined: (0, 1), empty, (2, 3) becomes one
    // segment. Texts and errors of the rows are not carried over.
    for (DataRow const& row : s.rows)
        if (!row.empty)
            line.emplace_back(row.x, row.y);
    s.polylines.push_back(line);
    // With no rows left, any entry in "errors", "selected" or "pointStyles" of a contour series
    // fails its index or count check.
    s.rows.clear();
}

void readData(FieldReader const& r, ParseContext& context, SeriesDescription& s) {
    // Must run first: the chain below takes the first source it finds and relies on there being no
    // second one to ignore.
    checkDataFields(r, s.kind);
    bool contour = s.kind == SeriesKindCode::Contour;
    if (auto data = r.member("data")) {
        // Host rows are matched by the series' path, such as "series[0]", and are looked for only
        // when the series has a "data" field.
        std::optional<HostSeriesRows> host = context.takeHostRows(r.path());
        // Rows from both the host and the description would leave it unclear which to draw, so
        // inline data must be empty when the host supplies rows.
        if (host && !(data->isArray() && data->size() == 0))
            data->fail("rows given by the host need an empty 'data' array");
        if (host)
            s.timeX = host->timeX;
        // inlineRows raises s.timeX through its reference when it meets a date; for host rows the
        // flag was copied just above.
        s.rows = host ? std::move(host->rows) : inlineRows(*data, s.timeX);
    } else if (auto csv = r.member("csv")) {
        s.rows = csvRows(*csv, context, s);
    } else if (auto lines = r.member("polylines")) {
        lines->expectArray();
        for (std::size_t i = 0; i < lines->size(); ++i)
            s.polylines.push_back(polyline(lines->element(i)));
    } else if (r.has("grid")) {
        if (contour)
            contourGrid(r, context, s);
        else
            s.rows = cellsFromGrid(r, context);
    }
    // Covers "data" and "csv" alike; contour lines from "polylines" or "grid" leave the rows empty
    // and skip this.
    if (contour && !s.rows.empty())
        rowsToPolyline(s);
}

bool joinsGaps(FieldReader const& gaps) {
    std::string mode = gaps.utf8();
    if (mode != "break" && mode != "join")
        gaps.fail("expected \"break\" or \"join\"; found '" + mode + "'");
    return mode == "join";
}

bool onRightAxis(FieldReader const& axis) {
    std::string side = axis.utf8();
    if (side != "left" && side != "right")
        axis.fail("expected \"left\" or \"right\"; found '" + side + "'");
    return side == "right";
}

} // namespace

// Checks the field names first, so a misspelt one fails before any file is read. The kind comes
// next, because the style, the permitted data fields and the point styles depend on it. readData
// then fills the rows, and only after that can "errors", "selected" and "pointStyles" be checked
// against the row count. Any failure throws, so the caller gets a complete series or none.
SeriesDescription SeriesParser::parse(FieldReader const& r, ParseContext& context) {
    r.expectObject(StyleParser::withShorthandKeys(
        {"kind", "name", "visible", "data", "csv", "errors", "selected", "pointStyles",
         "pointLabels", "polylines", "grid", "levels", "levelCount", "fill", "valueRange", "gaps",
         "axis"}));
    SeriesDescription s;
    s.path = r.path();
    s.kind = EnumNames::seriesKind(r.required("kind"));
    s.name = r.optionalText("name").value_or(L"");
    s.visible = r.optionalBoolean("visible").value_or(true);
    s.style = StyleParser::shorthand(r, s.kind, s.hasColor);
    readData(r, context, s);
    if (auto errors = r.member("errors"))
        readErrors(*errors, s.rows);
    if (auto selected = r.member("selected"))
        readSelected(*selected, s.rows);
    if (auto styles = r.member("pointStyles"))
        s.pointStyles = readPointStyles(*styles, s.kind, s.rows.size());
    if (auto labels = r.member("pointLabels")) {
        // true means code 2, above the point, and false means no labels; any other value is read
        // as a position name or number.
        if (labels->isBoolean())
            s.pointLabels = labels->boolean() ? std::optional<int>(2) : std::nullopt;
        else
            s.pointLabels = EnumNames::labelPosition(*labels);
    }
    // readData has already refused "fill" on other kinds, so a colour found here belongs to a
    // contour series.
    s.fill = r.optionalColor("fill");
    if (auto gaps = r.member("gaps"))
        s.joinGaps = joinsGaps(*gaps);
    if (auto axis = r.member("axis"))
        s.rightAxis = onRightAxis(*axis);
    return s;
}

} // namespace chartplug
