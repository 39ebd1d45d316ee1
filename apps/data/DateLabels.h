// DateLabels: the dates of a CSV column as text labels, one per row position.
#pragma once

#include "apps/data/CsvTable.h"

#include <optional>
#include <string>
#include <vector>

namespace chartplug {

/// Places the rows of a date column at positions 0, 1, 2, ... in the order of time and
/// gives the label of every position. Files written newest first (as many stock
/// downloads are) run backwards: their last row takes position 0.
class DateLabels {
public:
    /// The plug-in ticks at most 10000 positions before it picks a coarser step of its
    /// own, which would pair labels with the wrong rows: longer columns get no labels.
    static constexpr std::size_t MaxRows = 5000;

    /// The labels of a date column, or none when its dates are not in order (a position
    /// axis would then lie about time) or it has more than MaxRows rows. Throws
    /// InputError for a field that is no date.
    static std::optional<DateLabels> of(CsvTable const& table, std::size_t column);

    /// Labels by position: `2003-09-19`, with the time when the column holds times; empty
    /// where the field is empty.
    std::vector<std::wstring> const& labels() const { return m_labels; }
    /// The position of a row; none for a row without a date, which is a gap, never a point
    /// at a place in time it does not have.
    std::optional<double> position(std::size_t row) const {
        std::size_t at = m_descending ? m_labels.size() - 1 - row : row;
        if (m_labels[at].empty())
            return std::nullopt;
        return double(at);
    }

private:
    std::vector<std::wstring> m_labels;
    bool m_descending = false;
};

} // namespace chartplug
