// TickArithmetic: step choice, tick covers and label thinning, free of any painter.
#include "axes/TickArithmetic.h"

#include <climits>

namespace chartplug {

AutoSteps autoStepsFor(double range) {
    AutoSteps steps;
    double e = range;
    double f = 1.0;
    // An infinite or NaN range would keep the scaling loops below running for ever.
    if (!(e > 0.0) || !std::isfinite(e))
        return steps;
    while (e >= 1000.0) {
        e /= 100.0;
        f *= 100.0;
    }
    while (e >= 100.0) {
        e /= 25.0;
        f *= 25.0;
    }
    while (e >= 40.0) {
        e /= 10.0;
        f *= 10.0;
    }
    while (e >= 20.0) {
        e /= 5.0;
        f *= 5.0;
    }
    while (e >= 10.0) {
        e *= 0.5;
        f *= 2.0;
    }
    while (e <= 0.25) {
        e *= 10.0;
        f /= 10.0;
        ++steps.decimals;
    }
    while (e <= 0.5) {
        e *= 5.0;
        f /= 5.0;
        ++steps.decimals;
    }
    while (e <= 2.0) {
        e *= 2.0;
        f *= 0.5;
        ++steps.decimals;
    }
    double const whole = std::floor(f);
    double const step = whole > 1.0 ? whole : f;
    // The smallest subnormal ranges scale f down to zero: no usable step.
    if (!isUsableStep(step)) {
        steps.decimals = 0;
        return steps;
    }
    steps.chosen = true;
    steps.major = step;
    steps.minor = step * 0.5;
    return steps;
}

TickCover coverInterval(double lo, double hi, double step) {
    TickCover cover;
    cover.first = std::floor(lo / step) * step;
    cover.last = std::ceil(hi / step) * step;
    cover.span = cover.last - cover.first;
    return cover;
}

double majorTickCount(TickCover const& cover, double step) {
    if (!isUsableStep(step) || !std::isfinite(cover.span))
        return HUGE_VAL;
    return std::floor(cover.span / step) + 1.0;
}

double minorTickCount(TickCover const& cover, double majorStep, double minorStep) {
    if (!isUsableStep(majorStep) || !isUsableStep(minorStep) || !std::isfinite(cover.span))
        return HUGE_VAL;
    return std::ceil((cover.span + majorStep) / minorStep);
}

int labelSkipFor(double extent, double spacing) {
    if (!(extent > 0.0) || !(spacing > 0.0))
        return 0;
    double const skip = extent / spacing;
    // Passing over more ticks than a generation makes already leaves only the first one;
    // the cap keeps the conversion (and the index arithmetic of painting) defined.
    if (!(skip < kMaxTicksPerGeneration))
        return static_cast<int>(kMaxTicksPerGeneration);
    return static_cast<int>(skip);
}

} // namespace chartplug
