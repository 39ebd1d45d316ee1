// ChartWidget: a chart in a widget, driven by the mouse and the keyboard.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <memory>

class IGraphAdapter;
class Painter;
class QRubberBand;

namespace chartplug {

class Chart;

/// Owns a built chart and paints it through QtPainter. Wheel zooms about the pointer,
/// a left drag pans, a left click selects, a right drag selects inside the band, moving
/// places the crosshair and shows the tool-tip of the element under the pointer; the
/// keys are those of ViewerHelp. Nothing repaints by itself in the graph, so every
/// action that changes it schedules a repaint here.
class ChartWidget : public QWidget {
    Q_OBJECT

public:
    /// Zoom factor of one wheel step (120 eighths of a degree) and of the +/- keys.
    static constexpr double ZoomStep = 1.25;
    /// Device distance of one arrow-key pan.
    static constexpr double PanStep = 20.0;

    explicit ChartWidget(QWidget* parent = nullptr);
    ~ChartWidget() override;

    /// Takes the chart and lays it out for the widget's current size.
    void setChart(std::unique_ptr<Chart> chart);
    Chart* chart() const { return m_chart.get(); }
    /// The chart's graph, or null without a chart.
    IGraphAdapter* graph() const;

    /// The whole chart (background, graph, contour fills) as paintEvent draws it.
    void paintChart(Painter& painter);
    /// Pointer position in data coordinates and the zoom, as the status line shows them.
    QString statusText() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void statusChanged(QString const& text);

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
    enum class Drag { None, Pressed, Panning, Band };

    void layOut();
    void changed();
    void hover(QPointF const& pos, QPoint const& globalPos);
    void showToolTip(QPointF const& pos, QPoint const& globalPos);
    void panBy(QPointF const& delta);
    void zoomBy(double fx, double fy, QPointF const& pos);
    void zoomAtCentre(double factor);
    void select(QPointF const& pos, Qt::KeyboardModifiers modifiers);
    void selectBand(QRectF const& band, Qt::KeyboardModifiers modifiers);
    void cancelDrag();
    void clearCrosshair();

    std::unique_ptr<Chart> m_chart;
    QRubberBand* m_band = nullptr;
    Drag m_drag = Drag::None;
    QPointF m_pressPos;
    QPointF m_lastPos;
    bool m_hasPointer = false;
    QPointF m_pointer;
};

} // namespace chartplug
