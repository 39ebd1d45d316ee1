// TableModel: compact storage of optional cells, flags and series attributes.
#include "hostkit/TableModel.h"

#include "hostkit/TableCell.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Compares bit patterns rather than values: 0.0 and -0.0 differ, and a NaN matches a NaN with the
// same bits. With == an x of -0.0 could come back as 0.0.
bool sameBits(double a, double b) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

// The maps are unordered, so each key is tested; erase returns the next iterator, which keeps the
// walk valid after a removal.
template <typename Map> void eraseFrom(Map& map, int first) {
    for (auto it = map.begin(); it != map.end();)
        it = it->first >= first ? map.erase(it) : std::next(it);
}

} // namespace

namespace chartplug {

TableModel::TableModel(int series, int points) {
    resize(series, points);
}

// Reads m_points, so resize sets that first. The length of flags is the series' stored cell count.
void TableModel::resizeSeries(Series& s) {
    // Cells are stored up to the last one written: only a shrinking table cuts them.
    std::size_t const n = std::size_t(m_points);
    if (s.flags.size() <= n)
        return;
    // Even steps need no cutting, as x0 and dx do not depend on the length.
    if (!s.evenlySpaced)
        s.xs.resize(n);
    s.ys.resize(n);
    s.flags.resize(n);
    // Sparse entries beyond the new end go with their cells.
    eraseFrom(s.texts, m_points);
    eraseFrom(s.foreign, m_points);
    if (n == 0) { // nothing stored: the next x values may be evenly spaced again
        // Assigning a new vector rather than calling clear(), which would keep the old capacity.
        s.xs = std::vector<double>();
        s.evenlySpaced = true;
        s.stepsFixed = 0;
    }
    // The cells cut off may have carried any flags, so the counts are taken afresh from those
    // left.
    recount(s);
}

// May change the series: a true answer for cell 0 or 1 can also fix x0 or dx. For x values 10,
// 10.5, 11, cell 0 sets x0 = 10, cell 1 sets dx = 0.5, and cell 2 is only compared with 10 + 2 *
// 0.5 = 11.
bool TableModel::fitsSteps(Series& s, std::size_t i, double x) {
    if (s.stepsFixed == 2 || i < std::size_t(s.stepsFixed))
        return sameBits(s.evenX(i), x);
    if (i != std::size_t(s.stepsFixed) || i > 1)
        return false; // beyond the cells that fix the steps, before they are fixed
    // Cell 0 fixes x0, cell 1 dx: taken only when every cell so far reads back as written.
    double const x0 = i == 0 ? x : s.x0;
    double const dx = i == 0 ? 0.0 : x - s.x0;
    // Rounding can break the round trip: from x0 = 1e16 to x = 0.1, dx rounds to -1e16 and cell 1
    // would read back as 0. Cell 0 is tested again because an infinite dx turns 0 * dx into NaN.
    if (!sameBits(stepX(x0, dx, i), x) || (i == 1 && !sameBits(stepX(x0, dx, 0), s.x0)))
        return false;
    s.x0 = x0;
    s.dx = dx;
    s.stepsFixed = int(i) + 1;
    return true;
}

void TableModel::spreadX(Series& s) {
    std::vector<double> xs;
    // Takes the room ys already has, so appends that follow a reserveCells call still do not
    // reallocate xs.
    xs.reserve(s.ys.capacity());
    for (std::size_t i = 0; i < s.flags.size(); ++i)
        xs.push_back(s.evenX(i));
    s.xs.swap(xs);
    s.evenlySpaced = false;
}

// Cell i must already be stored: spreadX sizes xs by the length of flags, and the write below
// relies on that size.
void TableModel::storeX(Series& s, std::size_t i, double x) {
    if (s.evenlySpaced) {
        if (fitsSteps(s, i, x))
            return;
        spreadX(s);
    }
    s.xs[i] = x;
}

void TableModel::recount(Series& s) {
    s.present = s.unselectable = s.selected = 0;
    for (std::uint8_t f : s.flags) {
        s.present += (f & Present) != 0;
        s.unselectable += (f & Unselectable) != 0;
        s.selected += (f & Selected) != 0;
    }
}

// Counts move only for bits that differ, so writing the same flags twice is harmless. Going from
// Present | Selected (17) to Present (1) differs in bit 16 alone and lowers just the selected
// count. Code that writes flags directly has to keep the counts itself.
void TableModel::setFlags(Series& s, std::size_t point, std::uint8_t flags) {
    std::uint8_t& f = s.flags[point];
    auto const change = [&](std::size_t& count, std::uint8_t flag) {
        if ((f ^ flags) & flag)
            (flags & flag) ? ++count : --count;
    };
    change(s.present, Present);
    change(s.unselectable, Unselectable);
    change(s.selected, Selected);
    f = flags;
}

void TableModel::reserveCells(int series, int points) {
    if (Series* s = seriesAt(series, 0)) {
        // Clamped to 0..m_points, so a large request reserves no more than the table can hold.
        std::size_t const n = std::size_t(std::min(std::max(points, 0), m_points));
        if (!s->evenlySpaced)
            s->xs.reserve(n);
        s->ys.reserve(n);
        s->flags.reserve(n);
    }
}

std::uint8_t TableModel::flagsOf(Series const& s, int point) {
    return std::size_t(point) < s.flags.size() ? s.flags[std::size_t(point)] : 0;
}

// Only ever grows the columns. Cells in the gap get flags 0, and their x and y mean nothing until
// Present is set.
void TableModel::store(Series& s, int point) {
    std::size_t const n = std::size_t(point) + 1;
    if (s.flags.size() < n) {
        if (!s.evenlySpaced)
            s.xs.resize(n);
        s.ys.resize(n);
        s.flags.resize(n, 0);
    }
}

void TableModel::resize(int series, int points) {
    // Set before the loop, since resizeSeries cuts each series to m_points.
    m_points = std::max(0, points);
    m_series.resize(std::size_t(std::max(0, series)));
    for (Series& s : m_series)
        resizeSeries(s);
}

TableModel::Series* TableModel::seriesAt(int series, int point) {
    if (series < 0 || point < 0 || series >= int(m_series.size()) || point >= m_points)
        return nullptr;
    return &m_series[std::size_t(series)];
}

TableModel::Series const* TableModel::seriesAt(int series, int point) const {
    return const_cast<TableModel*>(this)->seriesAt(series, point);
}

// Removes the value but keeps the Unselectable and Selected marks, and the cell stays stored. The
// side maps are searched only when the flags say there is an entry.
void TableModel::dropValue(Series& s, int point) {
    if (std::size_t(point) >= s.flags.size())
        return; // never written: nothing to drop
    std::uint8_t const f = s.flags[std::size_t(point)];
    if (f & HasText)
        s.texts.erase(point);
    if (f & Foreign)
        s.foreign.erase(point);
    setFlags(s, std::size_t(point), std::uint8_t(f & ~(Present | Foreign | HasText)));
}

void TableModel::setCell(int series, int point, double x, double y, std::wstring const& text) {
    Series* s = seriesAt(series, point);
    if (!s)
        return;
    std::size_t const i = std::size_t(point);
    if (i == s->flags.size() && text.empty()) {
        // The next cell of a series filled in order (reserveCells makes room for them).
        if (!s->evenlySpaced || !fitsSteps(*s, i, x)) {
            // Must come before flags grows: spreadX then writes exactly i values, and the push
            // below puts x at index i.
            if (s->evenlySpaced)
                spreadX(*s);
            s->xs.push_back(x);
        }
        s->ys.push_back(y);
        s->flags.push_back(Present);
        ++s->present;
        return;
    }
    // Clears an old text or foreign value first; otherwise its map entry and flag would outlive
    // the overwrite.
    dropValue(*s, point);
    store(*s, point);
    storeX(*s, i, x);
    s->ys[i] = y;
    // What is left in the flags here are the selection marks, so overwriting a selected cell
    // leaves it selected.
    std::uint8_t f = std::uint8_t(s->flags[i] | Present);
    if (!text.empty()) {
        s->texts[point] = text;
        f |= HasText;
    }
    setFlags(*s, i, f);
}

void TableModel::setForeignCell(int series, int point, boost::any const& value) {
    Series* s = seriesAt(series, point);
    if (!s)
        return;
    // Runs before the insertion, as it would otherwise erase the new entry. An empty value
    // therefore just empties the cell.
    dropValue(*s, point);
    if (value.empty())
        return;
    s->foreign[point] = value;
    store(*s, point);
    setFlags(*s, std::size_t(point),
             std::uint8_t(s->flags[std::size_t(point)] | Present | Foreign));
}

void TableModel::clearCell(int series, int point) {
    Series* s = seriesAt(series, point);
    if (!s || std::size_t(point) >= s->flags.size())
        return; // never written: already empty and unselected
    dropValue(*s, point);
    // Unselectable is kept, so a cell filled again later still cannot be selected.
    setFlags(*s, std::size_t(point), std::uint8_t(s->flags[std::size_t(point)] & ~Selected));
}

bool TableModel::hasCell(int series, int point) const {
    Series const* s = seriesAt(series, point);
    return s && (flagsOf(*s, point) & Present);
}

void TableModel::setSelectable(int series, int point, bool selectable) {
    Series* s = seriesAt(series, point);
    if (!s || (selectable && !(flagsOf(*s, point) & Unselectable)))
        return; // selectable already (a cell never written is)
    // An unselectable mark needs a flag byte even on an empty cell, so the series is stored up to
    // this point.
    store(*s, point);
    std::uint8_t const f = s->flags[std::size_t(point)];
    // Marking a cell unselectable also deselects it, so the two flags are never set together.
    setFlags(*s, std::size_t(point),
             selectable ? std::uint8_t(f & ~Unselectable)
                        : std::uint8_t((f | Unselectable) & ~Selected));
}

void TableModel::setSeriesKind(int series, int kind) {
    if (series >= 0 && series < int(m_series.size()))
        m_series[std::size_t(series)].kind = kind;
}

void TableModel::setSeriesVisible(int series, bool visible) {
    if (series >= 0 && series < int(m_series.size()))
        m_series[std::size_t(series)].visible = visible;
}

int TableModel::addSeries(int kind, std::vector<Point> const& points,
                          std::vector<std::wstring> const& texts) {
    int index = int(m_series.size());
    // The point count never shrinks here, so the cells of the existing series are untouched.
    resize(index + 1, std::max(m_points, int(points.size())));
    setSeriesKind(index, kind);
    // A new series: its cells are written straight into the columns.
    Series& series = m_series.back();
    // Stores the full length at once; if an x leaves the even steps, spreadX sizes xs for all the
    // points and the later values overwrite theirs.
    if (!points.empty())
        store(series, int(points.size()) - 1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        storeX(series, i, points[i].x());
        series.ys[i] = points[i].y();
        series.flags[i] = Present;
    }
    // The flags were written without setFlags, so the count is set by hand; the other two are
    // still 0 in a new series.
    series.present = points.size();
    // Texts beyond the last point are ignored.
    for (std::size_t i = 0; i < texts.size() && i < points.size(); ++i) {
        if (!texts[i].empty()) {
            series.texts[int(i)] = texts[i];
            series.flags[i] |= HasText;
        }
    }
    return index;
}

int TableModel::selectedCount() const {
    std::size_t n = 0;
    for (Series const& s : m_series)
        n += s.selected;
    return int(n);
}

void TableModel::cell(boost::any& out, int series, int point) {
    Series const* s = seriesAt(series, point);
    std::uint8_t const f = s ? flagsOf(*s, point) : 0;
    if (!(f & Present)) {
        out = boost::any();
        return;
    }
    if (f & Foreign) {
        out = s->foreign.at(point);
        return;
    }
    std::size_t const i = std::size_t(point);
    // A reader that passes the same holder for every cell pays for the holder once, and
    // for the cell once while it keeps no other reference to the last one. The values are
    // read after the holder's check: read before, they were spilled across its call and
    // reloaded as one pair, which stalled every read (a quarter of a line's loading).
    auto* held = boost::any_cast<boost::shared_ptr<Cell>>(&out);
    // Two references mean the reader's holder and m_lastCell. A third means the reader kept the
    // cell, and rewriting it would change what it kept.
    if (held && m_lastCell && *held == m_lastCell && m_lastCell.use_count() == 2) {
        if (f & HasText)
            m_lastCell->assign(s->x(i), s->ys[i], s->texts.at(point));
        else
            m_lastCell->assign(s->x(i), s->ys[i]);
        return;
    }
    m_lastCell = boost::make_shared<TableCell>(s->x(i), s->ys[i],
                                               (f & HasText) ? s->texts.at(point) : std::wstring());
    // The holder is typed shared_ptr<Cell>, not shared_ptr<TableCell>, because any_cast matches
    // the exact type.
    if (held)
        *held = m_lastCell;
    else
        out = boost::shared_ptr<Cell>(m_lastCell);
}

void TableModel::setSelected(int series, int point, bool selected) {
    // Only cells that may be selected take the flag; clearing is always allowed.
    Series* s = seriesAt(series, point);
    if (!s || std::size_t(point) >= s->flags.size())
        return; // never written: empty, so never selected
    std::uint8_t const f = s->flags[std::size_t(point)];
    // Foreign cells count as Present, so they can be selected too. A refused request falls through
    // to clearing the flag.
    bool const take = selected && (f & Present) && !(f & Unselectable);
    setFlags(*s, std::size_t(point),
             take ? std::uint8_t(f | Selected) : std::uint8_t(f & ~Selected));
}

void TableModel::clearSelection(int) {
    for (Series& s : m_series) {
        // The count spares reading the flags of a series with nothing selected.
        if (s.selected == 0)
            continue;
        for (std::uint8_t& f : s.flags)
            f &= std::uint8_t(~Selected);
        // The loop bypasses setFlags, so the count is reset here.
        s.selected = 0;
    }
}

bool TableModel::isSelected(int series, int point) {
    Series const* s = seriesAt(series, point);
    return s && s->selected != 0 && (flagsOf(*s, point) & Selected);
}

bool TableModel::isSelectable(int series, int point) {
    Series const* s = seriesAt(series, point);
    if (!s)
        return false;
    // With no empty or unselectable cell among those stored, the index alone decides; cells past
    // the stored ones are empty and answer false.
    if (s->allSelectable())
        return std::size_t(point) < s->flags.size();
    std::uint8_t const f = flagsOf(*s, point);
    return (f & Present) && !(f & Unselectable);
}

int TableModel::seriesKind(int series) {
    if (series < 0 || series >= int(m_series.size()))
        return 0;
    return m_series[std::size_t(series)].kind;
}

bool TableModel::isSeriesVisible(int series) {
    if (series < 0 || series >= int(m_series.size()))
        return false;
    return m_series[std::size_t(series)].visible;
}

} // namespace chartplug
