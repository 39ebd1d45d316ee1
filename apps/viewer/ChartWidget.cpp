// ChartWidget: a chart in a widget, driven by the mouse and the keyboard.
#include "apps/viewer/ChartWidget.h"

#include "apps/chart/Chart.h"
#include "host/Point.h"
#include "backends/qt/QtPainter.h"
#include "host/Rect.h"
#include "host/Region.h"
#include "interfaces/IGraphAdapter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QRubberBand>
#include <QToolTip>
#include <QWheelEvent>

#include <boost/any.hpp>

#include <cmath>
#include <limits>
#include <string>

namespace chartplug {

namespace {

Point devicePoint(QPointF const& p) {
    return Point(p.x(), p.y());
}

// Ctrl toggles, Shift adds, nothing replaces; Ctrl wins when both are held.
int selectionMode(Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::ControlModifier)
        return 1;
    if (modifiers & Qt::ShiftModifier)
        return 2;
    return 0;
}

QString number(double v) {
    return QString::number(v, 'g', 6);
}

} // namespace

ChartWidget::ChartWidget(QWidget* parent)
    : QWidget(parent), m_band(new QRubberBand(QRubberBand::Rectangle, this)) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_band->hide();
}

ChartWidget::~ChartWidget() = default;

void ChartWidget::setChart(std::unique_ptr<Chart> chart) {
    m_chart = std::move(chart);
    layOut();
    changed();
}

IGraphAdapter* ChartWidget::graph() const {
    return m_chart ? &m_chart->graph() : nullptr;
}

QSize ChartWidget::sizeHint() const {
    return m_chart ? QSize(m_chart->width(), m_chart->height()) : QSize(640, 480);
}

void ChartWidget::paintChart(Painter& painter) {
    if (m_chart)
        m_chart->paint(painter);
}

QString ChartWidget::statusText() const {
    IGraphAdapter* g = graph();
    if (!g)
        return QString();
    QString zoom = QStringLiteral("zoom: %1 × %2").arg(number(g->zoomX()), number(g->zoomY()));
    if (!m_hasPointer)
        return zoom;
    Point data = g->dataToDevice().inverted().map(devicePoint(m_pointer));
    return QStringLiteral("x: %1   y: %2   %3").arg(number(data.x()), number(data.y()), zoom);
}

// --- events -----------------------------------------------------------------------------

void ChartWidget::paintEvent(QPaintEvent*) {
    QPainter qpainter(this);
    qpainter.fillRect(rect(), Qt::white);
    QtPainter painter(qpainter);
    paintChart(painter);
}

void ChartWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
    changed();
}

void ChartWidget::wheelEvent(QWheelEvent* event) {
    // Some platforms turn Shift+wheel into a horizontal wheel.
    QPoint delta = event->angleDelta();
    int eighths = delta.y() != 0 ? delta.y() : delta.x();
    if (!graph() || eighths == 0) {
        event->ignore();
        return;
    }
    double f = std::pow(ZoomStep, eighths / 120.0);
    Qt::KeyboardModifiers m = event->modifiers();
    double fx = (m & Qt::ShiftModifier) && !(m & Qt::ControlModifier) ? 1.0 : f;
    double fy = (m & Qt::ControlModifier) && !(m & Qt::ShiftModifier) ? 1.0 : f;
    zoomBy(fx, fy, event->position());
    event->accept();
}

