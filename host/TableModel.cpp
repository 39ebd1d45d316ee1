// TableModel: storage of optional cells, flags and series attributes.
#include "host/TableModel.h"

#include "host/TableCell.h"

#include <boost/shared_ptr.hpp>

#include <algorithm>

namespace chartplug {

// Keeps a rectangular table in which each series owns a full row of slots, and a slot joins a
// boost::any value with its selected and selectable flags. resize sets the shape, and slotAt turns
// a pair of indices into a slot or null. The cell methods go through slotAt, so writes outside the
// table do nothing and reads there answer empty or false. An empty any is what marks a missing
// cell.
TableModel::TableModel(int series, int points) {
    resize(series, points);
}

// m_points is the only bound slotAt checks a point against, so all rows must be brought to that
// length here. Counts are clamped before the cast because -1 as size_t would ask for an enormous
// vector.
void TableModel::resize(int series, int points) {
    m_points = std::max(0, points);
    m_series.resize(std::size_t(std::max(0, series)));
    for (Series& s : m_series)
        s.cells.resize(std::size_t(m_points));
}

TableModel::Slot* TableModel::slotAt(int series, int point) {
    if (series < 0 || point < 0 || series >= int(m_series.size()) || point >= m_points)
        return nullptr;
    return &m_series[std::size_t(series)].cells[std::size_t(point)];
}

TableModel::Slot const* TableModel::slotAt(int series, int point) const {
    return const_cast<TableModel*>(this)->slotAt(series, point);
}

void TableModel::setCell(int series, int point, double x, double y, std::wstring const& text) {
    // Stored as shared_ptr<Cell>, not shared_ptr<TableCell>, because boost::any_cast matches the
    // exact type. A new object per call leaves cells already handed out unchanged.
    if (Slot* s = slotAt(series, point))
        s->value = boost::shared_ptr<Cell>(new TableCell(x, y, text));
}

void TableModel::setForeignCell(int series, int point, boost::any const& value) {
    if (Slot* s = slotAt(series, point))
        s->value = value;
}

void TableModel::clearCell(int series, int point) {
    if (Slot* s = slotAt(series, point)) {
        // The selectable flag is left alone, so a value set here later is still bound by the
        // earlier choice.
        s->value = boost::any();
        s->selected = false;
    }
}

bool TableModel::hasCell(int series, int point) const {
    Slot const* s = slotAt(series, point);
    return s && !s->value.empty();
}

void TableModel::setSelectable(int series, int point, bool selectable) {
    if (Slot* s = slotAt(series, point)) {
        s->selectable = selectable;
        if (!selectable)
            s->selected = false;
    }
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
    // The maximum keeps a short series from cutting the others: in a table of 4 points, adding 6
    // widens all rows to 6, while adding 2 leaves slots 2 and 3 of the new row empty.
    resize(index + 1, std::max(m_points, int(points.size())));
    setSeriesKind(index, kind);
    for (std::size_t i = 0; i < points.size(); ++i)
        setCell(index, int(i), points[i].x(), points[i].y(),
                i < texts.size() ? texts[i] : std::wstring());
    return index;
}

int TableModel::selectedCount() const {
    int n = 0;
    for (Series const& s : m_series)
        for (Slot const& c : s.cells)
            n += c.selected ? 1 : 0;
    return n;
}

void TableModel::cell(boost::any& out, int series, int point) {
    Slot const* s = slotAt(series, point);
    // Copying the any copies the shared_ptr inside, so for a cell made by setCell the reader and
    // the table share one object.
    out = s ? s->value : boost::any();
}

void TableModel::setSelected(int series, int point, bool selected) {
    // Only cells that may be selected take the flag; clearing is always allowed.
    if (Slot* s = slotAt(series, point))
        s->selected = selected && !s->value.empty() && s->selectable;
}

void TableModel::clearSelection(int) {
    for (Series& s : m_series)
        for (Slot& c : s.cells)
            c.selected = false;
}

bool TableModel::isSelected(int series, int point) {
    Slot const* s = slotAt(series, point);
    return s && s->selected;
}

bool TableModel::isSelectable(int series, int point) {
    Slot const* s = slotAt(series, point);
    return s && !s->value.empty() && s->selectable;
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
