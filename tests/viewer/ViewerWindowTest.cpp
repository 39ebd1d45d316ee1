// Tests of the viewer's main window: the status line follows the chart widget.
#include "apps/viewer/ViewerWindow.h"
#include "apps/chart/PluginLoader.h"
#include "apps/viewer/ChartLoader.h"
#include "apps/viewer/ChartWidget.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace chartplug;

namespace {

TEST(ViewerWindowTest, OpensAtTheChartSizeAndItsStatusLineFollowsThePointer) {
    PluginLoader plugin(PluginLoader::locate(""));
    ViewerWindow window(
        ChartLoader::load(std::string(CHARTPLUG_EXAMPLES_DIR) + "/selection.json", {}, plugin),
        QStringLiteral("selection.json"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ChartWidget* chart = window.chartWidget();
    // The chart opens at the description's size, not shrunk to a part of the screen.
    EXPECT_EQ(chart->size(), QSize(720, 460));
    QLabel* status = window.statusBar()->findChild<QLabel*>();
    ASSERT_NE(status, nullptr);

    QPointF pos(chart->width() / 2.0, chart->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, pos, chart->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(chart, &move);
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("x: "))) << status->text().toStdString();
    EXPECT_TRUE(status->text().endsWith(QStringLiteral("zoom: 1 × 1")));

    QTest::keyClick(chart, Qt::Key_Plus);
    EXPECT_TRUE(status->text().endsWith(QStringLiteral("zoom: 1.25 × 1.25")));
    EXPECT_EQ(status->text(), chart->statusText());
}

} // namespace
