// The chartplug Python extension: renders a chart description whose series data lie in
// the caller's arrays, through the reference hosts' pipeline.
// Python's headers come before Qt's: Qt's "slots" macro would break Python's object.h.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "apps/chart/Figure.h"
#include "apps/chart/FigureBuilder.h"
#include "apps/chart/PluginLoader.h"
#include "apps/data/InputError.h"
#include "apps/description/DescriptionParser.h"
#include "apps/rendering/Renderer.h"
#include "hostkit/GuiApplication.h"

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace py = pybind11;
using chartplug::DataRow;
using chartplug::InputError;

namespace {

// A one-dimensional float32 or float64 array, read in place: the Python side converts
// every other dtype once before the call.
struct Column {
    char const* data = nullptr;
    py::ssize_t stride = 0;
    py::ssize_t size = 0;
    bool single = false;

    double operator[](py::ssize_t i) const {
        char const* at = data + i * stride;
        if (single) {
            float v;
            std::memcpy(&v, at, sizeof v);
            return v;
        }
        double v;
        std::memcpy(&v, at, sizeof v);
        return v;
    }
};

Column columnOf(py::handle object, char const* what) {
    py::buffer_info info = py::reinterpret_borrow<py::buffer>(object).request();
    Column c;
    bool isDouble = info.format == py::format_descriptor<double>::format();
    c.single = info.format == py::format_descriptor<float>::format();
    if (info.ndim != 1 || !(isDouble || c.single))
        throw py::type_error(std::string(what) + ": expected a one-dimensional float array");
    c.data = static_cast<char const*>(info.ptr);
    c.stride = info.strides[0];
    c.size = info.shape[0];
    return c;
}

// What the Python side hands over for one series: x, y, optional errors and texts, and
// whether x holds points in time.
struct SeriesArrays {
    Column x;
    Column y;
    std::optional<Column> errors;
    std::vector<std::wstring> texts;
    bool timeX = false;
};

SeriesArrays arraysOf(py::tuple const& t) {
    SeriesArrays a;
    a.x = columnOf(t[0], "x");
    a.y = columnOf(t[1], "y");
    if (!t[2].is_none())
        a.errors = columnOf(t[2], "errors");
    if (!t[3].is_none())
        for (py::handle text : t[3])
            a.texts.push_back(text.cast<std::wstring>());
    a.timeX = t[4].cast<bool>();
    return a;
}

// NaN (and infinity, which no chart can place) in x or y leaves the cell empty, as null
// does in a description; so does a NaN error magnitude for the error.
std::vector<DataRow> rowsOf(SeriesArrays const& a) {
    std::vector<DataRow> rows;
    rows.reserve(std::size_t(a.y.size));
    for (py::ssize_t i = 0; i < a.y.size; ++i) {
        double x = a.x[i];
        double y = a.y[i];
        if (!std::isfinite(x) || !std::isfinite(y)) {
            rows.push_back(DataRow::emptyCell());
            continue;
        }
        DataRow& row = rows.emplace_back();
        row.x = x;
        row.y = y;
        if (a.errors) {
            double e = (*a.errors)[i];
            if (std::isfinite(e))
                row.error = e;
        }
        if (std::size_t(i) < a.texts.size())
            row.text = a.texts[std::size_t(i)];
    }
    return rows;
}

// The plug-in, Qt's application object and the style registry are one per process and
// not made for concurrent use: one chart is built and rendered at a time.
std::mutex& pipelineMutex() {
    static std::mutex m;
    return m;
}

chartplug::PluginLoader const& plugin(std::string const& path) {
    static std::unique_ptr<chartplug::PluginLoader> loaded;
    if (!loaded)
        loaded = std::make_unique<chartplug::PluginLoader>(chartplug::PluginLoader::locate(path));
    return *loaded;
}

struct Rendered {
    QByteArray bytes;
    QImage image;
    std::vector<std::string> warnings;
};

Rendered renderFigure(std::string const& text, std::string const& source,
                      std::string const& baseDir, std::map<std::string, SeriesArrays> const& arrays,
                      std::string const& format, double scale, std::string const& pluginPath) {
    std::lock_guard<std::mutex> lock(pipelineMutex());
    chartplug::ensureGuiApplication();
    chartplug::DescriptionParser::HostRows rows;
    for (auto const& [path, a] : arrays)
        rows.emplace(path, chartplug::HostSeriesRows{rowsOf(a), a.timeX});
    std::unique_ptr<chartplug::Figure> figure = chartplug::FigureBuilder::build(
        chartplug::DescriptionParser::parseFigureText(text, source, baseDir, std::move(rows)),
        plugin(pluginPath));
    Rendered r;
    r.warnings = figure->warnings();
    if (format == "rgba")
        r.image = chartplug::Renderer::renderImage(*figure, scale)
                      .convertToFormat(QImage::Format_RGBA8888);
    else
        r.bytes = chartplug::Renderer::renderToBytes(
            *figure, chartplug::Renderer::formatOf("." + format), scale);
    return r;
}

py::array_t<std::uint8_t> arrayOf(QImage const& image) {
    py::array_t<std::uint8_t> out(
        {py::ssize_t(image.height()), py::ssize_t(image.width()), py::ssize_t(4)});
    std::uint8_t* to = out.mutable_data();
    std::size_t line = std::size_t(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(to + std::size_t(y) * line, image.constScanLine(y), line);
    return out;
}

py::tuple render(std::string const& text, std::string const& source, std::string const& baseDir,
                 py::dict const& data, std::string const& format, double scale,
                 std::string const& pluginPath) {
    std::map<std::string, SeriesArrays> arrays;
    for (auto item : data)
        arrays.emplace(item.first.cast<std::string>(), arraysOf(item.second.cast<py::tuple>()));
    Rendered r;
    {
        py::gil_scoped_release release;
        r = renderFigure(text, source, baseDir, arrays, format, scale, pluginPath);
    }
    py::object result =
        format == "rgba" ? py::object(arrayOf(r.image))
                         : py::object(py::bytes(r.bytes.constData(), std::size_t(r.bytes.size())));
    return py::make_tuple(result, r.warnings);
}

} // namespace

PYBIND11_MODULE(_chartplug, m) {
    m.doc() = "chartplug's rendering pipeline (use the chartplug package, not this module)";
    py::register_local_exception<InputError>(m, "InputError", PyExc_ValueError);
    m.def(
        "render", &render, py::arg("text"), py::arg("source"), py::arg("base_dir"), py::arg("data"),
        py::arg("format"), py::arg("scale"), py::arg("plugin"),
        "Renders a description (JSON text) whose series named in `data` take their rows "
        "from (x, y, errors, texts, x_is_time); returns (bytes or an (H, W, 4) array, warnings).");
}
