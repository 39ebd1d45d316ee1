// GraphAdapter: construction, the simple accessors and (for now) placeholders of the
// operations that later parts of the graph fill in.
#include "graph/GraphAdapter.h"

#include "graph/GraphViewport.h"
#include "host/IGraphModel.h"
#include "host/IGraphSettings.h"
#include "style/DefaultStyles.h"
#include "style/PropertyStyle.h"
#include "style/StyleRegistry.h"

GraphAdapter::GraphAdapter() : m_viewport(new GraphViewport(this)) {
    // The first graph of the process fills the two process-wide default styles.
    if (DefaultGraphStyle.id() == 0)
        DefaultGraphStyle = StyleHandle(createStyleId(0, true));
    if (DefaultAxisStyle.id() == 0)
        DefaultAxisStyle = StyleHandle(createStyleId(1, true));
}

GraphAdapter::~GraphAdapter() { m_viewport.reset(); }

void GraphAdapter::setModel(boost::shared_ptr<IGraphModel> model) { m_model = model; }
boost::shared_ptr<IGraphModel> GraphAdapter::model() { return m_model; }
void GraphAdapter::setSettings(IGraphSettings* settings) { m_viewport->settings = settings; }
IGraphSettings* GraphAdapter::settings() { return m_viewport->settings; }
void GraphAdapter::setRegion(Region const& whole) { m_viewport->whole = whole; }
Region const& GraphAdapter::region() { return m_viewport->whole; }
void GraphAdapter::loadSeries(int, unsigned, unsigned) {}
void GraphAdapter::removeSeries(unsigned, unsigned) {}
void GraphAdapter::removePoints(unsigned, unsigned) {}
void GraphAdapter::refreshElement(int, int) {}
void GraphAdapter::addAxis(enAxisType, int) {}
bool GraphAdapter::paint(Painter&, int) { return false; }
std::vector<boost::shared_ptr<GraphElement>>& GraphAdapter::elements() { return m_elements; }
void GraphAdapter::clearElements() {
    m_elements.clear();
    m_elementIndex.clear();
}
Axis* GraphAdapter::axis(enAxisType) { return nullptr; }
bool GraphAdapter::setCrosshair(Point const&) { return true; }
int GraphAdapter::toolTipAt(Point const&, boost::any&) { return 7; }
int GraphAdapter::selectAt(Point const&, boost::any&, int) { return 7; }
int GraphAdapter::selectIn(Region const&, int) { return 7; }
Region GraphAdapter::decorationRegion(Region const&) { return Region(); }
Region const& GraphAdapter::plotRegion() { return m_viewport->plot; }
void GraphAdapter::setTitle(std::wstring const& text) { m_titleText = text; }
std::wstring const& GraphAdapter::title() { return m_titleText; }
void GraphAdapter::setSubtitle(String const& text) { m_subtitleText = text.toStdWString(); }
std::wstring const& GraphAdapter::subtitle() { return m_subtitleText; }

int GraphAdapter::createStyleId(int kind, bool permanent) {
    boost::shared_ptr<PropertyStyle> style = createStyle(kind, permanent);
    return style ? style->primaryHandle().id() : 0;
}

boost::shared_ptr<PropertyStyle> GraphAdapter::createStyle(int kind, bool permanent) {
    return StyleRegistry::createStyle(kind, permanent);
}

boost::shared_ptr<PropertyStyle> GraphAdapter::styleById(int) { return {}; }
boost::shared_ptr<IStyle> GraphAdapter::graphStyle() {
    return StyleRegistry::makeStyle(graphStyleHandle());
}
boost::shared_ptr<IStyle> GraphAdapter::elementStyle(int, int) { return {}; }
bool GraphAdapter::applyStyleId(int, int, int) { return false; }
bool GraphAdapter::applyStyle(boost::shared_ptr<IStyle>, int, int) { return false; }
bool GraphAdapter::setGraphStyle(boost::shared_ptr<IStyle>) { return true; }
bool GraphAdapter::setGraphStyleId(int) { return true; }
bool GraphAdapter::resetStyles() { return true; }
void GraphAdapter::pan(double, double) {}
void GraphAdapter::zoom(double, double) {}
void GraphAdapter::zoomAt(double, double, Point const&) {}
double GraphAdapter::zoomX() { return m_viewport->zoomX; }
double GraphAdapter::zoomY() { return m_viewport->zoomY; }
int GraphAdapter::minZoomPercent() { return static_cast<int>(m_viewport->minZoom * 100); }
int GraphAdapter::maxZoomPercent() { return static_cast<int>(m_viewport->maxZoom * 100); }
bool GraphAdapter::setZoomPercentLimits(int, int) { return true; }
double GraphAdapter::zoomFactor() { return 1.0; }
void GraphAdapter::resetView() {}
boost::weak_ptr<ILegend> GraphAdapter::legend() { return {}; }
void GraphAdapter::setLegendVisible(bool visible) { m_legendVisible = visible; }
bool GraphAdapter::isLegendVisible() { return m_legendVisible; }
Matrix const& GraphAdapter::dataToDevice() { return m_viewport->full; }
Matrix const& GraphAdapter::baseTransform() { return m_viewport->base; }
std::pair<Point, Point> GraphAdapter::markedPoints() { return m_markedPoints; }
void GraphAdapter::addLabel(String const&, Point const&, int) {}
void GraphAdapter::clearLabels() { m_labels.clear(); }
bool GraphAdapter::isZoomLimited() { return m_viewport->zoomLimited; }
void GraphAdapter::setZoomLimited(bool limited) { m_viewport->zoomLimited = limited; }
bool GraphAdapter::isTitleVisible() { return m_viewport->titleVisible; }
void GraphAdapter::setTitleVisible(bool visible) { m_viewport->titleVisible = visible; }

Matrix const& GraphAdapter::viewTransform() {
    m_viewport->view = m_viewport->zoomMatrix * m_viewport->panMatrix;
    return m_viewport->view;
}

StyleHandle GraphAdapter::graphStyleHandle() {
    if (m_viewport->graphStyle.id() != 0)
        return m_viewport->graphStyle;
    return DefaultGraphStyle;
}

void GraphAdapter::pushTransforms() {}
