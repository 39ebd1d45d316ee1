// RangeSettings: a ready IGraphSettings with a visible range per dimension.
#pragma once

#include "host/IGraphSettings.h"

namespace chartplug {

class RangeSettings : public IGraphSettings {
public:
    // Both ranges 0..1.
    RangeSettings() = default;
    RangeSettings(double xMin, double xMax, double yMin, double yMax);

    // Dimension 1 = x, 2 = y; other dimensions are ignored.
    void setRange(int dimension, double min, double max);
    void setEqualScale(bool on) { m_equalScale = on; }
    double minimum(int dimension) const;
    double maximum(int dimension) const;

    // Unknown dimensions read as 0..1.
    double* range(double out[2], int dimension, int mode) override;
    // 1.0 when the range is empty or not finite.
    double span(int dimension) override;
    // Inclusive on both ends of both ranges (in either order); NaN is outside.
    bool contains(double const point[2], int mode) override;
    bool equalScale() override { return m_equalScale; }

private:
    double m_min[2] = {0.0, 0.0};
    double m_max[2] = {1.0, 1.0};
    bool m_equalScale = false;
};

} // namespace chartplug
