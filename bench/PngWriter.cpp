// PngWriter: libpng set up for flat-coloured chart images.
#include "PngWriter.h"

#include <QImage>

#include <png.h>
#include <zlib.h>

#include <cstdio>

namespace chartplug {

namespace {

// libpng reports errors by longjmp; nothing with a destructor may live across it, so the
// encoding runs in this plain function and the caller owns the file.
bool encode(QImage const& image, std::FILE* file, bool alpha) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_strategy(png, Z_RLE);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_write_info(png, info);
    // Qt keeps 32-bit pixels as 0xAARRGGBB words: B, G, R, A in memory on this byte order.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
        png_set_bgr(png);
    if (!alpha)
        png_set_filler(png, 0,
                       QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FILLER_AFTER
                                                                     : PNG_FILLER_BEFORE);
    else if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        png_set_swap_alpha(png);
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(image.constScanLine(y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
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
