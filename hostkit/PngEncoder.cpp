// PngEncoder: libpng with the Up filter and run-length deflate, rows fed as they convert.
#include "hostkit/PngEncoder.h"

#include <QIODevice>
#include <QImage>
#include <QSaveFile>
#include <QString>

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdint>
#include <vector>

namespace chartplug {

namespace {

void writeToDevice(png_structp png, png_bytep data, png_size_t length) {
    auto* device = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (device->write(reinterpret_cast<char const*>(data), qint64(length)) != qint64(length))
        png_error(png, "write failed");
}

void flushDevice(png_structp) {}

// Qt keeps 32-bit pixels as 0xAARRGGBB words; PNG wants R, G, B (and A) bytes.
void packRow(std::uint32_t const* pixels, int width, bool alpha, png_byte* out) {
    for (int x = 0; x < width; ++x) {
        std::uint32_t const p = pixels[x];
        *out++ = png_byte(p >> 16);
        *out++ = png_byte(p >> 8);
        *out++ = png_byte(p);
        if (alpha)
            *out++ = png_byte(p >> 24);
    }
}

// Everything that may jump back out of libpng lives here: no object with a destructor
// is between the setjmp and a png_error.
bool encode(png_structp png, png_infop info, QImage const& image, bool alpha,
            std::vector<png_byte>& row) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_strategy(png, Z_RLE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    for (int y = 0; y < image.height(); ++y) {
        packRow(reinterpret_cast<std::uint32_t const*>(image.constScanLine(y)), image.width(),
                alpha, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    return true;
}

} // namespace

// 32-bit pixels whose alpha bytes are all 0xff: premultiplied or not, they are the
// 0xffRRGGBB words of an opaque image.
static bool isOpaque32(QImage const& image) {
    QImage::Format const f = image.format();
    if (f == QImage::Format_RGB32)
        return true;
    if (f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        auto const* row = reinterpret_cast<std::uint32_t const*>(image.constScanLine(y));
        std::uint32_t all = 0xff000000u;
        for (int x = 0; x < image.width(); ++x)
            all &= row[x];
        if ((all & 0xff000000u) != 0xff000000u)
            return false;
    }
    return true;
}

bool PngEncoder::write(QImage const& source, QIODevice& device) {
    if (source.isNull())
        return false;
    // An opaque image as RGB (a rendered chart on its white background), others as
    // unpremultiplied RGBA.
    bool const opaque = isOpaque32(source);
    QImage const image =
        opaque ? source
               : source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                 : QImage::Format_RGB32);
    bool const alpha = !opaque && image.format() == QImage::Format_ARGB32;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    if (info) {
        std::vector<png_byte> row(std::size_t(image.width()) * 4);
        png_set_write_fn(png, &device, writeToDevice, flushDevice);
        ok = encode(png, info, image, alpha, row);
    }
    png_destroy_write_struct(&png, &info);
    return ok;
}

bool PngEncoder::write(QImage const& image, std::string const& path) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!write(image, file)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace chartplug
