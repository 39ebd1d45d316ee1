// ChartWidget: a chart in a widget, driven by the mouse and the keyboard.
#include "apps/viewer/ChartWidget.h"

#include "apps/chart/ChartReadout.h"

#include "apps/chart/Chart.h"
#include "apps/rendering/Renderer.h"
#include "apps/viewer/CrosshairLayer.h"
#include "apps/viewer/GraphView.h"
#include "backends/raster/RasterPainter.h"
#include "host/Point.h"
#include "host/Rect.h"
#include "host/Region.h"
#include "interfaces/IGraphAdapter.h"
#include "interfaces/ILegend.h"
#include "interfaces/ILegendItem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QRubberBand>
#include <QToolTip>
#include <QWheelEvent>

#include <boost/any.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace chartplug {

namespace {

// Shows a chart through a cached image and turns input into graph calls. Mouse and wheel handlers
// gather pan, zoom and hover in pending members, and applyPendingInput hands them to the graph
// when the frame timer fires, before a paint, or before an operation that needs the current view.
// Changes clear m_imageValid, and paintEvent renders again just when the image is stale or has the
// wrong size. A press, the moves and the release share m_drag, which names the running gesture.
// Views enter the history at once after a finished gesture, and after a pause for wheel and key
// steps.
Point devicePoint(QPointF const& p) {
    return Point(p.x(), p.y());
}

Rect deviceRect(QRectF const& r) {
    return Rect(r.left(), r.top(), r.width(), r.height());
}

// Ctrl toggles, Shift adds, nothing replaces; Ctrl wins when both are held.
int selectionMode(Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::ControlModifier)
        return 1;
    if (modifiers & Qt::ShiftModifier)
        return 2;
    return 0;
}

Color const HiddenSeriesColor(200, 200, 200);

// Six significant digits: 0.1234567 shows as 0.123457 and 1234567 as 1.23457e+06.
QString number(double v) {
    return QString::number(v, 'g', 6);
}

// The distance is the sum of both axes: with a start distance of 10, a move of 6 across and 4 down
// is already a drag.
bool isDrag(QPointF const& from, QPointF const& to) {
    return (to - from).manhattanLength() >= QApplication::startDragDistance();
}

} // namespace

ChartWidget::ChartWidget(QWidget* parent)
    : QWidget(parent), m_band(new QRubberBand(QRubberBand::Rectangle, this)) {
    // Without tracking, Qt sends moves only while a button is held, and the crosshair and tooltip
    // need them at other times too.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt then no longer clears the background, so paintEvent has to cover the whole exposed area
    // itself, even without a chart.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_band->hide();
    // A zero timeout runs once the events already queued are handled: every move that
    // arrived meanwhile goes into the same frame.
    m_frame.setSingleShot(true);
    m_frame.setInterval(0);
    connect(&m_frame, &QTimer::timeout, this, [this] {
        QElapsedTimer clock;
        clock.start();
        applyPendingInput();
        // Summed up until the next paintEvent, which reports it as part of that frame's input
        // time.
        m_inputMs += clock.nsecsElapsed() / 1e6;
        // A hover outside the visible ranges can leave the image valid, and then no paint is asked
        // for.
        if (!m_imageValid)
            update();
    });
    m_historyPause.setSingleShot(true);
    m_historyPause.setInterval(HistoryPauseMs);
    connect(&m_historyPause, &QTimer::timeout, this, &ChartWidget::recordView);
    m_toolTipRest.setSingleShot(true);
    m_toolTipRest.setInterval(ToolTipRestMs);
    connect(&m_toolTipRest, &QTimer::timeout, this, [this] {
        // Checked when the timer fires, because the pointer may have left, the chart may be gone
        // or a drag may have begun since it was started.
        if (m_hasPointer && graph() && m_drag == Drag::None)
            showToolTip(m_pointer, m_globalPointer);
    });
}

