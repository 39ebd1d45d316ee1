// Tests of the viewer's main window: tool bar, saving, the series list, watching the file.
#include "apps/viewer/ViewerWindow.h"

#include "apps/chart/Chart.h"
#include "apps/chart/PluginLoader.h"
#include "apps/viewer/ChartLoader.h"
#include "apps/viewer/ChartWatcher.h"
#include "apps/viewer/ChartWidget.h"
#include "apps/viewer/GraphView.h"
#include "apps/viewer/SeriesList.h"
#include "hostkit/TableModel.h"
#include "interfaces/IGraphAdapter.h"
#include "interfaces/ILegend.h"
#include "interfaces/ILegendItem.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace chartplug;

namespace {

// Drives a real ViewerWindow through keys, mouse, actions and its Save dialog, and reads the
// effect from the chart inside it. Each test gets its own temporary directory with a chart file,
// loaded and shown by the fixture. The watching tests then change files on disk and wait for the
// window to take them up, which happens only while the event loop runs. A reload puts another
// Chart into the window, so the helpers look it up on each call.
PluginLoader const& plugin() {
    static PluginLoader const loader(PluginLoader::locate(""));
    return loader;
}

// Two point series in a 420x300 chart: with the series list beside it the window fits the
// offscreen screen.
QByteArray chartText(double lastY) {
    return QStringLiteral(R"({
  "size": [420, 300],
  "range": {"x": [0, 10], "y": [0, 10]},
  "legend": {"position": "top"},
  "series": [
    {"kind": "point", "name": "first", "data": [[2, 2], [5, 5], [8, %1]]},
    {"kind": "point", "name": "second", "data": [[1, 9], [9, 1]]}
  ]
})")
        .arg(lastY)
        .toUtf8();
}

// The file is closed, and so flushed, on return. A failed ASSERT leaves only this helper; the
// calling test goes on.
void write(QString const& path, QByteArray const& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// As editors save: a new file renamed over the old one.
void replace(QString const& path, QByteArray const& text) {
    QString temporary = path + QStringLiteral(".new");
    write(temporary, text);
    // QFile::rename refuses to overwrite, so the old file must go first. For a moment there is no
    // file at the path, and a watcher has to cope with that.
    QFile::remove(path);
    ASSERT_TRUE(QFile::rename(temporary, path));
}

// Writes the chart file, loads it and opens the window as the program would have it: the name as
// title text, the path as the source, no watching until a test asks for it.
class ViewerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.filePath(QStringLiteral("chart.json"));
        write(path, chartText(8));
        window = std::make_unique<ViewerWindow>(ChartLoader::load(path.toStdString(), {}, plugin()),
                                                QStringLiteral("chart.json"));
        window->setSource(path.toStdString());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    ChartWidget& chart() { return *window->chartWidget(); }
    IGraphAdapter& graph() { return *chart().graph(); }
    // A reference to the model belongs to the chart of the moment; after a reload it has to be
    // fetched again.
    TableModel& model() { return *chart().chart()->layout().model; }
    // Takes the first label found in the status bar, so another label put there could be picked up
    // instead.
    QLabel* status() { return window->statusBar()->findChild<QLabel*>(); }
    void trigger(char const* name) {
        QAction* a = window->action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }

    // Declared before the window so that it is destroyed after it: the files stay in place as long
    // as a window may be watching them.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<ViewerWindow> window;
};

TEST_F(ViewerWindowTest, OpensAtTheChartSizeAndItsStatusLineFollowsThePointer) {
    // The chart opens at the description's size, not shrunk to a part of the screen.
    EXPECT_EQ(chart().size(), QSize(420, 300));
    ASSERT_NE(status(), nullptr);
    // The middle of the chart lies inside the plotted ranges, so the status line has coordinates
    // to show.
    QPointF pos(chart().width() / 2.0, chart().height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, pos, chart().mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&chart(), &move);
    EXPECT_TRUE(status()->text().startsWith(QStringLiteral("x: ")))
        << status()->text().toStdString();
    EXPECT_TRUE(status()->text().endsWith(QStringLiteral("zoom: 1 × 1")));

    // No mouse event follows the key, so the zoom in the status line must be refreshed by the zoom
    // itself. One step takes 1 to 1.25 in both directions.
    QTest::keyClick(&chart(), Qt::Key_Plus);
    EXPECT_TRUE(status()->text().endsWith(QStringLiteral("zoom: 1.25 × 1.25")));
    EXPECT_EQ(status()->text(), chart().statusText());
}

