// LineRasterWorker: a line rasteriser fed from the drawing thread, drawing on parked threads.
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
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace chartplug {

// A series of a million points reaches the painter as half a million short paths, and the
// work of handing each over (mapping it, checking the painter's state) is as large as
// the rasterising. Once the polylines drawn since the last flush pass `threshold`
// segments, they go in batches to `threads` threads (none: 0) that rasterise them in the order
// given while the drawing thread prepares the next ones, each thread drawing its share of
// the image's columns (stripes `stripeWidth` wide) and passing over the polylines that
// cannot draw in it; below the threshold they are drawn on the calling thread as they
// come. Either way every pixel sees the same strokes in the same order, so the picture is
// the same. The image may be touched by anyone else only after flush().
class LineRasterWorker {
public:
    // RasterPainterOptions holds the defaults.
    LineRasterWorker(std::size_t threshold, unsigned threads, int stripeWidth);
    ~LineRasterWorker();
    LineRasterWorker(LineRasterWorker const&) = delete;
    LineRasterWorker& operator=(LineRasterWorker const&) = delete;

    // As on ThinLineRasterizer; target and pen changes wait for what was drawn before.
    void setTarget(QImage* image, QRect const& clip);
    void setPen(QRgba64 color, double width, bool caps);
    void drawPolyline(QPointF const* points, std::size_t count);
    // Everything drawn and every run closed: the image is up to date.
    void flush();

private:
    // Polylines in order, read by every thread: the drawing thread only appends, whatever
    // the number of threads.

    // Polylines of one length that follow each other, in order; kJoined in `points` marks
    // polylines whose first point is the last one stored before them, not stored again (a
    // series' pieces share their end points). Polylines are shorter than 2^31 points, as
    // a path's int count.
    static constexpr std::uint32_t kJoined = std::uint32_t(1) << 31;
    struct Run {
        std::uint32_t points;
        std::uint32_t polylines;
    };
    // Consecutive polylines with the span of their x, so that a thread passes over those
    // outside its share by the dozen.
    struct Block {
        std::size_t polylines;
        std::size_t points; // stored
        std::size_t runs;
        double lowX, highX;
    };
    // The points of a batch: written by the drawing thread past the caches (the threads
    // read them next, and a line a thread read would otherwise have to come back to the
    // drawing thread's cache before each write: that transfer, not the copy, was the cost
    // of handing a short polyline over).
    struct PointBlock {
        // Storage only: a point is written before it is read, so none is made on allocating
        // (zeroing half a megabyte would fault in every page of it on the drawing thread).
        struct FreeStorage {
            void operator()(QPointF* p) const { ::operator delete(p); }
        };
        static QPointF* storage(std::size_t points) {
            return static_cast<QPointF*>(::operator new(points * sizeof(QPointF)));
        }
        std::unique_ptr<QPointF[], FreeStorage> data;
        std::size_t size = 0;
        std::size_t capacity = 0;
        PointBlock() = default;
        // A block moved from is empty, so that appending to it allocates anew.
        PointBlock(PointBlock&& other) noexcept { *this = std::move(other); }
        PointBlock& operator=(PointBlock&& other) noexcept {
            data = std::move(other.data);
            size = std::exchange(other.size, 0);
            capacity = std::exchange(other.capacity, 0);
            return *this;
        }
        // Appends the points, widening [low, high] to their x.
        void append(QPointF const* points, std::size_t count, double& low, double& high) {
            if (size + count > capacity)
                grow(size + count);
            stream(data.get() + size, points, count, low, high);
            size += count;
        }
        void grow(std::size_t points);
        static void stream(QPointF* to, QPointF const* points, std::size_t count, double& low,
                           double& high);
    };
    struct Batch {
        PointBlock points;
        std::vector<Run> runs;     // covering every polyline, in order
        std::vector<Block> blocks; // the same, a block's runs its own
    };
    struct Queued {
        Batch batch;
        unsigned drawn = 0;      // by how many threads (those passing over it included)
        std::vector<bool> skips; // per thread: none of its columns in the batch's span
    };

    // The polylines of the batch that may draw in the rasteriser's share; one that may not
    // ends the run, as reaching it would.
    static void drawBatch(ThinLineRasterizer& raster, Batch const& batch);
    // A batch kept from a worker gone, or a new one.
    static Batch freshBatch();
    // Gives the batches to the next workers (a painter a frame would otherwise map and fault
    // in the memory of its batches every frame), up to a few dozen in all.
    static void keepForLater(std::vector<Batch>& batches) noexcept;
    struct Kept;
    static Kept& kept();
    static void clear(Batch& batch);
    void appendToBlock(QPointF const* points, std::size_t count);
    void closeRun();
    void closeBlock();
    // Everything given so far drawn, on whichever threads draw.
    void drawPending();
    // Gives the filling batch to the threads (starting them if need be).
    void handOver();
    void startThreads();
    // Recycles the batches at the front that every thread is done with (lock held).
    void dropDrawnBatches();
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
    Batch m_filling;
    std::size_t m_fillingSegments = 0;
    Block m_block{};        // the polylines of m_filling after its last block
    Run m_run{};            // those of them after its last run
    QPointF m_lastAppended; // the last point of m_filling, when it has any

    unsigned m_started = 0; // threads given a share (ParkedThreads)
    unsigned m_running = 0; // of them, those still in run() (under the lock)
    std::mutex m_mutex;
    std::vector<std::condition_variable> m_wake; // to each thread: a batch for it, or stop
    std::vector<bool> m_skips;                   // scratch of handOver()
    std::condition_variable m_done;              // to the drawing thread: a batch finished
    std::deque<Queued> m_ready;                  // handed over, not yet drawn by every thread
    std::uint64_t m_firstQueued = 0;             // the number of m_ready's front since the start
    std::vector<Batch> m_spare;
    unsigned m_busy = 0;
    bool m_stop = false;
    std::exception_ptr m_failure;
};

} // namespace chartplug