// Defined where Chart is a complete type, which the unique_ptr needs to delete it.
ChartWidget::~ChartWidget() = default;

void ChartWidget::setChart(std::unique_ptr<Chart> chart, std::vector<ChartSeries> series) {
    cancelDrag();
    m_chart = std::move(chart);
    m_series = std::move(series);
    m_pendingPan = QPointF();
    m_pendingZoom = PendingZoom();
    m_crosshairShown = false;
    removeCrosshairFromLayer();
    // Hidden widgets lay out when they are shown and get their size.
    if (isVisible())
        layOut();
    resetHistory();
    applySeriesKinds();
    graphChanged();
    Q_EMIT seriesChanged();
}

void ChartWidget::replaceChart(std::unique_ptr<Chart> chart, std::vector<ChartSeries> series) {
    applyPendingInput();
    IGraphAdapter* old = graph();
    bool wasHome = !old || GraphView::isHome(*old);
    Rect view = old ? GraphView::visibleData(*old) : Rect();
    bool sameSeries = series.size() == m_series.size();
    for (std::size_t i = 0; sameSeries && i < series.size(); ++i)
        sameSeries = series[i].name == m_series[i].name;
    if (sameSeries)
        for (std::size_t i = 0; i < series.size(); ++i)
            series[i].visible = m_series[i].visible;

    m_chart = std::move(chart);
    m_series = std::move(series);
    m_crosshairShown = false;
    removeCrosshairFromLayer();
    layOut();
    applySeriesKinds();
    resetHistory();
    if (!wasHome) {
        showView(view);
        recordView();
    }
    if (m_hasPointer)
        m_hoverPending = true;
    graphChanged();
    Q_EMIT seriesChanged();
}

// Null until a chart is set. The methods that use the graph either test for this or rely on a
// caller that has.
IGraphAdapter* ChartWidget::graph() const {
    return m_chart ? &m_chart->graph() : nullptr;
}

QSize ChartWidget::sizeHint() const {
    return m_chart ? QSize(m_chart->width(), m_chart->height()) : QSize(640, 480);
}

// --- series ----------------------------------------------------------------------------

void ChartWidget::setSeriesVisible(int index, bool visible) {
    if (!m_chart || index < 0 || std::size_t(index) >= m_series.size() ||
        m_series[std::size_t(index)].visible == visible)
        return;
    // An index out of range or an unchanged state has returned by now, so neither causes a reload
    // or a signal.
    applyPendingInput();
    m_series[std::size_t(index)].visible = visible;
    applySeriesKinds();
    m_chart->reloadSeries();
    graphChanged();
    Q_EMIT seriesChanged();
}

// Hidden series get the model's kind "hidden"; shown ones their kind as built.
void ChartWidget::applySeriesKinds() {
    if (!m_chart)
        return;
    TableModel& model = *m_chart->layout().model;
    bool changed = false;
    for (ChartSeries const& s : m_series)
        for (std::size_t k = 0; k < s.modelSeries.size(); ++k) {
            // kinds[k] belongs to modelSeries[k]. A contour owns several model series, and all of
            // them are switched together.
            int kind = s.visible ? s.kinds[k] : int(SeriesKindCode::Hidden);
            if (model.seriesKind(s.modelSeries[k]) == kind)
                continue;
            model.setSeriesKind(s.modelSeries[k], kind);
            if (s.visible)
                model.setSeriesVisible(s.modelSeries[k], true);
            changed = true;
        }
    // One reload after the loop covers all the series changed; none is needed when each already
    // had its kind.
    if (changed)
        m_chart->reloadSeries();
    // Runs even when no kind changed, since a new chart's legend may not show the state of the
    // list yet.
    showSeriesInLegend();
}

