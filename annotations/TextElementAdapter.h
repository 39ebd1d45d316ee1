// TextElementAdapter: one line of text placed in a rectangle, optionally turned a quarter turn.
#pragma once

#include "host/Color.h"
#include "host/Font.h"
#include "host/Rect.h"

#include <string>

class Painter;

/// A plain drawable owned by whatever needs a line of text: titles, legend entries, axis
/// titles and point labels. Owners place it by writing `rect` (its position; the text and
/// font set its size) and colour it through `textColor` before painting.
///
/// The text is drawn in device coordinates whatever the painter's matrix, with its baseline
/// at rect.bottom() less the font's descent. With `vertical` = 1 it is turned a quarter turn
/// about the rectangle's lower left corner after the rectangle has been lifted by half its
/// width and height, and reads from top to bottom when `topToBottom` = 1, else from bottom to
/// top (turned a further half turn about its own centre).
class TextElementAdapter {
public:
    TextElementAdapter();
    virtual ~TextElementAdapter();

    /// Sets the text and resizes `rect` to its width and the font's height.
    void setText(std::wstring const& text);
    std::wstring const& text() const { return m_text; }
    /// Sets the font and resizes `rect` as setText does.
    void setFont(Font const& font);
    Font const& font() const { return m_font; }
    /// Narrows `rect` to `max` when the text is wider than that; never widens it.
    void clampWidth(double max);

    /// Draws nothing for an empty text. Refreshes rect.width from the text first.
    virtual void paint(Painter& painter);

    Rect rect;

private:
    std::wstring m_text;
    Font m_font;

public:
    Color textColor = Color(0, 0, 0, 255);
    int vertical = 0;
    int topToBottom = 0;
};
