// DescriptionParser: reads a JSON chart description into a ChartDescription.
#include "apps/description/DescriptionParser.h"

#include "apps/data/InputError.h"
#include "apps/data/TextFile.h"
#include "apps/description/EnumNames.h"
#include "apps/description/FieldReader.h"
#include "apps/description/ParseContext.h"
#include "apps/description/SeriesParser.h"
#include "apps/description/StyleParser.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QTimeZone>

#include <algorithm>
#include <set>
#include <sstream>
#include <tuple>

namespace chartplug {

namespace {

// nlohmann's message carries its own prefix and position; keep only the explanation.
std::string syntaxDetail(nlohmann::json::parse_error const& e) {
    std::string what = e.what();
    std::size_t at = what.find("column ");
    if (at != std::string::npos) {
        std::size_t colon = what.find(": ", at);
        if (colon != std::string::npos)
            return what.substr(colon + 2);
    }
    // Fallback for a message without a column: only the bracketed exception tag at the front is
    // dropped. If there is no tag either, the message is kept whole.
    std::size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

// A number too large for a double ("1e999"): nlohmann names the literal but not its place,
// so find the literal in the text.
std::string overflowMessage(std::string const& text, std::string const& source,
                            nlohmann::json::out_of_range const& e) {
    // The library puts the offending literal in single quotes, so the text between the first and
    // the last quote is what to look for. When no literal can be cut out or found, the place stays
    // the bare source name and the message is still complete.
    std::string what = e.what();
    std::size_t open = what.find('\'');
    std::size_t close = what.rfind('\'');
    std::string place = source;
    if (open != std::string::npos && close > open) {
        // The first occurrence of the literal's characters in the text gives the place.
        std::size_t at = text.find(what.substr(open + 1, close - open - 1));
        if (at != std::string::npos) {
            int line = 0;
            int column = 0;
            // lineAndColumn expects a 1-based count of bytes read, while find gives a 0-based
            // index, hence the + 1. In [1,1e999] the literal is at index 3, so 4 is passed and the
            // column reported is 4.
            DescriptionParser::lineAndColumn(text, at + 1, line, column);
            place += ":" + std::to_string(line) + ":" + std::to_string(column);
        }
    }
    std::size_t bracket = what.find("] ");
    std::string detail = bracket == std::string::npos ? what : what.substr(bracket + 2);
    return place + ": malformed JSON: " + detail +
           " (numbers must be finite; null leaves a cell empty)";
}

// Reads one side of the image in pixels' whole numbers, both ends of 1..MaxSide allowed. The
// reader passed in is the member itself, so a failure names that side rather than the whole size.
int side(FieldReader const& r) {
    int v = r.integer();
    if (v < 1 || v > ChartDescription::MaxSide)
        r.fail("a side of the image must lie in 1.." + std::to_string(ChartDescription::MaxSide) +
               ", not " + std::to_string(v));
    return v;
}

void readSize(FieldReader const& r, ChartDescription& d) {
    // Two spellings are accepted: [width, height] or an object. In both, the two sides must be
    // given together; one alone is refused. Figures reuse this function for the page size.
    if (r.isArray()) {
        r.expectArray(2);
        d.width = side(r.element(0));
        d.height = side(r.element(1));
        return;
    }
    r.expectObject({"width", "height"});
    d.width = side(r.required("width"));
    d.height = side(r.required("height"));
}

void readRanges(FieldReader const& r, ChartDescription& d) {
    r.expectObject({"x", "y"});
    if (auto x = r.member("x"))
        d.xRange = x->range();
    if (auto y = r.member("y"))
        d.yRange = y->range();
}

std::optional<double> step(FieldReader const& r, char const* key) {
    return r.optionalPositive(key);
}

AxisScaleKind scaleKind(FieldReader const& r) {
    // The match is exact, so "Log" is refused. No return follows the last fail, so this function,
    // like its neighbours, relies on fail throwing.
    std::string name = r.utf8();
    if (name == "linear")
        return AxisScaleKind::Linear;
    if (name == "log")
        return AxisScaleKind::Log;
    if (name == "time")
        return AxisScaleKind::Time;
    r.fail("expected \"linear\", \"log\" or \"time\"; found '" + name + "'");
}

AxisDescription readAxis(FieldReader const& r) {
    r.expectObject({"edge", "title", "range", "majorStep", "minorStep", "majorGrid", "minorGrid",
                    "majorTicks", "minorTicks", "zeroLine", "labels", "textLabels", "visible",
                    "scale"});
    // Members that are absent leave their fields unset instead of taking a default here, so "not
    // given" stays distinct from an explicit false. Only the edge is required.
    AxisDescription a;
    a.path = r.path();
    a.edge = EnumNames::axisEdge(r.required("edge"));
    a.title = r.optionalText("title");
    if (auto range = r.member("range"))
        a.range = range->range();
    a.majorStep = step(r, "majorStep");
    a.minorStep = step(r, "minorStep");
    a.majorGrid = r.optionalBoolean("majorGrid");
    a.minorGrid = r.optionalBoolean("minorGrid");
    a.majorTicks = r.optionalBoolean("majorTicks");
    a.minorTicks = r.optionalBoolean("minorTicks");
    a.zeroLine = r.optionalBoolean("zeroLine");
    a.labels = r.optionalBoolean("labels");
    a.visible = r.optionalBoolean("visible");
    if (auto scale = r.member("scale"))
        a.scale = scaleKind(*scale);
    if (auto labels = r.member("textLabels")) {
        labels->expectArray();
        for (std::size_t i = 0; i < labels->size(); ++i)
            a.textLabels.push_back(labels->element(i).text());
    }
    return a;
}

// An axis range is the visible range of its dimension: it must agree with "range". A right
// axis has a range of its own.
void mergeAxisRange(FieldReader const& r, AxisDescription const& a, ChartDescription& d) {
    // Without a range there is nothing to merge, and a right axis keeps its range in its own
    // description, leaving the chart's y range untouched.
    if (!a.range || a.edge == AxisRight)
        return;
    // A reference, not a copy: the assignment at the end must write into the chart.
    std::optional<std::pair<double, double>>& range = a.isHorizontal() ? d.xRange : d.yRange;
    // The comparison is exact. The range already there may come from the chart's "range" or from
    // an earlier axis of the same dimension: two horizontal axes with [0, 10] and [0, 20] fail at
    // the second, while two with [0, 10] pass.
    if (range && *range != *a.range)
        r.fail(std::string("the range differs from the chart's range.") +
               (a.isHorizontal() ? "x" : "y"));
    range = a.range;
}

void readAxes(FieldReader const& r, ChartDescription& d) {
    r.expectArray();
    // Edges seen so far; an edge may carry one axis only.
    std::set<int> edges;
    for (std::size_t i = 0; i < r.size(); ++i) {
        FieldReader item = r.element(i);
        AxisDescription a = readAxis(item);
        // Inserting an edge that is already there reports false. The failure is raised on the
        // "edge" member so that the message points at the duplicate value, not at the whole axis.
        if (!edges.insert(a.edge).second)
            item.required("edge").fail("a second axis on the same edge");
        // readAxis has already parsed the range into a.range; the member is fetched again only so
        // that a conflict is reported at its path.
        if (auto range = item.member("range"))
            mergeAxisRange(*range, a, d);
        d.axes.push_back(a);
    }
}

LegendDescription readLegend(FieldReader const& r) {
    r.expectObject({"position", "title", "visible", "entries"});
    LegendDescription l;
    if (auto p = r.member("position"))
        l.position = EnumNames::legendPosition(*p);
    l.title = r.optionalText("title").value_or(L"");
    l.visible = r.optionalBoolean("visible").value_or(true);
    if (auto entries = r.member("entries")) {
        entries->expectArray();
        // Set as soon as the member exists, even for "entries": [], so that an empty list given on
        // purpose can be told from no list at all.
        l.explicitEntries = true;
        for (std::size_t i = 0; i < entries->size(); ++i) {
            FieldReader e = entries->element(i);
            e.expectObject({"text", "color", "visible"});
            LegendEntryDescription entry;
            entry.text = e.required("text").text();
            entry.color = e.optionalColor("color");
            entry.visible = e.optionalBoolean("visible").value_or(true);
            l.entries.push_back(entry);
        }
    }
    return l;
}

void readLabels(FieldReader const& r, ChartDescription& d) {
    r.expectArray();
    for (std::size_t i = 0; i < r.size(); ++i) {
        FieldReader item = r.element(i);
        item.expectObject({"text", "at", "position"});
        LabelDescription l;
        l.text = item.required("text").text();
        std::tie(l.x, l.y) = item.required("at").positionPair();
        if (auto p = item.member("position"))
            l.position = EnumNames::labelPosition(*p);
        d.labels.push_back(l);
    }
}

// Exactly two factors, each positive; used for both "zoom" and the factor of "zoomAt".
std::pair<double, double> factors(FieldReader const& r) {
    r.expectArray(2);
    return {r.element(0).positiveNumber(), r.element(1).positiveNumber()};
}

SelectionRequest readSelection(FieldReader const& r) {
    r.expectObject({"at", "from", "to", "mode"});
    SelectionRequest s;
    // Equality catches both bad cases at once: neither given (false == false) and both given (true
    // == true). Past this check, the absence of "at" guarantees that "from" is there.
    if (r.has("at") == r.has("from"))
        r.fail("give either 'at' (a point) or 'from' and 'to' (a rectangle)");
    if (auto at = r.member("at")) {
        std::tie(s.x1, s.y1) = at->positionPair();
    } else {
        // Only a rectangle sets this flag and the second corner; a point leaves them at their
        // defaults.
        s.isRegion = true;
        std::tie(s.x1, s.y1) = r.required("from").positionPair();
        std::tie(s.x2, s.y2) = r.required("to").positionPair();
    }
    if (auto m = r.member("mode"))
        s.mode = EnumNames::selectionMode(*m);
    return s;
}

ViewDescription readView(FieldReader const& r) {
    r.expectObject({"zoom", "zoomAt", "pan", "crosshair", "zoomLimits", "zoomLimited", "select"});
    ViewDescription v;
    if (auto m = r.member("zoomLimits")) {
        m->expectArray(2);
        v.zoomLimits = std::make_pair(m->element(0).integer(), m->element(1).integer());
        // Checking the minimum against 0 is enough, because the maximum may not be below it. [100,
        // 100] is accepted; [0, 400] and [200, 100] are refused.
        if (v.zoomLimits->first <= 0 || v.zoomLimits->first > v.zoomLimits->second)
            m->fail("zoom limits are [min, max] percent with 0 < min <= max");
    }
    v.zoomLimited = r.optionalBoolean("zoomLimited");
    if (auto m = r.member("zoom"))
        v.zoom = factors(*m);
    if (auto m = r.member("zoomAt")) {
        m->expectObject({"factor", "at"});
        v.zoomAtFactor = factors(m->required("factor"));
        v.zoomAtPoint = m->required("at").positionPair();
    }
    if (auto m = r.member("pan"))
        v.pan = m->numberPair();
    if (auto m = r.member("crosshair"))
        v.crosshair = m->positionPair();
    if (auto m = r.member("select"))
        v.selection = readSelection(*m);
    return v;
}

std::vector<Color> readPalette(FieldReader const& r) {
    // A boolean switches the palette: true gives the default one, false an empty vector, which
    // stands for no palette.
    if (r.isBoolean())
        return r.boolean() ? ChartDescription::defaultPalette() : std::vector<Color>();
    if (r.isString()) {
        std::string name = r.utf8();
        if (name == "default")
            return ChartDescription::defaultPalette();
        if (name == "okabe-ito")
            return ChartDescription::okabeItoPalette();
        r.fail("unknown palette '" + name +
               "' (expected \"default\", \"okabe-ito\", false or "
               "an array of colours)");
    }
    r.expectArray();
    std::vector<Color> colors;
    for (std::size_t i = 0; i < r.size(); ++i)
        colors.push_back(r.element(i).color());
    // An empty array would be indistinguishable from false, since both would yield an empty
    // vector, so it is refused.
    if (colors.empty())
        r.fail("a palette needs at least one colour (or false for none)");
    return colors;
}

// A horizontal axis without text labels of its own shows the dates of the first series
// placed by the rows of a date column.
void labelDateAxes(ChartDescription& d) {
    // Only the first series with date labels counts; date labels of later series are not used for
    // the axes.
    auto dated = std::find_if(d.series.begin(), d.series.end(),
                              [](SeriesDescription const& s) { return !s.dateLabels.empty(); });
    if (dated == d.series.end())
        return;
    // Labels written in the description win. An empty "textLabels" array counts as none, so such
    // an axis gets the dates too.
    for (AxisDescription& a : d.axes)
        if (a.isHorizontal() && a.textLabels.empty())
            a.textLabels = dated->dateLabels;
}

// The order matters in places: "range" is read before "axes" so that axis ranges are checked
// against it, and both axes and series must be complete before labelDateAxes copies labels from
// one to the other.
void readTop(FieldReader const& root, ParseContext& context, ChartDescription& d) {
    root.expectObject({"size", "title", "subtitle", "titleVisible", "equalScale", "range",
                       "defaultKind", "palette", "axes", "legend", "series", "labels", "style",
                       "view", "locale", "timezone"});
    if (auto m = root.member("size"))
        readSize(*m, d);
    d.title = root.optionalText("title");
    d.subtitle = root.optionalText("subtitle");
    d.titleVisible = root.optionalBoolean("titleVisible").value_or(true);
    d.equalScale = root.optionalBoolean("equalScale").value_or(false);
    if (auto m = root.member("range"))
        readRanges(*m, d);
    if (auto m = root.member("defaultKind")) {
        d.defaultKind = EnumNames::seriesKind(*m);
        if (d.defaultKind == SeriesKindCode::Default)
            m->fail("the default kind cannot be 'default' itself");
    }
    // Set before the member is looked at, so a description without "palette" gets the default
    // colours; only an explicit false leaves a chart without any.
    d.palette = ChartDescription::defaultPalette();
    if (auto m = root.member("palette"))
        d.palette = readPalette(*m);
    if (auto m = root.member("axes"))
        readAxes(*m, d);
    if (auto m = root.member("legend"))
        d.legend = readLegend(*m);
    // The one member required at this level. The same context goes to every series, so what one of
    // them records there remains available after the loop.
    FieldReader series = root.required("series");
    series.expectArray();
    for (std::size_t i = 0; i < series.size(); ++i)
        d.series.push_back(SeriesParser::parse(series.element(i), context));
    labelDateAxes(d);
    if (auto m = root.member("labels"))
        readLabels(*m, d);
    if (auto m = root.member("style"))
        d.graphStyle = StyleParser::parse(*m);
    if (auto m = root.member("view"))
        d.view = readView(*m);
    // Checked here so that an unknown name fails with its path while the description is being
    // read.
    if (auto m = root.member("timezone")) {
        d.timezone = m->utf8();
        if (!QTimeZone(QByteArray::fromStdString(d.timezone)).isValid())
            m->fail("unknown time zone '" + d.timezone +
                    "' (use a name of the time zone database such as \"Europe/Berlin\")");
    }
    if (auto m = root.member("locale")) {
        d.locale = m->utf8();
        QLocale locale(QString::fromStdString(d.locale));
        // QLocale does not report an unknown name but falls back to the C locale. Ending up with
        // the C language is therefore an error, unless "C" itself was asked for.
        if (d.locale != "C" && locale.language() == QLocale::C)
            m->fail("unknown locale '" + d.locale + "' (use a name such as \"C\" or \"de_DE\")");
    }
}

// Reads one chart, whether it stands alone or is a cell of a figure. The context's file list is
// taken after readTop, because the series are parsed with that context.
ChartDescription readChart(FieldReader const& root, ParseContext& context) {
    ChartDescription d;
    d.source = context.source();
    readTop(root, context, d);
    d.dataFiles = context.files();
    return d;
}

// The lower bound of 1 also protects readFigure, which divides by the number of rows.
int gridSide(FieldReader const& r) {
    int v = r.integer();
    if (v < 1 || v > DescriptionParser::MaxGridSide)
        r.fail("expected a whole number in 1.." + std::to_string(DescriptionParser::MaxGridSide) +
               ", found " + std::to_string(v));
    return v;
}

// Without a size, each cell gets a default chart's size (as far as the largest page allows).
void defaultPageSize(FigureDescription& f) {
    // Needs the final rows and columns, so readFigure calls it after settling the grid. Each side
    // is capped on its own, so a large grid gets smaller cells instead of a page above MaxSide.
    f.width = std::min(ChartDescription::MaxSide, f.columns * FigureDescription::DefaultCellWidth);
    f.height = std::min(ChartDescription::MaxSide, f.rows * FigureDescription::DefaultCellHeight);
}

FigureDescription readFigure(FieldReader const& root, ParseContext& context) {
    root.expectObject({"size", "rows", "columns", "charts"});
    FigureDescription f;
    f.isGrid = true;
    f.source = context.source();
    FieldReader charts = root.required("charts");
    charts.expectArray();
    int n = int(charts.size());
    if (n == 0)
        charts.fail("a figure needs at least one chart");
    // Rows come first because a missing column count is derived from them; without "rows" the
    // description's default stays.
    if (auto m = root.member("rows"))
        f.rows = gridSide(*m);
    // Without "columns", the count is the division rounded up: 5 charts in 2 rows give (5 + 1) / 2
    // = 3 columns. It is capped at MaxGridSide, so 45 charts in 2 rows get 20 columns, not 23, and
    // then fail the next check with 45 > 40.
    if (auto m = root.member("columns"))
        f.columns = gridSide(*m);
    else
        f.columns = std::min(DescriptionParser::MaxGridSide, (n + f.rows - 1) / f.rows);
    // Fewer charts than cells are fine; only too many are refused.
    if (n > f.rows * f.columns)
        charts.fail(std::to_string(n) + " charts do not fit in " + std::to_string(f.rows) +
                    " rows of " + std::to_string(f.columns) + " columns");
    if (auto m = root.member("size")) {
        // A throwaway chart that lets readSize, with its two spellings and its limits, serve for
        // the page as well.
        ChartDescription page;
        readSize(*m, page);
        f.width = page.width;
        f.height = page.height;
    } else {
        defaultPageSize(f);
    }
    for (int i = 0; i < n; ++i) {
        FieldReader chart = charts.element(std::size_t(i));
        // isObject is tested first so that has is asked only of an object; an element of another
        // type goes on to readTop, which expects an object.
        if (chart.isObject() && chart.has("size"))
            chart.required("size").fail(
                "a chart of a figure takes the size of its cell; give the figure a size");
        f.charts.push_back(readChart(chart, context));
    }
    return f;
}

std::string folderOf(std::string const& path) {
    // Examples: "plots/a.json" gives "plots", "/a.json" gives "/" (the slash is kept for the root,
    // where cutting it would leave nothing), and "a.json" gives an empty string.
    std::size_t slash = path.rfind('/');
    // No folder: data files are named as they are, relative to the working folder.
    return slash == std::string::npos ? "" : path.substr(0, slash == 0 ? 1 : slash);
}

} // namespace

void DescriptionParser::lineAndColumn(std::string const& text, std::size_t byte, int& line,
                                      int& column) {
    // nlohmann counts the bytes read, so the offending byte is the one before `byte`.
    std::size_t at = std::min(byte > 0 ? byte - 1 : 0, text.size());
    line = 1;
    std::size_t lineStart = 0;
    // Stops before the offending byte, so a fault at a line break is reported on the line it ends.
    for (std::size_t i = 0; i < at; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    // Columns count bytes, not characters: a letter that takes two bytes in UTF-8 moves the column
    // by two.
    column = int(at - lineStart) + 1;
}

// Turns the library's two exceptions into InputError. A parse_error carries a byte offset; an
// out_of_range has none, so overflowMessage searches the text instead.
nlohmann::json DescriptionParser::parseJson(std::string const& text, std::string const& source) {
    try {
        return nlohmann::json::parse(text);
    } catch (nlohmann::json::parse_error const& e) {
        int line = 0;
        int column = 0;
        lineAndColumn(text, e.byte, line, column);
        throw InputError(source + ":" + std::to_string(line) + ":" + std::to_string(column) +
                         ": malformed JSON: " + syntaxDetail(e));
    } catch (nlohmann::json::out_of_range const& e) {
        throw InputError(overflowMessage(text, source, e));
    }
}

ChartDescription DescriptionParser::parseText(std::string const& text, std::string const& source,
                                              std::string const& baseDir) {
    nlohmann::json root = parseJson(text, source);
    ParseContext context(source, baseDir);
    FieldReader reader(root, "", context.source());
    if (!reader.isObject())
        reader.fail("the description must be a JSON object");
    // Tested before reading, because "charts" is not among the members readTop accepts and would
    // otherwise not get this explanation.
    if (reader.has("charts"))
        reader.required("charts").fail(
            "a figure of several charts; here a single chart is expected "
            "(chartplug-render draws figures)");
    return readChart(reader, context);
}

FigureDescription DescriptionParser::parseFigureText(std::string const& text,
                                                     std::string const& source,
                                                     std::string const& baseDir) {
    // An empty map means that no series takes its rows from a host.
    return parseFigureText(text, source, baseDir, HostRows());
}

FigureDescription DescriptionParser::parseFigureText(std::string const& text,
                                                     std::string const& source,
                                                     std::string const& baseDir, HostRows rows) {
    nlohmann::json root = parseJson(text, source);
    ParseContext context(source, baseDir);
    // Must come before any reading: the series are parsed through this context and find the host's
    // rows there.
    context.setHostRows(std::move(rows));
    FieldReader reader(root, "", context.source());
    if (!reader.isObject())
        reader.fail("the description must be a JSON object");
    // The presence of "charts" alone decides between a single chart and a grid, so both kinds of
    // description can be passed here.
    if (!reader.has("charts"))
        return FigureDescription::single(readChart(reader, context));
    return readFigure(reader, context);
}

FigureDescription DescriptionParser::parseFigureFile(std::string const& path) {
    // The path serves twice: as the name shown in messages and, through folderOf, as the base for
    // data files.
    return parseFigureText(TextFile::read(path), path, folderOf(path));
}

ChartDescription DescriptionParser::parseFile(std::string const& path) {
    return parseText(TextFile::read(path), path, folderOf(path));
}

} // namespace chartplug
