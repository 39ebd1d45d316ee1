// Progress: reports on standard error how far a long piece of work has come.
#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

namespace chartplug {

/// Silent for work that ends within a second; after that one line a second with the
/// share done, and a closing line with the time taken. Cheap to call often: the clock is
/// read only every few thousand steps. Work of several phases (splitting lines, then
/// converting numbers) shares one object, so the second counts from the first's start.
class Progress {
public:
    /// Reports go to `out` (standard error when none is given).
    Progress(std::string what, std::size_t total, std::ostream* out = nullptr);
    /// A new phase of the same work: its name shows in the reports, `total` steps.
    void startPhase(std::string phase, std::size_t total);
    ~Progress();
    Progress(Progress const&) = delete;
    Progress& operator=(Progress const&) = delete;

    void advance(std::size_t done) {
        if (++m_calls % CallsPerClockReading == 0)
            report(done);
    }
    /// The delay after which reports begin; tests shorten it.
    static void setQuietTimeForTesting(std::chrono::milliseconds quiet);

private:
    static constexpr unsigned CallsPerClockReading = 4096;
    void report(std::size_t done);

    std::string m_what;
    std::string m_phase;
    std::size_t m_total;
    std::ostream* m_out;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_lastReport;
    unsigned m_calls = 0;
    bool m_reported = false;
};

} // namespace chartplug