// A hidden series' legend entry keeps its place, with a grey swatch.
void ChartWidget::showSeriesInLegend() {
    // Asking a graph without a legend for it would make one.
    bool entries = std::any_of(m_series.begin(), m_series.end(),
                               [](ChartSeries const& s) { return s.legendItem >= 0; });
    boost::shared_ptr<ILegend> legend =
        entries ? m_chart->graph().legend().lock() : boost::shared_ptr<ILegend>();
    if (!legend)
        return;
    for (ChartSeries const& s : m_series) {
        // item(count()) would append an entry.
        if (s.legendItem < 0 || s.legendItem >= legend->count())
            continue;
        boost::shared_ptr<ILegendItem> item = legend->item(s.legendItem).lock();
        Color color = s.visible ? s.color : HiddenSeriesColor;
        if (item && item->color().rgba() != color.rgba())
            item->setColor(color);
    }
}

// --- tools and views -------------------------------------------------------------------

void ChartWidget::setTool(Tool tool) {
    if (tool == m_tool)
        return;
    // Done before m_tool changes, because mouseMoveEvent picks the gesture by the tool in force
    // once the drag distance is reached.
    cancelDrag();
    m_tool = tool;
    setCursor(tool == Tool::Zoom ? Qt::CrossCursor : Qt::ArrowCursor);
    Q_EMIT toolChanged(tool);
}

void ChartWidget::home() {
    if (!graph())
        return;
    applyPendingInput();
    // Home shows what is shown: a series hidden since leaves the ranges.
    m_chart->fitHomeToShownSeries();
    graph()->resetView();
    recordView();
    graphChanged();
}

void ChartWidget::back() {
    if (!graph())
        return;
    applyPendingInput();
    // A running pause means the latest wheel or key steps are not in the history yet. Recording
    // them first makes back return to the view before them, and forward can bring them back. That
    // is also why canGoBack is asked afterwards.
    if (m_historyPause.isActive()) {
        m_historyPause.stop();
        recordView();
    }
    if (!m_history.canGoBack())
        return;
    showView(m_history.back());
    graphChanged();
    Q_EMIT historyChanged();
}

void ChartWidget::forward() {
    if (!graph() || !m_history.canGoForward())
        return;
    applyPendingInput();
    showView(m_history.forward());
    graphChanged();
    Q_EMIT historyChanged();
}

void ChartWidget::showView(Rect const& data) {
    GraphView::show(*graph(), data);
}

void ChartWidget::recordView() {
    // An immediate record takes the place of a delayed one, so the same view is not recorded again
    // when the pause ends.
    m_historyPause.stop();
    if (!graph())
        return;
    bool back = m_history.canGoBack(), forward = m_history.canGoForward();
    m_history.record(GraphView::visibleData(*graph()));
    // historyChanged is sent when going back or forward becomes possible or impossible, not for
    // each recorded view.
    if (back != m_history.canGoBack() || forward != m_history.canGoForward())
        Q_EMIT historyChanged();
}

void ChartWidget::recordViewSoon() {
    // Starting a running timer restarts it, so a series of quick steps becomes one history entry.
    m_historyPause.start();
}

void ChartWidget::resetHistory() {
    m_historyPause.stop();
    if (IGraphAdapter* g = graph())
        m_history.reset(GraphView::homeData(*g));
    else
        m_history.reset(Rect());
    Q_EMIT historyChanged();
}

void ChartWidget::exportTo(std::string const& path) {
    if (!m_chart)
        return;
    applyPendingInput();
    // The file shows the crosshair the window shows, drawn by the chart.
    bool const layered = m_crosshairLayer && m_crosshairLayer->isPlaced();
    if (!layered) {
        Renderer::renderToFile(*m_chart, path);
        return;
    }
    m_chart->setCrosshair(devicePoint(m_pointer));
    Point const none(std::numeric_limits<double>::quiet_NaN(), 0.0);
    try {
        Renderer::renderToFile(*m_chart, path);
    } catch (...) {
        graph()->setCrosshair(none);
        throw;
    }
    graph()->setCrosshair(none);
}

