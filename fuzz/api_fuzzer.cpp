// api_fuzzer: libFuzzer entry point that runs each input as a host call sequence.
#include "fuzz/ApiSequence.h"
#include "host/Font.h"
#include "host/FontMetrics.h"
#include "host/GuiApplication.h"
#include "host/QtPainter.h"

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

chartplug::ApiLimits limits;

void abortOnViolation(std::string const& what) {
    std::fprintf(stderr, "api_fuzzer: broken promise: %s\n", what.c_str());
    std::abort();
}

/// Loads what the toolkit loads once per process (font database, the faces the plug-in
/// asks for), so that the leak check of the first inputs does not see those caches.
void warmUp() {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    chartplug::QtPainter painter(&image);
    for (bool bold : {false, true}) {
        Font font;
        font.setBold(bold);
        painter.setFont(font);
        painter.drawText(Point(1, 10), String(L"Ag"));
        FontMetrics(font).width(String(L"Ag"));
    }
}

} // namespace

// Real font metrics and the Qt raster backend are part of what hosts run; an offscreen
// application gives both. FUZZ_API_NO_QT=1 keeps the estimate and the recording only.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char const* noQt = std::getenv("FUZZ_API_NO_QT");
    if (!noQt || std::strcmp(noQt, "1") != 0) {
        chartplug::ensureGuiApplication();
        warmUp();
        limits.qtBackend = true;
    }
    return 0;
}

// FUZZ_API_TRACE=1 prints the operations each input ran (numbers of ApiOp, -1 skipped).
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    chartplug::ApiSequence sequence(data, size, limits, abortOnViolation);
    chartplug::ApiSequence::Outcome outcome = sequence.run();
    if (std::getenv("FUZZ_API_TRACE")) {
        for (int op : outcome.trace)
            std::fprintf(stderr, "%d ", op);
        std::fprintf(stderr, "\n  paints %d, draw calls %zu, bad_any_cast %d\n", outcome.paints,
                     outcome.drawCalls, outcome.badAnyCasts);
    }
    return 0;
}
