// Color: an RGBA colour with 8 bits per channel, packed as 0xAARRGGBB.
#pragma once

class Color {
public:
    // Opaque black.
    Color() = default;
    // Channels outside 0..255 are clamped.
    Color(int r, int g, int b, int a = 255)
        : m_rgba((clamp(a) << 24) | (clamp(r) << 16) | (clamp(g) << 8) | clamp(b)) {}
    // Explicit, so a plain number never turns into a colour unnoticed. The top byte is alpha:
    // 0x00ff0000 is a fully transparent red.
    explicit Color(unsigned packed) : m_rgba(packed) {}

    unsigned rgba() const { return m_rgba; }
    int red() const { return int((m_rgba >> 16) & 0xffu); }
    int green() const { return int((m_rgba >> 8) & 0xffu); }
    int blue() const { return int(m_rgba & 0xffu); }
    int alpha() const { return int(m_rgba >> 24); }
    void setAlpha(int a) { m_rgba = (m_rgba & 0x00ffffffu) | (clamp(a) << 24); }

    bool operator==(Color const& o) const { return m_rgba == o.m_rgba; }
    bool operator!=(Color const& o) const { return m_rgba != o.m_rgba; }

private:
    // Limiting comes before the shift, so a channel cannot spill into its neighbour: 300 becomes
    // 255 and -5 becomes 0.
    static unsigned clamp(int v) { return v < 0 ? 0u : v > 255 ? 255u : unsigned(v); }

    unsigned m_rgba = 0xff000000u;
};
