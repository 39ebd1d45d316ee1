// ModelBuilder: fills a host table model from a chart description.
#include "apps/chart/ModelBuilder.h"

#include "apps/data/InputError.h"

#include <algorithm>
#include <cstdint>

namespace chartplug {

namespace {

SeriesKindCode resolved(SeriesKindCode kind, ChartDescription const& d) {
    return kind == SeriesKindCode::Default ? d.defaultKind : kind;
}

// The plug-in hides line series by the model's visibility flag but draws point and bar
// cells whatever it says: a hidden series of any kind goes to the model as kind "hidden",
// which no element is made for, so it neither draws nor takes a bar's place.
SeriesKindCode modelKind(SeriesDescription const& s) {
    return s.visible ? s.kind : SeriesKindCode::Hidden;
}

bool hasErrors(SeriesDescription const& s) {
    return std::any_of(s.rows.begin(), s.rows.end(),
                       [](DataRow const& r) { return !r.empty && r.error.has_value(); });
}

[[noreturn]] void fail(ChartDescription const& d, SeriesDescription const& s,
                       std::string const& message) {
    throw InputError(d.source + ": " + s.path + ".errors: " + message);
}

// The one description series whose magnitudes fill the error-value series, or -1.
int errorSource(ChartDescription const& d) {
    int source = -1;
    bool explicitSeries = false;
    for (SeriesDescription const& s : d.series)
        explicitSeries = explicitSeries || resolved(s.kind, d) == SeriesKindCode::ErrorValues;
    for (std::size_t i = 0; i < d.series.size(); ++i) {
        SeriesDescription const& s = d.series[i];
        if (!hasErrors(s))
            continue;
        if (resolved(s.kind, d) != SeriesKindCode::Point)
            fail(d, s, "error bars are drawn for point series only");
        if (explicitSeries)
            fail(d, s, "the chart already has an errorValues series");
        if (source >= 0)
            fail(d, s,
                 "only one series may carry errors: the plug-in draws the same error "
                 "values on every point series (use an errorValues series)");
        source = int(i);
    }
    return source;
}

void addSeries(ModelLayout& m, int description, SeriesKindCode kind, RowRun rows = RowRun()) {
    m.descriptionOf.push_back(description);
    m.kindOf.push_back(kind);
    m.rowsOf.push_back(rows);
    if (description >= 0)
        m.modelSeriesOf[std::size_t(description)].push_back(int(m.descriptionOf.size()) - 1);
}

int widestSeries(ChartDescription const& d) {
    std::size_t points = 0;
    for (SeriesDescription const& s : d.series) {
        points = std::max(points, s.rows.size());
        if (s.kind == SeriesKindCode::Contour)
            for (std::vector<Point> const& line : s.polylines)
                points = std::max(points, line.size());
    }
    return int(points);
}

// Lines are broken at their gaps while the runs of all lines fit in the model's budget.
class GapPlanner {
public:
    GapPlanner(ChartDescription const& d, ModelLayout& m, std::vector<std::string>* warnings)
        : m_d(d), m_m(m), m_warnings(warnings), m_barsInChart(hasBars()) {}

    // The rows of series `i` each of its model series holds. A line holds its rows from the
    // first present one: the plug-in gives the first vertex of a line the point index 0,
    // whatever cell it came from, so a line that starts at a later cell would lose that
    // vertex's marker, tool-tip and selection.
    std::vector<RowRun> runsOf(std::size_t i, SeriesKindCode kind) {
        SeriesDescription const& s = m_d.series[i];
        RowRun all{0, int(s.rows.size())};
        if (kind != SeriesKindCode::Line)
            return {all};
        std::vector<RowRun> runs = LineRuns::of(s.rows);
        if (runs.empty())
            return {all};
        RowRun joined{runs.front().begin, runs.back().end};
        if (runs.size() == 1 || s.joinGaps)
            return {joined};
        if (m_barsInChart) {
            warn(s, " in a chart with bars: each run would be a series of its own, and "
                    "every series narrows the bars");
            return {joined};
        }
        std::int64_t cells = std::int64_t(runs.size()) * m_m.pointCount;
        if (m_cells + cells > LineRuns::MaxCells) {
            warn(s, ": its " + std::to_string(runs.size()) + " runs of up to " +
                        std::to_string(m_m.pointCount) + " points would take more than the " +
                        std::to_string(LineRuns::MaxCells) +
                        " model cells the broken lines of a chart may take");
            return {joined};
        }
        m_cells += cells;
        return runs;
    }

private:
    void warn(SeriesDescription const& s, std::string const& why) {
        if (m_warnings)
            m_warnings->push_back(m_d.source + ": " + s.path +
                                  ": the line is joined across its gaps" + why +
                                  " (\"gaps\": \"join\" says so without a warning)");
    }

