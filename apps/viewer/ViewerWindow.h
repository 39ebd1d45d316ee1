// ViewerWindow: the main window of chartplug-view: the chart, its tools, series and status.
#pragma once

#include "apps/viewer/ChartLoader.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QDockWidget;
class QLabel;

namespace chartplug {

class ChartWatcher;
class ChartWidget;
class PluginLoader;
class SeriesList;

/// Shows one chart with a tool bar and menus (home, back, forward, pan and zoom tools,
/// save), a list of the series to show and hide, and a status line that follows the
/// pointer's data position and the zoom. F1 (or Help > Controls) lists the controls.
class ViewerWindow : public QMainWindow {
    Q_OBJECT

public:
    ViewerWindow(ChartLoader::Loaded loaded, QString const& title, QWidget* parent = nullptr);
    /// A window without a chart yet, made while the chart is read.
    explicit ViewerWindow(QString const& title, QWidget* parent = nullptr);
    ~ViewerWindow() override;

    /// Shows a chart and sizes the window for it.
    void setChart(ChartLoader::Loaded loaded);
    ChartWidget* chartWidget() const { return m_chartWidget; }
    SeriesList* seriesList() const { return m_seriesList; }
    /// The action of a tool-bar button by its name: home, back, forward, pan, zoom, save.
    QAction* action(QString const& name) const;
    /// The reload error shown in the status bar; empty while the chart is good.
    QString reloadError() const;

    /// The file the chart was read from (names the file Save As suggests), and how a
    /// reload plots it when it is a data file.
    void setSource(std::string const& input, QuickPlotOptions const& quickPlot = {}) {
        m_input = input;
        m_quickPlot = quickPlot;
    }
    /// Reloads from `input` whenever it or a data file it reads changes, with the plug-in (which
    /// must outlive the window); the view stays.
    void watch(std::string const& input, PluginLoader const& plugin);
    /// Reads the watched input again now.
    void reload();

public Q_SLOTS:
    void showHelp();
    /// Asks for a file and writes the view there.
    void saveAs();
    /// Writes the view to `path` (PNG, SVG or PDF by the extension); false with a message
    /// box when that fails.
    bool exportChart(QString const& path);

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void updateActions();
    QAction* addAction(QString const& name, QString const& text, QKeySequence const& key);
    QStringList watchedPaths() const;

    ChartWidget* m_chartWidget = nullptr;
    SeriesList* m_seriesList = nullptr;
    QDockWidget* m_seriesDock = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_error = nullptr;
    QActionGroup* m_tools = nullptr;
    std::string m_input;
    QuickPlotOptions m_quickPlot;
    std::vector<std::string> m_files;
    PluginLoader const* m_plugin = nullptr;
    ChartWatcher* m_watcher = nullptr;
};

} // namespace chartplug
