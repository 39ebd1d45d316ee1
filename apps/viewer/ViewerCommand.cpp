// ViewerCommand: runs chartplug-view for its command line.
#include "apps/viewer/ViewerCommand.h"

#include "apps/chart/Chart.h"
#include "apps/chart/PluginLoader.h"
#include "apps/commandline/ToolCommandLine.h"
#include "apps/rendering/Renderer.h"
#include "apps/viewer/ChartLoader.h"
#include "apps/viewer/ChartWidget.h"
#include "apps/viewer/PlatformStart.h"
#include "apps/viewer/ViewerCommandLine.h"
#include "apps/viewer/ViewerWindow.h"
#include "hostkit/GuiApplication.h"
#include "interfaces/IGraphAdapter.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdlib>
#include <future>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace chartplug {

namespace {

// Runs the viewer from its arguments to an exit status: help and version are printed first, then
// an export is tried, and otherwise a window opens. An export loads the chart and renders it to a
// file on the calling thread. A window instead starts reading the file on another thread, brings
// up Qt and the plug-in meanwhile, and joins the two when the chart is built. The plug-in loader
// is declared by the callers of exportChart and runWindow, so it outlives the chart and the window
// made with it. One timer, started on entry, serves all the reported opening times.
constexpr int BadInput = ToolCommandLine::BadInput;

// A variable that is set but empty counts as not set.
bool isSet(char const* name) {
    char const* value = std::getenv(name);
    return value && *value;
}

// Tells only whether a display is named, not whether it answers; a dead one shows up when
// QApplication is constructed under PlatformStart. The arguments carry their leading dash here, as
// collectQtArguments adds it.
bool hasDisplay(ViewerOptions const& o) {
    for (std::string const& a : o.qtArguments)
        if (a == "-platform")
            return true;
    return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

int exportChart(ViewerOptions const& o, PluginLoader const& plugin) {
    ChartLoader::Loaded loaded = ChartLoader::load(o.input, o.size, plugin, o.quickPlot);
    Renderer::renderToFile(*loaded.chart, o.exportPath);
    return 0;
}

// CHARTPLUG_VIEW_TIMES=1: the time to the first painted frame and each later frame's
// times, on standard error.
void reportTimes(ChartWidget* chart, QElapsedTimer const& started) {
    // The chart is also the context object, so the connection ends with it. The timer is captured
    // by reference and must outlive the event loop, which it does as a local of
    // ViewerCommand::run.
    QObject::connect(
        chart, &ChartWidget::framePainted, chart,
        [&started, first = true](double inputMs, double renderMs, double totalMs) mutable {
            // The first frame is reported whatever its render time; later ones only if something
            // was rendered, so a frame with renderMs 0 prints nothing.
            if (first)
                std::cerr << "open: " << started.nsecsElapsed() / 1e6
                          << " ms to the first frame (at " << QDateTime::currentMSecsSinceEpoch()
                          << " ms since 1970)\n";
            else if (renderMs > 0.0)
                std::cerr << "frame: input " << inputMs << " ms, render " << renderMs
                          << " ms, paint " << totalMs << " ms\n";
            first = false;
        });
}

int runWindow(ViewerOptions const& o, std::future<ChartDescription>& reading,
              PluginLoader const& plugin, QElapsedTimer const& started) {
    // The window is made while the file is still being read.
    QString name = QFileInfo(QString::fromStdString(o.input)).fileName();
    ViewerWindow window(name + QStringLiteral(" - chartplug-view"));
    window.setSource(o.input, o.quickPlot);
    // Waits for the reading thread and rethrows here whatever the reader threw, before the window
    // is shown. A future gives its result once, so get() cannot be called again.
    window.setChart(ChartLoader::build(reading.get(), plugin));
    window.chartWidget()->setCrosshairGraph(plugin.createGraph());
    if (qEnvironmentVariableIntValue("CHARTPLUG_VIEW_TIMES") == 1) {
        std::cerr << "load: " << started.nsecsElapsed() / 1e6 << " ms (read and build)\n";
        reportTimes(window.chartWidget(), started);
    }
    if (o.watch)
        window.watch(o.input, plugin);
    window.show();
    return QApplication::exec();
}

int openWindow(ViewerOptions const& o, char* program, QElapsedTimer const& started) {
    // Checked before the reading thread starts, so a missing display is reported without touching
    // the input.
    if (!hasDisplay(o)) {
        std::cerr << "chartplug-view: no display to open a window on: "
                  << PlatformStart::noDisplayAdvice();
        return BadInput;
    }
    // The file is read while the application starts and the plug-in loads.
    std::future<ChartDescription> reading =
        std::async(std::launch::async, ChartLoader::read, o.input, o.size, o.quickPlot);
    // The application keeps argc and argv: both live until this returns.
    std::vector<std::string> qtArgs{program};
    qtArgs.insert(qtArgs.end(), o.qtArguments.begin(), o.qtArguments.end());
    std::vector<char*> qtArgv;
    // The pointers lead into the strings of qtArgs, which must not grow or change from here on.
    // With "-style fusion" there are three strings, so qtArgc is 3 and qtArgv has a fourth, null
    // entry, as argv has by convention.
    for (std::string& a : qtArgs)
        qtArgv.push_back(a.data());
    qtArgv.push_back(nullptr);
    int qtArgc = int(qtArgs.size());
    provideRuntimeFolder();
    // Lives just around the QApplication constructor, where the platform is started; the reset
    // after it restores the message handler and prints what was held.
    std::optional<PlatformStart> starting(std::in_place);
    QApplication app(qtArgc, qtArgv.data());
    starting.reset();
    PluginLoader plugin(PluginLoader::locate(o.plugin));
    return runWindow(o, reading, plugin, started);
}

} // namespace

int ViewerCommand::run(int argc, char** argv) {
    QElapsedTimer started;
    started.start();
    return ToolCommandLine::exitStatus("chartplug-view", std::cerr, [&] {
        // The braces make a vector of strings from the range between the two pointers, leaving out
        // the program name in argv[0].
        ViewerOptions o = ViewerCommandLine::parse({argv + 1, argv + argc});
        // Help, the version and an export need no display.
        if (o.help) {
            std::cout << ViewerCommandLine::usage();
            return ToolCommandLine::Success;
        }
        if (o.version) {
            std::cout << ViewerCommandLine::version();
            return ToolCommandLine::Success;
        }
        if (!o.exportPath.empty()) {
            Renderer::formatOf(o.exportPath); // refuse before any work
            ensureGuiApplication();
            // Declared before the chart is loaded, so that the plug-in is released after the chart
            // that exportChart creates and destroys.
            PluginLoader plugin(PluginLoader::locate(o.plugin));
            return exportChart(o, plugin);
        }
        return openWindow(o, argv[0], started);
    });
}

} // namespace chartplug
