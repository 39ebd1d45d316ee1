// RenderCommand: runs chartplug-render for a set of options.
#include "apps/rendering/RenderCommand.h"

#include "apps/chart/ChartBuilder.h"
#include "apps/chart/PluginLoader.h"
#include "apps/commandline/CommandLine.h"
#include "apps/data/CsvQuickPlot.h"
#include "apps/description/DescriptionError.h"
#include "apps/description/DescriptionParser.h"
#include "apps/rendering/Renderer.h"
#include "hostkit/GuiApplication.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <tuple>

namespace chartplug {

namespace fs = std::filesystem;

namespace {

// Carries a run from options to written files. run prepares the GUI application and one plug-in
// loader, then renders a single input or hands a folder to runGallery, which calls renderOne for
// each description found. renderOne goes from describe through ChartBuilder to Renderer. Failures
// travel as DescriptionError: a gallery catches them per input and goes on, while a single render
// ends in run's handler.
ChartDescription describe(RenderOptions const& o, std::string const& input) {
    ChartDescription d = CsvQuickPlot::isCsvPath(input)
                             ? CsvQuickPlot::describe(input, o.kind.value_or(SeriesKindCode::Line),
                                                      o.title, o.csvDelimiter)
                             : DescriptionParser::parseFile(input);
    if (o.size)
        std::tie(d.width, d.height) = *o.size;
    if (o.title)
        d.title = o.title;
    return d;
}

// Throws rather than returning an empty list, so a gallery run without any work counts as a
// failure.
std::vector<fs::path> galleryInputs(std::string const& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw DescriptionError(folder + ": not a folder");
    std::vector<fs::path> inputs;
    // If the folder cannot be opened, ec is set and the iterator equals the end, so the loop is
    // skipped and the check below reports the error.
    for (fs::directory_entry const& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".json")
            inputs.push_back(e.path());
    if (ec)
        throw DescriptionError(folder + ": cannot list the folder: " + ec.message());
    // Directory iteration has no defined order; sorting makes the output and the messages come in
    // the same order on each run.
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty())
        throw DescriptionError(folder + ": no chart descriptions (*.json) in the folder");
    return inputs;
}

int runGallery(RenderOptions const& o, PluginLoader const& plugin, std::ostream& out,
               std::ostream& err) {
    std::vector<fs::path> inputs = galleryInputs(o.input);
    std::error_code ec;
    fs::create_directories(o.output, ec);
    if (ec)
        throw DescriptionError(o.output + ": cannot create the folder: " + ec.message());
    int failed = 0;
    for (fs::path const& input : inputs) {
        // stem() drops just the last extension: "a.b.json" is written as "a.b.png" in the output
        // folder.
        std::string output = (fs::path(o.output) / input.stem()).string() + ".png";
        try {
            // The path is printed after renderOne returns, so out lists finished images. A
            // DescriptionError is counted and the next input follows; other exceptions leave the
            // loop.
            RenderCommand::renderOne(o, input.string(), output, plugin);
            out << output << "\n";
        } catch (DescriptionError const& e) {
            err << e.what() << "\n";
            ++failed;
        }
    }
    return failed == 0 ? 0 : RenderCommand::BadInput;
}

} // namespace

void RenderCommand::renderOne(RenderOptions const& o, std::string const& input,
                              std::string const& output, PluginLoader const& plugin) {
    Renderer::formatOf(output); // refuse a wrong extension before doing any work
    // The description goes once the chart is built: its rows are in the model by then, and
    // a big file's rows would otherwise stay while the image is painted.
    std::unique_ptr<Chart> chart = ChartBuilder::build(describe(o, input), plugin);
    Renderer::renderToFile(*chart, output);
}

int RenderCommand::run(RenderOptions const& o, std::ostream& out, std::ostream& err) {
    if (o.help) {
        out << CommandLine::usage();
        return 0;
    }
    try {
        // Text is measured while the chart is built: real font metrics need the application.
        ensureGuiApplication();
        // One loader serves the whole run and outlives the charts, since renderOne destroys its
        // chart before it returns.
        PluginLoader plugin(PluginLoader::locate(o.plugin));
        if (o.gallery)
            return runGallery(o, plugin, out, err);
        renderOne(o, o.input, o.output, plugin);
        return 0;
    } catch (DescriptionError const& e) {
        err << e.what() << "\n";
        return BadInput;
    }
}

} // namespace chartplug
