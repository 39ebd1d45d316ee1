// PoolBurst: word to the slab pools that many objects are about to be made in one go.
#pragma once

#include <cstddef>

namespace chartplug {

// Loading a series of a million points makes a million objects of each pooled kind, one
// after another. While a burst lives on a thread, a SlabPool that runs out of blocks on
// that thread maps several slabs at once and faults them in together (see Prefault):
// as many as it already mapped during the burst, and never more than the rest of the
// `expected` blocks needs. A pool that serves only a few blocks meanwhile still maps one
// slab at a time. Bursts nest; the innermost one counts.
class PoolBurst {
public:
    explicit PoolBurst(std::size_t expected);
    ~PoolBurst();
    PoolBurst(PoolBurst const&) = delete;
    PoolBurst& operator=(PoolBurst const&) = delete;

    std::size_t expected() const { return m_expected; }
    // Tells bursts apart, so that a pool restarts its count at each one.
    unsigned long long id() const { return m_id; }

    // The innermost burst on this thread, or null.
    static PoolBurst const* current();

private:
    std::size_t m_expected;
    unsigned long long m_id;
    PoolBurst const* m_outer;
};

} // namespace chartplug
