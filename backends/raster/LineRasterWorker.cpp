// LineRasterWorker: batches, the hand-over and the threads' loop.
#include "backends/raster/LineRasterWorker.h"

#include "backends/raster/ParkedThreads.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <system_error>
#include <utility>

namespace chartplug {

namespace {

// Segments per batch once the threads run: big enough that handing over is rare, small
// enough that the threads start soon after the drawing does.
std::size_t const kBatchSegments = 16384;
// Batches in flight before the drawing thread waits for the threads. A line of ten million
// points gives each stripe of columns a couple of dozen batches in a row, all for one
// thread: only a queue that reaches past the stripes of the others lets every thread find
// work (pan frame 1e7: 8 batches 202 ms, 32 163 ms; after the drawing thread got faster, 32
// 126-136 ms, 64 117-125, 128 128-143; 64 hold up to 16 MB of points).
std::size_t const kMaxReady = 64;
// Polylines per block: a few pixels of a dense line, a check per block for the threads.
std::size_t const kBlockPolylines = 64;
// Batches kept for the next workers: as many as one may have in flight.
std::size_t const kKeptBatches = kMaxReady + 2;

} // namespace

LineRasterWorker::LineRasterWorker(std::size_t threshold, unsigned threads, int stripeWidth)
    : m_rasters(1), m_threshold(threads == 0 ? std::size_t(-1) : threshold),
      m_wantedThreads(std::max(1u, threads)), m_stripeWidth(std::max(1, stripeWidth)) {}

LineRasterWorker::~LineRasterWorker() {
    try {
        flush();
    } catch (...) {
        // A destructor cannot pass a thread's failure on; what was drawn stays drawn.
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    for (std::condition_variable& wake : m_wake)
        wake.notify_all();
    // The threads go back to the parked ones; none may still be in run() when this ends.
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_running == 0; });
    lock.unlock();
    try {
        for (Queued& queued : m_ready)
            m_spare.push_back(std::move(queued.batch)); // left by a failure
        if (m_filling.points.capacity > 0)
            m_spare.push_back(std::move(m_filling));
    } catch (...) {
        // Without room for them in the list, those batches are freed with the worker.
    }
    keepForLater(m_spare);
}

void LineRasterWorker::setTarget(QImage* image, QRect const& clip) {
    drawPending();
    for (ThinLineRasterizer& raster : m_rasters)
        raster.setTarget(image, clip);
}

void LineRasterWorker::setPen(QRgba64 color, double width, bool caps) {
    drawPending();
    for (ThinLineRasterizer& raster : m_rasters)
        raster.setPen(color, width, caps);
}

void LineRasterWorker::drawPolyline(QPointF const* points, std::size_t count) {
    if (count < 2)
        return; // draws nothing, and the rasteriser's runs stay as they are
    m_drawnSinceFlush = true;
    if (m_started == 0) {
        // Until the threshold, lines are drawn as they come; past it, batched.
        m_sinceFlush += count - 1;
        if (m_sinceFlush < m_threshold) {
            m_rasters.front().drawPolyline(points, count);
            return;
        }
        if (m_filling.points.capacity == 0)
            m_filling = freshBatch();
    }
    appendToBlock(points, count);
    m_fillingSegments += count - 1;
    if (m_started == 0 || m_fillingSegments >= kBatchSegments)
        handOver();
}

void LineRasterWorker::PointBlock::grow(std::size_t points) {
    std::size_t const grown = std::max({2 * capacity, points, std::size_t(4096)});
    std::unique_ptr<QPointF[], FreeStorage> bigger(storage(grown));
    std::copy(data.get(), data.get() + size, bigger.get());
    data = std::move(bigger);
    capacity = grown;
}

