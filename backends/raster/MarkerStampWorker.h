// MarkerStampWorker: marker stamps handed from the drawing thread to threads by bands of rows.
#pragma once

#include "backends/raster/MarkerSprites.h"

#include <QRect>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class QImage;

namespace chartplug {

// A scatter plot of millions of points stamps millions of markers, one after the other.
// Once the markers stamped since the last flush pass `threshold`, they are kept in
// batches that `threads` threads (none: 0) blend while the drawing thread goes on, each
// thread writing only its share of the image's rows (stripes `stripeHeight` rows high,
// a power of two) and every thread taking the batches in the order given; below the
// threshold they are blended on the calling thread as they come. Either way every pixel
// sees the same markers in the same order, so the picture is the same, bit for bit. The
// image may be touched by anyone else only after flush(); a marker's sprite set must stay
// kept (MarkerSprites) until then.
class MarkerStampWorker {
public:
    // RasterPainterOptions holds the defaults.
    MarkerStampWorker(std::size_t threshold, unsigned threads, int stripeHeight);
    ~MarkerStampWorker();
    MarkerStampWorker(MarkerStampWorker const&) = delete;
    MarkerStampWorker& operator=(MarkerStampWorker const&) = delete;

    // The image to stamp into (null: none), once what was stamped before is done.
    void setTarget(QImage* image);
    // The marker of `set` with its rectangle's top-left corner at (left, top), inside
    // `clip` (device pixels); the corner must be placeable.
    void stamp(MarkerSprites::Set& set, QRect const& clip, double left, double top);
    // Every marker given so far blended into the image.
    void flush() {
        if (m_sinceFlush != 0)
            finish();
    }

private:
    // What the drawing thread hands over: written by it before, read by the threads after.
    // A marker as stamp() was given it: each thread places the markers of its rows.
    struct Stamp {
        MarkerSprites::Set const* set;
        double left;
        double top;
    };
    struct Batch {
        // Written past the caches: a line of stamps a thread read would otherwise have to
        // come back to the drawing thread's cache before each write.
        std::unique_ptr<Stamp[]> stamps;
        std::size_t count = 0;
        QRect area; // of every stamp in it
        std::uint32_t* bits = nullptr;
        qsizetype pixelsPerLine = 0;
        // By how many threads it was stamped (under the lock), apart from what the drawing
        // thread writes.
        alignas(64) unsigned done = 0;
    };

    void finish();
    void startThreads();
    // Gives the filling batch to the threads and takes the next free one to fill.
    void handOver();
    void append(MarkerSprites::Set& set, double left, double top);
    // The owners of the stripes of the image's rows.
    void fitOwners();
    // The thread of `share`, from batch `next` (counted since the start) on.
    void run(unsigned share, std::uint64_t next);
    // The part of the batch's markers in this share's rows.
    void stampShare(Batch const& batch, unsigned share) const;

    std::size_t m_threshold;
    unsigned m_wantedThreads;
    int m_stripeShift; // stripes are 1 << m_stripeShift rows high
    std::size_t m_sinceFlush = 0;

    std::uint32_t* m_bits = nullptr;
    qsizetype m_pixelsPerLine = 0;
    QImage* m_image = nullptr;
    QRect m_clip;
    QRect m_area; // the clip within the image

    std::vector<Batch> m_ring; // batches handed over in turn
    Batch* m_filling = nullptr;
    // Per stripe of rows, the share it belongs to (fixed once the threads run).
    std::vector<std::uint8_t> m_owners;
    unsigned m_shares = 0; // threads started (ParkedThreads), each with its share of rows

    // What the threads change, apart from what the drawing thread writes at every stamp.
    alignas(64) std::mutex m_mutex;
    unsigned m_running = 0;       // threads still in run() (under the lock)
    std::uint64_t m_handed = 0;   // batches handed over since the start (under the lock)
    std::uint64_t m_finished = 0; // of them, those every thread is done with (under the lock)
    bool m_stop = false;
    std::condition_variable m_wake; // to the threads: a batch, or stop
    std::condition_variable m_done; // to the drawing thread: a batch finished
};

} // namespace chartplug
