// CompactPoints: vertex state in plain arrays, lent to a cursor element per operation.
#include "elements/CompactPoints.h"

#include "graph/GraphAdapter.h"
#include "support/PooledShared.h"

// Keeps the vertices of one series in parallel arrays and lends their state to a single cursor
// element. A caller loads vertex i, works on the cursor and stores i to keep a changed size or
// colour; the next load overwrites the cursor. Point numbers, sizes and colours get an array only
// once some vertex departs from the default.
CompactPoints::CompactPoints(GraphAdapter* graph)
    : m_graph(graph), m_cursor(graph), m_initialSize(m_cursor.m_size),
      m_initialColor(m_cursor.m_color) {}

bool CompactPoints::hasInitialStyle() const {
    return m_cursor.m_style.id() == 0 && !m_cursor.m_sharedStyle;
}

bool CompactPoints::accepts(int series) const {
    // With no vertex kept, the cursor's style state stands for nobody and is reset on
    // the first append.
    return empty() || (series == m_series && hasInitialStyle());
}

void CompactPoints::append(int series, int point, Point const& data) {
    if (empty()) {
        // Resets the cursor's style too, which may have been set while no vertex was kept.
        clear();
        m_series = series;
    }
    std::size_t const position = m_data.size();
    // Point numbers 0, 1, 5 differ at position 2: 0 and 1 are filled in here, then 5 is pushed
    // below.
    if (m_pointsArePositions && point != int(position)) {
        m_points.reserve(m_data.capacity());
        for (std::size_t i = 0; i < position; ++i)
            m_points.push_back(int(i));
        m_pointsArePositions = false;
    }
    m_data.push_back(data);
    if (!m_pointsArePositions)
        m_points.push_back(point);
    if (!m_sizes.empty())
        m_sizes.push_back(m_initialSize);
    if (!m_colors.empty())
        m_colors.push_back(m_initialColor);
}

void CompactPoints::clear() {
    m_data.clear();
    m_points.clear();
    m_pointsArePositions = true;
    m_sizes.clear();
    m_colors.clear();
    m_transformed = 0;
    m_series = -1;
    m_cursor.m_style = StyleHandle();
    m_cursor.m_sharedStyle = false;
}

void CompactPoints::transform(Matrix const& dataToDevice) {
    m_dataToDevice = dataToDevice;
    // Vertices appended later lie past this count and get a default device point until the next
    // transform.
    m_transformed = m_data.size();
}

// Position, size and colour stay those of an earlier load, so storing after this could write them
// to the wrong vertex.
PointElementAdapter& CompactPoints::loadKey(std::size_t i) {
    m_cursor.m_seriesIndex = m_series;
    m_cursor.m_pointIndex = pointOf(i);
    return m_cursor;
}

PointElementAdapter& CompactPoints::load(std::size_t i) {
    m_cursor.m_dataPoint = m_data[i];
    m_cursor.m_devicePoint = devicePointOf(i);
    m_cursor.m_seriesIndex = m_series;
    m_cursor.m_pointIndex = pointOf(i);
    m_cursor.m_size = sizeOf(i);
    m_cursor.m_color = colorOf(i);
    return m_cursor;
}

void CompactPoints::store(std::size_t i) {
    // Compared bit for bit: a NaN size is kept like any other.
    double const size = m_cursor.m_size;
    if (!(size == sizeOf(i))) {
        // The first differing size gives every vertex an entry; append then keeps the array in
        // step.
        if (m_sizes.empty())
            m_sizes.assign(m_data.size(), m_initialSize);
        m_sizes[i] = size;
    }
    Color const color = m_cursor.m_color;
    if (color != colorOf(i)) {
        if (m_colors.empty())
            m_colors.assign(m_data.size(), m_initialColor);
        m_colors[i] = color;
    }
}

boost::shared_ptr<PointElementAdapter> CompactPoints::toElement(std::size_t i) const {
    auto element = chartplug::makePooled<PointElementAdapter>(m_graph, m_data[i]);
    element->setDataIndex(m_series, pointOf(i));
    if (!hasInitialStyle())
        element->setStyle(m_cursor.m_style, m_cursor.m_sharedStyle);
    if (i < m_transformed)
        element->transform(m_dataToDevice);
    // Set last, so the vertex's own size and colour stand whatever the calls above did.
    element->m_size = sizeOf(i);
    element->m_color = colorOf(i);
    return element;
}
