// render_fuzzer: libFuzzer entry point for chart descriptions all the way to pixels.
#include "apps/chart/Chart.h"
#include "apps/chart/ChartBuilder.h"
#include "apps/chart/PluginLoader.h"
#include "apps/data/InputError.h"
#include "apps/description/DescriptionParser.h"
#include "apps/rendering/Renderer.h"
#include "hostkit/GuiApplication.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

chartplug::PluginLoader const* plugin = nullptr;

} // namespace

// What chartplug-render does with a description, in-process: parse it, build the chart
// through the plug-in (loaded with dlopen, as the tool does) in the host call order, and
// paint it onto an image. Images are kept small (at most 320 x 240) so that a run measures
// the code, not the pixel count; the layout sees the same kinds of sizes either way.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    chartplug::ensureGuiApplication();
    // CHARTPLUG_PLUGIN picks another module, as it does for the tools.
    char const* path = std::getenv("CHARTPLUG_PLUGIN");
    plugin = new chartplug::PluginLoader(path ? path : CHARTPLUG_FUZZ_PLUGIN_PATH);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    std::string const text(reinterpret_cast<char const*>(data), size);
    try {
        chartplug::ChartDescription description =
            chartplug::DescriptionParser::parseText(text, "fuzz.json", CHARTPLUG_FUZZ_DATA_DIR);
        description.width = std::min(description.width, 320);
        description.height = std::min(description.height, 240);
        std::unique_ptr<chartplug::Chart> chart =
            chartplug::ChartBuilder::build(description, *plugin);
        chartplug::Renderer::renderImage(*chart);
    } catch (chartplug::InputError const&) {
    }
    return 0;
}
