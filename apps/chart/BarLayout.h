// BarLayout: where the plug-in draws bar groups, so the host can centre and label them.
#pragma once

namespace chartplug {

/// The plug-in gives every point position a group 100 / pointCount data units wide and
/// splits 90 % of it into one place per model series (the bar of series s takes place s).
/// The host places each group's cell x so that the bars actually present are centred on
/// x = point · groupWidth, which is where a text-label axis puts its ticks.
class BarLayout {
public:
    BarLayout() = default;
    /// firstBar and lastBar: the lowest and highest model series holding bars (-1: none).
    BarLayout(int pointCount, int seriesCount, int firstBar, int lastBar);

    bool hasBars() const { return m_firstBar >= 0 && m_points > 0 && m_series > 0; }
    double groupWidth() const;
    double barWidth() const;
    /// The cell x of a bar at that point position (the left edge of its group).
    double cellX(int point) const;
    /// The middle of the bar of `series` at `point`.
    double barCentre(int point, int series) const;
    /// Tick position of the category of `point` (the middle of the bars present).
    double categoryCentre(int point) const { return point * groupWidth(); }
    /// The x range that shows every group with half a group of room at both ends.
    double rangeLow() const { return -0.5 * groupWidth(); }
    double rangeHigh() const { return (m_points - 0.5) * groupWidth(); }

private:
    int m_points = 0;
    int m_series = 0;
    int m_firstBar = -1;
    int m_lastBar = -1;
};

} // namespace chartplug
