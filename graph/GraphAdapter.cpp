// GraphAdapter: construction, model and settings, axes, titles, legend and free labels.
#include "graph/GraphAdapter.h"

#include "annotations/LegendElementAdapter.h"
#include "annotations/TitleElementAdapter.h"
#include "axes/AxisElementAdapter.h"
#include "elements/CompactRun.h"
#include "elements/GraphElement.h"
#include "elements/IElementAdapter.h"
#include "elements/LineElementAdapter.h"
#include "elements/PointElementAdapter.h"
#include "graph/GraphViewport.h"
#include "host/Color.h"
#include "host/IGraphModel.h"
#include "style/DefaultStyles.h"
#include "style/PropertyStyle.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <typeinfo>

GraphAdapter::GraphAdapter() : m_viewport(new GraphViewport(this)) {
    // The first graph of the process fills the two process-wide default styles; later
    // graphs share them.
    if (DefaultGraphStyle.id() == 0)
        DefaultGraphStyle = StyleHandle(createStyleId(0, true));
    if (DefaultAxisStyle.id() == 0)
        DefaultAxisStyle = StyleHandle(createStyleId(1, true));
}

// The viewport goes first, before any element is released.
GraphAdapter::~GraphAdapter() {
    m_viewport.reset();
    // The series go first, while the rest of the graph still stands, their emptied slabs
    // given back together.
    clearElements();
}

IElementAdapter* GraphAdapter::adapterOf(boost::shared_ptr<GraphElement> const& element) {
    // Every paint, transform and hit test crosses from the element side to the drawing side
    // of each element; for the two common exact types the crossing is known statically
    // (comparing type information is a pointer comparison, the cast walks the class tree).
    GraphElement* const e = element.get();
    if (!e)
        return nullptr;
    std::type_info const& type = typeid(*e);
    if (type == typeid(PointElementAdapter))
        return static_cast<PointElementAdapter*>(e);
    if (type == typeid(LineElementAdapter))
        return static_cast<LineElementAdapter*>(e);
    return dynamic_cast<IElementAdapter*>(e);
}

bool GraphAdapter::positionOf(Key const& key, unsigned& position) const {
    if (!runPosition(key, position)) {
        auto const it = m_elementIndex.find(key);
        if (it == m_elementIndex.end())
            return false;
        position = it->second;
    }
    return position < listSize();
}

bool GraphAdapter::runPosition(Key const& key, unsigned& position) const {
    if (key.second < 0)
        return false;
    auto const front = m_pointRuns.find(Key(key.first, 0));
    if (front != m_pointRuns.end() && !front->second.indexed &&
        unsigned(key.second) < front->second.count) {
        position = front->second.first + unsigned(key.second);
        return true;
    }
    auto const tail = m_pointRuns.find(Key(key.first, 1));
    if (tail == m_pointRuns.end() || tail->second.indexed || !tail->second.compact)
        return false;
    std::size_t i = 0;
    if (!tail->second.compact->find(key.second, i))
        return false;
    position = tail->second.first + unsigned(i);
    return true;
}

IElementAdapter* GraphAdapter::indexedElement(Key const& key) {
    unsigned position = 0;
    if (!positionOf(key, position))
        return nullptr;
    if (PointRun* const run = compactRunAt(position))
        materializeRun(*run);
    return adapterOf(m_elements[position]);
}

GraphAdapter::PointRun* GraphAdapter::compactRunAt(unsigned position) {
    for (auto& entry : m_pointRuns) {
        PointRun& run = entry.second;
        if (run.compact && position >= run.first && position - run.first < run.count)
            return &run;
    }
    return nullptr;
}

std::size_t GraphAdapter::listSize() const {
    std::size_t size = m_elements.size();
    for (auto const& entry : m_pointRuns) {
        PointRun const& run = entry.second;
        if (run.compact)
            size = std::max(size, std::size_t(run.first) + run.count);
    }
    return size;
}

void GraphAdapter::padToRuns() {
    std::size_t const size = listSize();
    if (size > m_elements.size())
        m_elements.resize(size);
}