void LineRasterWorker::PointBlock::stream(QPointF* to, QPointF const* points, std::size_t count,
                                          double& low, double& high) {
    // A NaN is passed over (it draws nothing), an infinity widens the span to everything.
    double lo = low, hi = high;
#if defined(__SSE2__)
    // QPointF is two doubles and operator new aligns to 16 bytes: each point is aligned.
    static_assert(sizeof(QPointF) == 16);
    auto* out = reinterpret_cast<double*>(to);
    auto const* in = reinterpret_cast<double const*>(points);
    for (std::size_t i = 0; i < 2 * count; i += 2) {
        __m128d const p = _mm_loadu_pd(in + i);
        _mm_stream_pd(out + i, p);
        double const x = _mm_cvtsd_f64(p);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
#else
    for (std::size_t i = 0; i < count; ++i) {
        to[i] = points[i];
        lo = std::min(lo, points[i].x());
        hi = std::max(hi, points[i].x());
    }
#endif
    low = lo;
    high = hi;
}

void LineRasterWorker::appendToBlock(QPointF const* points, std::size_t count) {
    if (m_block.polylines == 0) {
        m_block.lowX = HUGE_VAL;
        m_block.highX = -HUGE_VAL;
    }
    // A piece that starts exactly where the last one ended (QPointF's == is fuzzy) keeps
    // only its further points; its first point still widens the block's span.
    bool const joined = m_filling.points.size > 0 && points[0].x() == m_lastAppended.x() &&
                        points[0].y() == m_lastAppended.y();
    std::uint32_t const run = std::uint32_t(count) | (joined ? kJoined : 0u);
    if (run != m_run.points) {
        closeRun();
        m_run.points = run;
    }
    ++m_run.polylines;
    // The span in registers: stored and loaded again at once, it would stall the loads.
    double low = m_block.lowX, high = m_block.highX;
    if (joined) {
        low = std::min(low, points[0].x());
        high = std::max(high, points[0].x());
    }
    std::size_t const stored = count - std::size_t(joined);
    m_filling.points.append(points + joined, stored, low, high);
    m_block.lowX = low;
    m_block.highX = high;
    m_lastAppended = points[count - 1];
    m_block.points += stored;
    if (++m_block.polylines == kBlockPolylines)
        closeBlock();
}

void LineRasterWorker::closeRun() {
    if (m_run.polylines == 0)
        return;
    m_filling.runs.push_back(m_run);
    ++m_block.runs;
    m_run = Run{};
}

void LineRasterWorker::closeBlock() {
    if (m_block.polylines == 0)
        return;
    closeRun();
    m_filling.blocks.push_back(m_block);
    m_block = Block{};
}

void LineRasterWorker::flush() {
    // Markers flush before every stamp: with nothing drawn since, nothing is open.
    if (!m_drawnSinceFlush)
        return;
    m_drawnSinceFlush = false;
    drawPending();
    for (ThinLineRasterizer& raster : m_rasters)
        raster.flush();
    m_sinceFlush = 0;
}

void LineRasterWorker::drawPending() {
    if (m_started > 0) {
        handOver();
        waitIdle();
    } else {
        closeBlock();
        drawBatch(m_rasters.front(), m_filling);
        clear(m_filling);
        m_fillingSegments = 0;
    }
}

void LineRasterWorker::drawBatch(ThinLineRasterizer& raster, Batch const& batch) {
    QPointF const* at = batch.points.data.get();
    Run const* run = batch.runs.data();
    for (Block const& block : batch.blocks) {
        if (!raster.mayDrawInShare(block.lowX, block.highX)) {
            raster.flush(); // where polylines were left out: the run ends
            at += block.points;
            run += block.runs;
            continue;
        }
        for (Run const* end = run + block.runs; run != end; ++run) {
            // A joined polyline's first point is the one stored before it (in this batch).
            std::size_t const joined = (run->points & kJoined) ? 1 : 0;
            std::size_t const points = run->points & ~kJoined;
            for (std::uint32_t i = 0; i < run->polylines; ++i) {
                raster.drawPolyline(at - joined, points);
                at += points - joined;
            }
        }
    }
}

struct LineRasterWorker::Kept {
    std::mutex mutex;
    std::vector<Batch> batches;
};

LineRasterWorker::Kept& LineRasterWorker::kept() {
    // Never destroyed: a worker may end after the statics do.
    static Kept& kept = *new Kept;
    return kept;
}

void LineRasterWorker::keepForLater(std::vector<Batch>& batches) noexcept {
    {
        Kept& shelf = kept();
        std::lock_guard<std::mutex> lock(shelf.mutex);
        try {
            shelf.batches.reserve(kKeptBatches);
            for (Batch& batch : batches) {
                if (shelf.batches.size() == kKeptBatches)
                    break;
                // One grown for a polyline longer than a batch is not kept: its memory would
                // stay with the process for good.
                if (batch.points.capacity > 2 * kBatchSegments)
                    continue;
                clear(batch);
                shelf.batches.push_back(std::move(batch));
            }
        } catch (...) {
            // Without room to keep them the batches are freed: the next worker makes its own.
        }
    }
    batches.clear(); // those not kept, freed outside the lock
}

LineRasterWorker::Batch LineRasterWorker::freshBatch() {
    {
        Kept& shelf = kept();
        std::lock_guard<std::mutex> lock(shelf.mutex);
        if (!shelf.batches.empty()) {
            Batch batch = std::move(shelf.batches.back());
            shelf.batches.pop_back();
            return batch;
        }
    }
    // Room for a whole batch of short polylines at once: grown step by step, the big
    // buffers would be mapped and unmapped again and again, and every unmapping
    // interrupts the threads drawing.
    Batch batch;
    batch.points.capacity = 2 * kBatchSegments;
    batch.points.data.reset(PointBlock::storage(batch.points.capacity));
    batch.runs.reserve(kBatchSegments / kBlockPolylines + 1);
    batch.blocks.reserve(kBatchSegments / kBlockPolylines + 1);
    return batch;
}

void LineRasterWorker::clear(Batch& batch) {
    batch.points.size = 0;
    batch.runs.clear();
    batch.blocks.clear();
}

void LineRasterWorker::startThreads() {
    // Every share goes on from the rasteriser as it stands, an open run included.
    ThinLineRasterizer const current = m_rasters.front();
    m_rasters.assign(m_wantedThreads, current);
    m_wake = std::vector<std::condition_variable>(m_wantedThreads);
    for (unsigned share = 0; share < m_wantedThreads; ++share) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_running;
        }
        try {
            ParkedThreads::shared().run([this, share] { run(share); });
        } catch (...) {
            // No thread (system_error) or no room for the job (bad_alloc): either way it
            // will not run, and must not be waited for.
            std::lock_guard<std::mutex> lock(m_mutex);
            --m_running;
            break; // the threads started share the columns
        }
        ++m_started;
    }
    unsigned const started = std::max(1u, m_started);
    m_rasters.resize(started);
    for (unsigned share = 0; share < started; ++share)
        m_rasters[share].setColumnShare(int(share), int(started), m_stripeWidth);
}

