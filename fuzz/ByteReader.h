// ByteReader: typed values drawn from a fuzz input, with the edge values favoured.
#pragma once

#include <cfloat>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace chartplug {

/// Reads the input front to back. Past its end every read yields zero bytes, so any
/// input decodes to a complete call sequence. Ints and doubles are drawn so that the
/// values that break arithmetic (0, -1, extremes, NaN, infinities, denormals) come up
/// often, while raw bit patterns still reach every other value.
class ByteReader {
public:
    ByteReader(std::uint8_t const* data, std::size_t size) : m_data(data), m_size(size) {}

    bool atEnd() const { return m_pos >= m_size; }
    std::size_t remaining() const { return atEnd() ? 0 : m_size - m_pos; }

    std::uint8_t byte() { return atEnd() ? 0 : m_data[m_pos++]; }
    bool flag() { return (byte() & 1u) != 0; }

    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | byte();
        return v;
    }

    std::uint64_t u64() {
        // Two statements: the operands of | may be evaluated in either order.
        std::uint64_t high = u32();
        return (high << 32) | u32();
    }

    /// In [lo, hi] (lo <= hi).
    int intIn(int lo, int hi) {
        std::uint64_t span = std::uint64_t(std::int64_t(hi) - std::int64_t(lo)) + 1u;
        std::uint64_t raw = span <= 256u ? byte() : u32();
        return int(std::int64_t(lo) + std::int64_t(raw % span));
    }

    /// Any int, edge values first.
    int anyInt() {
        static int const special[] = {
            0,  1,  -1,  2,   -2,  3,    4,     5,     6,       7,       8,           9,
            10, 16, 100, 255, 256, 1000, -1000, 65535, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1};
        switch (byte() & 3u) {
        case 0:
            return special[byte() % (sizeof special / sizeof special[0])];
        case 1:
            return intIn(-4, 12);
        case 2:
            return int(std::int32_t(u32()));
        default:
            return byte();
        }
    }

    /// Any unsigned, edge values first.
    unsigned anyUnsigned() {
        switch (byte() & 3u) {
        case 0:
            return UINT_MAX - byte() % 3u;
        case 1:
            return unsigned(intIn(0, 12));
        case 2:
            return u32();
        default:
            return 0x80000000u + byte() % 3u - 1u;
        }
    }

    /// Any double: specials, small integers, fractions, or a raw bit pattern.
    double anyDouble() {
        double const inf = std::numeric_limits<double>::infinity();
        double const special[] = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  0.5,
                                  -0.5,
                                  2.0,
                                  10.0,
                                  100.0,
                                  1e-300,
                                  -1e-300,
                                  std::numeric_limits<double>::denorm_min(),
                                  1e300,
                                  -1e300,
                                  DBL_MAX,
                                  -DBL_MAX,
                                  inf,
                                  -inf,
                                  std::numeric_limits<double>::quiet_NaN(),
                                  1e15,
                                  -1e15,
                                  1e9,
                                  2147483648.0,
                                  -2147483649.0,
                                  9.3e18,
                                  65536.0,
                                  1e-9,
                                  0.1};
        switch (byte() & 3u) {
        case 0:
            return special[byte() % (sizeof special / sizeof special[0])];
        case 1:
            return double(intIn(-16, 239));
        case 2: {
            std::uint64_t bits = u64();
            double v;
            std::memcpy(&v, &bits, sizeof v);
            return v;
        }
        default:
            return double(std::int16_t(u32() & 0xffffu)) / 16.0;
        }
    }

    /// A double a well-behaved host would pass: finite and of moderate size.
    double saneDouble(double lo, double hi) {
        return lo + (hi - lo) * (double(u32() & 0xffffu) / 65535.0);
    }

    /// Up to maxLength characters: mostly printable, sometimes any code unit at all
    /// (surrogates, values above U+10FFFF, NUL).
    std::wstring text(std::size_t maxLength) {
        std::size_t length = byte() % (maxLength + 1);
        std::wstring s;
        s.reserve(length);
        bool wild = (byte() & 7u) == 0;
        for (std::size_t i = 0; i < length; ++i) {
            if (wild)
                s.push_back(wchar_t(std::int32_t(u32() & 0x7fffffffu)));
            else
                s.push_back(wchar_t(L' ' + byte() % 95u));
        }
        return s;
    }

private:
    std::uint8_t const* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

} // namespace chartplug
