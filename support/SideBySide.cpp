// SideBySide: the helpers, started and joined.
#include "support/SideBySide.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace chartplug {

unsigned threadsFor(std::size_t wanted) {
    // hardware_concurrency() may return 0 when the number is unknown; that counts as one
    // processor.
    unsigned const hardware = std::max(1u, std::thread::hardware_concurrency());
    return unsigned(std::min<std::size_t>(wanted, hardware));
}

void runSideBySide(unsigned count, std::function<void(unsigned)> const& part) {
    std::vector<std::thread> helpers;
    unsigned started = 1;
    for (; started < count; ++started) {
        try {
            helpers.emplace_back(part, started);
        } catch (std::system_error const&) {
            break;
        }
    }
    // With count 4 and a failed start at 2, parts 2 and 3 run here, before part 0.
    for (unsigned i = started; i < count; ++i)
        part(i);
    if (count > 0)
        part(0);
    // Callers pass lambdas that capture their locals by reference, so no helper may outlive this
    // call.
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace chartplug
