// CompactPoints: vertex state in plain arrays, lent to a cursor element per operation.
#include "elements/CompactPoints.h"

#include "graph/GraphAdapter.h"
#include "support/PooledShared.h"

#include <algorithm>

CompactPoints::CompactPoints(GraphAdapter* graph)
    : m_graph(graph), m_cursor(graph), m_initialState(m_cursor.vertexState()),
      m_frontState(m_initialState), m_restState(m_initialState) {}

bool CompactPoints::hasInitialStyle() const {
    return m_styledCount == 0 && m_restStyle.handle.id() == 0 && !m_restStyle.shared;
}

void CompactPoints::lendStyle(std::size_t i) {
    Lent const wanted = i < m_styledCount ? Lent::Front : Lent::Rest;
    if (m_lent == wanted)
        return;
    StyleState const& style = wanted == Lent::Front ? m_frontStyle : m_restStyle;
    m_cursor.lendStyle(style.handle, style.shared);
    m_lent = wanted;
}

template <class Change> void CompactPoints::changeStyles(Change change) {
    // The rule of setStyle and resetStyle is the element's own: run on the cursor.
    for (StyleState* style : {&m_frontStyle, &m_restStyle}) {
        if (style == &m_frontStyle && m_styledCount == 0)
            continue;
        m_cursor.lendStyle(style->handle, style->shared);
        change();
        *style = cursorStyle();
    }
    // Both the same again (as setting one style on all leaves them): one state, so that
    // a host styling the points one by one afterwards keeps them compact.
    if (m_styledCount > 0 && m_frontStyle.shared == m_restStyle.shared &&
        m_frontStyle.handle.isSameFamily(m_restStyle.handle)) {
        m_frontStyle = StyleState();
        m_styledCount = 0;
    }
    m_lent = Lent::None;
}

void CompactPoints::setStyle(StyleHandle const& style, bool shared) {
    changeStyles([&] { m_cursor.IElementAdapter::setStyle(style, shared); });
}

void CompactPoints::resetStyle() {
    changeStyles([&] { m_cursor.IElementAdapter::resetStyle(); });
}

bool CompactPoints::styleVertex(std::size_t i, StyleHandle const& style) {
    if (i >= size())
        return false;
    lendStyle(i);
    m_cursor.IElementAdapter::setStyle(style, false);
    StyleState const styled = cursorStyle();
    m_lent = Lent::None;
    if (styled.sameAs(styleOf(i)))
        return true; // the rule left the vertex as it was
    bool const extendsFront =
        i == m_styledCount && (m_styledCount == 0 || styled.sameAs(m_frontStyle));
    if (!extendsFront)
        return false;
    if (m_styledCount == 0)
        m_frontStyle = styled;
    ++m_styledCount;
    return true;
}

bool CompactPoints::accepts(int series) const {
    // With no vertex kept, the cursor's style state stands for nobody and is reset on
    // the first append.
    return empty() || (series == m_series && hasInitialStyle());
}

void CompactPoints::appendAny(int series, int point, Point const& data) {
    if (empty()) {
        clear();
        m_series = series;
    }
    std::size_t const position = m_data.size();
    if (m_states.empty() && (m_frontCount > 0 || m_restState != m_initialState))
        spreadStates(); // the new vertex starts in the initial state, unlike the others
    m_data.push_back(data);
    m_numbers.append(position, point, m_data.capacity());
    if (!m_states.empty())
        m_states.push_back(m_initialState);
}

void CompactPoints::appendRun(int series, int firstPoint, Point const* data, std::size_t count) {
    std::size_t k = 0;
    if (empty() && count > 0) {
        append(series, firstPoint, data[0]); // the first vertex sets the series
        k = 1;
    }
    // The points of a series loaded in order, no vertex changed yet and room reserved:
    // copied in one go, as append would take them one by one.
    bool const next = !empty() && m_numbers.arePositions() &&
                      std::size_t(firstPoint) + k == size() && m_states.empty() &&
                      m_frontCount == 0 && m_data.capacity() - m_data.size() >= count - k &&
                      m_restState == m_initialState;
    if (next) {
        m_data.append(data + k, count - k);
        return;
    }
    for (; k < count; ++k)
        append(series, firstPoint + int(k), data[k]);
}

bool CompactPoints::find(int point, std::size_t& i) const {
    return m_numbers.find(point, size(), i);
}

void CompactPoints::spreadStates() {
    std::vector<VertexState> states;
    states.reserve(m_data.capacity());
    for (std::size_t i = 0; i < m_data.size(); ++i)
        states.push_back(stateOf(i));
    m_states.swap(states);
}

void CompactPoints::clear() {
    m_data.clear();
    m_numbers.clear();
    m_states.clear();
    m_frontCount = 0;
    m_frontState = m_restState = m_initialState;
    m_transformed = 0;
    m_series = -1;
    m_restStyle = m_frontStyle = StyleState();
    m_styledCount = 0;
    m_cursor.lendStyle(StyleHandle(), false);
    m_lent = Lent::Rest;
}

void CompactPoints::transform(Matrix const& dataToDevice) {
    m_dataToDevice = dataToDevice;
    // Vertices appended later lie past this count and get a default device point until the next
    // transform.
    m_transformed = m_data.size();
}

// The qualified calls set the key alone: the cursor is exactly a point element.
PointElementAdapter& CompactPoints::loadKey(std::size_t i) {
    m_cursor.IElementAdapter::setIndex(m_series, pointOf(i));
    lendStyle(i);
    return m_cursor;
}

PointElementAdapter& CompactPoints::load(std::size_t i) {
    m_cursor.place(m_data[i], devicePointOf(i));
    lendStyle(i);
    m_cursor.IElementAdapter::setIndex(m_series, pointOf(i));
    m_cursor.setVertexState(stateOf(i));
    return m_cursor;
}

void CompactPoints::store(std::size_t i) {
    if (i >= size())
        return; // the vertices went while the cursor was lent
    VertexState const state = m_cursor.vertexState();
    if (state == stateOf(i))
        return;
    if (m_states.empty()) {
        // The next vertex of the front taking the front's state (or the first vertex
        // starting a front) moves the boundary instead of spreading the states.
        if (i == m_frontCount && (i == 0 || state == m_frontState)) {
            m_frontState = state;
            ++m_frontCount;
            if (m_frontCount == size() || m_frontState == m_restState) {
                m_restState = m_frontState;
                m_frontCount = 0;
            }
            return;
        }
        spreadStates();
    }
    m_states[i] = state;
}

boost::shared_ptr<PointElementAdapter> CompactPoints::toElement(std::size_t i) const {
    auto element = chartplug::makePooled<PointElementAdapter>(m_graph, m_data[i]);
    element->setDataIndex(m_series, pointOf(i));
    StyleState const& style = styleOf(i);
    if (style.handle.id() != 0 || style.shared)
        element->setStyle(style.handle, style.shared);
    if (i < m_transformed)
        element->transform(m_dataToDevice);
    element->setVertexState(stateOf(i));
    return element;
}
