// PngWriter: the Up filter and run-length deflate, bands of rows compressed side by side.
#include "PngWriter.h"

#include "support/SideBySide.h"

#include <QImage>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace chartplug {

namespace {

// Rows filtered and handed to deflate at a time: a few hundred KiB that stay in cache.
int const kRowsPerStep = 32;
// Bands narrower than this are not worth a thread.
int const kMinRowsPerBand = 128;
unsigned const kMaxBands = 4;

// One band of rows, compressed on its own. With run-length matching deflate never looks
// further back than the previous byte, so independent bands lose next to nothing, and a
// band ending in a sync flush (byte-aligned, not final) continues straight into the next.
struct Band {
    int first = 0;
    int end = 0; // one past the last row
    std::vector<unsigned char> compressed;
    uLong adler = 1; // of the band's filtered bytes
    uLong length = 0;
    bool ok = false;
};

// One row as filter byte 2 (Up) and its R, G, B (and A) bytes, each less the byte above.
// Qt keeps 32-bit pixels as 0xAARRGGBB words.
void filterRow(QImage const& image, int y, bool alpha, unsigned char* out) {
    auto const* row = reinterpret_cast<std::uint32_t const*>(image.constScanLine(y));
    auto const* above =
        y > 0 ? reinterpret_cast<std::uint32_t const*>(image.constScanLine(y - 1)) : nullptr;
    *out++ = 2;
    for (int x = 0, w = image.width(); x < w; ++x) {
        std::uint32_t const p = row[x];
        std::uint32_t const q = above ? above[x] : 0u;
        *out++ = static_cast<unsigned char>((p >> 16) - (q >> 16));
        *out++ = static_cast<unsigned char>((p >> 8) - (q >> 8));
        *out++ = static_cast<unsigned char>(p - q);
        if (alpha)
            *out++ = static_cast<unsigned char>((p >> 24) - (q >> 24));
    }
}

bool deflateInto(z_stream& zs, unsigned char* data, uInt size, int flush,
                 std::vector<unsigned char>& out) {
    zs.next_in = data;
    zs.avail_in = size;
    do {
        unsigned char chunk[1 << 16];
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        if (deflate(&zs, flush) == Z_STREAM_ERROR)
            return false;
        out.insert(out.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
    } while (zs.avail_out == 0);
    return zs.avail_in == 0;
}

void compressBand(QImage const& image, bool alpha, bool last, Band& band) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK)
        return;
    std::size_t const rowBytes = 1 + std::size_t(image.width()) * (alpha ? 4 : 3);
    std::vector<unsigned char> filtered(rowBytes * kRowsPerStep);
    bool ok = true;
    for (int y = band.first; ok && y < band.end; y += kRowsPerStep) {
        int const rows = std::min(kRowsPerStep, band.end - y);
        for (int r = 0; r < rows; ++r)
            filterRow(image, y + r, alpha, filtered.data() + r * rowBytes);
        uInt const size = uInt(rowBytes * std::size_t(rows));
        band.adler = adler32(band.adler, filtered.data(), size);
        band.length += size;
        bool const final = y + rows >= band.end;
        int const flush = !final ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        ok = deflateInto(zs, filtered.data(), size, flush, band.compressed);
    }
    deflateEnd(&zs);
    band.ok = ok;
}

void compressBands(QImage const& image, bool alpha, std::vector<Band>& bands) {
    runSideBySide(unsigned(bands.size()),
                  [&](unsigned i) { compressBand(image, alpha, i + 1 == bands.size(), bands[i]); });
}

void putBig32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

bool writeChunk(std::FILE* file, char const* type, std::vector<unsigned char> const& data) {
    std::vector<unsigned char> head;
    putBig32(head, std::uint32_t(data.size()));
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32(0L, head.data() + 4, 4);
    if (!data.empty()) // a null buffer would restart the sum
        crc = crc32(crc, data.data(), uInt(data.size()));
    std::vector<unsigned char> tail;
    putBig32(tail, std::uint32_t(crc));
    return std::fwrite(head.data(), 1, head.size(), file) == head.size() &&
           (data.empty() || std::fwrite(data.data(), 1, data.size(), file) == data.size()) &&
           std::fwrite(tail.data(), 1, tail.size(), file) == tail.size();
}

bool encode(QImage const& image, std::FILE* file, bool alpha) {
    int const height = image.height();
    unsigned const count =
        std::max(1u, threadsFor(std::min(kMaxBands, unsigned(height / kMinRowsPerBand))));
    std::vector<Band> bands(count);
    for (unsigned i = 0; i < count; ++i) {
        bands[i].first = int(std::int64_t(height) * i / count);
        bands[i].end = int(std::int64_t(height) * (i + 1) / count);
    }
    compressBands(image, alpha, bands);

    // The zlib stream around the bands: header for the fastest level, Adler-32 of all.
    std::vector<unsigned char> stream = {0x78, 0x01};
    uLong adler = 1;
    for (Band const& band : bands) {
        if (!band.ok)
            return false;
        stream.insert(stream.end(), band.compressed.begin(), band.compressed.end());
        adler = adler32_combine(adler, band.adler, z_off_t(band.length));
    }
    putBig32(stream, std::uint32_t(adler));

    std::vector<unsigned char> header;
    putBig32(header, std::uint32_t(image.width()));
    putBig32(header, std::uint32_t(height));
    header.insert(header.end(), {8, static_cast<unsigned char>(alpha ? 6 : 2), 0, 0, 0});
    static unsigned char const signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return std::fwrite(signature, 1, 8, file) == 8 && writeChunk(file, "IHDR", header) &&
           writeChunk(file, "IDAT", stream) && writeChunk(file, "IEND", {});
}

} // namespace

bool writeChartPng(QImage const& image, std::string const& path) {
    if (image.isNull())
        return false;
    bool const alpha = image.hasAlphaChannel();
    QImage const pixels =
        image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = encode(pixels, file, alpha);
    ok = std::fclose(file) == 0 && ok;
    if (!ok)
        std::remove(path.c_str());
    return ok;
}

} // namespace chartplug
