// AllocationCounter: every heap allocation of a benchmark binary, counted.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

namespace micro {

// Every heap allocation of the process goes through the replaced operator new below.
inline unsigned long long& allocations() {
    static unsigned long long count = 0;
    return count;
}

// Allocations per iteration since `before`, as a counter of the benchmark.
inline void reportAllocations(benchmark::State& state, unsigned long long before, char const* name,
                              double per = 1.0) {
    state.counters[name] =
        benchmark::Counter(double(allocations() - before) / (double(state.iterations()) * per));
}

} // namespace micro

// The replacement itself; one translation unit per benchmark binary includes this header.
// Kept out of line: inlined, the compiler would pair the malloc of one with the free of
// the other and warn of a mismatch.
__attribute__((noinline)) void* operator new(std::size_t size) {
    ++micro::allocations();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
