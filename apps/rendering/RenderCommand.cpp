// RenderCommand: runs chartplug-render for a set of options.
#include "apps/rendering/RenderCommand.h"

#include "apps/chart/FigureBuilder.h"
#include "apps/chart/PluginLoader.h"
#include "apps/data/InputError.h"
#include "apps/description/ChartInput.h"
#include "apps/rendering/Renderer.h"
#include "hostkit/GuiApplication.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <tuple>

namespace chartplug {

namespace fs = std::filesystem;

namespace {

// Single files and gallery entries take the same path: the input is read into a description, a
// size from the options replaces the description's own, the figure is built, and it is painted to
// the output file. Bad input travels as InputError. A gallery catches it per entry and carries on,
// while a single render lets it reach run, which turns it into the exit status. Warnings leave the
// status alone.
FigureDescription describe(RenderOptions const& o, std::string const& input, std::ostream& err) {
    FigureDescription f = ChartInput::readFigure(input, o.quickPlot, &err);
    if (o.size)
        std::tie(f.width, f.height) = *o.size;
    return f;
}

std::vector<fs::path> galleryInputs(std::string const& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw InputError(folder + ": not a folder");
    std::vector<fs::path> inputs;
    // If the folder cannot be opened, the iterator starts at its end, so the loop does nothing and
    // ec tells the failure afterwards. The extension match is case-sensitive: a.JSON is skipped.
    for (fs::directory_entry const& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".json")
            inputs.push_back(e.path());
    if (ec)
        throw InputError(folder + ": cannot list the folder: " + ec.message());
    // Directory order is unspecified; sorting makes the rendering order and the printed paths
    // repeatable.
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty())
        throw InputError(folder + ": no chart descriptions (*.json) in the folder");
    return inputs;
}

int runGallery(RenderOptions const& o, PluginLoader const& plugin, std::ostream& out,
               std::ostream& err) {
    std::vector<fs::path> inputs = galleryInputs(o.input);
    std::error_code ec;
    // A folder that already exists is not an error here.
    fs::create_directories(o.output, ec);
    if (ec)
        throw InputError(o.output + ": cannot create the folder: " + ec.message());
    int failed = 0;
    for (fs::path const& input : inputs) {
        // Only the last extension is replaced: a.b.json becomes a.b.png in the output folder.
        std::string output = (fs::path(o.output) / input.stem()).string() + ".png";
        try {
            RenderCommand::renderOne(o, input.string(), output, plugin, err);
            // Printed after renderOne returns, so the list holds finished files only.
            out << output << "\n";
        } catch (InputError const& e) {
            err << e.what() << "\n";
            ++failed;
        }
    }
    return failed == 0 ? 0 : RenderCommand::BadInput;
}

} // namespace

void RenderCommand::renderOne(RenderOptions const& o, std::string const& input,
                              std::string const& output, PluginLoader const& plugin,
                              std::ostream& err) {
    // Refuse a wrong extension before doing any work.
    if (Renderer::formatOf(output) != Renderer::Format::Png && o.scale != 1.0)
        err << "warning: " << output
            << ": --scale changes PNG output only; SVG and PDF are resolution-free and keep "
               "their size\n";
    // The description goes once the charts are built: its rows are in the models by then,
    // and a big file's rows would otherwise stay while the image is painted.
    std::unique_ptr<Figure> figure = FigureBuilder::build(describe(o, input, err), plugin);
    // Reported before painting, so the warnings appear even when writing the file then fails.
    for (std::string const& warning : figure->warnings())
        err << "warning: " << warning << "\n";
    Renderer::renderToFile(*figure, output, o.scale);
}

int RenderCommand::run(RenderOptions const& o, std::ostream& out, std::ostream& err) {
    try {
        // Text is measured while the chart is built: real font metrics need the application.
        ensureGuiApplication();
        // Declared here so that it outlives each figure built with it; figures are local to
        // renderOne.
        PluginLoader plugin(PluginLoader::locate(o.plugin));
        if (o.gallery)
            return runGallery(o, plugin, out, err);
        renderOne(o, o.input, o.output, plugin, err);
        return 0;
    } catch (InputError const& e) {
        err << e.what() << "\n";
        return BadInput;
    }
}

} // namespace chartplug