void ChartWidget::mousePressEvent(QMouseEvent* event) {
    if (!graph() || m_drag != Drag::None) {
        event->ignore();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        m_drag = Drag::Pressed;
    } else if (event->button() == Qt::RightButton) {
        m_drag = Drag::Band;
        m_band->setGeometry(QRect(event->position().toPoint(), QSize()));
        m_band->show();
    } else {
        event->ignore();
        return;
    }
    m_pressPos = m_lastPos = event->position();
    event->accept();
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event) {
    QPointF pos = event->position();
    if (m_drag == Drag::Pressed &&
        (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
        m_drag = Drag::Panning;
    if (m_drag == Drag::Panning) {
        panBy(pos - m_lastPos);
        m_lastPos = pos;
    } else if (m_drag == Drag::Band) {
        m_band->setGeometry(QRectF(m_pressPos, pos).normalized().toRect());
    }
    hover(pos, event->globalPosition().toPoint());
}

void ChartWidget::mouseReleaseEvent(QMouseEvent* event) {
    QPointF pos = event->position();
    if (m_drag == Drag::Pressed && event->button() == Qt::LeftButton) {
        select(pos, event->modifiers());
    } else if (m_drag == Drag::Band && event->button() == Qt::RightButton) {
        if ((pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
            selectBand(QRectF(m_pressPos, pos).normalized(), event->modifiers());
    } else if (m_drag != Drag::Panning || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_drag = Drag::None;
    m_band->hide();
    event->accept();
}

void ChartWidget::keyPressEvent(QKeyEvent* event) {
    if (!graph()) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_R:
        graph()->resetView();
        changed();
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomAtCentre(ZoomStep);
        break;
    case Qt::Key_Minus:
        zoomAtCentre(1.0 / ZoomStep);
        break;
    // An arrow shows more of what lies in its direction: the content moves the other way.
    case Qt::Key_Left:
        panBy(QPointF(PanStep, 0.0));
        break;
    case Qt::Key_Right:
        panBy(QPointF(-PanStep, 0.0));
        break;
    case Qt::Key_Up:
        panBy(QPointF(0.0, PanStep));
        break;
    case Qt::Key_Down:
        panBy(QPointF(0.0, -PanStep));
        break;
    case Qt::Key_Escape:
        cancelDrag();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ChartWidget::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    m_hasPointer = false;
    clearCrosshair();
    QToolTip::hideText();
    changed();
}

// --- graph calls ------------------------------------------------------------------------

void ChartWidget::layOut() {
    if (IGraphAdapter* g = graph())
        g->setRegion(Region(Rect(0, 0, width(), height())));
}

void ChartWidget::changed() {
    update();
    Q_EMIT statusChanged(statusText());
}

void ChartWidget::hover(QPointF const& pos, QPoint const& globalPos) {
    IGraphAdapter* g = graph();
    if (!g)
        return;
    m_hasPointer = true;
    m_pointer = pos;
    g->setCrosshair(devicePoint(pos));
    showToolTip(pos, globalPos);
    changed();
}

void ChartWidget::showToolTip(QPointF const& pos, QPoint const& globalPos) {
    boost::any result;
    std::wstring const* text = nullptr;
    if (graph()->toolTipAt(devicePoint(pos), result) == 0)
        text = boost::any_cast<std::wstring>(&result);
    if (text && !text->empty())
        QToolTip::showText(globalPos, QString::fromStdWString(*text), this);
    else
        QToolTip::hideText();
}

// The graph moves the content left for a positive dx and down for a positive dy, so the
// content follows the pointer with (-dx, dy).
void ChartWidget::panBy(QPointF const& delta) {
    graph()->pan(-delta.x(), delta.y());
    changed();
}

void ChartWidget::zoomBy(double fx, double fy, QPointF const& pos) {
    graph()->zoomAt(fx, fy, devicePoint(pos));
    changed();
}

void ChartWidget::zoomAtCentre(double factor) {
    Rect plot = graph()->plotRegion().boundingRect();
    zoomBy(factor, factor,
           QPointF(plot.left() + plot.width() / 2.0, plot.top() + plot.height() / 2.0));
}

void ChartWidget::select(QPointF const& pos, Qt::KeyboardModifiers modifiers) {
    boost::any result;
    graph()->selectAt(devicePoint(pos), result, selectionMode(modifiers));
    changed();
}

void ChartWidget::selectBand(QRectF const& band, Qt::KeyboardModifiers modifiers) {
    Region region(Rect(band.left(), band.top(), band.width(), band.height()));
    graph()->selectIn(region, selectionMode(modifiers));
    changed();
}

// A pan already applied stays; only the gesture ends.
void ChartWidget::cancelDrag() {
    m_drag = Drag::None;
    m_band->hide();
}

// The crosshair disappears when its position maps outside the visible ranges; NaN never
// lies inside them, whatever the ranges and the zoom.
void ChartWidget::clearCrosshair() {
    if (IGraphAdapter* g = graph()) {
        double const nan = std::numeric_limits<double>::quiet_NaN();
        g->setCrosshair(Point(nan, nan));
    }
}

} // namespace chartplug
