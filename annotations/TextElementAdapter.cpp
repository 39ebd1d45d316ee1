// TextElementAdapter: measuring and painting one line of text.
#include "annotations/TextElementAdapter.h"

#include "host/FontMetrics.h"
#include "host/Painter.h"
#include "host/Point.h"
#include "host/String.h"

namespace {

double textWidth(Font const& font, std::wstring const& text) {
    return FontMetrics(font).width(String(text));
}

// Turns the painter by `degrees` about (x, y).
void rotateAbout(Painter& painter, double x, double y, double degrees) {
    // The last call acts on a point first: (x, y) goes to the origin, is turned there and comes
    // back.
    painter.translate(x, y);
    painter.rotate(degrees);
    painter.translate(-x, -y);
}

} // namespace

TextElementAdapter::TextElementAdapter() = default;

TextElementAdapter::~TextElementAdapter() = default;

// Each setter measures with the other's stored value, so setText and setFont may be called in
// either order.
void TextElementAdapter::setText(std::wstring const& text) {
    m_text = text;
    rect.setWidth(textWidth(m_font, m_text));
    rect.setHeight(FontMetrics(m_font).height());
}

void TextElementAdapter::setFont(Font const& font) {
    m_font = font;
    rect.setWidth(textWidth(m_font, m_text));
    rect.setHeight(FontMetrics(m_font).height());
}

void TextElementAdapter::clampWidth(double max) {
    if (!m_text.empty() && max < textWidth(m_font, m_text))
        rect.setWidth(max);
}

void TextElementAdapter::paint(Painter& painter) {
    if (m_text.empty())
        return;
    painter.save();
    painter.setFont(m_font);
    // Text stays upright and unscaled whatever matrix the owner painted with.
    painter.resetMatrix();
    FontMetrics const metrics(m_font);
    rect.setWidth(metrics.width(String(m_text)));
    // Work on a copy: lifting rect itself would move the text further up at every paint.
    Rect r = rect;
    if (vertical == 1) {
        // For a rectangle at left 10, top 100, 40 wide and 10 high, the top becomes 75 and the
        // pivot (10, 85); the turned text runs from 85 to 125, centred on the old middle, 105.
        r.moveTop(r.top() - r.width() / 2 - r.height() / 2);
        rotateAbout(painter, r.left(), r.top() + r.height(), 90);
        // A half turn about the centre leaves the text in its place and flips only its reading
        // direction.
        if (topToBottom == 0)
            rotateAbout(painter, r.left() + r.width() / 2, r.top() + r.height() / 2, 180);
    }
    painter.setPen(textColor);
    painter.drawText(Point(r.left(), r.top() + r.height() - metrics.descent()), String(m_text));
    painter.restore();
}
