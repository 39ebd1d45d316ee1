// description_fuzzer: libFuzzer entry point for chart descriptions (parse, contours, model,
// ranges).
#include "apps/chart/ContourTracer.h"
#include "apps/chart/ModelBuilder.h"
#include "apps/chart/RangeCalculator.h"
#include "apps/data/InputError.h"
#include "apps/description/DescriptionParser.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Everything a host does with a description before it touches the plug-in: parse it,
// lay its series out as a model, derive the visible ranges. Bad input must come back as
// InputError and nothing else; any other exception, crash, leak or hang is a finding.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    std::string const text(reinterpret_cast<char const*>(data), size);
    try {
        chartplug::ChartDescription description =
            chartplug::DescriptionParser::parseText(text, "fuzz.json", CHARTPLUG_FUZZ_DATA_DIR);
        chartplug::ContourTracer::traceGrids(description);
        chartplug::ModelLayout layout = chartplug::ModelBuilder::build(description);
        chartplug::RangeCalculator::compute(description, layout);
    } catch (chartplug::InputError const&) {
    }
    return 0;
}
