// LineRasterWorker: a line rasteriser fed from the drawing thread, drawing on a thread of its own.
#pragma once

#include "host/ThinLineRasterizer.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRgba64>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace chartplug {

// A series of a million points reaches the painter as half a million short paths, and the
// work of handing each over (mapping it, checking the painter's state) is as large as
// the rasterising. Once the polylines drawn since the last flush pass `threshold`
// segments, they go in batches to a thread that rasterises them in the order given while
// the drawing thread prepares the next ones; below it they are drawn on the calling thread
// as they come. Either way the rasteriser sees the same calls in the same order, so the
// picture is the same. The image may be touched by anyone else only after flush().
class LineRasterWorker {
public:
    explicit LineRasterWorker(std::size_t threshold);
    ~LineRasterWorker();
    LineRasterWorker(LineRasterWorker const&) = delete;
    LineRasterWorker& operator=(LineRasterWorker const&) = delete;

    // As on ThinLineRasterizer; target and pen changes wait for what was drawn before.
    void setTarget(QImage* image, QRect const& clip);
    void setPen(QRgba64 color, double width, bool caps);
    void drawPolyline(QPointF const* points, std::size_t count);
    // Everything drawn and every run closed: the image is up to date.
    void flush();

    static constexpr std::size_t kDefaultThreshold = 65536;

private:
    struct Batch {
        std::vector<QPointF> points;
        std::vector<std::uint32_t> counts; // points per polyline, in order
        std::size_t segments = 0;
    };

    void drawBatch(Batch& batch);
    // Everything given so far drawn, on whichever thread draws.
    void drawPending();
    // Gives the filling batch to the worker (starting it if need be).
    void handOver();
    // Until the worker has drawn everything handed over; rethrows what it failed with.
    void waitIdle();
    void run();

    ThinLineRasterizer m_raster;
    std::size_t m_threshold;
    std::size_t m_sinceFlush = 0; // segments drawn since the last flush
    Batch m_filling;

    std::thread m_worker;
    std::mutex m_mutex;
    std::condition_variable m_wake; // to the worker: a batch, or stop
    std::condition_variable m_done; // to the drawing thread: a batch finished
    std::deque<Batch> m_ready;
    std::vector<Batch> m_spare;
    bool m_busy = false;
    bool m_stop = false;
    std::exception_ptr m_failure;
};

} // namespace chartplug
