// SvgDocument: an SVG file that carries its clips, its size in pixels.
#pragma once

#include <QByteArray>
#include <QPainterPath>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QBuffer;
class QIODevice;
class QPainter;
class QSvgGenerator;

namespace chartplug {

/// QSvgGenerator writes no clip at all, and gives the size in millimetres, which viewers
/// round up (800 pixels become 801). The document therefore draws each stretch between
/// two clip changes through a generator of its own (a part), puts every clipped part in a
/// group under a `<clipPath>`, and writes the header itself: width, height and viewBox in
/// pixels. Coordinates are device units throughout, so a clip path applies as it stands.
class SvgDocument {
public:
    SvgDocument(QSize size, QString title);
    ~SvgDocument();
    SvgDocument(SvgDocument const&) = delete;
    SvgDocument& operator=(SvgDocument const&) = delete;

    QSize size() const { return m_size; }
    /// A painter for what follows, clipped to `clip` (device units; none: unclipped), in
    /// its default state. The part drawn before is closed; the painter stays valid until
    /// the next beginPart or write.
    QPainter& beginPart(std::optional<QPainterPath> const& clip);
    /// Closes the open part and writes the whole document; false when `out` fails.
    bool write(QIODevice& out);

private:
    void endPart();
    int clipId(QPainterPath const& clip);

    QSize m_size;
    QString m_title;
    std::vector<QPainterPath> m_clips; // clip path i has the id "clip<i + 1>"
    QByteArray m_defs;
    QByteArray m_body;
    std::optional<int> m_partClip;
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QSvgGenerator> m_generator;
    std::unique_ptr<QPainter> m_painter;
};

} // namespace chartplug
