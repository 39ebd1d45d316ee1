// PixelBlend: the raster engine's 8-bit channel arithmetic, shared by the fast backends.
#pragma once

#include <QRgba64>

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define CHARTPLUG_HAVE_SOURCE_OVER_8 1
#endif

namespace chartplug {

/// The premultiplied colour a pen of `width` draws its one-pixel-wide line in: a pen
/// thinner than a pixel at proportionally less opacity, as the engine's hairline does
/// (width 0 is the cosmetic pen, at full opacity).
inline std::uint32_t thinPenColor(QRgba64 color, double width) {
    int opacity = width == 0.0 ? 256 : int(256 * width);
    opacity = std::max(0, std::min(256, opacity));
    QRgba64 c = color.premultiplied();
    c.setRed(quint16((c.red() * opacity) >> 8));
    c.setGreen(quint16((c.green() * opacity) >> 8));
    c.setBlue(quint16((c.blue() * opacity) >> 8));
    c.setAlpha(quint16((c.alpha() * opacity) >> 8));
    return c.toArgb32();
}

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

#if defined(__SSE2__)
/// sourceOver() of four pixels at once, to the bit: each channel product fits in 16 bits,
/// so the rounding divide runs lane by lane, and the sum is taken on whole pixels as the
/// scalar code takes it.
inline __m128i sourceOver4(__m128i dst, __m128i src) {
    __m128i const zero = _mm_setzero_si128();
    __m128i const half = _mm_set1_epi16(0x80);
    __m128i inverse = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(src, 24));
    inverse = _mm_or_si128(inverse, _mm_slli_epi32(inverse, 16)); // both halves of a pixel
    __m128i lo =
        _mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi32(inverse, inverse));
    __m128i hi =
        _mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi32(inverse, inverse));
    lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), half), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), half), 8);
    return _mm_add_epi32(_mm_packus_epi16(lo, hi), src);
}
#endif

#if defined(CHARTPLUG_HAVE_SOURCE_OVER_8)
/// sourceOver4() of each 128-bit half, for processors with 256-bit lanes (the caller
/// checks): the same arithmetic, lane by lane.
__attribute__((target("avx2"))) inline __m256i sourceOver8(__m256i dst, __m256i src) {
    __m256i const zero = _mm256_setzero_si256();
    __m256i const half = _mm256_set1_epi16(0x80);
    __m256i inverse = _mm256_sub_epi32(_mm256_set1_epi32(255), _mm256_srli_epi32(src, 24));
    inverse = _mm256_or_si256(inverse, _mm256_slli_epi32(inverse, 16));
    __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(dst, zero),
                                    _mm256_unpacklo_epi32(inverse, inverse));
    __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(dst, zero),
                                    _mm256_unpackhi_epi32(inverse, inverse));
    lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), half),
                           8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), half),
                           8);
    return _mm256_add_epi32(_mm256_packus_epi16(lo, hi), src);
}

/// Whether this processor runs sourceOver8().
inline bool hasSourceOver8() {
    static bool const supported = __builtin_cpu_supports("avx2");
    return supported;
}
#endif

/// sourceOver() of four consecutive pixels of `dst` with four of `src`.
inline void sourceOver4(std::uint32_t* dst, std::uint32_t const* src) {
#if defined(__SSE2__)
    __m128i const d = _mm_loadu_si128(reinterpret_cast<__m128i const*>(dst));
    __m128i const s = _mm_loadu_si128(reinterpret_cast<__m128i const*>(src));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), sourceOver4(d, s));
#else
    for (int i = 0; i < 4; ++i)
        dst[i] = sourceOver(dst[i], src[i]);
#endif
}

} // namespace chartplug
