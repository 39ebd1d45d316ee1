// FontMetrics: Qt metrics cached per font, with an estimate when Qt has no application.
#include "host/FontMetrics.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

namespace chartplug {

struct FontMetricsData {
    std::optional<QFont> font;
    std::optional<QFontMetricsF> metrics;
    double pixelSize = 0.0;
    double ascent = 0.0;
    double descent = 0.0;
    double height = 0.0;
};

} // namespace chartplug

namespace {

using chartplug::FontMetricsData;
// Keyed by what the Qt font is made of: the point size itself would let a NaN size (which
// compares neither less nor greater) stand for every size of its family.
using Key = std::tuple<QString, int, bool>;

// Liberation Sans proportions, used when no QGuiApplication can measure.
double const kEstimateAdvance = 0.556;
double const kEstimateAscent = 0.905;
double const kEstimateDescent = 0.212;

// Fonts live until the Qt application goes away: the post routine empties the cache then,
// because fonts must not outlive their font database. The cache itself is never
// destroyed, so the routine always finds it.
struct Cache {
    std::mutex mutex;
    std::map<Key, std::shared_ptr<FontMetricsData const>> entries;
    QCoreApplication const* app = nullptr;
    bool routineAdded = false;
};

Cache& cache() {
    static Cache* c = new Cache;
    return *c;
}

void clearCache() {
    Cache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.entries.clear();
    c.app = nullptr;
    c.routineAdded = false;
}

bool haveGuiApplication() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance());
}

// Pixel sizes are whole numbers in Qt; rounding keeps drawing and measuring identical.
int qtPixelSize(Font const& font) {
    double px = font.pixelSize();
    if (!std::isfinite(px))
        return 12;
    return int(std::lround(std::max(1.0, std::min(px, 4096.0))));
}

std::shared_ptr<FontMetricsData> makeData(Font const& font, bool real) {
    auto data = std::make_shared<FontMetricsData>();
    if (real) {
        QFont q(font.family().toQString());
        q.setPixelSize(qtPixelSize(font));
        q.setBold(font.isBold());
        // Unhinted advances are the same on every device, so measured width = drawn width.
        q.setHintingPreference(QFont::PreferNoHinting);
        data->font = q;
        data->metrics.emplace(q);
        data->pixelSize = qtPixelSize(font);
        data->ascent = data->metrics->ascent();
        data->descent = data->metrics->descent();
        data->height = data->metrics->height();
    } else {
        double px = std::isfinite(font.pixelSize()) ? std::max(0.0, font.pixelSize()) : 12.0;
        data->pixelSize = px;
        data->ascent = px * kEstimateAscent;
        data->descent = px * kEstimateDescent;
        data->height = data->ascent + data->descent;
    }
    return data;
}

std::shared_ptr<FontMetricsData const> lookup(Font const& font) {
    bool real = haveGuiApplication();
    if (!real)
        return makeData(font, false);
    Cache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (c.app != QCoreApplication::instance()) {
        c.entries.clear();
        c.app = QCoreApplication::instance();
    }
    if (!c.routineAdded) {
        qAddPostRoutine(clearCache);
        c.routineAdded = true;
    }
    Key key(font.family().toQString(), qtPixelSize(font), font.isBold());
    auto it = c.entries.find(key);
    if (it != c.entries.end())
        return it->second;
    auto data = makeData(font, true);
    c.entries.emplace(key, data);
    return data;
}

} // namespace

QFont Font::toQFont() const {
    auto data = lookup(*this);
    if (data->font)
        return *data->font;
    return QFont(); // unreachable with an application; Qt refuses fonts without one
}

FontMetrics::FontMetrics(Font const& font) : m_data(lookup(font)) {}

double FontMetrics::width(String const& text) const {
    if (m_data->metrics)
        return m_data->metrics->horizontalAdvance(text.toQString());
    return kEstimateAdvance * m_data->pixelSize * text.size();
}

double FontMetrics::height() const {
    return m_data->height;
}

double FontMetrics::ascent() const {
    return m_data->ascent;
}

double FontMetrics::descent() const {
    return m_data->descent;
}

Rect FontMetrics::boundingRect(String const& text) const {
    return Rect(0.0, -ascent(), width(text), height());
}
