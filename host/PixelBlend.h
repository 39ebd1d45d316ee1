// PixelBlend: the raster engine's 8-bit channel arithmetic, shared by the fast backends.
#pragma once

#include <cstdint>

namespace chartplug {

/// The raster engine's rounding multiply of the four 8-bit channels of x by a / 255.
inline std::uint32_t byteMul(std::uint32_t x, std::uint32_t a) {
    std::uint32_t t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
    x &= 0xff00ff00u;
    return x | t;
}

/// Source-over of a premultiplied pixel, as the raster engine blends a coverage span.
inline std::uint32_t sourceOver(std::uint32_t dst, std::uint32_t src) {
    std::uint32_t const alpha = src >> 24;
    return alpha == 255 ? src : src + byteMul(dst, 255u - alpha);
}

} // namespace chartplug
