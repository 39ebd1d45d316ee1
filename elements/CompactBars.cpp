// CompactBars: bars in a plain array, lent to one cursor bar per operation.
#include "elements/CompactBars.h"

#include "graph/GraphAdapter.h"
#include "support/PooledShared.h"

CompactBars::CompactBars(GraphAdapter* graph, int barsPerGroup) : m_cursor(graph, barsPerGroup) {}

void CompactBars::append(int series, int point, Point const& data) {
    std::size_t const position = m_data.size();
    if (position == 0) {
        // What loading does to every bar it makes; the bars after the first would come to
        // the same width and place.
        m_cursor.place(data, point);
        m_cursor.setDataIndex(series, point);
    }
    m_data.push_back(data);
    m_numbers.append(position, point, m_data.capacity());
}

bool CompactBars::find(int point, std::size_t& i) const {
    return m_numbers.find(point, size(), i);
}

void CompactBars::setStyle(StyleHandle const& style, bool shared) {
    m_cursor.setStyle(style, shared);
}

void CompactBars::resetStyle() {
    m_cursor.resetStyle();
}

void CompactBars::paint(Painter& painter, int pass) {
    for (std::size_t i = 0; i < size(); ++i)
        load(i).paint(painter, pass);
}

bool CompactBars::ask(std::function<bool(IElementAdapter&)> const& question) {
    // size() is read at every step: the host's model answering may end by asking for the
    // elements.
    for (std::size_t i = 0; i < size(); ++i) {
        if (question(load(i)))
            return true;
    }
    return false;
}

boost::shared_ptr<GraphElement> CompactBars::element(std::size_t i) const {
    auto bar = chartplug::makePooled<BarElementAdapter>(m_cursor);
    bar->place(m_data[i], pointOf(i));
    return bar;
}
