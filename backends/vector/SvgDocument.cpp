// SvgDocument: parts drawn by QSvgGenerator, joined under their clip paths.
#include "backends/vector/SvgDocument.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

namespace chartplug {

namespace {

// Ten significant digits, always with a decimal point whatever the locale; 0.1 + 0.2 comes out as
// 0.3.
QByteArray number(double v) {
    return QByteArray::number(v, 'g', 10);
}

QByteArray pathData(QPainterPath const& path) {
    QByteArray d;
    // A cubic takes three elements, a CurveTo and two data elements, so it becomes one C followed
    // by three pairs: "C1,2 3,4 5,6".
    for (int i = 0, n = path.elementCount(); i < n; ++i) {
        QPainterPath::Element const e = path.elementAt(i);
        if (e.isMoveTo())
            d += 'M';
        else if (e.isLineTo())
            d += 'L';
        else if (e.isCurveTo())
            d += 'C';
        else
            d += ' '; // the control and end points that follow a CurveTo
        d += number(e.x) + ',' + number(e.y);
    }
    return d;
}

// What lies between two markers of a generator's output, or nothing.
QByteArray between(QByteArray const& text, QByteArray const& begin, QByteArray const& end) {
    qsizetype const from = text.indexOf(begin);
    qsizetype const to = text.lastIndexOf(end);
    // A missing end marker gives -1 and fails here too, as does an end found before or inside the
    // begin marker.
    if (from < 0 || to < from + begin.size())
        return QByteArray();
    return text.mid(from + begin.size(), to - from - begin.size());
}

} // namespace

SvgDocument::SvgDocument(QSize size, QString title) : m_size(size), m_title(std::move(title)) {}

// Only finishes the painter while its device still exists; the part is not collected, so nothing
// reaches a file without write().
SvgDocument::~SvgDocument() {
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

QPainter& SvgDocument::beginPart(std::optional<QPainterPath> const& clip) {
    // Must come before m_partClip changes: endPart() wraps the old part in the group of the old
    // clip.
    endPart();
    m_partClip = clip ? std::optional<int>(clipId(*clip)) : std::nullopt;
    m_buffer = std::make_unique<QBuffer>();
    m_buffer->open(QIODevice::WriteOnly);
    m_generator = std::make_unique<QSvgGenerator>();
    m_generator->setOutputDevice(m_buffer.get());
    m_generator->setSize(m_size);
    // With the view box equal to the size, one user unit is one pixel, so parts and clip paths
    // share the same coordinates.
    m_generator->setViewBox(QRect(QPoint(0, 0), m_size));
    m_generator->setResolution(96);
    m_painter = std::make_unique<QPainter>(m_generator.get());
    return *m_painter;
}

void SvgDocument::endPart() {
    if (!m_painter)
        return;
    // The generator delivers its text into the buffer only on end(), so the data is read after it.
    m_painter->end();
    QByteArray const svg = m_buffer->data();
    m_defs += between(svg, "<defs>\n", "</defs>");
    QByteArray const body = between(svg, "</defs>\n", "</svg>");
    if (m_partClip)
        m_body += "<g clip-path=\"url(#clip" + QByteArray::number(*m_partClip) + ")\">\n" + body +
                  "</g>\n";
    else
        m_body += body;
    // Released in order of use: painter, generator, buffer. The null painter also marks that no
    // part is open, which makes a second endPart() harmless.
    m_painter.reset();
    m_generator.reset();
    m_buffer.reset();
}

int SvgDocument::clipId(QPainterPath const& clip) {
    // An equal clip used before gets its old id, so switching back and forth between two clips
    // defines only two clip paths.
    for (std::size_t i = 0; i < m_clips.size(); ++i)
        if (m_clips[i] == clip)
            return int(i) + 1;
    m_clips.push_back(clip);
    int const id = int(m_clips.size());
    m_defs += "<clipPath id=\"clip" + QByteArray::number(id) + "\"><path clip-rule=\"" +
              (clip.fillRule() == Qt::WindingFill ? "nonzero" : "evenodd") + "\" d=\"" +
              pathData(clip) + "\"/></clipPath>\n";
    return id;
}

bool SvgDocument::write(QIODevice& out) {
    // Completes m_defs and m_body, which are both put together below.
    endPart();
    QByteArray const w = QByteArray::number(m_size.width());
    QByteArray const h = QByteArray::number(m_size.height());
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                     "<svg width=\"" +
                     w + "px\" height=\"" + h + "px\" viewBox=\"0 0 " + w + ' ' + h +
                     "\" xmlns=\"http://www.w3.org/2000/svg\" "
                     "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\">\n"
                     "<title>" +
                     m_title.toHtmlEscaped().toUtf8() + "</title>\n<defs>\n" + m_defs +
                     "</defs>\n" + m_body + "</svg>\n";
    // A short write counts as a failure, not just an error return.
    return out.write(svg) == svg.size();
}

} // namespace chartplug
