// LinearTicks: evenly spaced ticks at round numbers, for axes the host draws.
#include "apps/chart/LinearTicks.h"

#include <QLocale>
#include <QString>

#include <array>
#include <cmath>

namespace chartplug {

namespace {

// Ascending order matters: the search in of takes the first step that fits, which is then the
// finest. Ten is left out because it is 1 at the next power.
constexpr std::array<double, 4> Mantissas = {1.0, 2.0, 2.5, 5.0};
constexpr int MaxTicks = 1000;

AxisTicks ticksAt(double lo, double hi, double step, double minorStep) {
    AxisTicks ticks;
    // Ticks are counted in whole multiples of the step. The tolerance keeps a tick on the border:
    // 0.3 / 0.1 comes out just below 3 in doubles, and a bare floor would lose the tick at 0.3.
    double const first = std::ceil(lo / step - 1e-9);
    double const last = std::floor(hi / step + 1e-9);
    for (double k = first; k <= last && ticks.major.size() < MaxTicks; ++k) {
        // Multiplying k by the step avoids the drift of repeated adding, and the explicit zero
        // avoids a negative zero.
        double const v = std::fabs(k) < 0.5 ? 0.0 : k * step;
        ticks.major.push_back({v, LinearTicks::label(v, step)});
    }
    double const firstMinor = std::ceil(lo / minorStep - 1e-9);
    double const lastMinor = std::floor(hi / minorStep + 1e-9);
    // Too many minor ticks are dropped altogether, not cut off part way along the axis.
    if (lastMinor - firstMinor < 5 * MaxTicks)
        for (double k = firstMinor; k <= lastMinor; ++k)
            ticks.minor.push_back(k * minorStep);
    return ticks;
}

} // namespace

std::wstring LinearTicks::label(double value, double step) {
    if (value == 0.0)
        return L"0";
    double const magnitude = std::floor(std::log10(std::fabs(value)));
    double const stepMagnitude = std::floor(std::log10(step) + 1e-9);
    // 2.5 times a power of ten needs one digit more than the power itself.
    double const extra = std::fabs(step / std::pow(10.0, stepMagnitude) - 2.5) < 1e-9 ? 1 : 0;
    // Significant digits for the exponent form: 12500000000 at a step of 2500000000 has magnitudes
    // 10 and 9 and one extra, so 3 digits, enough for 1.25.
    int const digits = int(std::max(1.0, magnitude - stepMagnitude + 1 + extra));
    // Whole numbers read plainly up to ten digits; beyond, and for tiny steps, exponents.
    if (magnitude >= 10 || stepMagnitude <= -5)
        return QLocale().toString(value, 'g', digits).toStdWString();
    // A step of 0.25 has magnitude -1 and one extra digit, giving 2 decimals; a step of 25 gives
    // 0.
    int const decimals = int(std::max(0.0, -stepMagnitude + extra));
    return QLocale().toString(value, 'f', decimals).toStdWString();
}

AxisTicks LinearTicks::of(double lo, double hi, TickFit const& fit) {
    // Written as a negation so that a NaN bound also ends here.
    if (!(hi > lo) || !std::isfinite(hi - lo))
        return {};
    double const span = hi - lo;
    double const count = fit.maxCount(fit.defaultExtent / 2);
    // Starts at or below span / count, so no usable step is missed. For a span of 10 and a count
    // of 8 the power is 1: step 1 makes 10 intervals and is skipped, step 2 makes 5 and goes on to
    // the fit test.
    double power = std::pow(10.0, std::floor(std::log10(span / count)));
    for (int attempt = 0; attempt < 12; ++attempt, power *= 10.0)
        for (double m : Mantissas) {
            double const step = m * power;
            if (span / step > count)
                continue;
            AxisTicks ticks = ticksAt(lo, hi, step, step / (m == 2.5 ? 2.0 : 5.0));
            if (fit.fits(ticks, lo, hi))
                return ticks;
        }
    return {};
}

} // namespace chartplug