void ChartWidget::setCrosshairGraph(std::unique_ptr<IGraphAdapter> graph) {
    removeCrosshairFromLayer();
    m_crosshairLayer = graph ? std::make_unique<CrosshairLayer>(std::move(graph)) : nullptr;
}

// --- frames ----------------------------------------------------------------------------

void ChartWidget::applyPendingInput() {
    IGraphAdapter* g = graph();
    if (!g)
        return;
    // At most one of pan and zoom is waiting: wheelEvent applies a pending pan before gathering
    // zoom, and mouseMoveEvent a pending zoom before gathering pan. Their order in time is thus
    // kept.
    if (!m_pendingPan.isNull()) {
        // The graph moves the content left for a positive dx and down for a positive dy,
        // so the content follows the pointer with (-dx, dy).
        g->pan(-m_pendingPan.x(), m_pendingPan.y());
        m_pendingPan = QPointF();
        m_imageValid = false;
    }
    if (m_pendingZoom.active) {
        // Copied and cleared before the call, since zoomBy emits a status signal and a handler
        // that comes back here must not apply the zoom twice.
        PendingZoom z = m_pendingZoom;
        m_pendingZoom = PendingZoom();
        zoomBy(z.fx, z.fy, z.at);
    }
    // Comes last, so the crosshair is placed in the view as panned and zoomed.
    if (m_hoverPending) {
        m_hoverPending = false;
        applyHover();
    }
}

void ChartWidget::scheduleFrame() {
    if (!m_frame.isActive())
        m_frame.start();
}

void ChartWidget::graphChanged() {
    m_imageValid = false;
    // The layer's crosshair was laid out for the view before: placed again for this one.
    if (m_crosshairLayer && m_crosshairLayer->isPlaced())
        m_hoverPending = true;
    update();
    emitStatus();
}

void ChartWidget::renderImage() {
    qreal dpr = devicePixelRatioF();
    // toSize rounds: 101x50 at a ratio of 1.5 becomes 152x75 pixels. paintEvent computes the size
    // in the same way; if the two differed, the cached image would never match and each paint
    // would render anew.
    QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (m_image.size() != pixels)
        m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(dpr);
    // On a scaled image (a high-density screen) the backend draws everything through
    // QPainter, which scales: text stays sharp, at the cost of the image shortcuts.
    Renderer::paintInto(*m_chart, m_image);
    m_imageValid = true;
    ++m_framesRendered;
}

void ChartWidget::paintChart(Painter& painter) {
    applyPendingInput();
    if (m_chart)
        m_chart->paint(painter);
    if (m_crosshairLayer)
        m_crosshairLayer->paint(painter);
}

void ChartWidget::composeCrosshair() {
    if (m_crosshairImage.size() != m_image.size() || m_crosshairImage.format() != m_image.format())
        m_crosshairImage = QImage(m_image.size(), m_image.format());
    m_crosshairImage.setDevicePixelRatio(m_image.devicePixelRatio());
    std::memcpy(m_crosshairImage.bits(), m_image.constBits(), std::size_t(m_image.sizeInBytes()));
    {
        RasterPainter painter(&m_crosshairImage);
        m_crosshairLayer->paint(painter);
    }
    m_crosshairImageValid = true;
}

QString ChartWidget::statusText() const {
    IGraphAdapter* g = graph();
    if (!g)
        return QString();
    QString zoom = QStringLiteral("zoom: %1 × %2").arg(number(g->zoomX()), number(g->zoomY()));
    if (!m_hasPointer)
        return zoom;
    // Dates, logarithmic and right-axis values read as the axes show them.
    QString const values =
        QString::fromStdWString(ChartReadout::pointerText(*m_chart, devicePoint(m_pointer)));
    return QStringLiteral("%1   %2").arg(values, zoom);
}

