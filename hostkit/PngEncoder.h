// PngEncoder: writes rendered images as PNG files, fast.
#pragma once

#include <string>

class QImage;
class QIODevice;

namespace chartplug {

// Writes an image as an 8-bit RGB PNG (RGBA when it has an alpha channel) through libpng,
// with settings that suit rendered charts: long runs of flat colour encode several times
// faster with the Up filter and run-length deflate than with the adaptive filters at
// deflate level 6 that QImage::save uses, into files no larger. Every image file the
// reference hosts and the benchmark write goes through here.
class PngEncoder {
public:
    // Writes to an open device; false on failure (a null image, a write error).
    static bool write(QImage const& image, QIODevice& device);
    // Writes the file whole or not at all (through a temporary file renamed at the end).
    static bool write(QImage const& image, std::string const& path);
};

} // namespace chartplug
