// Prefault: fault fresh memory in before it is written, on several threads when it is big.
#pragma once

#include <cstddef>

namespace chartplug {

// Makes the pages under [memory, memory + bytes) resident and writable without changing
// their contents. A page fault costs more than the zeroing behind it (on virtual machines
// far more), and the kernel takes faults on different threads side by side, so a range
// of several MiB is split among a few short-lived threads, all joined before this returns.
// Only the pages wholly inside the range are touched; a range the system cannot populate
// is faulted in by reading and rewriting one byte per page.
void prefault(void* memory, std::size_t bytes);

// Reserves room for `count` elements in a std::vector and faults the new room in, for a
// vector about to be filled by the million.
template <typename Vector> void reserveFaultedIn(Vector& vector, std::size_t count) {
    if (count <= vector.capacity())
        return;
    vector.reserve(count);
    prefault(vector.data() + vector.size(),
             (vector.capacity() - vector.size()) * sizeof(*vector.data()));
}

} // namespace chartplug
