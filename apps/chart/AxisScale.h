// AxisScale: how the values of one axis map to the linear coordinate the graph is given.
#pragma once

#include "apps/chart/AxisTicks.h"
#include "apps/data/TextList.h"

#include <QTimeZone>

#include <string>
#include <utility>
#include <vector>

namespace chartplug {

/// The graph knows one linear coordinate per dimension; the host maps the values people
/// read to it and back. A linear scale passes values on, a logarithmic one gives log10 of
/// them, a time scale holds seconds since 1970 UTC and shows them in its zone. A scale
/// may also map its coordinate linearly into another axis' range (a right axis drawn
/// against the left one's coordinate): model = offset + factor * coordinate.
class AxisScale {
public:
    enum class Kind { Linear, Log, Time };

    AxisScale() = default;
    explicit AxisScale(Kind kind, QTimeZone zone = QTimeZone::utc());

    Kind kind() const { return m_kind; }
    bool isLinear() const { return m_kind == Kind::Linear && isIdentity(); }
    bool isLog() const { return m_kind == Kind::Log; }
    bool isTime() const { return m_kind == Kind::Time; }
    QTimeZone const& zone() const { return m_zone; }

    /// Maps the scale's own coordinate (log10 of the value, or the value) into another
    /// range: coordinates [from0, from1] land on [to0, to1].
    void mapCoordinates(double from0, double from1, double to0, double to1);
    bool isIdentity() const { return m_offset == 0.0 && m_factor == 1.0; }

    /// The scale's own coordinate of a value (NaN where a logarithm has none), and back.
    double coordinate(double value) const;
    double value(double coordinate) const;
    /// The graph's coordinate of a scale coordinate (after mapCoordinates).
    double placed(double coordinate) const { return m_offset + m_factor * coordinate; }
    /// The graph's coordinate of a value, and the value at a graph coordinate.
    double toModel(double value) const { return m_offset + m_factor * coordinate(value); }
    double fromModel(double model) const { return value((model - m_offset) / m_factor); }

    /// Texts of positions 0, 1, 2, ... (categories, dates placed by row): the text of a
    /// value is then the text of the nearest position.
    void setPositionLabels(TextList labels) { m_positionLabels = std::move(labels); }

    /// The ticks of the visible model interval [lo, hi], at model positions.
    AxisTicks ticks(double lo, double hi, TickFit const& fit) const;
    /// A value as the status line and tool-tips write it; `resolution` is the value step
    /// one device unit makes (dates gain milliseconds below a second).
    std::wstring text(double value, double resolution = 0.0) const;

private:
    Kind m_kind = Kind::Linear;
    QTimeZone m_zone = QTimeZone::utc();
    double m_offset = 0.0;
    double m_factor = 1.0;
    TextList m_positionLabels;
};

} // namespace chartplug
