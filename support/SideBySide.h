// SideBySide: a piece of work split among a few short-lived threads.
#pragma once

#include <cstddef>
#include <functional>

namespace chartplug {

// How many threads to split work among: `wanted`, but no more than the processors.
unsigned threadsFor(std::size_t wanted);

// Runs part(0) to part(count - 1), part 0 on this thread and the others on helper
// threads; all are done when it returns. A part whose thread cannot be started runs on
// this thread.
void runSideBySide(unsigned count, std::function<void(unsigned)> const& part);

} // namespace chartplug
