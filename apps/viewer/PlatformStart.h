// PlatformStart: what the viewer says when Qt's platform cannot start.
#pragma once

#include <string>

namespace chartplug {

/// Qt reports a platform that cannot start (a DISPLAY that names no reachable server)
/// with its own advice, "Reinstalling the application may fix this problem", and ends
/// the process with abort(). While a PlatformStart lives, Qt's messages are held back:
/// should the start fail, the process prints only the viewer's message and exits with
/// status 2; otherwise the held messages go out as they came when it is destroyed.
class PlatformStart {
public:
    PlatformStart();
    ~PlatformStart();
    PlatformStart(PlatformStart const&) = delete;
    PlatformStart& operator=(PlatformStart const&) = delete;

    /// What to do without a display.
    static std::string noDisplayAdvice();
    /// The message for a display named but not reachable.
    static std::string unreachableDisplay();
};

} // namespace chartplug