TEST_F(ViewerWindowTest, ToolBarActionsAndTheirShortcutsDriveTheChart) {
    auto* bar = window->findChild<QToolBar*>(QStringLiteral("navigation"));
    ASSERT_NE(bar, nullptr);
    for (char const* name : {"home", "back", "forward", "pan", "zoom", "save"})
        EXPECT_TRUE(bar->actions().contains(window->action(QString::fromLatin1(name)))) << name;
    // A fresh window has only its opening view, so there is nothing to go back to.
    EXPECT_FALSE(window->action(QStringLiteral("back"))->isEnabled());

    // Keys go through the window's shortcuts, as a user types them.
    QTest::keyClick(&chart(), Qt::Key_O);
    EXPECT_EQ(chart().tool(), ChartWidget::Tool::Zoom);
    EXPECT_TRUE(window->action(QStringLiteral("zoom"))->isChecked());
    QTest::keyClick(&chart(), Qt::Key_P);
    EXPECT_EQ(chart().tool(), ChartWidget::Tool::Pan);
    EXPECT_TRUE(window->action(QStringLiteral("pan"))->isChecked());

    trigger("zoom");
    Point a = graph().dataToDevice().map(Point(2, 2));
    Point b = graph().dataToDevice().map(Point(6, 6));
    // QTest takes whole pixels, so the corners are cut down a little. The box spans about 4 of 10
    // units, a zoom near 2.5, which is why the check below asks only for more than 2.
    QTest::mousePress(&chart(), Qt::LeftButton, Qt::NoModifier, QPoint(int(a.x()), int(a.y())));
    QTest::mouseMove(&chart(), QPoint(int(b.x()), int(b.y())));
    QTest::mouseRelease(&chart(), Qt::LeftButton, Qt::NoModifier, QPoint(int(b.x()), int(b.y())));
    EXPECT_GT(graph().zoomX(), 2.0);
    EXPECT_TRUE(window->action(QStringLiteral("back"))->isEnabled());

    QTest::keyClick(&chart(), Qt::Key_Left, Qt::AltModifier);
    // The zoom is the only step so far, so one step back must reach the opening view and leave the
    // zoom ahead for forward.
    EXPECT_TRUE(GraphView::isHome(graph()));
    EXPECT_TRUE(window->action(QStringLiteral("forward"))->isEnabled());
    QTest::keyClick(&chart(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_GT(graph().zoomX(), 2.0);
    QTest::keyClick(&chart(), Qt::Key_Home);
    EXPECT_TRUE(GraphView::isHome(graph()));
}

TEST_F(ViewerWindowTest, SaveAsWritesTheFileChosenInTheDialog) {
    QTest::keyClick(&chart(), Qt::Key_Plus);
    QString target = dir.filePath(QStringLiteral("saved"));
    // The dialog is modal: answer it once it is up. No extension: the filter's is added.
    QTimer poll;
    bool answered = false;
    int polls = 0;
    QStringList chosen;
    // The key that opens the dialog does not return until the dialog is closed. This runs inside
    // the dialog's own event loop and is the one place that can answer it, so the timer has to be
    // started before the key is sent.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Null until the dialog is up, and for any other modal widget; the timer then simply tries
        // again.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || answered)
            return;
        // Never hang the suite: a dialog that does not take the name is cancelled.
        if (++polls > 250) {
            static_cast<QDialog*>(dialog)->reject();
            return;
        }
        // The filter first: changing it rewrites the name's extension.
        if (polls == 1) {
            // The name is left for the next tick, so that whatever the new filter changes has
            // happened before the name is typed.
            dialog->selectNameFilter(QStringLiteral("SVG drawing (*.svg)"));
            return;
        }
        // Typed into the name field, as a user does (selectFile leaves a focused field
        // alone).
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name)
            return;
        name->setText(target);
        // Kept for the failure messages only: it shows the name and directory the dialog held when
        // accepted.
        chosen = QStringList{name->text(), dialog->directory().path()};
        // Set before accepting, so a tick that arrives during or after it leaves the dialog alone.
        answered = true;
        // QFileDialog declares accept as protected, while QDialog has it public. It is virtual, so
        // the call still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
    });
    poll.start(20);
    QTest::keyClick(&chart(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(answered) << chosen.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(QFile::exists(target + QStringLiteral(".svg"))) << chosen.join(' ').toStdString();

    QString png = dir.filePath(QStringLiteral("view.png"));
    // Saves without the dialog, by the path alone.
    EXPECT_TRUE(window->exportChart(png));
    EXPECT_EQ(QImage(png).size(), chart().size());
}

TEST_F(ViewerWindowTest, SeriesListHidesAndShowsASeries) {
    SeriesList* list = window->seriesList();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("second"));
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
    std::size_t const elements = graph().elements().size();

    // A click on the check box, where the style draws it.
    QRect row = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(row.left() + 8, row.center().y()));
    if (list->item(1)->checkState() == Qt::Checked) // a style with the box elsewhere
        list->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(model().seriesKind(1), 4);
    // Each point is an element of its own, so hiding the second series with its two points takes
    // away two.
    EXPECT_EQ(graph().elements().size(), elements - 2);
    EXPECT_FALSE(chart().series()[1].visible);
    // The legend entry stays, greyed.
    boost::shared_ptr<ILegend> legend = graph().legend().lock();
    // The graph hands out only a weak pointer; the lock is empty when there is no legend, and the
    // checks below dereference it.
    ASSERT_TRUE(legend);
    ASSERT_EQ(legend->count(), 2);
    // The series list keeps the true colour while the legend shows the greyed one, so it can serve
    // to check both the greying and the return.
    Color const colour = chart().series()[1].color;
    EXPECT_NE(legend->item(1).lock()->color().rgba(), colour.rgba());
    EXPECT_EQ(legend->item(0).lock()->color().rgba(), chart().series()[0].color.rgba());

    list->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(model().seriesKind(1), 0);
    EXPECT_EQ(graph().elements().size(), elements);
    EXPECT_EQ(legend->item(1).lock()->color().rgba(), colour.rgba());
    EXPECT_EQ(legend->count(), 2);
}

