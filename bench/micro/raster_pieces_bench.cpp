// Micro-benchmark of the raster backend alone: a dense line as the plug-in hands it over,
// half a million two-segment pieces through drawPath, on the line threads or without.
#include "backends/raster/RasterPainter.h"
#include "host/PainterPath.h"
#include "hostkit/GuiApplication.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The harness's line of n points over a 1500-pixel plot, in device units.
struct DenseLine {
    std::vector<double> xs, ys;
    explicit DenseLine(std::size_t n) : xs(n), ys(n) {
        std::uint64_t state = 42;
        for (std::size_t i = 0; i < n; ++i) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            double const noise = (double(state >> 33) / 2147483648.0 - 0.5) * 20.0;
            xs[i] = 60.0 + double(i) * 1500.0 / double(n);
            ys[i] = 500.0 - (std::sin(double(i) * 0.001) * 100.0 + noise) * 4.0;
        }
    }
};

// range(0): points; range(1): line threads (0: none). The CPU column is the drawing
// thread's: what bounds a frame while the threads keep up.
void BM_RasterPieces(benchmark::State& state) {
    chartplug::ensureGuiApplication();
    DenseLine const line(std::size_t(state.range(0)));
    QImage image(1600, 1000, QImage::Format_RGB32);
    chartplug::RasterPainterOptions options;
    options.lineThreads = unsigned(state.range(1));
    PainterPath piece;
    for (auto _ : state) {
        image.fill(Qt::white);
        chartplug::RasterPainter painter(&image, options);
        painter.setRenderHint(RenderHintAntialiasing, true);
        painter.setClipRect(Rect(60, 20, 1500, 950));
        painter.setPen(Pen(Color(31, 119, 180), 1.0));
        for (std::size_t i = 0; i + 2 < line.xs.size(); i += 2) {
            piece.clear();
            piece.moveTo(line.xs[i], line.ys[i]);
            piece.lineTo(line.xs[i + 1], line.ys[i + 1]);
            piece.lineTo(line.xs[i + 2], line.ys[i + 2]);
            painter.drawPath(piece);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RasterPieces)
    ->ArgsProduct({{100000, 1000000}, {0, 4}})
    ->ArgNames({"points", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
