// LineRasterWorker: a line rasteriser fed from the drawing thread, drawing on threads of its own.
#pragma once

#include "backends/raster/ThinLineRasterizer.h"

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
// segments, they go in batches to `threads` threads that rasterise them in the order
// given while the drawing thread prepares the next ones, each thread drawing its share of
// the image's columns (stripes `stripeWidth` wide); below the threshold they are drawn on
// the calling thread as they come. Either way every pixel sees the same strokes in the
// same order, so the picture is the same. The image may be touched by anyone else only
// after flush().
class LineRasterWorker {
public:
    explicit LineRasterWorker(std::size_t threshold, unsigned threads = 1,
                              int stripeWidth = kDefaultStripeWidth);
    ~LineRasterWorker();
    LineRasterWorker(LineRasterWorker const&) = delete;
    LineRasterWorker& operator=(LineRasterWorker const&) = delete;

    // As on ThinLineRasterizer; target and pen changes wait for what was drawn before.
    void setTarget(QImage* image, QRect const& clip);
    void setPen(QRgba64 color, double width, bool caps);
    void drawPolyline(QPointF const* points, std::size_t count);
    // Everything drawn and every run closed: the image is up to date.
    void flush();

    static constexpr std::size_t kDefaultThreshold = 16384;
    static constexpr int kDefaultStripeWidth = 32;

private:
    // What one rasteriser is given: polylines in order, a count of 0 standing for those
    // left out (none of whose segments may draw in its share).
    struct Batch {
        std::vector<QPointF> points;
        std::vector<std::uint32_t> counts; // points per polyline, in order
    };
    // One batch per share.
    using Batches = std::vector<Batch>;
    struct Queued {
        Batches batches;
        unsigned drawn = 0; // by how many threads
    };

    static void drawBatch(ThinLineRasterizer& raster, Batch const& batch);
    static void clear(Batches& batches);
    // Everything given so far drawn, on whichever threads draw.
    void drawPending();
    // Gives the filling batch to the threads (starting them if need be).
    void handOver();
    void startThreads();
    // Until the threads have drawn everything handed over; rethrows what one failed with.
    void waitIdle();
    void run(unsigned share);

    // One rasteriser while lines are drawn here; one per thread, each with its share of
    // the columns, once the threads run.
    std::vector<ThinLineRasterizer> m_rasters;
    std::size_t m_threshold;
    unsigned m_wantedThreads;
    int m_stripeWidth;
    std::size_t m_sinceFlush = 0; // segments drawn since the last flush
    bool m_drawnSinceFlush = false;
    Batches m_filling;
    std::size_t m_fillingSegments = 0;

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;  // to the threads: a batch, or stop
    std::condition_variable m_done;  // to the drawing thread: a batch finished
    std::deque<Queued> m_ready;      // handed over, not yet drawn by every thread
    std::uint64_t m_firstQueued = 0; // the number of m_ready's front since the start
    std::vector<Batches> m_spare;
    unsigned m_busy = 0;
    bool m_stop = false;
    std::exception_ptr m_failure;
};

} // namespace chartplug
