// LineRasterWorker: batches, the hand-over and the worker's loop.
#include "host/LineRasterWorker.h"

#include <system_error>
#include <utility>

namespace chartplug {

namespace {

// Segments per batch once the worker runs: big enough that handing over is rare, small
// enough that the worker starts soon after the drawing does.
std::size_t const kBatchSegments = 16384;
// Batches in flight before the drawing thread waits for the worker.
std::size_t const kMaxReady = 4;

} // namespace

LineRasterWorker::LineRasterWorker(std::size_t threshold) : m_threshold(threshold) {}

LineRasterWorker::~LineRasterWorker() {
    try {
        flush();
    } catch (...) {
        // A destructor cannot pass the worker's failure on; what was drawn stays drawn.
    }
    if (m_worker.joinable()) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_worker.join();
    }
}

void LineRasterWorker::setTarget(QImage* image, QRect const& clip) {
    drawPending();
    m_raster.setTarget(image, clip);
}

void LineRasterWorker::setPen(QRgba64 color, double width, bool caps) {
    drawPending();
    m_raster.setPen(color, width, caps);
}

void LineRasterWorker::drawPolyline(QPointF const* points, std::size_t count) {
    if (count < 2)
        return; // draws nothing, and the rasteriser's runs stay as they are
    if (!m_worker.joinable()) {
        // Until the threshold, lines are drawn as they come; past it, batched.
        m_sinceFlush += count - 1;
        if (m_sinceFlush < m_threshold) {
            m_raster.drawPolyline(points, count);
            return;
        }
    }
    m_filling.points.insert(m_filling.points.end(), points, points + count);
    m_filling.counts.push_back(std::uint32_t(count));
    m_filling.segments += count - 1;
    if (!m_worker.joinable() || m_filling.segments >= kBatchSegments)
        handOver();
}

void LineRasterWorker::flush() {
    drawPending();
    m_raster.flush();
    m_sinceFlush = 0;
}

void LineRasterWorker::drawPending() {
    if (m_worker.joinable()) {
        handOver();
        waitIdle();
    } else {
        drawBatch(m_filling);
    }
}

void LineRasterWorker::drawBatch(Batch& batch) {
    QPointF const* at = batch.points.data();
    for (std::uint32_t const count : batch.counts) {
        m_raster.drawPolyline(at, count);
        at += count;
    }
    batch.points.clear();
    batch.counts.clear();
    batch.segments = 0;
}

void LineRasterWorker::handOver() {
    if (m_filling.counts.empty())
        return;
    if (!m_worker.joinable()) {
        try {
            m_worker = std::thread(&LineRasterWorker::run, this);
        } catch (std::system_error const&) {
            // No thread to be had: this one draws everything, as it comes.
            m_threshold = std::size_t(-1);
            drawBatch(m_filling);
            return;
        }
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_ready.size() < kMaxReady || m_failure; });
    m_ready.push_back(std::move(m_filling));
    if (!m_spare.empty()) {
        m_filling = std::move(m_spare.back());
        m_spare.pop_back();
    } else {
        m_filling = Batch();
    }
    lock.unlock();
    m_wake.notify_one();
}

void LineRasterWorker::waitIdle() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return (m_ready.empty() && !m_busy) || m_failure; });
    if (m_failure) {
        std::exception_ptr failure = std::exchange(m_failure, nullptr);
        m_ready.clear();
        std::rethrow_exception(failure);
    }
}

void LineRasterWorker::run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_ready.empty(); });
        if (m_ready.empty())
            return; // stopped, everything drawn
        Batch batch = std::move(m_ready.front());
        m_ready.pop_front();
        m_busy = true;
        lock.unlock();
        std::exception_ptr failure;
        try {
            drawBatch(batch);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        m_busy = false;
        if (failure)
            m_failure = failure;
        m_spare.push_back(std::move(batch));
        m_done.notify_all();
    }
}

} // namespace chartplug
