// PlatformStart: Qt's messages held back while the platform starts.
#include "apps/viewer/PlatformStart.h"

#include "apps/commandline/ToolCommandLine.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <vector>

namespace chartplug {

namespace {

// The file may still be read on another thread, which may log as well.
std::mutex g_heldMutex;
std::vector<std::string> g_held;
// Holds one handler, so only one PlatformStart may live at a time: a second would store holdOrEnd
// here and the handler before it would be lost.
QtMessageHandler g_previous = nullptr;

std::string environment(char const* name) {
    char const* value = std::getenv(name);
    return value ? value : "";
}

// Qt aborts the process once the handler of a fatal message returns, so the exit has to happen in
// here. _Exit skips static destructors and exit handlers, and the messages held so far are dropped
// with the process.
void holdOrEnd(QtMsgType type, QMessageLogContext const& context, QString const& message) {
    if (type == QtFatalMsg) {
        std::cerr << PlatformStart::unreachableDisplay();
        std::fflush(stderr);
        std::_Exit(ToolCommandLine::BadInput);
    }
    std::lock_guard<std::mutex> lock(g_heldMutex);
    g_held.push_back(qFormatLogMessage(type, context, message).toStdString());
}

} // namespace

PlatformStart::PlatformStart() {
    g_previous = qInstallMessageHandler(holdOrEnd);
}

PlatformStart::~PlatformStart() {
    // The old handler goes back first, so that a message logged from here on is not added to the
    // list being written out.
    qInstallMessageHandler(g_previous);
    std::lock_guard<std::mutex> lock(g_heldMutex);
    for (std::string const& line : g_held)
        std::cerr << line << "\n";
    g_held.clear();
}

std::string PlatformStart::noDisplayAdvice() {
    return "set DISPLAY (X11) or WAYLAND_DISPLAY,\n"
           "or run it with QT_QPA_PLATFORM=offscreen; --export FILE writes the chart without a "
           "window\n";
}

std::string PlatformStart::unreachableDisplay() {
    std::string named;
    // With DISPLAY=:5 alone the text reads "no display answers at DISPLAY=:5: set DISPLAY ...",
    // and a second variable is joined with " or ". With neither set, nothing stands between
    // "answers" and the colon.
    for (char const* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        std::string const value = environment(name);
        if (!value.empty())
            named += (named.empty() ? " at " : " or ") + (name + ("=" + value));
    }
    return "chartplug-view: no display answers" + named + ": " + noDisplayAdvice();
}

} // namespace chartplug
