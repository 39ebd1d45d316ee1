// Renderer: paints a chart into a PNG, SVG or PDF file, or into an image in memory.
#include "apps/rendering/Renderer.h"

#include "apps/chart/Chart.h"
#include "apps/chart/Figure.h"
#include "apps/data/InputError.h"
#include "apps/description/ChartDescription.h"
#include "backends/raster/RasterPainter.h"
#include "backends/vector/SvgDocument.h"
#include "backends/vector/VectorPainter.h"
#include "hostkit/PngEncoder.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <functional>

namespace chartplug {

namespace {

// Painting is kept apart from file handling: a chart or figure is wrapped as a Page, whose
// callback draws through a raster painter for images and through a vector painter for SVG and PDF.
// The public methods wrap their argument and pass it to the page helpers. Scale affects only the
// raster path. File output goes through a QSaveFile committed as the last step, so an exception on
// the way leaves an existing target as it was.
QString qpath(std::string const& path) {
    return QString::fromStdString(path);
}

[[noreturn]] void cannotWrite(std::string const& path, QSaveFile const& file) {
    throw InputError(path + ": cannot write the file: " + file.errorString().toStdString());
}

void open(QSaveFile& file, std::string const& path) {
    if (!file.open(QIODevice::WriteOnly))
        cannotWrite(path, file);
}

// QSaveFile remembers earlier write errors and fails the commit for them. This matters for PDF,
// since writePdf returns no result of its own.
void commit(QSaveFile& file, std::string const& path) {
    if (!file.commit())
        cannotWrite(path, file);
}

// What is drawn: a chart alone or a figure of charts, as a size and a paint.
struct Page {
    int width;
    int height;
    std::function<void(Painter&)> paint;
};

// The callback holds a reference, so the chart must outlive the Page; callers use the Page only
// within their own call.
Page pageOf(Chart& chart) {
    return {chart.width(), chart.height(), [&chart](Painter& p) { chart.paint(p); }};
}

Page pageOf(Figure& figure) {
    return {figure.width(), figure.height(), [&figure](Painter& p) { figure.paint(p); }};
}

// False when the device fails.
bool writeSvg(Page const& page, QIODevice& out) {
    SvgDocument svg(QSize(page.width, page.height), QStringLiteral("chartplug chart"));
    {
        // The inner scope destroys the painter before the document is written, so painting has
        // ended by then.
        VectorPainter painter(svg);
        page.paint(painter);
    }
    return svg.write(out);
}

void writePdf(Page const& page, QIODevice& file) {
    QPdfWriter pdf(&file);
    // At 96 dpi one device unit is one pixel of the PNG: the page is the image's size.
    pdf.setResolution(96);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Points are 1/72 inch and units 1/96 inch, hence 0.75: a chart 800 units wide gets a 600
    // point page, which is 800 units again at 96 dpi.
    pdf.setPageSize(QPageSize(QSizeF(page.width * 0.75, page.height * 0.75), QPageSize::Point));
    pdf.setTitle(QStringLiteral("chartplug chart"));
    // Declared after the writer, so it is destroyed first; both are gone before the caller commits
    // the file or reads the buffer.
    VectorPainter painter(&pdf);
    page.paint(painter);
}

// Sides are rounded and checked as doubles, so a product too large for int is refused before the
// conversion. For example, 801 units at scale 1.5 give 1201.5, hence 1202 pixels.
QSize scaledSize(Page const& page, double scale) {
    double w = std::round(page.width * scale);
    double h = std::round(page.height * scale);
    if (w > ChartDescription::MaxSide || h > ChartDescription::MaxSide)
        throw InputError("--scale " + QString::number(scale).toStdString() + ": the " +
                         std::to_string(page.width) + "x" + std::to_string(page.height) +
                         " chart would exceed " + std::to_string(ChartDescription::MaxSide) +
                         " pixels a side");
    // A tiny scale can round a side to 0, which would make a null image; one pixel is the least.
    return QSize(std::max(1, int(w)), std::max(1, int(h)));
}

// QImage stores its resolution per metre: 96 dpi / 0.0254 = 3779.5, stored as 3780.
void setDotsPerInch(QImage& image, double dpi) {
    int perMetre = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(perMetre);
    image.setDotsPerMeterY(perMetre);
}

// The fill must come first: a new QImage has uninitialised pixels, and a reused one still holds
// its previous frame.
void paintPageInto(Page const& page, QImage& image) {
    image.fill(Qt::white);
    RasterPainter painter(&image);
    page.paint(painter);
}

QImage renderPage(Page const& page, double scale) {
    QSize pixels = scaledSize(page, scale);
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw InputError("not enough memory for a " + std::to_string(pixels.width()) + "x" +
                         std::to_string(pixels.height()) + " image");
    // Qt scales everything painted on the image by its pixel ratio, cosmetic pens and
    // pixel-sized fonts included, while the chart keeps laying out in its own units.
    image.setDevicePixelRatio(scale);
    // The resolution grows with the pixels, so the printed size stays put: scale 2 doubles both
    // sides and says 192 dpi.
    setDotsPerInch(image, 96.0 * scale);
    paintPageInto(page, image);
    return image;
}

void renderPageToFile(Page const& page, std::string const& path, double scale) {
    Renderer::Format format = Renderer::formatOf(path);
    QSaveFile file(qpath(path));
    if (format == Renderer::Format::Png) {
        // Rendered before the file is opened, so a refused size or lack of memory creates no
        // temporary file.
        QImage image = renderPage(page, scale);
        open(file, path);
        if (!PngEncoder::write(image, file))
            cannotWrite(path, file);
    } else {
        open(file, path);
        if (format == Renderer::Format::Svg) {
            if (!writeSvg(page, file))
                cannotWrite(path, file);
        } else {
            writePdf(page, file);
        }
    }
    commit(file, path);
}

} // namespace

// Only the lower-case copy is compared, so Plot.PNG is accepted and the error message keeps the
// path as given.
Renderer::Format Renderer::formatOf(std::string const& path) {
    QString lower = qpath(path).toLower();
    if (lower.endsWith(QLatin1String(".png")))
        return Format::Png;
    if (lower.endsWith(QLatin1String(".svg")))
        return Format::Svg;
    if (lower.endsWith(QLatin1String(".pdf")))
        return Format::Pdf;
    throw InputError(path + ": unknown output format (the name must end in .png, .svg or "
                            ".pdf)");
}

QByteArray Renderer::renderToBytes(Figure& figure, Format format, double scale) {
    Page page = pageOf(figure);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (format == Format::Png) {
        if (!PngEncoder::write(renderPage(page, scale), buffer))
            throw InputError("cannot encode the image as PNG");
    } else if (format == Format::Svg) {
        if (!writeSvg(page, buffer))
            throw InputError("cannot write the SVG into memory");
    } else {
        writePdf(page, buffer);
    }
    // The returned QByteArray shares ownership of its data, so it stays valid after the local
    // buffer is gone.
    return buffer.data();
}

QImage Renderer::renderImage(Chart& chart, double scale) {
    return renderPage(pageOf(chart), scale);
}

QImage Renderer::renderImage(Figure& figure, double scale) {
    return renderPage(pageOf(figure), scale);
}

// No size check or scaling happens here; the image's own pixel ratio decides how large the chart
// appears.
void Renderer::paintInto(Chart& chart, QImage& image) {
    paintPageInto(pageOf(chart), image);
}

void Renderer::renderToFile(Chart& chart, std::string const& path, double scale) {
    renderPageToFile(pageOf(chart), path, scale);
}

void Renderer::renderToFile(Figure& figure, std::string const& path, double scale) {
    renderPageToFile(pageOf(figure), path, scale);
}

} // namespace chartplug
