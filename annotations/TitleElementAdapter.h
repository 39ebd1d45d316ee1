// TitleElementAdapter: the graph's title or subtitle, a one-line band at the top or bottom.
#pragma once

#include "elements/IElementAdapter.h"
#include "host/Font.h"
#include "host/Region.h"

#include <memory>
#include <string>

class GraphAdapter;
class Painter;
class TextElementAdapter;

/// Claims a band one text line high at the top of the available region (at the bottom
/// for a subtitle), aligns its label inside that band and paints it in the element's
/// colour. It answers no hit test (the base operations).
class TitleElementAdapter : public IElementAdapter {
public:
    /// alignment: 0 left, 1 centred, 2 right; any other value aligns left.
    TitleElementAdapter(GraphAdapter* graph, int alignment);
    ~TitleElementAdapter() override;
    TitleElementAdapter(TitleElementAdapter const&) = delete;
    TitleElementAdapter& operator=(TitleElementAdapter const&) = delete;

    /// Paints the label in the title's colour; `pass` is not used.
    void paint(Painter& painter, int pass) override;
    /// Takes the title's band out of `available` and returns it; an empty text claims
    /// nothing and leaves `available` as it was.
    virtual Region layoutBand(Region& available);

    /// Sets the label's text and re-places it within the current band.
    void setText(std::wstring const& text);
    void setAlignment(int alignment);
    /// On: the band goes to the bottom, in the default font, right-aligned.
    void setAtBottom(bool on);
    /// Re-reads the title font from the element's style.
    void refreshFont();
    /// Aligns the label within the current band.
    void relayout();

    TextElementAdapter* label() const { return m_label.get(); }
    int alignment() const { return m_alignment; }
    Font const& font() const { return m_font; }
    Region const& band() const { return m_band; }
    bool isAtBottom() const { return m_atBottom; }

private:
    int m_alignment;
    Font m_font;
    Region m_band;
    bool m_atBottom = false;
    std::unique_ptr<TextElementAdapter> m_label;
};
