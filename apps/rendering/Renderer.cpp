// Renderer: paints a chart into a PNG, SVG or PDF file, or into an image in memory.
#include "apps/rendering/Renderer.h"

#include "apps/chart/Chart.h"
#include "apps/description/DescriptionError.h"
#include "backends/qt/QtPainter.h"
#include "backends/raster/RasterPainter.h"
#include "hostkit/PngEncoder.h"

#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace chartplug {

namespace {

QString qpath(std::string const& path) {
    return QString::fromStdString(path);
}

[[noreturn]] void cannotWrite(std::string const& path, QSaveFile const& file) {
    throw DescriptionError(path + ": cannot write the file: " + file.errorString().toStdString());
}

void open(QSaveFile& file, std::string const& path) {
    if (!file.open(QIODevice::WriteOnly))
        cannotWrite(path, file);
}

void commit(QSaveFile& file, std::string const& path) {
    if (!file.commit())
        cannotWrite(path, file);
}

void writeSvg(Chart& chart, QSaveFile& file) {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(QSize(chart.width(), chart.height()));
    svg.setViewBox(QRect(0, 0, chart.width(), chart.height()));
    svg.setResolution(96);
    svg.setTitle(QStringLiteral("chartplug chart"));
    QtPainter painter(&svg);
    chart.paint(painter);
}

void writePdf(Chart& chart, QSaveFile& file) {
    QPdfWriter pdf(&file);
    // At 96 dpi one device unit is one pixel of the PNG: the page is the image's size.
    pdf.setResolution(96);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setPageSize(
        QPageSize(QSizeF(chart.width() * 0.75, chart.height() * 0.75), QPageSize::Point));
    pdf.setTitle(QStringLiteral("chartplug chart"));
    QtPainter painter(&pdf);
    chart.paint(painter);
}

} // namespace

Renderer::Format Renderer::formatOf(std::string const& path) {
    QString lower = qpath(path).toLower();
    if (lower.endsWith(QLatin1String(".png")))
        return Format::Png;
    if (lower.endsWith(QLatin1String(".svg")))
        return Format::Svg;
    if (lower.endsWith(QLatin1String(".pdf")))
        return Format::Pdf;
    throw DescriptionError(path + ": unknown output format (the name must end in .png, .svg or "
                                  ".pdf)");
}

QImage Renderer::renderImage(Chart& chart) {
    QImage image(chart.width(), chart.height(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw DescriptionError("not enough memory for a " + std::to_string(chart.width()) + "x" +
                               std::to_string(chart.height()) + " image");
    image.fill(Qt::white);
    {
        RasterPainter painter(&image);
        chart.paint(painter);
    }
    return image;
}

void Renderer::renderToFile(Chart& chart, std::string const& path) {
    Format format = formatOf(path);
    QSaveFile file(qpath(path));
    if (format == Format::Png) {
        QImage image = renderImage(chart);
        open(file, path);
        if (!PngEncoder::write(image, file))
            cannotWrite(path, file);
    } else {
        open(file, path);
        if (format == Format::Svg)
            writeSvg(chart, file);
        else
            writePdf(chart, file);
    }
    commit(file, path);
}

} // namespace chartplug
