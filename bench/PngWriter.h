// PngWriter: a fast PNG encoder for rendered charts.
#pragma once

#include <string>

class QImage;

namespace chartplug {

// Writes `image` as an 8-bit RGB (or RGBA, when it has an alpha channel) PNG. Rendered
// charts are long runs of flat colour: the Up filter with run-length deflate encodes
// them several times faster than the adaptive filters at deflate level 6 that
// QImage::save uses, and into files no larger. Bands of rows are compressed on a few
// threads at once. Answers false (leaving no file) on failure.
bool writeChartPng(QImage const& image, std::string const& path);

} // namespace chartplug
