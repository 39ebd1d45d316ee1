// ViewerWindow: the main window of chartplug-view: the chart, a status line and help.
#pragma once

#include <QMainWindow>

#include <memory>

class QLabel;

namespace chartplug {

class Chart;
class ChartWidget;

/// Shows one chart. The status line follows the pointer's data position and the zoom;
/// F1 (or Help > Controls) lists the mouse and keyboard controls.
class ViewerWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit ViewerWindow(std::unique_ptr<Chart> chart, QString const& title,
                          QWidget* parent = nullptr);
    ~ViewerWindow() override;

    ChartWidget* chartWidget() const { return m_chartWidget; }

public Q_SLOTS:
    void showHelp();

private:
    void createMenus();

    ChartWidget* m_chartWidget = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace chartplug
