// ViewerWindow: the main window of chartplug-view: the chart, a status line and help.
#include "apps/viewer/ViewerWindow.h"

#include "apps/chart/Chart.h"
#include "apps/viewer/ChartWidget.h"
#include "apps/viewer/ViewerHelp.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>

namespace chartplug {

ViewerWindow::ViewerWindow(std::unique_ptr<Chart> chart, QString const& title, QWidget* parent)
    : QMainWindow(parent), m_chartWidget(new ChartWidget(this)), m_status(new QLabel(this)) {
    setWindowTitle(title);
    setCentralWidget(m_chartWidget);
    statusBar()->addWidget(m_status, 1);
    connect(m_chartWidget, &ChartWidget::statusChanged, m_status, &QLabel::setText);
    createMenus();
    m_chartWidget->setChart(std::move(chart));
    m_chartWidget->setFocus();
    // Qt would shrink a first show to two thirds of the screen; the chart asks for its size.
    resize(sizeHint().boundedTo(screen()->availableSize()));
}

ViewerWindow::~ViewerWindow() = default;

void ViewerWindow::createMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* quit = file->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    QAction* controls = help->addAction(tr("&Controls"), this, &ViewerWindow::showHelp);
    controls->setShortcut(QKeySequence(Qt::Key_F1));
}

void ViewerWindow::showHelp() {
    QMessageBox::information(this, tr("Controls"), ViewerHelp::html());
}

} // namespace chartplug
