// ChartWidget: a chart in a widget, driven by the mouse and the keyboard.
#pragma once

#include "apps/viewer/ChartSeries.h"
#include "apps/viewer/ViewHistory.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class IGraphAdapter;
class Painter;
class QRubberBand;

namespace chartplug {

class Chart;
class CrosshairLayer;

/// Owns a built chart and shows it. Wheel zooms about the pointer; a left drag pans (pan
/// tool) or zooms to the rectangle drawn (zoom tool); a left click selects, a right drag
/// selects inside the band; moving places the crosshair and shows the tool-tip of the
/// element under the pointer; the keys are those of ViewerHelp. Views the user went
/// through are kept for back and forward.
///
/// The chart is painted into one image kept between frames (through the backend's fast
/// paths for images), and the image is drawn again only after something changed the
/// graph. Pointer moves are gathered and applied to the graph once per frame, so a drag
/// or a crosshair over a big series costs at most one rendering per frame.
class ChartWidget : public QWidget {
    Q_OBJECT

public:
    enum class Tool { Pan, Zoom };

    /// Zoom factor of one wheel step (120 eighths of a degree) and of the +/- keys.
    static constexpr double ZoomStep = 1.25;
    /// Device distance of one arrow-key pan.
    static constexpr double PanStep = 20.0;
    /// The pointer rests this long before the element under it is asked for its tool-tip:
    /// over a big series that question costs more than a frame.
    static constexpr int ToolTipRestMs = 250;
    /// Wheel steps and keys closer together than this make one entry of the history.
    static constexpr int HistoryPauseMs = 500;

    explicit ChartWidget(QWidget* parent = nullptr);
    ~ChartWidget() override;

    /// Takes the chart and its series list; the view starts at home.
    void setChart(std::unique_ptr<Chart> chart,
                  std::vector<ChartSeries> series = std::vector<ChartSeries>());
    /// Takes a new build of the same input (a reload): the view, the tool and the hidden
    /// series (when the series are the same by name) stay.
    void replaceChart(std::unique_ptr<Chart> chart, std::vector<ChartSeries> series);
    Chart* chart() const { return m_chart.get(); }
    /// A graph of the plug-in's, without anything in it, that draws the crosshair over a
    /// picture of the chart (CrosshairLayer): a crosshair move then renders the chart no
    /// more. Without one, the chart's graph draws its crosshair itself.
    void setCrosshairGraph(std::unique_ptr<IGraphAdapter> graph);
    /// The chart's graph, or null without a chart.
    IGraphAdapter* graph() const;

    std::vector<ChartSeries> const& series() const { return m_series; }
    /// Hides (the model's kind "hidden") or shows a listed series, then reloads the series;
    /// the series' legend entry turns grey while it is hidden.
    void setSeriesVisible(int index, bool visible);

    Tool tool() const { return m_tool; }
    void setTool(Tool tool);

    /// No zoom, no pan, the ranges fitted to the series shown.
    void home();
    void back();
    void forward();
    bool canGoBack() const { return m_history.canGoBack(); }
    bool canGoForward() const { return m_history.canGoForward(); }

    /// Writes what the widget shows (zoom, pan, size) through the renderer: PNG, SVG or
    /// PDF by the extension. Throws InputError.
    void exportTo(std::string const& path);

    /// Gives the graph the pointer input gathered since the last frame.
    void applyPendingInput();
    /// The whole chart (background, graph, contour fills), as the widget's image holds it.
    void paintChart(Painter& painter);
    /// How often the chart was rendered into the widget's image.
    int framesRendered() const { return m_framesRendered; }
    /// Pointer position in data coordinates and the zoom, as the status line shows them.
    QString statusText() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void statusChanged(QString const& text);
    /// Back or forward became possible or impossible.
    void historyChanged();
    void toolChanged(chartplug::ChartWidget::Tool tool);
    /// The series list or a series' visibility changed.
    void seriesChanged();
    /// A paint of the widget ended: the graph input it applied, the rendering into the
    /// image (0 when the image was still good) and the whole paint, in milliseconds.
    void framePainted(double inputMs, double renderMs, double totalMs);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    enum class Drag { None, Pressed, Panning, SelectBand, ZoomBand };

    void layOut();
    void graphChanged();
    void scheduleFrame();
    void renderImage();
    // The chart's picture with the layer's crosshair over it, in m_crosshairImage.
    void composeCrosshair();
    // Places or removes the crosshair in the layer; false where the layer cannot draw it.
    bool placeCrosshairInLayer(bool inside);
    void removeCrosshairFromLayer();
    void applyHover();
    void showToolTip(QPointF const& pos, QPoint const& globalPos);
    void emitStatus();
    void panBy(QPointF const& delta);
    void zoomBy(double fx, double fy, QPointF const& pos);
    void zoomAtCentre(double factor);
    void select(QPointF const& pos, Qt::KeyboardModifiers modifiers);
    void selectBand(QRectF const& band, Qt::KeyboardModifiers modifiers);
    void showBand(QPointF const& to);
    void cancelDrag();
    void clearCrosshair();
    void recordView();
    void recordViewSoon();
    void resetHistory();
    void showView(Rect const& data);
    void applySeriesKinds();
    void showSeriesInLegend();

    std::unique_ptr<Chart> m_chart;
    std::vector<ChartSeries> m_series;
    Tool m_tool = Tool::Pan;
    QRubberBand* m_band = nullptr;
    Drag m_drag = Drag::None;
    QPointF m_pressPos;
    QPointF m_lastPos;
    bool m_hasPointer = false;
    QPointF m_pointer;
    QPoint m_globalPointer;

    // Input gathered for the next frame.
    QPointF m_pendingPan;
    // Wheel steps at one position multiply into one zoomAt.
    struct PendingZoom {
        double fx = 1.0;
        double fy = 1.0;
        QPointF at;
        bool active = false;
    } m_pendingZoom;
    bool m_hoverPending = false;
    QTimer m_frame;
    double m_inputMs = 0.0;

    bool m_crosshairShown = false;
    QImage m_image;
    bool m_imageValid = false;
    // The crosshair drawn over m_image instead of by the chart's graph (while placed).
    std::unique_ptr<CrosshairLayer> m_crosshairLayer;
    QImage m_crosshairImage;
    bool m_crosshairImageValid = false;
    int m_framesRendered = 0;

    ViewHistory m_history;
    QTimer m_historyPause;
    QTimer m_toolTipRest;
};

} // namespace chartplug
