// chartplug-view: opens a chart description in a window to zoom, pan and select.
#include "apps/Chart.h"
#include "apps/DescriptionError.h"
#include "apps/PluginLoader.h"
#include "apps/viewer/ViewerCommandLine.h"
#include "apps/viewer/ViewerWindow.h"

#include <QApplication>
#include <QFileInfo>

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

} // namespace

int main(int argc, char** argv) {
    // Qt removes its own options (-platform, ...) from what arguments() returns.
    QApplication app(argc, argv);
    try {
        chartplug::ViewerOptions options =
            chartplug::ViewerCommandLine::parse(arguments(QApplication::arguments()));
        if (options.help) {
            std::cout << chartplug::ViewerCommandLine::usage();
            return 0;
        }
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
