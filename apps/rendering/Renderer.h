// Renderer: paints a chart or a figure of charts into a PNG, SVG or PDF file, or into an image in
// memory.
#pragma once

#include <QByteArray>
#include <QImage>

#include <string>

namespace chartplug {

class Chart;
class Figure;

/// Images and PNG files through chartplug::RasterPainter and PngEncoder, SVG and PDF through
/// chartplug::VectorPainter (SVG into an SvgDocument, PDF into a QPdfWriter). Files are
/// written to a temporary file in the output's folder and renamed on success, so a failure
/// never leaves a partial file.
class Renderer {
public:
    enum class Format { Png, Svg, Pdf };

    /// By the file name's extension (case-insensitive); throws InputError for
    /// anything but .png, .svg and .pdf.
    static Format formatOf(std::string const& path);
    /// The chart on a white ARGB image of its size times `scale`: everything drawn, text
    /// and lines included, is `scale` times as large. Throws InputError when the
    /// image would exceed ChartDescription::MaxSide or the memory.
    static QImage renderImage(Chart& chart, double scale = 1.0);
    /// Repaints the chart into an existing image (its size and pixel ratio kept): white,
    /// then the chart through the raster backend. What the viewer does for every frame.
    static void paintInto(Chart& chart, QImage& image);
    /// The page of a figure with its charts.
    static QImage renderImage(Figure& figure, double scale = 1.0);
    /// Throws InputError when the file cannot be written. `scale` multiplies the
    /// pixels of a PNG (which then says 96 * scale dpi); SVG and PDF are drawn in the
    /// chart's own units at 96 dpi whatever it is, so every viewer shows them at one size.
    static void renderToFile(Chart& chart, std::string const& path, double scale = 1.0);
    static void renderToFile(Figure& figure, std::string const& path, double scale = 1.0);
    /// What renderToFile writes for `format`, in memory.
    static QByteArray renderToBytes(Figure& figure, Format format, double scale = 1.0);
};

} // namespace chartplug
