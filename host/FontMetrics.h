// FontMetrics: text measurements that agree with what the Qt backend draws.
#pragma once

#include "host/Font.h"
#include "host/Rect.h"
#include "host/String.h"

#include <memory>

namespace chartplug {
struct FontMetricsData;
}

// Uses Qt's metrics when a QGuiApplication exists and a deterministic estimate from the
// pixel size otherwise, so measuring never crashes in a process without one.
class FontMetrics {
public:
    explicit FontMetrics(Font const& font);

    double width(String const& text) const;
    double height() const;
    double ascent() const;
    double descent() const;
    // Box of the text drawn with its baseline at y = 0 starting at x = 0: top is -ascent().
    Rect boundingRect(String const& text) const;

private:
    std::shared_ptr<chartplug::FontMetricsData const> m_data;
};