void LineRasterWorker::handOver() {
    if (m_fillingSegments == 0)
        return;
    closeBlock();
    if (m_started == 0) {
        startThreads();
        if (m_started == 0) {
            // No thread to be had: this one draws everything, as it comes.
            m_threshold = std::size_t(-1);
            drawBatch(m_rasters.front(), m_filling);
            clear(m_filling);
            m_fillingSegments = 0;
            return;
        }
    }
    // The threads none of whose columns the batch may draw in pass over it unwoken.
    double low = HUGE_VAL, high = -HUGE_VAL;
    for (Block const& block : m_filling.blocks) {
        low = std::min(low, block.lowX);
        high = std::max(high, block.highX);
    }
    std::vector<bool>& skips = m_skips;
    skips.assign(m_rasters.size(), false);
    unsigned skipped = 0;
    for (std::size_t share = 0; share < m_rasters.size() && m_rasters.size() > 1; ++share) {
        // Only the drawing thread changes a rasteriser's share and clip: reading them races
        // with nothing.
        skips[share] = !m_rasters[share].mayDrawInShare(low, high);
        skipped += skips[share];
    }
#if defined(__SSE2__)
    _mm_sfence(); // the points written past the caches, before the threads may read them
#endif
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_ready.size() < kMaxReady || m_failure; });
    // The batch moves only once its place in the queue is made: a failed allocation
    // leaves it filling, whole.
    m_ready.push_back(Queued{Batch{}, skipped, skips});
    m_ready.back().batch = std::move(m_filling);
    m_fillingSegments = 0;
    dropDrawnBatches();
    if (!m_spare.empty()) {
        m_filling = std::move(m_spare.back());
        m_spare.pop_back();
    }
    lock.unlock();
    for (std::size_t share = 0; share < m_rasters.size(); ++share) {
        if (!skips[share])
            m_wake[share].notify_one();
    }
    // After the threads have their batch; without room for a new one, the next points
    // grow the empty one left filling.
    if (m_filling.points.capacity == 0)
        m_filling = freshBatch();
}

void LineRasterWorker::dropDrawnBatches() {
    // A batch every thread has drawn can be filled again. Keeping it must not throw (a
    // thread calls this outside every handler of its own): without room it is dropped,
    // and a fresh one is made when needed.
    while (!m_ready.empty() && m_ready.front().drawn == m_rasters.size()) {
        clear(m_ready.front().batch);
        try {
            m_spare.push_back(std::move(m_ready.front().batch));
        } catch (...) {
        }
        m_ready.pop_front();
        ++m_firstQueued;
    }
}

void LineRasterWorker::waitIdle() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_busy == 0 && (m_ready.empty() || m_failure); });
    if (m_failure) {
        std::exception_ptr failure = std::exchange(m_failure, nullptr);
        m_firstQueued += m_ready.size();
        m_ready.clear();
        std::rethrow_exception(failure);
    }
}

void LineRasterWorker::run(unsigned share) {
    std::unique_lock<std::mutex> lock(m_mutex);
    std::uint64_t next = 0;  // the next batch for this thread, counted since the start
    bool passedOver = false; // batches gone before this thread came to them
    auto const batchWaiting = [&] {
        if (next < m_firstQueued) {
            // Passed over, or dropped after a failure.
            next = m_firstQueued;
            passedOver = true;
        }
        return !m_failure && next < m_firstQueued + m_ready.size();
    };
    ThinLineRasterizer& raster = m_rasters[share];
    for (;;) {
        m_wake[share].wait(lock, [&] { return m_stop || batchWaiting(); });
        if (!batchWaiting()) {
            // Stopped, everything drawn. The last touch of this worker, under its lock:
            // once the lock is released the destructor may go on.
            --m_running;
            m_done.notify_all();
            return;
        }
        Queued& queued = m_ready[std::size_t(next - m_firstQueued)];
        bool const skip = queued.skips[share]; // counted as drawn when handed over
        ++m_busy;
        lock.unlock();
        std::exception_ptr failure;
        try {
            // Where polylines were left out, the run ends.
            if (std::exchange(passedOver, false) || skip)
                raster.flush();
            if (!skip)
                drawBatch(raster, queued.batch);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        --m_busy;
        if (failure && !m_failure)
            m_failure = failure;
        if (!skip)
            ++queued.drawn;
        ++next;
        dropDrawnBatches();
        m_done.notify_all();
    }
}

} // namespace chartplug