TEST_F(ViewerWindowTest, WatchReloadsKeepingTheViewAndKeepsTheLastGoodChartOnBadInput) {
    window->watch(path.toStdString(), plugin());
    // Choosing the zoom tool and then panning directly on the widget leaves pan active, with a
    // zoomed view and a hidden series for the reload to carry over.
    trigger("zoom");
    chart().setTool(ChartWidget::Tool::Pan);
    QTest::keyClick(&chart(), Qt::Key_Plus);
    chart().setSeriesVisible(1, false);
    // A copy, not a reference into the chart, so it outlives the reload.
    Rect const view = GraphView::visibleData(graph());
    // Old chart pointers are only compared, never dereferenced, since a reload may have destroyed
    // what they point to.
    Chart* before = chart().chart();

    // Runs the event loop until the widget holds another chart or 5 seconds have passed, and
    // returns at once when it does.
    auto reloaded = [&](Chart* old) {
        return QTest::qWaitFor([&] { return chart().chart() != old; }, 5000);
    };
    // Rewritten in place, then replaced by a rename: both reload.
    write(path, chartText(3));
    ASSERT_TRUE(reloaded(before));
    Chart* first = chart().chart();
    EXPECT_TRUE(GraphView::same(GraphView::visibleData(graph()), view));
    // The new file says nothing about visibility: the hidden state comes from the chart before and
    // must be put on the new one, in the list and in the model.
    EXPECT_FALSE(chart().series()[1].visible);
    EXPECT_EQ(model().seriesKind(1), 4);
    replace(path, chartText(4));
    ASSERT_TRUE(reloaded(first));
    Chart* good = chart().chart();
    EXPECT_TRUE(GraphView::same(GraphView::visibleData(graph()), view));

    // A file cut short mid-write: the chart stays, the status bar says why.
    write(path, chartText(5).left(60));
    // Waits for the message rather than for a new chart, as the point is that the chart does not
    // change.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->reloadError().isEmpty(); }, 5000));
    EXPECT_EQ(chart().chart(), good);
    EXPECT_TRUE(window->reloadError().contains(QStringLiteral("chart.json")))
        << window->reloadError().toStdString();
    write(path, chartText(6));
    ASSERT_TRUE(reloaded(good));
    // A good reload also clears the message left by the bad one.
    EXPECT_TRUE(window->reloadError().isEmpty());
}

TEST_F(ViewerWindowTest, WatchFollowsTheDataFileADescriptionReads) {
    QString data = dir.filePath(QStringLiteral("prices.csv"));
    write(data, "t,v\n1,2\n2,3\n");
    QString description = dir.filePath(QStringLiteral("live.json"));
    // The data file is named relative to the description, so it is looked for in the same
    // temporary directory.
    write(description, R"({"size": [420, 300], "range": {"x": [0, 10], "y": [0, 10]},
                          "series": [{"kind": "line", "name": "v",
                                      "csv": {"file": "prices.csv", "x": "t", "y": "v"}}]})");
    // Takes the place of the chart the fixture loaded; the window then watches live.json and the
    // CSV file it reads.
    window->setChart(ChartLoader::load(description.toStdString(), {}, plugin()));
    window->watch(description.toStdString(), plugin());
    EXPECT_EQ(chart().chart()->layout().pointCount, 2);

    // A script appending rows writes a new file and renames it over the old one.
    replace(data, "t,v\n1,2\n2,3\n3,5\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return chart().chart()->layout().pointCount == 3; }, 5000));
    // Written in place after the rename. The count goes from 3 to 4 only if the watch has moved on
    // to the new file and was not lost with the old one.
    write(data, "t,v\n1,2\n2,3\n3,5\n4,4\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return chart().chart()->layout().pointCount == 4; }, 5000));
}

} // namespace
