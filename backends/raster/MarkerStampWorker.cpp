// MarkerStampWorker: batches of placed markers and the threads' loop over their rows.
#include "backends/raster/MarkerStampWorker.h"

#include "backends/raster/ParkedThreads.h"

#include <QImage>

#include <algorithm>
#include <climits>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace chartplug {

namespace {

// Markers per batch: big enough that handing over is rare, small enough that the threads
// start soon after the drawing does.
std::size_t const kBatchStamps = 8192;
// Batches in flight before the drawing thread waits for the threads.
std::size_t const kRing = 4;

// The stripe height as a shift: the largest power of two not above it.
int log2Of(int stripeHeight) {
    int shift = 0;
    while (shift < 16 && (2 << shift) <= stripeHeight)
        ++shift;
    return shift;
}

} // namespace

MarkerStampWorker::MarkerStampWorker(std::size_t threshold, unsigned threads, int stripeHeight)
    : m_threshold(threads == 0 ? std::size_t(-1) : threshold),
      m_wantedThreads(std::min(threads, 255u)), m_stripeShift(log2Of(stripeHeight)) {}

MarkerStampWorker::~MarkerStampWorker() {
    finish();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    // The threads go back to the parked ones; none may still be in run() when this ends.
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_running == 0; });
}

void MarkerStampWorker::setTarget(QImage* image) {
    finish();
    m_image = image;
    m_bits =
        image ? reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image->constBits())) : nullptr;
    m_pixelsPerLine = image ? image->bytesPerLine() / 4 : 0;
    m_clip = QRect();
    m_area = QRect();
    fitOwners();
}

void MarkerStampWorker::stamp(MarkerSprites::Set& set, QRect const& clip, double left, double top) {
    if (!m_image)
        return;
    if (clip != m_clip || m_area.isNull()) {
        // A batch has one clip: the markers before go as they are.
        if (m_filling && m_filling->count > 0)
            handOver();
        m_clip = clip;
        m_area = MarkerSprites::drawableArea(*m_image, clip);
    }
    if (++m_sinceFlush > m_threshold) {
        if (m_filling || (startThreads(), m_filling)) {
            append(set, left, top);
            return;
        }
        m_threshold = std::size_t(-1); // no thread to be had: this one blends everything
    }
    MarkerSprites::Placed placed;
    if (MarkerSprites::place(set, m_pixelsPerLine, m_area, left, top, placed))
        MarkerSprites::blend(placed, m_bits, m_pixelsPerLine, m_area, INT_MIN, INT_MAX);
}

void MarkerStampWorker::append(MarkerSprites::Set& set, double left, double top) {
    // The threads place the markers: the sprites of every phase must be there for them.
    if (set.everyPhaseFor != m_pixelsPerLine)
        MarkerSprites::makeEveryPhase(set, m_pixelsPerLine);
    Batch& batch = *m_filling;
    if (batch.count == 0)
        batch.area = m_area;
    Stamp* to = batch.stamps.get() + batch.count;
#if defined(__SSE2__)
    static_assert(sizeof(Stamp) == 24);
    long long words[3];
    Stamp const stamp{&set, left, top};
    std::memcpy(words, &stamp, sizeof words);
    auto* out = reinterpret_cast<long long*>(to);
    _mm_stream_si64(out, words[0]);
    _mm_stream_si64(out + 1, words[1]);
    _mm_stream_si64(out + 2, words[2]);
#else
    *to = Stamp{&set, left, top};
#endif
    if (++batch.count == kBatchStamps)
        handOver();
}

void MarkerStampWorker::startThreads() {
    m_ring.resize(kRing);
    for (Batch& batch : m_ring)
        batch.stamps.reset(new Stamp[kBatchStamps]);
    for (unsigned share = 0; share < m_wantedThreads; ++share) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_running;
        }
        try {
            // A thread may start after the first batches were handed over: from the next.
            ParkedThreads::shared().run([this, share, first = m_handed] { run(share, first); });
        } catch (...) {
            // No thread (or no room to hand it the job): those started share the rows.
            std::lock_guard<std::mutex> lock(m_mutex);
            --m_running;
            break;
        }
        // Read by the threads only once a batch is handed over, after this loop.
        ++m_shares;
    }
    if (m_shares == 0)
        return;
    fitOwners();
    m_filling = &m_ring[0];
}

void MarkerStampWorker::fitOwners() {
    // Stripe k belongs to share k mod shares: a table, so that no thread divides for
    // each marker.
    m_owners.resize(m_image && m_shares > 0 ? std::size_t(m_image->height() >> m_stripeShift) + 1
                                            : 0);
    for (std::size_t stripe = 0; stripe < m_owners.size(); ++stripe)
        m_owners[stripe] = std::uint8_t(stripe % m_shares);
}

void MarkerStampWorker::handOver() {
    Batch& batch = *m_filling;
    batch.bits = m_bits;
    batch.pixelsPerLine = m_pixelsPerLine;
#if defined(__SSE2__)
    _mm_sfence(); // the stamps written past the caches, before the threads may read them
#endif
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_handed;
        m_wake.notify_all();
        // The next batch to fill is free once every thread is done with what it held.
        m_done.wait(lock, [this] { return m_finished + kRing > m_handed; });
        m_filling = &m_ring[m_handed % kRing];
        m_filling->done = 0;
    }
    m_filling->count = 0;
}

void MarkerStampWorker::finish() {
    m_sinceFlush = 0;
    if (!m_filling)
        return;
    if (m_filling->count > 0)
        handOver();
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_finished == m_handed; });
}

void MarkerStampWorker::run(unsigned share, std::uint64_t next) {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stop || next < m_handed; });
        if (next == m_handed) {
            // Stopped, everything stamped. The last touch of this worker, under its lock:
            // once the lock is released the destructor may go on.
            --m_running;
            m_done.notify_all();
            return;
        }
        Batch& batch = m_ring[next % kRing];
        lock.unlock();
        stampShare(batch, share);
        lock.lock();
        // Every thread takes the batches in order, so they finish in order.
        if (++batch.done == m_shares) {
            ++m_finished;
            m_done.notify_all();
        }
        ++next;
    }
}

void MarkerStampWorker::stampShare(Batch const& batch, unsigned share) const {
    int const shift = m_stripeShift;
    std::uint8_t const* const owners = m_owners.data();
    std::uint32_t* const bits = batch.bits;
    qsizetype const pixelsPerLine = batch.pixelsPerLine;
    QRect const area = batch.area;
    int const lastStripe = area.bottom() >> shift;
    Stamp const* const end = batch.stamps.get() + batch.count;
    for (Stamp const* stamp = batch.stamps.get(); stamp != end; ++stamp) {
        MarkerSprites::Set const& set = *stamp->set;
        // Stripe k holds rows [k << shift, (k + 1) << shift); a marker meets one stripe or
        // two. Rows outside the area (a marker cut by an edge) are cut off there.
        int const top = MarkerSprites::topRow(set, stamp->top);
        int const first = std::max(top, 0) >> shift;
        int const last = std::min(std::max(top + set.size - 1, 0) >> shift, lastStripe);
        MarkerSprites::Placed placed;
        bool placedYet = false;
        for (int stripe = first; stripe <= last; ++stripe) {
            if (owners[stripe] != share)
                continue;
            if (!placedYet) {
                if (!MarkerSprites::placeMade(set, area, stamp->left, stamp->top, placed))
                    break;
                placedYet = true;
            }
            MarkerSprites::blend(placed, bits, pixelsPerLine, area, stripe << shift,
                                 (stripe + 1) << shift);
        }
    }
}

} // namespace chartplug
