// api_fuzzer: libFuzzer entry point that runs each input as a host call sequence.
#include "backends/qt/QtPainter.h"
#include "fuzz/ApiSequence.h"
#include "host/Font.h"
#include "host/FontMetrics.h"
#include "hostkit/GuiApplication.h"

#include <QImage>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

chartplug::ApiLimits limits;

void abortOnViolation(std::string const& what) {
    std::fprintf(stderr, "api_fuzzer: broken promise: %s\n", what.c_str());
    std::abort();
}

/// With FUZZ_API_QT_WARNINGS=1 a painting warning from Qt (say, about NaN geometry reaching
/// the raster engine) is a finding too; font-database notes are not.
void abortOnQtWarning(QtMsgType type, QMessageLogContext const&, QString const& message) {
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    if (!message.contains(QLatin1String("QPainter")) && !message.contains(QLatin1String("NaN")) &&
        !message.contains(QLatin1String("undefined")))
        return;
    std::fprintf(stderr, "api_fuzzer: Qt said: %s\n", message.toLocal8Bit().constData());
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
// FUZZ_API_PAINT_SECONDS (default 1) bounds the processor time of each paint; a model of
// at most 1,000 cells must paint well inside a second even with the sanitizers' slowdown.
// libFuzzer's -timeout bounds the whole input (up to 16 paints and 256 operations).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char const* paintSeconds = std::getenv("FUZZ_API_PAINT_SECONDS");
    limits.maxPaintSeconds = paintSeconds ? std::atof(paintSeconds) : 1.0;
    char const* noQt = std::getenv("FUZZ_API_NO_QT");
    if (!noQt || std::strcmp(noQt, "1") != 0) {
        chartplug::ensureGuiApplication();
        warmUp();
        limits.qtBackend = true;
        char const* qtWarnings = std::getenv("FUZZ_API_QT_WARNINGS");
        if (qtWarnings && std::strcmp(qtWarnings, "1") == 0)
            qInstallMessageHandler(abortOnQtWarning);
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
