// Renderer: paints a chart into a PNG, SVG or PDF file, or into an image in memory.
#pragma once

#include <QImage>

#include <string>

namespace chartplug {

class Chart;

/// Images and PNG files through chartplug::RasterPainter and PngEncoder, SVG and PDF through
/// chartplug::QtPainter. Files are written to a temporary file in the
/// output's folder and renamed on success, so a failure never leaves a partial file.
class Renderer {
public:
    enum class Format { Png, Svg, Pdf };

    /// By the file name's extension (case-insensitive); throws DescriptionError for
    /// anything but .png, .svg and .pdf.
    static Format formatOf(std::string const& path);
    /// The chart on a white ARGB image of its size.
    static QImage renderImage(Chart& chart);
    /// Throws DescriptionError when the file cannot be written.
    static void renderToFile(Chart& chart, std::string const& path);
};

} // namespace chartplug
