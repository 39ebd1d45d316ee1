// minimal-host: the smallest complete host of the chartplug plug-in.
//
//   minimal-host OUT.png
//
// Loads the module, builds a model of one line and one point series, adds axes and a
// title, lays out, paints into an image and writes it.
#include "backends/qt/QtPainter.h"
#include "host/Region.h"
#include "hostkit/GuiApplication.h"
#include "hostkit/RangeSettings.h"
#include "hostkit/TableModel.h"
#include "interfaces/IGraphAdapter.h"

#include <QImage>
#include <QString>

#include <boost/make_shared.hpp>

#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    chartplug::ensureGuiApplication(); // real font metrics need a Qt application

    // 1. Load the plug-in and create a graph.
    void* module = dlopen(CHARTPLUG_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "cannot load %s: %s\n", CHARTPLUG_PLUGIN_PATH, dlerror());
        return 1;
    }
    using GetGraphFunction = IGraphAdapter* (*)();
    auto getGraph = reinterpret_cast<GetGraphFunction>(dlsym(module, "GetGraph"));
    if (!getGraph) {
        std::fprintf(stderr, "%s has no GetGraph\n", CHARTPLUG_PLUGIN_PATH);
        return 1;
    }
    std::unique_ptr<IGraphAdapter> graph(getGraph());

    // 2. The data: series are rows of cells; kind 1 is a line, kind 0 points.
    auto model = boost::make_shared<chartplug::TableModel>();
    std::vector<Point> wave, marks;
    for (int i = 0; i <= 40; ++i)
        wave.emplace_back(i * 0.25, std::sin(i * 0.25));
    for (int i = 0; i <= 10; ++i)
        marks.emplace_back(i, std::cos(i));
    model->addSeries(1, wave);
    model->addSeries(0, marks);

    // 3. The visible ranges, borrowed by the graph: keep them alive as long as it.
    chartplug::RangeSettings settings(0, 10, -1.2, 1.2);

    // 4. The call order the graph expects.
    graph->setModel(model);
    graph->setSettings(&settings);
    graph->addAxis(AxisBottom, 0);
    graph->addAxis(AxisLeft, 0);
    graph->setTitle(L"Minimal host");
    Region const whole(Rect(0, 0, 640, 400));
    graph->setRegion(whole);
    graph->loadSeries(0, unsigned(model->seriesCount()), unsigned(model->pointCount()));
    graph->setRegion(whole); // gives the new elements their transform

    // 5. Paint (pass -1: background and frame too) and save.
    QImage image(640, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        chartplug::QtPainter painter(&image);
        graph->paint(painter, -1);
    }
    graph.reset(); // destroy graphs before unloading the module
    dlclose(module);
    return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
