// Tests of the shared blend arithmetic: four or eight pixels at once are the scalar blend,
// bit for bit.
#include "backends/raster/PixelBlend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

using chartplug::byteMul;
using chartplug::sourceOver;
using chartplug::sourceOver4;

#if defined(CHARTPLUG_HAVE_SOURCE_OVER_8)
__attribute__((target("avx2"))) static void blendEight(std::uint32_t* dst,
                                                       std::uint32_t const* src) {
    __m256i const d = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(dst));
    __m256i const s = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(src));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), chartplug::sourceOver8(d, s));
}
#endif

// Every source alpha over backgrounds of extreme and random channels, with premultiplied
// sources and with sources whose channels exceed their alpha (whose sums carry into the
// next channel): the four-pixel blend must carry exactly as the scalar one.
TEST(HostPixelBlend, FourPixelsBlendAsOneByOne) {
    std::mt19937 random(5);
    struct Case {
        char const* name;
        std::uint32_t colour; // at full alpha; scaled by each alpha for the source
        bool premultiplied;
    };
    Case const cases[] = {
        {"blue", 0xff1f77b4u, true},         {"white", 0xffffffffu, true},
        {"black", 0xff000000u, true},        {"random", 0u, true},
        {"channels above alpha", 0u, false},
    };
    for (Case const& c : cases) {
        for (std::uint32_t alpha = 0; alpha < 256; ++alpha) {
            std::uint32_t src[4], dst[4], expected[4];
            for (int lane = 0; lane < 4; ++lane) {
                std::uint32_t const colour = c.colour ? c.colour : random() | 0xff000000u;
                src[lane] = c.premultiplied ? byteMul(colour, alpha)
                                            : (alpha << 24) | (random() & 0xffffffu);
                dst[lane] = lane == 0 ? 0xffffffffu : lane == 1 ? 0u : std::uint32_t(random());
                expected[lane] = sourceOver(dst[lane], src[lane]);
            }
            std::uint32_t eight[8] = {dst[0], dst[1], dst[2], dst[3],
                                      dst[3], dst[2], dst[1], dst[0]};
            sourceOver4(dst, src);
            for (int lane = 0; lane < 4; ++lane)
                ASSERT_EQ(dst[lane], expected[lane])
                    << c.name << ", alpha " << alpha << ", lane " << lane;
#if defined(CHARTPLUG_HAVE_SOURCE_OVER_8)
            // Eight at once, the second half the first reversed.
            if (chartplug::hasSourceOver8()) {
                std::uint32_t const sources[8] = {src[0], src[1], src[2], src[3],
                                                  src[3], src[2], src[1], src[0]};
                blendEight(eight, sources);
                for (int lane = 0; lane < 8; ++lane)
                    ASSERT_EQ(eight[lane], expected[lane < 4 ? lane : 7 - lane])
                        << c.name << ", alpha " << alpha << ", lane " << lane << " of eight";
            }
#endif
        }
    }
}
