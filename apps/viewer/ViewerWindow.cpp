// ViewerWindow: the main window of chartplug-view: the chart, its tools, series and status.
#include "apps/viewer/ViewerWindow.h"

#include "apps/chart/Chart.h"
#include "apps/data/InputError.h"
#include "apps/viewer/ChartWatcher.h"
#include "apps/viewer/ChartWidget.h"
#include "apps/viewer/SeriesList.h"
#include "apps/viewer/ViewerHelp.h"

#include <QAction>
#include <QActionGroup>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <exception>

namespace chartplug {

namespace {

// Builds the main window around a chart widget and keeps the menus, tool bar and status labels in
// step with it. The constructor makes the actions first, then gives the same action objects to the
// tool bar and the menus, which look them up by object name. User commands go to the chart widget,
// and its history and tool signals come back through updateActions. A chart enters through
// setChart; once watch has been called, a file change runs reload, which swaps in the new chart or
// keeps the old one and shows the error.
QString const kFilters =
    QStringLiteral("PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)");

// The extension of the chosen filter when the name has none of ours.
QString withExtension(QString path, QString const& filter) {
    // The lower-case copy serves the test alone, so the name keeps its spelling: "Plot.PNG" comes
    // back unchanged, while "plot.jpg" with the SVG filter becomes "plot.jpg.svg".
    QString lower = path.toLower();
    for (char const* ext : {".png", ".svg", ".pdf"})
        if (lower.endsWith(QLatin1String(ext)))
            return path;
    if (filter.contains(QLatin1String("*.svg")))
        return path + QStringLiteral(".svg");
    if (filter.contains(QLatin1String("*.pdf")))
        return path + QStringLiteral(".pdf");
    // PNG also covers an empty filter string.
    return path + QStringLiteral(".png");
}

} // namespace

// Leaves the window complete but without a chart, so that it can be shown while the chart is still
// being read; setChart fills it later.
ViewerWindow::ViewerWindow(QString const& title, QWidget* parent)
    : QMainWindow(parent), m_chartWidget(new ChartWidget(this)), m_status(new QLabel(this)),
      m_error(new QLabel(this)) {
    setWindowTitle(title);
    setCentralWidget(m_chartWidget);
    statusBar()->addWidget(m_status, 1);
    // A permanent widget stays visible while showMessage covers the ordinary ones, so a "Saved"
    // message hides the status text for a while but not a reload error.
    statusBar()->addPermanentWidget(m_error);
    m_error->setStyleSheet(QStringLiteral("color: #b00020"));
    m_error->hide();
    connect(m_chartWidget, &ChartWidget::statusChanged, m_status, &QLabel::setText);

    m_seriesList = new SeriesList(m_chartWidget);
    m_seriesDock = new QDockWidget(tr("Series"), this);
    m_seriesDock->setObjectName(QStringLiteral("series"));
    m_seriesDock->setWidget(m_seriesList);
    // Leaving out DockWidgetFloatable lets the list be closed or moved to another side, but not
    // torn off as a window of its own.
    m_seriesDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    addDockWidget(Qt::RightDockWidgetArea, m_seriesDock);
    // Hidden until setChart finds series to list.
    m_seriesDock->hide();

    // The tool bar and menus fetch the actions by name, so createActions has to run first. The
    // View menu also takes the dock's toggle action, so the dock must exist by now.
    createActions();
    createToolBar();
    createMenus();
    // Connected after the actions exist, because updateActions dereferences what action() finds.
    connect(m_chartWidget, &ChartWidget::historyChanged, this, &ViewerWindow::updateActions);
    connect(m_chartWidget, &ChartWidget::toolChanged, this, &ViewerWindow::updateActions);
    updateActions();
    m_chartWidget->setFocus();
}

ViewerWindow::ViewerWindow(ChartLoader::Loaded loaded, QString const& title, QWidget* parent)
    : ViewerWindow(title, parent) {
    setChart(std::move(loaded));
}

// The dock's visibility and width are settled before the final resize, because the window's size
// hint depends on both. A reload takes another path, replaceChart, and leaves the window size
// alone.
void ViewerWindow::setChart(ChartLoader::Loaded loaded) {
    m_files = loaded.files;
    m_chartWidget->setChart(std::move(loaded.chart), std::move(loaded.series));
    m_seriesDock->setVisible(!m_chartWidget->series().empty());
    // As wide as the names need, not the list's generous default.
    int listWidth =
        std::max(m_seriesList->sizeHintForColumn(0) + 2 * m_seriesList->frameWidth() + 8, 100);
    // With a column hint of 120 and a frame of 1 the minimum is 120 + 2 + 8 = 130 and the maximum
    // 260; short names stop at the floor of 100.
    m_seriesList->setMinimumWidth(listWidth);
    m_seriesList->setMaximumWidth(listWidth * 2);
    // Qt would shrink a first show to two thirds of the screen; the chart asks for its size.
    resize(sizeHint().boundedTo(screen()->availableSize()));
}

// The child widgets need no delete here: Qt destroys them with their parent.
ViewerWindow::~ViewerWindow() = default;

// --- actions ---------------------------------------------------------------------------

QAction* ViewerWindow::addAction(QString const& name, QString const& text,
                                 QKeySequence const& key) {
    // The window is the parent and the name is the key, which is how action() finds it again. Qt
    // activates a shortcut once its action sits in a widget, which createToolBar and createMenus
    // see to.
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    if (!key.isEmpty())
        a->setShortcut(key);
    return a;
}

// Returns null for an unknown name; the callers here pass names that createActions has registered.
QAction* ViewerWindow::action(QString const& name) const {
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

void ViewerWindow::createActions() {
    QStyle* s = style();
    QAction* home = addAction(QStringLiteral("home"), tr("&Home"), QKeySequence(Qt::Key_Home));
    // setShortcuts replaces the key given to addAction, so that key has to be listed again beside
    // the extra one.
    home->setShortcuts({QKeySequence(Qt::Key_Home), QKeySequence(Qt::Key_H)});
    home->setIcon(s->standardIcon(QStyle::SP_DirHomeIcon));
    home->setToolTip(tr("Reset the view: no zoom, no pan (Home, H, R)"));
    connect(home, &QAction::triggered, m_chartWidget, &ChartWidget::home);

    QAction* back = addAction(QStringLiteral("back"), tr("&Back"), QKeySequence::Back);
    back->setShortcuts({QKeySequence(QKeySequence::Back), QKeySequence(Qt::Key_Backspace)});
    back->setIcon(s->standardIcon(QStyle::SP_ArrowBack));
    back->setToolTip(tr("Back to the previous view (Alt+Left, Backspace)"));
    connect(back, &QAction::triggered, m_chartWidget, &ChartWidget::back);

    QAction* forward = addAction(QStringLiteral("forward"), tr("&Forward"), QKeySequence::Forward);
    forward->setIcon(s->standardIcon(QStyle::SP_ArrowForward));
    forward->setToolTip(tr("Forward to the next view (Alt+Right)"));
    connect(forward, &QAction::triggered, m_chartWidget, &ChartWidget::forward);

    // An action group is exclusive by default: checking one tool unchecks the other.
    m_tools = new QActionGroup(this);
    QAction* pan = addAction(QStringLiteral("pan"), tr("&Pan"), QKeySequence(Qt::Key_P));
    pan->setToolTip(tr("Pan tool: a left drag moves the view (P)"));
    QAction* zoom = addAction(QStringLiteral("zoom"), tr("&Zoom"), QKeySequence(Qt::Key_O));
    zoom->setToolTip(tr("Zoom tool: a left drag zooms to its rectangle (O)"));
    for (QAction* tool : {pan, zoom}) {
        tool->setCheckable(true);
        m_tools->addAction(tool);
    }
    // triggered fires on user activation and not on setChecked, so updateActions can set the check
    // marks without calling setTool again.
    connect(pan, &QAction::triggered, this,
            [this] { m_chartWidget->setTool(ChartWidget::Tool::Pan); });
    connect(zoom, &QAction::triggered, this,
            [this] { m_chartWidget->setTool(ChartWidget::Tool::Zoom); });

    QAction* save = addAction(QStringLiteral("save"), tr("&Save As..."), QKeySequence::Save);
    save->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    save->setToolTip(tr("Save the view as PNG, SVG or PDF (Ctrl+S)"));
    connect(save, &QAction::triggered, this, &ViewerWindow::saveAs);
}

void ViewerWindow::createToolBar() {
    QToolBar* bar = addToolBar(tr("Navigation"));
    bar->setObjectName(QStringLiteral("navigation"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // These are the same objects the View menu shows, so one setEnabled or setChecked changes both
    // places.
    for (char const* name : {"home", "back", "forward"})
        bar->addAction(action(QString::fromLatin1(name)));
    bar->addSeparator();
    bar->addAction(action(QStringLiteral("pan")));
    bar->addAction(action(QStringLiteral("zoom")));
    bar->addSeparator();
    bar->addAction(action(QStringLiteral("save")));
}

void ViewerWindow::createMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(action(QStringLiteral("save")));
    file->addSeparator();
    QAction* quit = file->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    for (char const* name : {"home", "back", "forward"})
        view->addAction(action(QString::fromLatin1(name)));
    view->addSeparator();
    view->addAction(action(QStringLiteral("pan")));
    view->addAction(action(QStringLiteral("zoom")));
    view->addSeparator();
    // The dock keeps this action's check mark in step with its own visibility, so updateActions
    // leaves it out.
    view->addAction(m_seriesDock->toggleViewAction());

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    QAction* controls = help->addAction(tr("&Controls"), this, &ViewerWindow::showHelp);
    controls->setShortcut(QKeySequence(Qt::Key_F1));
}

// Reads the state back from the chart widget instead of tracking it here, so changes made by key
// or mouse inside the chart show up too.
void ViewerWindow::updateActions() {
    action(QStringLiteral("back"))->setEnabled(m_chartWidget->canGoBack());
    action(QStringLiteral("forward"))->setEnabled(m_chartWidget->canGoForward());
    bool zoom = m_chartWidget->tool() == ChartWidget::Tool::Zoom;
    action(QStringLiteral("zoom"))->setChecked(zoom);
    action(QStringLiteral("pan"))->setChecked(!zoom);
}

void ViewerWindow::showHelp() {
    QMessageBox::information(this, tr("Controls"), ViewerHelp::html());
}

// --- saving ----------------------------------------------------------------------------

void ViewerWindow::saveAs() {
    // The suggestion drops the folder and the last extension: "data/run.v2.csv" gives
    // "run.v2.png".
    QString suggested = m_input.empty()
                            ? QStringLiteral("chart.png")
                            : QFileInfo(QString::fromStdString(m_input)).completeBaseName() +
                                  QStringLiteral(".png");
    QString filter;
    QString path =
        QFileDialog::getSaveFileName(this, tr("Save the view"), suggested, kFilters, &filter);
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty())
        exportChart(withExtension(path, filter));
}

// Exceptions from the export stop here and become a message box, so a caller has just the result
// to check.
bool ViewerWindow::exportChart(QString const& path) {
    try {
        m_chartWidget->exportTo(path.toStdString());
        statusBar()->showMessage(tr("Saved %1").arg(path), 5000);
        return true;
    } catch (std::exception const& e) {
        QMessageBox::warning(this, tr("Save the view"), QString::fromUtf8(e.what()));
        return false;
    }
}

// --- watching --------------------------------------------------------------------------

void ViewerWindow::watch(std::string const& input, PluginLoader const& plugin) {
    // m_input must be set before watchedPaths reads it. Setting m_plugin is what enables reload,
    // which returns at once without it.
    m_input = input;
    m_plugin = &plugin;
    // Dropping the earlier watcher keeps a second call from causing two reloads per change.
    delete m_watcher;
    m_watcher = new ChartWatcher(watchedPaths(), this);
    connect(m_watcher, &ChartWatcher::changed, this, &ViewerWindow::reload);
}

QStringList ViewerWindow::watchedPaths() const {
    QStringList paths{QString::fromStdString(m_input)};
    for (std::string const& f : m_files)
        paths << QString::fromStdString(f);
    return paths;
}

// isHidden tells whether the label itself was hidden, so the answer is right even while the whole
// window is not on screen; isVisible would then be false in both cases.
QString ViewerWindow::reloadError() const {
    return m_error->isHidden() ? QString() : m_error->text();
}

void ViewerWindow::reload() {
    if (!m_plugin)
        return;
    QSize size = m_chartWidget->size();
    std::optional<std::pair<int, int>> at;
    // The current size is passed on when the chart is really on screen; otherwise the loader gets
    // no size.
    if (m_chartWidget->isVisible() && !size.isEmpty())
        at = std::make_pair(size.width(), size.height());
    try {
        // Loading comes before any member changes, so an exception here leaves the chart, the file
        // list and the watched paths as they were, and the next file change tries again.
        ChartLoader::Loaded loaded = ChartLoader::load(m_input, at, *m_plugin, m_quickPlot);
        m_files = loaded.files;
        m_chartWidget->replaceChart(std::move(loaded.chart), std::move(loaded.series));
        // An edited description may read other data files than before, so the watched list is
        // renewed from m_files.
        if (m_watcher)
            m_watcher->setPaths(watchedPaths());
        m_error->clear();
        m_error->hide();
    } catch (std::exception const& e) {
        // What is on screen stays: the last good chart.
        m_error->setText(
            tr("Reload failed, showing the last good chart: %1").arg(QString::fromUtf8(e.what())));
        // The tool tip repeats the whole message, which a narrow status bar may cut off.
        m_error->setToolTip(m_error->text());
        m_error->show();
    }
}

} // namespace chartplug