void ChartWidget::emitStatus() {
    Q_EMIT statusChanged(statusText());
}

// --- events -----------------------------------------------------------------------------

void ChartWidget::paintEvent(QPaintEvent* event) {
    QElapsedTimer clock;
    clock.start();
    double frameInputMs = m_inputMs; // applied when the frame began
    m_inputMs = 0.0;
    applyPendingInput();
    double inputMs = frameInputMs + clock.nsecsElapsed() / 1e6;
    QPainter qpainter(this);
    QRect r = event->rect();
    if (!m_chart || size().isEmpty()) {
        qpainter.fillRect(r, Qt::white);
        return;
    }
    // Rendering the chart, or only laying the crosshair over its picture.
    double renderMs = 0.0;
    qint64 const before = clock.nsecsElapsed();
    bool rendered = false;
    if (!m_imageValid || m_image.size() != (QSizeF(size()) * devicePixelRatioF()).toSize()) {
        renderImage();
        m_crosshairImageValid = false;
        rendered = true;
    }
    QImage const* shown = &m_image;
    if (m_crosshairLayer && m_crosshairLayer->isPlaced()) {
        if (!m_crosshairImageValid) {
            composeCrosshair();
            rendered = true;
        }
        shown = &m_crosshairImage;
    }
    if (rendered)
        renderMs = (clock.nsecsElapsed() - before) / 1e6;
    qreal dpr = shown->devicePixelRatio();
    qpainter.drawImage(QRectF(r), *shown,
                       QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
    Q_EMIT framePainted(inputMs, renderMs, frameInputMs + clock.nsecsElapsed() / 1e6);
}

void ChartWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Gathered positions and distances refer to the old layout, so they are applied before it
    // changes.
    applyPendingInput();
    layOut();
    graphChanged();
}

void ChartWidget::wheelEvent(QWheelEvent* event) {
    // Some platforms turn Shift+wheel into a horizontal wheel.
    QPoint delta = event->angleDelta();
    int eighths = delta.y() != 0 ? delta.y() : delta.x();
    if (!graph() || eighths == 0) {
        event->ignore();
        return;
    }
    // Steps about another point, or after a pan, do not combine with the gathered ones.
    if (!m_pendingPan.isNull() || (m_pendingZoom.active && m_pendingZoom.at != event->position()))
        applyPendingInput();
    // Qt counts in eighths of a degree, 120 for a usual wheel notch. A delta of 240 gives ZoomStep
    // squared, -120 its inverse and 60 its square root, so fine steps add up to the same zoom.
    double f = std::pow(ZoomStep, eighths / 120.0);
    Qt::KeyboardModifiers m = event->modifiers();
    // Shift alone leaves x as it is and zooms y, Ctrl alone the reverse; with both or neither,
    // both axes zoom. Factors multiply, so the steps gathered for one frame act as a single zoom.
    m_pendingZoom.fx *= (m & Qt::ShiftModifier) && !(m & Qt::ControlModifier) ? 1.0 : f;
    m_pendingZoom.fy *= (m & Qt::ControlModifier) && !(m & Qt::ShiftModifier) ? 1.0 : f;
    m_pendingZoom.at = event->position();
    m_pendingZoom.active = true;
    scheduleFrame();
    recordViewSoon();
    event->accept();
}

