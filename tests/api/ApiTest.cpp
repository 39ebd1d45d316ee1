// Tests of the plug-in as a host sees it: loaded with dlopen, reached through GetGraph.
#include "elements/GraphElement.h"
#include "elements/IElementAdapter.h"
#include "host/GuiApplication.h"
#include "host/QtPainter.h"
#include "host/RangeSettings.h"
#include "host/Region.h"
#include "host/StringLoader.h"
#include "host/TableModel.h"
#include "interfaces/ContourElementBackDoor.h"
#include "interfaces/IGraphAdapter.h"
#include "interfaces/IStyle.h"
#include "interfaces/RegionElement.h"
#include "style/PropertyStyle.h"

#include <QColor>
#include <QImage>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

using GetGraphFunction = IGraphAdapter* (*)();

/// The module, loaded once for the whole test program exactly as a host loads it.
class Plugin {
public:
    static Plugin& instance() {
        static Plugin plugin;
        return plugin;
    }

    std::string const& path() const { return m_path; }
    bool isLoaded() const { return m_handle && m_getGraph; }
    std::string const& error() const { return m_error; }

    std::unique_ptr<IGraphAdapter> newGraph() const {
        return std::unique_ptr<IGraphAdapter>(m_getGraph());
    }

private:
    Plugin() {
        char const* path = std::getenv("CHARTPLUG_PLUGIN");
        if (!path) {
            m_error = "CHARTPLUG_PLUGIN is not set";
            return;
        }
        m_path = path;
        m_handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) {
            m_error = dlerror();
            return;
        }
        m_getGraph = reinterpret_cast<GetGraphFunction>(dlsym(m_handle, "GetGraph"));
        if (!m_getGraph)
            m_error = dlerror();
    }
    // The module stays loaded until the process ends: objects it made may outlive tests.

    void* m_handle = nullptr;
    GetGraphFunction m_getGraph = nullptr;
    std::string m_path;
    std::string m_error;
};

class ApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Plugin::instance().isLoaded()) << Plugin::instance().error();
    }

    std::unique_ptr<IGraphAdapter> newGraph() { return Plugin::instance().newGraph(); }
};

/// Defined symbols of the module's dynamic symbol table, as "type name" pairs.
std::set<std::pair<char, std::string>> dynamicSymbols(std::string const& path) {
    std::set<std::pair<char, std::string>> symbols;
    std::string const command = "nm -D --defined-only '" + path + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return symbols;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream in(line);
        std::string address, type, name;
        if (in >> address >> type >> name)
            symbols.emplace(type[0], name);
    }
    pclose(pipe);
    return symbols;
}

TEST_F(ApiTest, OnlyGetGraphIsExported) {
    auto const symbols = dynamicSymbols(Plugin::instance().path());
    ASSERT_FALSE(symbols.empty()) << "nm gave nothing for " << Plugin::instance().path();
    std::set<std::string> functions;
    for (auto const& symbol : symbols) {
        char const t = symbol.first;
        if (t == 'T' || t == 't' || t == 'W' || t == 'w' || t == 'i')
            functions.insert(symbol.second);
    }
    EXPECT_EQ(functions, std::set<std::string>{"GetGraph"});
    // GetGraph has C linkage: its name is not decorated
    EXPECT_NE(dlsym(RTLD_DEFAULT, "GetGraph"), dlsym(RTLD_DEFAULT, "_Z8GetGraphv"));
}

TEST_F(ApiTest, EveryCallGivesAnIndependentGraph) {
    std::unique_ptr<IGraphAdapter> first = newGraph();
    std::unique_ptr<IGraphAdapter> second = newGraph();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first.get(), second.get());
    first->setTitle(L"First");
    first->zoom(2, 2);
    EXPECT_TRUE(second->title().empty());
    EXPECT_EQ(second->zoomX(), 1.0);
    // both share the process-wide default styles
    EXPECT_EQ(first->graphStyle()->primaryHandle().id(),
              second->graphStyle()->primaryHandle().id());
    first.reset(); // through the virtual destructor
    EXPECT_EQ(second->title(), L"");
    EXPECT_EQ(second->zoomX(), 1.0);
}

TEST_F(ApiTest, DefaultStylesArePermanentAndShared) {
    std::unique_ptr<IGraphAdapter> graph = newGraph();
    boost::shared_ptr<IStyle> view = graph->graphStyle();
    int const graphDefault = view->primaryHandle().id();
    int const axisDefault = view->secondaryHandle().id();
    EXPECT_LT(graphDefault, 0);
    EXPECT_LT(axisDefault, 0);
    EXPECT_NE(graphDefault, axisDefault);
    int const next = graph->createStyleId(3, true);
    EXPECT_LT(next, std::min(graphDefault, axisDefault));
}