void GraphAdapter::materializeRun(PointRun& run) {
    if (!run.compact)
        return;
    padToRuns();
    // Only the compact points know how a numbered run's points are numbered.
    if (run.numbered)
        indexRun(run);
    // Made aside first: a failed allocation leaves the run as it was.
    CompactRun const& points = *run.compact;
    std::vector<boost::shared_ptr<GraphElement>> made;
    made.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        made.push_back(points.element(i));
    std::move(made.begin(), made.end(), m_elements.begin() + run.first);
    run.compact.reset();
}

void GraphAdapter::materializeRuns() {
    for (auto& entry : m_pointRuns)
        materializeRun(entry.second);
}

void GraphAdapter::indexRuns() {
    for (auto& entry : m_pointRuns)
        indexRun(entry.second);
}

void GraphAdapter::indexRun(PointRun& run) {
    if (run.indexed || run.count == 0) {
        run.indexed = true;
        return;
    }
    auto const pointAt = [&](unsigned j) {
        return run.numbered ? run.compact->pointOf(j) : int(j);
    };
    // The run's keys come before any later key of its series: each goes in before those.
    auto const next = m_elementIndex.lower_bound(Key(run.series, pointAt(0)));
    for (unsigned j = 0; j < run.count; ++j)
        m_elementIndex.emplace_hint(next, Key(run.series, pointAt(j)), run.first + j);
    run.indexed = true;
}

// --- model and settings ---

void GraphAdapter::setModel(boost::shared_ptr<IGraphModel> model) {
    m_model = model;
    m_seriesStyles.clear();
    // Without a model there are no series to give styles to.
    if (m_model)
        growSeriesStyles(m_model->seriesCount());
}

boost::shared_ptr<IGraphModel> GraphAdapter::model() {
    return m_model;
}

void GraphAdapter::setSettings(IGraphSettings* settings) {
    m_viewport->settings = settings;
}

IGraphSettings* GraphAdapter::settings() {
    return m_viewport->settings;
}

std::pair<Point, Point> GraphAdapter::markedPoints() {
    return m_markedPoints;
}

// --- axes ---

void GraphAdapter::addAxis(enAxisType type, int /*unused*/) {
    if (m_axes.count(type))
        return;
    auto axis = boost::make_shared<AxisElementAdapter>(this);
    axis->setType(type);
    m_axes[type] = axis;
}

Axis* GraphAdapter::axis(enAxisType type) {
    auto const it = m_axes.find(type);
    return it == m_axes.end() ? nullptr : it->second.get();
}

// --- titles ---

void GraphAdapter::setTitle(std::wstring const& text) {
    m_titleText = text;
    if (!m_title)
        m_title = boost::make_shared<TitleElementAdapter>(this, 1);
    m_title->setText(text);
}

std::wstring const& GraphAdapter::title() {
    return m_titleText;
}

void GraphAdapter::setSubtitle(String const& text) {
    m_subtitleText = text.toStdWString();
    if (!m_subtitle)
        m_subtitle = boost::make_shared<TitleElementAdapter>(this, 1);
    // Always at the bottom, left-aligned, in the default font and its own colour.
    m_subtitle->setAtBottom(true);
    m_subtitle->setText(m_subtitleText);
    m_subtitle->setColor(Color(kSubtitleColor));
    m_subtitle->setAlignment(0);
}

std::wstring const& GraphAdapter::subtitle() {
    return m_subtitleText;
}

bool GraphAdapter::isTitleVisible() {
    return m_viewport->titleVisible;
}

void GraphAdapter::setTitleVisible(bool visible) {
    m_viewport->titleVisible = visible;
}

// --- legend ---

boost::weak_ptr<ILegend> GraphAdapter::legend() {
    if (!m_legend)
        m_legend = boost::make_shared<LegendElementAdapter>(this, 1);
    return boost::weak_ptr<ILegend>(m_legend);
}

void GraphAdapter::setLegendVisible(bool visible) {
    m_legendVisible = visible;
}

bool GraphAdapter::isLegendVisible() {
    return m_legendVisible;
}

// --- free labels ---

void GraphAdapter::addLabel(String const& text, Point const& at, int position) {
    auto label = boost::make_shared<PointElementAdapter>(this, at);
    label->setLabel(text.toStdWString(), false);
    label->setLabelPosition(position);
    m_labels.push_back(label);
}

void GraphAdapter::clearLabels() {
    m_labels.clear();
}