void ChartWidget::mousePressEvent(QMouseEvent* event) {
    // A second button pressed during a gesture is ignored and cannot change its start position.
    if (!graph() || m_drag != Drag::None) {
        event->ignore();
        return;
    }
    m_pressPos = m_lastPos = event->position();
    if (event->button() == Qt::LeftButton) {
        // Still undecided: a move beyond the drag distance makes it a pan or a zoom band, a
        // release before that a click.
        m_drag = Drag::Pressed;
    } else if (event->button() == Qt::RightButton) {
        m_drag = Drag::SelectBand;
        showBand(m_pressPos);
    } else {
        event->ignore();
        return;
    }
    event->accept();
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event) {
    QPointF pos = event->position();
    if (m_drag == Drag::Pressed && isDrag(m_pressPos, pos))
        m_drag = m_tool == Tool::Zoom ? Drag::ZoomBand : Drag::Panning;
    if (m_drag == Drag::Panning) {
        if (m_pendingZoom.active)
            applyPendingInput();
        // m_lastPos is still the press position on the first panning move, so the distance covered
        // before the drag was recognised is not lost.
        m_pendingPan += pos - m_lastPos;
        m_lastPos = pos;
    } else if (m_drag == Drag::SelectBand || m_drag == Drag::ZoomBand) {
        showBand(pos);
    }
    if (!graph())
        return;
    m_hasPointer = true;
    m_pointer = pos;
    m_globalPointer = event->globalPosition().toPoint();
    m_hoverPending = true;
    // Each move hides the tooltip and restarts the rest timer, so it appears once the pointer has
    // stood still.
    QToolTip::hideText();
    m_toolTipRest.start();
    // While panning the data under the pointer is known only after the pan is applied.
    if (m_drag != Drag::Panning)
        emitStatus();
    scheduleFrame();
}

