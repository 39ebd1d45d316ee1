// HostPainterTest: non-finite geometry through the Qt backend, alone and from a graph.
#include "HostGraphTest.h"

#include "backends/qt/QtPainter.h"
#include "interfaces/IStyle.h"

#include <QImage>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

namespace {

using robustness::HostGraphTest;

double const inf = std::numeric_limits<double>::infinity();
double const nan = std::numeric_limits<double>::quiet_NaN();

/// Counts what Qt says (warnings and worse) while it lives.
class QtMessageCounter {
public:
    QtMessageCounter() {
        s_count = 0;
        m_previous = qInstallMessageHandler(&QtMessageCounter::handle);
    }
    ~QtMessageCounter() { qInstallMessageHandler(m_previous); }
    int count() const { return s_count; }

private:
    static void handle(QtMsgType type, QMessageLogContext const&, QString const&) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            ++s_count;
    }
    static int s_count;
    QtMessageHandler m_previous;
};

int QtMessageCounter::s_count = 0;

int paintedPixels(QImage const& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != 0u;
    return count;
}

// Qt draws ellipses from arcs and warns ("results are undefined") for a NaN parameter; the
// backend leaves such ellipses out, silently. A finite one next to them is drawn.
TEST(HostQtPainter, NonFiniteEllipsesDrawNothingAndQtStaysQuiet) {
    chartplug::ensureGuiApplication();
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(0u);
    QtMessageCounter messages;
    {
        chartplug::QtPainter painter(&image);
        painter.setBrush(Color(0, 0, 255));
        for (Rect const& r : {Rect(nan, 5, 10, 10), Rect(5, inf, 10, 10), Rect(5, 5, nan, 10),
                              Rect(5, 5, 10, -inf)})
            painter.drawEllipse(r);
    }
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(paintedPixels(image), 0);
    {
        chartplug::QtPainter painter(&image);
        painter.drawEllipse(Rect(20, 20, 10, 10));
    }
    EXPECT_GT(paintedPixels(image), 0);
}

// End to end: non-finite and huge cells of every kind, painted by the graph through the Qt
// backend, draw the good cells and make Qt say nothing.
TEST_F(HostGraphTest, NonFiniteCellsPaintThroughQtWithoutWarnings) {
    int const kinds[] = {0, 1, 2, 3, 5};
    for (int kind : kinds) {
        int const s = model->seriesCount();
        model->resize(s + 1, 4);
        model->setSeriesKind(s, kind);
        model->setCell(s, 0, 2, 2);
        model->setCell(s, 1, nan, 3);
        model->setCell(s, 2, 4, inf);
        model->setCell(s, 3, DBL_MAX, -DBL_MAX);
    }
    load();
    // Circles are drawn as ellipses, the shape Qt warns about.
    boost::shared_ptr<IStyle> style = graph->graphStyle();
    style->setPattern(3, 1);
    graph->applyStyle(style, -1, -1);
    // Selected points draw their markers on lines too.
    for (int s = 0; s < model->seriesCount(); ++s)
        for (int p = 0; p < 4; ++p)
            model->setSelected(s, p, true);
    QtMessageCounter messages;
    EXPECT_GT(paintedPixels(), 0);
    EXPECT_EQ(messages.count(), 0);
}

} // namespace
