// TickArithmetic: the numbers behind an axis's ticks (steps, tick values, label thinning).
#pragma once

#include <algorithm>
#include <cmath>

namespace chartplug {

/// No single tick generation makes more ticks than this per list; a step that would is
/// replaced by the automatic one. Keeps a paint bounded whatever step the host sets.
constexpr double kMaxTicksPerGeneration = 10000.0;

/// Steps chosen for an axis range. `chosen` is false when the range gave none (not a
/// finite positive number); `decimals` is then 0 and the steps mean nothing.
struct AutoSteps {
    bool chosen = false;
    double major = -1.0;
    double minor = -1.0;
    int decimals = 0;
};

/// Scales the range into (2, 10) by the fixed sequence of factors and answers the step the
/// scaling factor gives (floor(f) when above 1), half of it as the minor step, and how
/// many digits the labels need.
AutoSteps autoStepsFor(double range);

/// A step ticks can advance by: finite and positive.
inline bool isUsableStep(double step) {
    return std::isfinite(step) && step > 0.0;
}

/// The multiples of `step` that cover [lo, hi]: first at or below lo, last at or above hi.
struct TickCover {
    double first = 0.0;
    double last = 0.0;
    double span = 0.0; ///< last - first; NaN or infinite when the cover does not exist
};
TickCover coverInterval(double lo, double hi, double step);

/// How many major ticks a cover makes at `step` (infinite when it cannot be counted).
double majorTickCount(TickCover const& cover, double step);
/// How many minor ticks a cover makes: every major interval is filled, the last one included.
double minorTickCount(TickCover const& cover, double majorStep, double minorStep);

/// Running values closer to zero than this are taken as exactly zero, so that the labels
/// of small steps never read as a negative zero.
inline double zeroSnap(int decimals) {
    return 1.0 / std::pow(10.0, decimals + 1);
}

/// Walks the ticks of a cover in value order: for each major value (passed with its index)
/// the minor values that follow it up to the next major value. Values are computed from
/// the last origin rather than accumulated, so the walk advances even where value + step
/// rounds back to value; the count is bounded by the cover's span.
template <class OnMajor, class OnMinor>
void walkTicks(TickCover const& cover, double majorStep, double minorStep, int decimals,
               bool majors, bool minors, OnMajor&& onMajor, OnMinor&& onMinor) {
    if (!isUsableStep(majorStep) || !(cover.span >= 0.0) || !std::isfinite(cover.span))
        return;
    bool const withMinors = minors && isUsableStep(minorStep);
    double const eps = zeroSnap(decimals);
    double origin = cover.first;
    unsigned originIndex = 0;
    unsigned k = 0;
    do {
        double m = origin + (k - originIndex) * majorStep;
        if (majors) {
            // Only the tick at zero snaps: a fixed step finer than the snap distance (the
            // decimals of a text-label axis) would otherwise pull every tick onto zero.
            if (majorStep < 1.0 && std::fabs(m) < std::min(eps, 0.5 * majorStep)) {
                m = 0.0; // later ticks continue from exactly zero
                origin = 0.0;
                originIndex = k;
            }
            onMajor(m, k);
        }
        if (withMinors) {
            double const next = m + majorStep;
            for (unsigned j = majors ? 1 : 0; j <= kMaxTicksPerGeneration; ++j) {
                double const v = m + j * minorStep;
                if (!(next > v))
                    break;
                onMinor(v);
            }
        }
        ++k;
    } while (k * majorStep <= cover.span && k <= kMaxTicksPerGeneration);
}

/// Ticks to pass over after each painted one: how many tick spacings (`spacing`, device
/// units) the largest label (`extent`) needs, truncated; 0 when either is not positive.
int labelSkipFor(double extent, double spacing);

} // namespace chartplug
