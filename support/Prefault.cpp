// Prefault: the page rounding, the split among threads and the fallback.
#include "support/Prefault.h"

#include "support/SideBySide.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace chartplug {

namespace {

// Below this a thread costs more than the faults it takes over.
std::size_t const kBytesPerThread = std::size_t(4) << 20;
// Past four threads the populate calls mostly wait for each other.
unsigned const kMaxThreads = 4;

std::size_t pageSize() {
    static std::size_t const size = std::size_t(sysconf(_SC_PAGESIZE));
    return size;
}

void populate(char* begin, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    if (madvise(begin, bytes, MADV_POPULATE_WRITE) == 0)
        return;
#endif
    // Older kernels: one write fault per page, the byte written being the one read.
    std::size_t const page = pageSize();
    for (std::size_t offset = 0; offset < bytes; offset += page) {
        auto* byte = reinterpret_cast<volatile char*>(begin + offset);
        *byte = *byte;
    }
}

} // namespace

void prefault(void* memory, std::size_t bytes) {
    std::size_t const page = pageSize();
    auto const start = reinterpret_cast<std::uintptr_t>(memory);
    std::uintptr_t const first = (start + page - 1) & ~std::uintptr_t(page - 1);
    std::uintptr_t const last = (start + bytes) & ~std::uintptr_t(page - 1);
    if (bytes == 0 || last <= first)
        return;
    char* const begin = reinterpret_cast<char*>(first);
    std::size_t const pages = (last - first) / page;

    unsigned const threads =
        threadsFor(std::min<std::size_t>((last - first) / kBytesPerThread, kMaxThreads));
    if (threads < 2) {
        populate(begin, last - first);
        return;
    }
    // Whole pages per part.
    std::size_t const pagesPerPart = (pages + threads - 1) / threads;
    runSideBySide(threads, [&](unsigned i) {
        std::size_t const from = std::min(pages, i * pagesPerPart);
        std::size_t const to = std::min(pages, from + pagesPerPart);
        if (to > from)
            populate(begin + from * page, (to - from) * page);
    });
}

} // namespace chartplug
