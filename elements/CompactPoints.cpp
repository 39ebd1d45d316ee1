// CompactPoints: vertex state in plain arrays, lent to a cursor element per operation.
#include "elements/CompactPoints.h"

#include "graph/GraphAdapter.h"
#include "support/PooledShared.h"

CompactPoints::CompactPoints(GraphAdapter* graph)
    : m_graph(graph), m_cursor(graph), m_initialState(m_cursor.vertexState()),
      m_frontState(m_initialState), m_restState(m_initialState) {}

bool CompactPoints::hasInitialStyle() const {
    return m_cursor.ownStyle().id() == 0 && !m_cursor.isStyleShared();
}

bool CompactPoints::accepts(int series) const {
    // With no vertex kept, the cursor's style state stands for nobody and is reset on
    // the first append.
    return empty() || (series == m_series && hasInitialStyle());
}

void CompactPoints::append(int series, int point, Point const& data) {
    if (empty()) {
        clear();
        m_series = series;
    }
    std::size_t const position = m_data.size();
    if (m_pointsArePositions && point != int(position)) {
        m_points.reserve(m_data.capacity());
        for (std::size_t i = 0; i < position; ++i)
            m_points.push_back(int(i));
        m_pointsArePositions = false;
    }
    if (m_states.empty() && (m_frontCount > 0 || m_restState != m_initialState))
        spreadStates(); // the new vertex starts in the initial state, unlike the others
    m_data.push_back(data);
    if (!m_pointsArePositions)
        m_points.push_back(point);
    if (!m_states.empty())
        m_states.push_back(m_initialState);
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
    m_points.clear();
    m_pointsArePositions = true;
    m_states.clear();
    m_frontCount = 0;
    m_frontState = m_restState = m_initialState;
    m_transformed = 0;
    m_series = -1;
    m_cursor.IElementAdapter::setStyle(StyleHandle(), false);
}

void CompactPoints::transform(Matrix const& dataToDevice) {
    m_dataToDevice = dataToDevice;
    m_transformed = m_data.size();
}

// The qualified calls set the key alone: the cursor is exactly a point element.
PointElementAdapter& CompactPoints::loadKey(std::size_t i) {
    m_cursor.IElementAdapter::setIndex(m_series, pointOf(i));
    return m_cursor;
}

PointElementAdapter& CompactPoints::load(std::size_t i) {
    m_cursor.place(m_data[i], devicePointOf(i));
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
    if (!hasInitialStyle())
        element->setStyle(m_cursor.ownStyle(), m_cursor.isStyleShared());
    if (i < m_transformed)
        element->transform(m_dataToDevice);
    element->setVertexState(stateOf(i));
    return element;
}
