// DateLabels: the dates of a CSV column as text labels, one per row position.
#include "apps/data/DateLabels.h"

#include <QString>

#include <algorithm>

namespace chartplug {

namespace {

// +1 when the present dates never go back, -1 when they never go forward (and do go
// back), 0 when they go both ways.
int orderOf(std::vector<std::optional<DateValue>> const& dates) {
    bool forward = false;
    bool backward = false;
    std::optional<double> last;
    for (std::optional<DateValue> const& d : dates) {
        if (!d)
            continue;
        double t = d->decimalYear();
        if (last && t > *last)
            forward = true;
        if (last && t < *last)
            backward = true;
        last = t;
    }
    return forward && backward ? 0 : backward ? -1 : 1;
}

} // namespace

std::optional<DateLabels> DateLabels::of(CsvTable const& table, std::size_t column) {
    if (table.rowCount() > MaxRows)
        return std::nullopt;
    std::vector<std::optional<DateValue>> dates;
    dates.reserve(table.rowCount());
    bool withTime = false;
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        dates.push_back(table.date(r, column));
        withTime = withTime || (dates.back() && dates.back()->hasTime());
    }
    int order = orderOf(dates);
    if (order == 0)
        return std::nullopt;
    DateLabels result;
    result.m_descending = order < 0;
    if (result.m_descending)
        std::reverse(dates.begin(), dates.end());
    result.m_labels.reserve(dates.size());
    for (std::optional<DateValue> const& d : dates)
        result.m_labels.push_back(d ? QString::fromStdString(d->label(withTime)).toStdWString()
                                    : std::wstring());
    return result;
}

} // namespace chartplug
