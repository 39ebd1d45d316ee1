// RangeSettings: visible ranges with guarded span and inclusive containment.
#include "hostkit/RangeSettings.h"

#include <algorithm>
#include <cmath>

namespace chartplug {

namespace {

bool validDimension(int dimension) {
    return dimension == 1 || dimension == 2;
}

bool within(double v, double a, double b) {
    // NaN fails both comparisons, so it is never inside.
    return v >= std::min(a, b) && v <= std::max(a, b);
}

} // namespace

RangeSettings::RangeSettings(double xMin, double xMax, double yMin, double yMax) {
    setRange(1, xMin, xMax);
    setRange(2, yMin, yMax);
}

void RangeSettings::setRange(int dimension, double min, double max) {
    if (!validDimension(dimension))
        return;
    m_min[dimension - 1] = min;
    m_max[dimension - 1] = max;
}

double RangeSettings::minimum(int dimension) const {
    return validDimension(dimension) ? m_min[dimension - 1] : 0.0;
}

double RangeSettings::maximum(int dimension) const {
    return validDimension(dimension) ? m_max[dimension - 1] : 1.0;
}

double* RangeSettings::range(double out[2], int dimension, int) {
    if (!out)
        return out;
    out[0] = minimum(dimension);
    out[1] = maximum(dimension);
    return out;
}

double RangeSettings::span(int dimension) {
    double s = maximum(dimension) - minimum(dimension);
    // Callers divide by the span: a zero or non-finite one would poison every transform.
    if (s == 0.0 || !std::isfinite(s))
        return 1.0;
    return s;
}

bool RangeSettings::contains(double const point[2], int) {
    if (!point)
        return false;
    return within(point[0], m_min[0], m_max[0]) && within(point[1], m_min[1], m_max[1]);
}

} // namespace chartplug