    bool hasBars() const {
        return std::any_of(m_d.series.begin(), m_d.series.end(), [&](SeriesDescription const& s) {
            return resolved(s.kind, m_d) == SeriesKindCode::Bar;
        });
    }

    ChartDescription const& m_d;
    ModelLayout& m_m;
    std::vector<std::string>* m_warnings;
    bool m_barsInChart;
    std::int64_t m_cells = 0;
};

void planSeries(ChartDescription const& d, ModelLayout& m, std::vector<std::string>* warnings) {
    m.modelSeriesOf.resize(d.series.size());
    m.pointCount = widestSeries(d);
    GapPlanner gaps(d, m, warnings);
    for (std::size_t i = 0; i < d.series.size(); ++i) {
        SeriesDescription const& s = d.series[i];
        SeriesKindCode kind = resolved(modelKind(s), d);
        if (s.kind == SeriesKindCode::Contour) {
            for (std::size_t line = 0; line < s.polylines.size(); ++line)
                addSeries(m, int(i), kind);
        } else {
            for (RowRun const& run : gaps.runsOf(i, kind))
                addSeries(m, int(i), kind, run);
        }
    }
    int source = errorSource(d);
    if (source >= 0) {
        m.errorSeries = int(m.descriptionOf.size());
        addSeries(m, -1, SeriesKindCode::ErrorValues);
    } else {
        auto it = std::find(m.kindOf.begin(), m.kindOf.end(), SeriesKindCode::ErrorValues);
        m.errorSeries = it == m.kindOf.end() ? -1 : int(it - m.kindOf.begin());
    }
    m.seriesCount = int(m.descriptionOf.size());
}

void planBars(ModelLayout& m) {
    int first = -1;
    int last = -1;
    for (int s = 0; s < m.seriesCount; ++s)
        if (m.kindOf[std::size_t(s)] == SeriesKindCode::Bar) {
            first = first < 0 ? s : first;
            last = s;
        }
    m.bars = BarLayout(m.pointCount, m.seriesCount, first, last);
}

void fillRows(ModelLayout& m, int s, SeriesDescription const& d, SeriesKindCode kind) {
    RowRun const& rows = m.rowsOf[std::size_t(s)];
    m.model->reserveCells(s, rows.end - rows.begin);
    for (int j = rows.begin; j < rows.end; ++j) {
        DataRow const& row = d.rows[std::size_t(j)];
        if (row.empty)
            continue;
        // Bars are placed by position: the cell x is where the plug-in starts the group.
        double x = kind == SeriesKindCode::Bar ? m.bars.cellX(j) : row.x;
        int point = j - rows.begin;
        m.model->setCell(s, point, x, row.y, row.text);
        m.model->setSelectable(s, point, row.selectable);
        if (row.selected)
            m.model->setSelected(s, point, true);
    }
}

void fillContour(ModelLayout& m, int s, std::vector<Point> const& line) {
    m.model->reserveCells(s, int(line.size()));
    for (std::size_t j = 0; j < line.size(); ++j)
        m.model->setCell(s, int(j), line[j].x(), line[j].y());
}

void fillErrors(ModelLayout& m, SeriesDescription const& source) {
    // The plug-in reads the magnitude from the cell's x.
    for (std::size_t j = 0; j < source.rows.size(); ++j)
        if (!source.rows[j].empty && source.rows[j].error)
            m.model->setCell(m.errorSeries, int(j), *source.rows[j].error, 0.0);
}

} // namespace

ModelLayout ModelBuilder::build(ChartDescription const& d, std::vector<std::string>* warnings) {
    ModelLayout m;
    planSeries(d, m, warnings);
    planBars(m);
    m.model = boost::shared_ptr<TableModel>(new TableModel(m.seriesCount, m.pointCount));
    std::vector<std::size_t> lineOfSeries(d.series.size(), 0);
    for (int s = 0; s < m.seriesCount; ++s) {
        int i = m.descriptionOf[std::size_t(s)];
        if (i < 0) {
            m.model->setSeriesKind(s, int(SeriesKindCode::ErrorValues));
            continue;
        }
        SeriesDescription const& sd = d.series[std::size_t(i)];
        // The raw kind goes to the model: "default" is resolved by the plug-in itself.
        m.model->setSeriesKind(s, int(modelKind(sd)));
        m.model->setSeriesVisible(s, sd.visible);
        if (sd.kind == SeriesKindCode::Contour)
            fillContour(m, s, sd.polylines[lineOfSeries[std::size_t(i)]++]);
        else
            fillRows(m, s, sd, m.kindOf[std::size_t(s)]);
    }
    for (SeriesDescription const& sd : d.series)
        if (hasErrors(sd))
            fillErrors(m, sd);
    return m;
}

} // namespace chartplug
