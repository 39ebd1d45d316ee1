// Font: a family and a size in points; points become pixels at 96 dpi on every device.
#pragma once

#include "host/String.h"

class QFont;

class Font {
public:
    // "Arial" (resolved to Liberation Sans) at 9 points.
    Font() : m_family(QStringLiteral("Arial")) {}
    explicit Font(String const& family, double pointSize = 9.0)
        : m_family(family), m_pointSize(pointSize) {}

    String const& family() const { return m_family; }
    void setFamily(String const& family) { m_family = family; }
    double pointSize() const { return m_pointSize; }
    void setPointSize(double size) { m_pointSize = size; }
    double pixelSize() const { return m_pointSize * 96.0 / 72.0; }
    bool isBold() const { return m_bold; }
    void setBold(bool bold) { m_bold = bold; }

    // The Qt font the Qt backend draws with and FontMetrics measures with (cached).
    // Needs a QGuiApplication.
    QFont toQFont() const;

    bool operator==(Font const& o) const {
        return m_family == o.m_family && m_pointSize == o.m_pointSize && m_bold == o.m_bold;
    }
    bool operator!=(Font const& o) const { return !(*this == o); }

private:
    String m_family;
    double m_pointSize = 9.0;
    bool m_bold = false;
};
