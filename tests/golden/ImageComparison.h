// ImageComparison: counts the pixels two renderings differ in and draws where they do.
#pragma once

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace chartplug {
namespace test {

/// A pixel counts as changed when any channel (alpha included) differs by more than this:
/// antialiasing and font hinting move edges by less.
constexpr int ChannelTolerance = 64;
/// A rendering matches its reference when at most this share of its pixels changed.
constexpr double ChangedShareLimit = 0.005;

struct ImageComparison {
    bool sameSize = true;
    long changed = 0;
    long total = 0;
    /// The reference faded to grey with the changed pixels in red.
    QImage difference;

    double changedShare() const { return total > 0 ? double(changed) / double(total) : 0.0; }
    bool matches() const { return sameSize && changedShare() <= ChangedShareLimit; }
};

inline bool pixelChanged(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) > ChannelTolerance ||
           std::abs(qGreen(a) - qGreen(b)) > ChannelTolerance ||
           std::abs(qBlue(a) - qBlue(b)) > ChannelTolerance ||
           std::abs(qAlpha(a) - qAlpha(b)) > ChannelTolerance;
}

inline ImageComparison compareImages(QImage const& actualImage, QImage const& referenceImage) {
    ImageComparison result;
    QImage actual = actualImage.convertToFormat(QImage::Format_ARGB32);
    QImage reference = referenceImage.convertToFormat(QImage::Format_ARGB32);
    if (actual.size() != reference.size()) {
        result.sameSize = false;
        return result;
    }
    result.total = long(actual.width()) * actual.height();
    result.difference = QImage(actual.size(), QImage::Format_ARGB32);
    for (int y = 0; y < actual.height(); ++y) {
        auto const* a = reinterpret_cast<QRgb const*>(actual.constScanLine(y));
        auto const* r = reinterpret_cast<QRgb const*>(reference.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(result.difference.scanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            if (pixelChanged(a[x], r[x])) {
                ++result.changed;
                d[x] = qRgb(255, 0, 0);
            } else {
                int grey = 200 + qGray(r[x]) / 5;
                d[x] = qRgb(grey, grey, grey);
            }
        }
    }
    return result;
}

} // namespace test
} // namespace chartplug
