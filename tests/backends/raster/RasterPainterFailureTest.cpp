// Tests that a failure on the raster backend's line threads reaches the drawing thread as
// an exception, and never ends the process.
#include "backends/raster/RasterPainter.h"
#include "hostkit/GuiApplication.h"

#include <QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace {

// While armed, every allocation on a thread other than the arming one fails.
std::atomic<bool> g_armed{false};
std::thread::id g_armingThread;

// While set, the drawing thread's allocations succeed this many more times, then fail.
thread_local long t_allocationsLeft = -1;

bool failsHere() {
    if (t_allocationsLeft == 0)
        return true;
    if (t_allocationsLeft > 0)
        --t_allocationsLeft;
    return g_armed.load(std::memory_order_acquire) && std::this_thread::get_id() != g_armingThread;
}

class FailingOtherThreads {
public:
    FailingOtherThreads() {
        g_armingThread = std::this_thread::get_id();
        g_armed.store(true, std::memory_order_release);
    }
    ~FailingOtherThreads() { g_armed.store(false, std::memory_order_release); }
};

// A dense run across the whole image, on threads from the first segment.
void drawDenseLine(chartplug::RasterPainter& painter) {
    painter.setRenderHint(RenderHintAntialiasing, true);
    painter.setPen(Pen(Color(0, 0, 0), 1.0));
    for (int i = 0; i < 400; ++i) {
        PainterPath piece;
        piece.moveTo(i * 0.5, 5);
        piece.lineTo(i * 0.5 + 0.25, 95);
        piece.lineTo(i * 0.5 + 0.5, 5);
        painter.drawPath(piece);
    }
}

chartplug::RasterPainterOptions onThreads() {
    chartplug::RasterPainterOptions options;
    options.lineThreadThreshold = 1;
    options.lineThreads = 2;
    return options;
}

} // namespace

// The replacements pair malloc with free; GCC takes free in a replaced delete for a
// mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (failsHere())
        throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

TEST(RasterBackendFailure, ALineThreadsFailureIsThrownOnTheDrawingThread) {
    chartplug::ensureGuiApplication();
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    chartplug::RasterPainter painter(&image, onThreads());
    {
        FailingOtherThreads const failing;
        drawDenseLine(painter);
        EXPECT_THROW(painter.flush(), std::bad_alloc);
    }
    // The backend goes on drawing afterwards.
    drawDenseLine(painter);
    EXPECT_NO_THROW(painter.flush());
    EXPECT_NE(image.pixel(50, 50), qRgb(255, 255, 255));
}

TEST(RasterBackendFailure, APainterDestroyedWithAFailurePendingEndsQuietly) {
    chartplug::ensureGuiApplication();
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    FailingOtherThreads const failing;
    {
        chartplug::RasterPainter painter(&image, onThreads());
        drawDenseLine(painter);
    } // flushes: the failure cannot leave a destructor, and must not end the process
    SUCCEED();
}

// Every allocation the drawing thread makes while handing lines to the threads may fail in
// turn: the painter throws, and still ends (a thread counted as started that never was
// would keep its destructor waiting).
TEST(RasterBackendFailure, AFailedAllocationOnTheDrawingThreadLeavesThePainterToEnd) {
    chartplug::ensureGuiApplication();
    QImage image(200, 100, QImage::Format_RGB32);
    int failures = 0;
    for (long allowed = 0; allowed < 400; ++allowed) {
        image.fill(Qt::white);
        chartplug::RasterPainter painter(&image, onThreads());
        t_allocationsLeft = allowed;
        try {
            drawDenseLine(painter);
            painter.flush();
        } catch (std::bad_alloc const&) {
            ++failures;
        }
        t_allocationsLeft = -1;
    }
    EXPECT_GT(failures, 0);
}