void ChartWidget::mouseReleaseEvent(QMouseEvent* event) {
    QPointF pos = event->position();
    bool left = event->button() == Qt::LeftButton;
    // Selecting, zooming and recording below all need the graph with the last moves applied.
    applyPendingInput();
    if (m_drag == Drag::Pressed && left) {
        select(pos, event->modifiers());
    } else if (m_drag == Drag::Panning && left) {
        recordView();
    } else if (m_drag == Drag::ZoomBand && left) {
        // Bringing the pointer back near the press position abandons the band without zooming.
        if (isDrag(m_pressPos, pos)) {
            GraphView::zoomTo(*graph(), deviceRect(QRectF(m_pressPos, pos).normalized()));
            recordView();
            graphChanged();
        }
    } else if (m_drag == Drag::SelectBand && event->button() == Qt::RightButton) {
        if (isDrag(m_pressPos, pos))
            selectBand(QRectF(m_pressPos, pos).normalized(), event->modifiers());
    } else {
        // Releasing a button other than the one that began the gesture leaves it running.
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
        home();
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomAtCentre(ZoomStep);
        break;
    case Qt::Key_Minus:
        // The inverse factor, so one minus step undoes one plus step.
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
    // Takes up the pending hover as well, so that no crosshair is set again after it is cleared
    // below.
    applyPendingInput();
    m_hasPointer = false;
    m_toolTipRest.stop();
    clearCrosshair();
    QToolTip::hideText();
    emitStatus();
}

// --- graph calls ------------------------------------------------------------------------

void ChartWidget::layOut() {
    // The chart was built at the size the window asks for: no second layout at the show.
    if (m_chart && (m_chart->width() != width() || m_chart->height() != height()))
        m_chart->resize(width(), height());
}

void ChartWidget::applyHover() {
    if (!m_hasPointer)
        return;
    // The chart drops its crosshair outside the visible data: nothing to paint again
    // while the pointer stays out there.
    bool inside = m_chart->showsData(devicePoint(m_pointer));
    if (!placeCrosshairInLayer(inside) && (inside || m_crosshairShown)) {
        m_chart->setCrosshair(devicePoint(m_pointer));
        m_imageValid = false;
    }
    m_crosshairShown = inside;
    emitStatus();
}

bool ChartWidget::placeCrosshairInLayer(bool inside) {
    if (!m_crosshairLayer)
        return false;
    bool const wasPlaced = m_crosshairLayer->isPlaced();
    if (!inside) {
        if (!wasPlaced)
            return false; // whatever the chart's graph shows, it handles
        m_crosshairLayer->remove();
    } else if (!m_crosshairLayer->place(*m_chart, devicePoint(m_pointer))) {
        return false; // the chart's graph draws it
    } else if (!wasPlaced) {
        // The crosshair the chart's graph drew (one the description placed, or where the
        // layer could not) goes from its picture.
        graph()->setCrosshair(Point(std::numeric_limits<double>::quiet_NaN(), 0.0));
        m_imageValid = false;
    }
    m_crosshairImageValid = false;
    update();
    return true;
}

void ChartWidget::removeCrosshairFromLayer() {
    if (m_crosshairLayer && m_crosshairLayer->isPlaced()) {
        m_crosshairLayer->remove();
        m_crosshairImageValid = false;
        update();
    }
}

void ChartWidget::showToolTip(QPointF const& pos, QPoint const& globalPos) {
    boost::any result;
    std::wstring const* text = nullptr;
    if (graph()->toolTipAt(devicePoint(pos), result) == 0)
        text = boost::any_cast<std::wstring>(&result);
    // A point without a text of its own shows its values, in its axes' terms.
    std::wstring const values =
        text && !text->empty() ? *text : ChartReadout::pointText(*m_chart, devicePoint(pos));
    if (!values.empty())
        QToolTip::showText(globalPos, QString::fromStdWString(values), this);
    else
        QToolTip::hideText();
}

void ChartWidget::panBy(QPointF const& delta) {
    // Keeps the order of events: waiting mouse input takes effect before the key step. The sign of
    // x is turned as in applyPendingInput, so (PanStep, 0) moves the content right.
    applyPendingInput();
    graph()->pan(-delta.x(), delta.y());
    recordViewSoon();
    graphChanged();
}

// Leaves pending input and the history alone, as applyPendingInput calls it itself; its callers
// see to both.
void ChartWidget::zoomBy(double fx, double fy, QPointF const& pos) {
    graph()->zoomAt(fx, fy, devicePoint(pos));
    graphChanged();
}

void ChartWidget::zoomAtCentre(double factor) {
    applyPendingInput();
    // The centre of the plot area, not of the widget: a left edge of 50 and a width of 400 give x
    // = 250.
    Rect plot = graph()->plotRegion().boundingRect();
    zoomBy(factor, factor,
           QPointF(plot.left() + plot.width() / 2.0, plot.top() + plot.height() / 2.0));
    recordViewSoon();
}

void ChartWidget::select(QPointF const& pos, Qt::KeyboardModifiers modifiers) {
    boost::any result;
    graph()->selectAt(devicePoint(pos), result, selectionMode(modifiers));
    graphChanged();
}

void ChartWidget::selectBand(QRectF const& band, Qt::KeyboardModifiers modifiers) {
    graph()->selectIn(Region(deviceRect(band)), selectionMode(modifiers));
    graphChanged();
}

void ChartWidget::showBand(QPointF const& to) {
    // Normalizing allows a drag in any direction: from (100, 100) to (40, 60) the band lies at
    // (40, 60) and measures 60x40.
    m_band->setGeometry(QRectF(m_pressPos, to).normalized().toRect());
    m_band->show();
}

// A pan already applied stays; only the gesture ends.
void ChartWidget::cancelDrag() {
    if (m_drag == Drag::Panning) {
        // Recording the pan lets back undo it. The release that follows finds Drag::None and is
        // ignored.
        applyPendingInput();
        recordView();
    }
    m_drag = Drag::None;
    m_band->hide();
}

// The crosshair disappears when its position maps outside the visible ranges; NaN never
// lies inside them, whatever the ranges and the zoom.
void ChartWidget::clearCrosshair() {
    if (IGraphAdapter* g = graph()) {
        double const nan = std::numeric_limits<double>::quiet_NaN();
        g->setCrosshair(Point(nan, nan));
        removeCrosshairFromLayer();
        if (m_crosshairShown)
            graphChanged();
        m_crosshairShown = false;
    }
}

} // namespace chartplug