TEST_F(ApiTest, ModelAndSettingsRoundTrip) {
    std::unique_ptr<IGraphAdapter> graph = newGraph();
    EXPECT_FALSE(graph->model());
    EXPECT_EQ(graph->settings(), nullptr);
    auto model = boost::make_shared<chartplug::TableModel>();
    chartplug::RangeSettings settings(0, 10, 0, 10);
    graph->setModel(model);
    graph->setSettings(&settings);
    EXPECT_EQ(graph->model(), model);
    EXPECT_EQ(graph->settings(), &settings);
    auto const marked = graph->markedPoints();
    EXPECT_EQ(marked.first, Point());
    EXPECT_EQ(marked.second, Point());
}

TEST_F(ApiTest, StringTableIsRegisteredByTheModule) {
    StringLoader const& strings = StringLoader::instance();
    EXPECT_EQ(strings.load((193u << 16) | 0u), L"%L1");
    EXPECT_TRUE(strings.contains((193u << 16) | 1u));
    EXPECT_EQ(strings.load((193u << 16) | 1u), L"");
    EXPECT_EQ(strings.load((193u << 16) | 2u), L"Arial");
}

class LoadedGraphTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        graph = newGraph();
        model->addSeries(1, {Point(1, 1), Point(4, 6), Point(8, 3)});
        model->addSeries(0, {Point(2, 8), Point(6, 2)});
        model->addSeries(2, {Point(2, 2), Point(5, 8), Point(8, 2)});
        graph->setModel(model);
        graph->setSettings(&settings);
        graph->addAxis(AxisBottom, 0);
        graph->addAxis(AxisLeft, 0);
        graph->loadSeries(0, 3, 3);
        graph->setRegion(Region(Rect(0, 0, 320, 240)));
    }

    boost::shared_ptr<chartplug::TableModel> model = boost::make_shared<chartplug::TableModel>();
    chartplug::RangeSettings settings{0, 10, 0, 10};
    std::unique_ptr<IGraphAdapter> graph;
};

TEST_F(LoadedGraphTest, ElementsCastToTheirInterfacesOnTheHostSide) {
    std::vector<boost::shared_ptr<GraphElement>>& elements = graph->elements();
    ASSERT_EQ(elements.size(), 4u); // a line, two points, a contour
    for (auto const& element : elements) {
        auto* adapter = dynamic_cast<IElementAdapter*>(element.get());
        ASSERT_NE(adapter, nullptr);
        int series = -2, point = -2;
        adapter->index(series, point);
        EXPECT_GE(series, 0);
    }
    auto* contour = elements[3].get();
    auto* region = dynamic_cast<RegionElement*>(contour);
    auto* backDoor = dynamic_cast<ContourElementBackDoor*>(contour);
    ASSERT_NE(region, nullptr);
    ASSERT_NE(backDoor, nullptr);
    EXPECT_GT(region->polygon().size(), 0u);
    backDoor->setMarkOne();
    EXPECT_TRUE(backDoor->isMarkOne());
    // a point series element is no region
    EXPECT_EQ(dynamic_cast<RegionElement*>(elements[1].get()), nullptr);
}

TEST_F(LoadedGraphTest, StyleViewsCastToPropertyStyle) {
    boost::shared_ptr<IStyle> views[] = {graph->graphStyle(), graph->elementStyle(1, -1),
                                         graph->elementStyle(1, 0)};
    for (auto const& view : views) {
        ASSERT_TRUE(view);
        auto* property = dynamic_cast<PropertyStyle*>(view.get());
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->detachMode(), 3);
    }
    boost::shared_ptr<PropertyStyle> created = graph->createStyle(3, true);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->color(3), Color(0, 0, 255).rgba());
    EXPECT_TRUE(graph->applyStyle(created, 1, -1));
}

TEST_F(LoadedGraphTest, PaintsIntoAnImage) {
    chartplug::ensureGuiApplication();
    QImage image(320, 240, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        chartplug::QtPainter painter(&image);
        ASSERT_TRUE(graph->paint(painter, -1));
    }
    int background = 0, blue = 0, other = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QColor const c = image.pixelColor(x, y);
            if (c == QColor(255, 255, 255))
                ++background;
            else if (c.blue() > 200 && c.red() < 100 && c.green() < 100)
                ++blue;
            else
                ++other;
        }
    }
    EXPECT_GT(background, image.width() * image.height() / 2); // mostly white
    EXPECT_GT(blue, 50);                                        // series in their colour
    EXPECT_GT(other, 50);                                       // frame, axes, labels
}

} // namespace
