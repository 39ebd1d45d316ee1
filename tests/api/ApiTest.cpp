// Tests of the plug-in as a host sees it: loaded with dlopen, reached through GetGraph.
#include "LoadedGraph.h"

#include "backends/qt/QtPainter.h"
#include "host/StringLoader.h"
#include "hostkit/GuiApplication.h"
#include "interfaces/IStyle.h"

#include <QColor>
#include <QImage>

#include <boost/make_shared.hpp>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace {

using apitest::ApiTest;
using apitest::LoadedGraphTest;
using apitest::Plugin;

/// Defined symbols of the module's dynamic symbol table, as "type name" pairs.
std::set<std::pair<char, std::string>> dynamicSymbols(std::string const& path) {
    // Stays empty when the pipe cannot be opened or nm prints nothing usable, so a caller has to
    // treat an empty set as a failed listing, not as a module without symbols.
    std::set<std::pair<char, std::string>> symbols;
    // The quotes keep a path with spaces in one piece for the shell. Errors from nm are dropped,
    // so a failure shows only as missing output.
    std::string const command = "nm -D --defined-only '" + path + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return symbols;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream in(line);
        std::string address, type, name;
        // A line such as "0000000000001139 T GetGraph" yields the pair ('T', "GetGraph"). A line
        // with fewer than three fields fails the extraction and is skipped.
        if (in >> address >> type >> name)
            symbols.emplace(type[0], name);
    }
    pclose(pipe);
    return symbols;
}

TEST_F(ApiTest, OnlyGetGraphIsExported) {
    auto const symbols = dynamicSymbols(Plugin::instance().path());
    // Stops here so that a failed nm run is not mistaken for a module that exports the wrong
    // functions.
    ASSERT_FALSE(symbols.empty()) << "nm gave nothing for " << Plugin::instance().path();
    std::set<std::string> functions;
    for (auto const& symbol : symbols) {
        char const t = symbol.first;
        // T and t are code, W and w weak symbols, i indirect functions. Data symbols carry other
        // letters and do not count against the module.
        if (t == 'T' || t == 't' || t == 'W' || t == 'w' || t == 'i')
            functions.insert(symbol.second);
    }
    // one function, under its undecorated C name
    EXPECT_EQ(functions, std::set<std::string>{"GetGraph"});
}

TEST_F(ApiTest, EveryCallGivesAnIndependentGraph) {
    std::unique_ptr<IGraphAdapter> first = newGraph();
    std::unique_ptr<IGraphAdapter> second = newGraph();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first.get(), second.get());
    // Only the first graph is changed; the second must still read as freshly made.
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

// The first graph of the process creates the two defaults before any other permanent
// style exists, so they take the first two permanent ids.
TEST_F(ApiTest, DefaultStylesTakeTheFirstPermanentIds) {
    std::unique_ptr<IGraphAdapter> graph = newGraph();
    boost::shared_ptr<IStyle> view = graph->graphStyle();
    EXPECT_EQ(view->primaryHandle().id(), -1);
    EXPECT_EQ(view->secondaryHandle().id(), -2);
    std::unique_ptr<IGraphAdapter> later = newGraph();
    EXPECT_EQ(later->graphStyle()->primaryHandle().id(), -1);
    EXPECT_EQ(later->graphStyle()->secondaryHandle().id(), -2);
    // Permanent ids count downwards. The test asks for less than -2, not exactly -3, because other
    // tests in the same process create permanent styles too.
    EXPECT_LT(graph->createStyleId(3, true), -2);
}

TEST_F(ApiTest, ModelAndSettingsRoundTrip) {
    std::unique_ptr<IGraphAdapter> graph = newGraph();
    EXPECT_FALSE(graph->model());
    EXPECT_EQ(graph->settings(), nullptr);
    auto model = boost::make_shared<chartplug::TableModel>();
    chartplug::RangeSettings settings(0, 10, 0, 10);
    graph->setModel(model);
    graph->setSettings(&settings);
    // Both getters are compared by identity: the graph has to hand back the very objects it was
    // given, not equal copies.
    EXPECT_EQ(graph->model(), model);
    EXPECT_EQ(graph->settings(), &settings);
    auto const marked = graph->markedPoints();
    EXPECT_EQ(marked.first, Point());
    EXPECT_EQ(marked.second, Point());
}

TEST_F(ApiTest, StringTableIsRegisteredByTheModule) {
    StringLoader const& strings = StringLoader::instance();
    // A string's key holds 193 in its upper bits and the entry's index in the low 16, so entry 2
    // is 12648448 + 2 = 12648450.
    EXPECT_EQ(strings.load((193u << 16) | 0u), L"%L1");
    EXPECT_TRUE(strings.contains((193u << 16) | 1u));
    EXPECT_EQ(strings.load((193u << 16) | 1u), L"");
    EXPECT_EQ(strings.load((193u << 16) | 2u), L"Arial");
    // three entries and no more
    EXPECT_FALSE(strings.contains((193u << 16) | 3u));
}

TEST_F(LoadedGraphTest, StylesReadThroughTheInterface) {
    int const id = graph->createStyleId(3, true);
    // Must succeed before the view is read, or the checks below would describe some other style.
    ASSERT_TRUE(graph->applyStyleId(id, 1, 0));
    boost::shared_ptr<IStyle> const point = graph->elementStyle(1, 0);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->primaryHandle().id(), id);
    // The test sets neither colour nor size itself, so these are the values a style created with
    // these arguments reads as.
    EXPECT_EQ(point->color(3), Color(0, 0, 255).rgba());
    EXPECT_EQ(point->size(3), 3.0);
}

TEST_F(LoadedGraphTest, PaintsIntoAnImage) {
    chartplug::ensureGuiApplication();
    QImage image(320, 240, QImage::Format_ARGB32);
    // A new QImage has undefined pixels. Starting transparent also keeps unpainted pixels out of
    // the white count, since the comparison below includes alpha.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter's life before the pixels are read.
        chartplug::QtPainter painter(&image);
        ASSERT_TRUE(graph->paint(painter, -1));
    }
    int background = 0, blue = 0, other = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Each pixel lands in exactly one count. Pure series blue (0, 0, 255) counts as blue,
            // while an edge pixel blended half with white, about (127, 127, 255), fails the red
            // limit and goes to other.
            QColor const c = image.pixelColor(x, y);
            if (c == QColor(255, 255, 255))
                ++background;
            else if (c.blue() > 200 && c.red() < 100 && c.green() < 100)
                ++blue;
            else
                ++other;
        }
    }
    // Of 320 * 240 = 76800 pixels, more than 38400 must be white. The two limits of 50 are loose,
    // so that font and smoothing differences between machines do not matter.
    EXPECT_GT(background, image.width() * image.height() / 2); // mostly white
    EXPECT_GT(blue, 50);                                       // series in their colour
    EXPECT_GT(other, 50);                                      // frame, axes, labels
}

} // namespace
