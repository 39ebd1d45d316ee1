// LogTicks: the ticks of a logarithmic axis, in decades.
#include "apps/chart/LogTicks.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <cmath>

namespace chartplug {

namespace {

constexpr int PlainLow = -4;
constexpr int PlainHigh = 5;
/// A decade shorter than this on the screen gets no minor ticks.
constexpr double MinorDecadeLength = 30.0;
/// Farther than this, no value is drawable as a double.
constexpr double MaxExponent = 308.0;

// The sign is written apart, so the digit lookup sees only 0 to 9: -12 becomes ⁻¹².
std::wstring superscript(int n) {
    static wchar_t const digits[] = L"⁰¹²³⁴⁵⁶⁷⁸⁹";
    std::wstring text = n < 0 ? L"⁻" : L"";
    std::wstring const plain = std::to_wstring(std::abs(n));
    for (wchar_t c : plain)
        text += digits[c - L'0'];
    return text;
}

// Fifteen significant digits hide the rounding of the product: 3 * 0.1 is slightly above 0.3 as a
// double but reads 0.3.
std::wstring plainNumber(double v) {
    return QLocale().toString(v, 'g', 15).toStdWString();
}

AxisTicks decades(double lo, double hi, int stride, bool minors) {
    AxisTicks ticks;
    // Starts at the decade below lo even when its power is out of view, since its multiples may be
    // visible: with lo = 0.5, power 0 is outside but 4 times it, at about 0.602, is inside.
    int const first = int(std::floor(lo));
    int const last = int(std::ceil(hi));
    bool plain = true;
    // A first pass over the powers that will be labelled settles one form for all of them, so a
    // single power outside the plain range turns every label into a power of ten.
    for (int k = first; k <= last; ++k)
        if (k >= lo - 1e-9 && k <= hi + 1e-9 && k % stride == 0)
            plain = plain && k >= PlainLow && k <= PlainHigh;
    for (int k = first; k <= last; ++k) {
        bool const inView = k >= lo - 1e-9 && k <= hi + 1e-9;
        // Labels sit at multiples of the stride, not at steps counted from lo, so they keep their
        // powers when the view moves: stride 3 labels -3, 0 and 3. Powers in between become minor
        // ticks.
        if (inView && k % stride == 0)
            ticks.major.push_back({double(k), LogTicks::powerLabel(k, plain)});
        else if (inView)
            ticks.minor.push_back(double(k));
        if (!minors)
            continue;
        for (int m = 2; m <= 9; ++m) {
            double const at = k + std::log10(double(m));
            if (at >= lo && at <= hi)
                ticks.minor.push_back(at);
        }
    }
    return ticks;
}

// Less than two powers in view: 2 and 5 times them carry labels (or every multiple).
AxisTicks labelledMinors(double lo, double hi, TickFit const& fit) {
    // Tried from the densest labelling to the sparsest. For lo = 1.2 and hi = 1.8, about 16 to 63,
    // the first labels 20, 30, 40, 50 and 60, the second only 20 and 50.
    for (std::vector<int> const& labelled : {std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9},
                                             std::vector<int>{1, 2, 5}, std::vector<int>{1}}) {
        AxisTicks ticks;
        for (int k = int(std::floor(lo)); k <= int(std::ceil(hi)); ++k)
            for (int m = 1; m <= 9; ++m) {
                double const at = k + std::log10(double(m));
                if (at < lo - 1e-9 || at > hi + 1e-9)
                    continue;
                bool const withLabel =
                    std::find(labelled.begin(), labelled.end(), m) != labelled.end();
                if (withLabel)
                    ticks.major.push_back({at, plainNumber(m * std::pow(10.0, k))});
                else
                    ticks.minor.push_back(at);
            }
        // A single label would not show the scale, so at least two are required; otherwise the
        // caller falls back to whole decades.
        if (ticks.major.size() >= 2 && fit.fits(ticks, lo, hi))
            return ticks;
    }
    return {};
}

} // namespace

std::wstring LogTicks::powerLabel(int exponent, bool plain) {
    if (plain)
        return plainNumber(std::pow(10.0, exponent));
    return L"10" + superscript(exponent);
}

AxisTicks LogTicks::of(double lo, double hi, TickFit const& fit) {
    // The clamp also keeps infinite bounds away from the casts to int further down.
    lo = std::max(lo, -MaxExponent);
    hi = std::min(hi, MaxExponent);
    if (!(hi > lo))
        return {};
    // Counts the powers in view less one: 0.2 to 1.9 holds only power 1 and gives 0, while 0 to 1
    // holds two and gives 1, which goes straight to decades.
    if (std::floor(hi) - std::ceil(lo) < 1.0) {
        AxisTicks ticks = labelledMinors(lo, hi, fit);
        if (!ticks.major.empty())
            return ticks;
    }
    double const decadeLength = fit.length / (hi - lo);
    // Strides run 1, 2, 3, 4, 5, then double: 10, 20, up to 640. Only stride 1 may carry the minor
    // ticks at 2 to 9, and only where a decade is long enough: a length of 300 over 5 decades
    // gives 60, above the minimum of 30.
    for (int stride = 1; stride <= 1000; stride = stride < 5 ? stride + 1 : stride * 2) {
        AxisTicks ticks = decades(lo, hi, stride, stride == 1 && decadeLength >= MinorDecadeLength);
        if (fit.fits(ticks, lo, hi))
            return ticks;
    }
    return {};
}

} // namespace chartplug
