// chartplug-view: opens a chart description in a window to zoom, pan and select.
#include "apps/chart/Chart.h"
#include "apps/description/DescriptionError.h"
#include "apps/chart/PluginLoader.h"
#include "apps/viewer/ViewerCommandLine.h"
#include "apps/viewer/ViewerWindow.h"

#include <QApplication>
#include <QFileInfo>

#include <cstring>
#include <exception>
#include <iostream>

namespace {

constexpr int BadInput = 2;

std::vector<std::string> arguments(QStringList const& all) {
    std::vector<std::string> args;
    for (int i = 1; i < all.size(); ++i)
        args.push_back(all[i].toStdString());
    return args;
}

bool asksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // Help needs no display.
    if (asksForHelp(argc, argv)) {
        std::cout << chartplug::ViewerCommandLine::usage();
        return 0;
    }
    // Qt removes its own options (-platform, ...) from what arguments() returns.
    QApplication app(argc, argv);
    try {
        chartplug::ViewerOptions options =
            chartplug::ViewerCommandLine::parse(arguments(QApplication::arguments()));
        chartplug::PluginLoader plugin(chartplug::PluginLoader::locate(options.plugin));
        std::unique_ptr<chartplug::Chart> chart =
            chartplug::ViewerCommandLine::open(options, plugin);
        QString name = QFileInfo(QString::fromStdString(options.input)).fileName();
        chartplug::ViewerWindow window(std::move(chart),
                                       name + QStringLiteral(" - chartplug-view"));
        window.show();
        return QApplication::exec();
    } catch (chartplug::DescriptionError const& e) {
        std::cerr << e.what() << "\n";
        return BadInput;
    } catch (std::exception const& e) {
        std::cerr << "chartplug-view: " << e.what() << "\n";
        return 1;
    }
}
