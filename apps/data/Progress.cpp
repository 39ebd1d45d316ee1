// Progress: progress lines on standard error for work that takes more than a second.
#include "apps/data/Progress.h"

#include <cstdio>
#include <iostream>

namespace chartplug {

namespace {

// Shared by all Progress objects; it serves both as the delay before the first report and as the
// gap between later ones.
std::chrono::milliseconds quietTime{1000};

double secondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

} // namespace

Progress::Progress(std::string what, std::size_t total, std::ostream* out)
    : m_what(std::move(what)), m_total(total), m_out(out ? out : &std::cerr),
      m_start(std::chrono::steady_clock::now()), m_lastReport(m_start) {}

Progress::~Progress() {
    // Work that never printed a report gets no closing line either.
    if (m_reported) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", secondsSince(m_start));
        *m_out << m_what << ": done in " << seconds << " s" << std::endl;
    }
}

// m_start and m_lastReport stay as they are, so a new phase neither restarts the delay nor
// shortens the total time.
void Progress::startPhase(std::string phase, std::size_t total) {
    m_phase = std::move(phase);
    m_total = total;
}

void Progress::setQuietTimeForTesting(std::chrono::milliseconds quiet) {
    quietTime = quiet;
}

void Progress::report(std::size_t done) {
    auto now = std::chrono::steady_clock::now();
    if (now - m_start < quietTime || (m_reported && now - m_lastReport < quietTime))
        return;
    m_lastReport = now;
    m_reported = true;
    // An empty total counts as finished, which also avoids dividing by zero. Fractions are cut
    // off: 4096 of 10000 shows 40%.
    int percent = m_total == 0 ? 100 : int(100.0 * double(done) / double(m_total));
    *m_out << m_what << ": " << (m_phase.empty() ? "" : m_phase + " ") << percent << "%"
           << std::endl;
}

} // namespace chartplug
