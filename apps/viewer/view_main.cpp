// chartplug-view: opens a chart description in a window to zoom, pan and select.
#include "apps/chart/Chart.h"
#include "apps/chart/PluginLoader.h"
#include "apps/data/InputError.h"
#include "apps/rendering/Renderer.h"
#include "apps/viewer/ChartLoader.h"
#include "apps/viewer/ChartWidget.h"
#include "apps/viewer/PlatformStart.h"
#include "apps/viewer/ViewerCommandLine.h"
#include "apps/viewer/ViewerWindow.h"
#include "hostkit/GuiApplication.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdlib>
#include <exception>
#include <future>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int BadInput = 2;

bool isSet(char const* name) {
    char const* value = std::getenv(name);
    return value && *value;
}

bool hasDisplay(chartplug::ViewerOptions const& o) {
    for (std::string const& a : o.qtArguments)
        if (a == "-platform")
            return true;
    return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

int exportChart(chartplug::ViewerOptions const& o, chartplug::PluginLoader const& plugin) {
    chartplug::ChartLoader::Loaded loaded =
        chartplug::ChartLoader::load(o.input, o.size, plugin, o.csvDelimiter);
    chartplug::Renderer::renderToFile(*loaded.chart, o.exportPath);
    return 0;
}

// CHARTPLUG_VIEW_TIMES=1: the time to the first painted frame and each later frame's
// times, on standard error.
void reportTimes(chartplug::ChartWidget* chart, QElapsedTimer const& started) {
    QObject::connect(
        chart, &chartplug::ChartWidget::framePainted, chart,
        [&started, first = true](double inputMs, double renderMs, double totalMs) mutable {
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

int runWindow(chartplug::ViewerOptions const& o, std::future<chartplug::ChartDescription>& reading,
              chartplug::PluginLoader const& plugin, QElapsedTimer const& started) {
    // The window is made while the file is still being read.
    QString name = QFileInfo(QString::fromStdString(o.input)).fileName();
    chartplug::ViewerWindow window(name + QStringLiteral(" - chartplug-view"));
    window.setSource(o.input, o.csvDelimiter);
    window.setChart(chartplug::ChartLoader::build(reading.get(), plugin));
    if (qEnvironmentVariableIntValue("CHARTPLUG_VIEW_TIMES") == 1) {
        std::cerr << "load: " << started.nsecsElapsed() / 1e6 << " ms (read and build)\n";
        reportTimes(window.chartWidget(), started);
    }
    if (o.watch)
        window.watch(o.input, plugin);
    window.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    QElapsedTimer started;
    started.start();
    chartplug::ViewerOptions options;
    try {
        options =
            chartplug::ViewerCommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (chartplug::InputError const& e) {
        std::cerr << e.what() << "\n";
        return BadInput;
    }
    // Help, the version and an export need no display.
    if (options.help) {
        std::cout << chartplug::ViewerCommandLine::usage();
        return 0;
    }
    if (options.version) {
        std::cout << chartplug::ViewerCommandLine::version();
        return 0;
    }
    try {
        if (!options.exportPath.empty()) {
            chartplug::Renderer::formatOf(options.exportPath); // refuse before any work
            chartplug::ensureGuiApplication();
            chartplug::PluginLoader plugin(chartplug::PluginLoader::locate(options.plugin));
            return exportChart(options, plugin);
        }
        if (!hasDisplay(options)) {
            std::cerr << "chartplug-view: no display to open a window on: "
                      << chartplug::PlatformStart::noDisplayAdvice();
            return BadInput;
        }
        // The file is read while the application starts and the plug-in loads.
        std::future<chartplug::ChartDescription> reading =
            std::async(std::launch::async, chartplug::ChartLoader::read, options.input,
                       options.size, options.csvDelimiter);
        // The application keeps argc and argv: both live until main returns.
        std::vector<std::string> qtArgs{argv[0]};
        qtArgs.insert(qtArgs.end(), options.qtArguments.begin(), options.qtArguments.end());
        std::vector<char*> qtArgv;
        for (std::string& a : qtArgs)
            qtArgv.push_back(a.data());
        qtArgv.push_back(nullptr);
        int qtArgc = int(qtArgs.size());
        chartplug::provideRuntimeFolder();
        std::optional<chartplug::PlatformStart> starting(std::in_place);
        QApplication app(qtArgc, qtArgv.data());
        starting.reset();
        chartplug::PluginLoader plugin(chartplug::PluginLoader::locate(options.plugin));
        return runWindow(options, reading, plugin, started);
    } catch (chartplug::InputError const& e) {
        std::cerr << e.what() << "\n";
        return BadInput;
    } catch (std::exception const& e) {
        std::cerr << "chartplug-view: " << e.what() << "\n";
        return 1;
    }
}
