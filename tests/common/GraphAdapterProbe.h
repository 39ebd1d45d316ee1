// GraphAdapterProbe: read-only views of a graph's members, for tests.
#pragma once

#include "elements/CompactBars.h"
#include "elements/CompactPoints.h"
#include "graph/GraphAdapter.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <map>
#include <vector>

class AxisElementAdapter;
class GraphElement;
class LegendElementAdapter;
class PropertyStyle;
class TitleElementAdapter;

/// What a test checks that the graph's interface does not show: the elements it owns
/// behind its operations.
class GraphAdapterProbe {
public:
    explicit GraphAdapterProbe(GraphAdapter& graph) : m_graph(graph) {}

    std::map<int, boost::shared_ptr<AxisElementAdapter>> const& axes() const {
        return m_graph.m_axes;
    }
    std::vector<boost::shared_ptr<GraphElement>> const& crosshair() const {
        return m_graph.m_crosshair;
    }
    std::vector<boost::shared_ptr<GraphElement>> const& labels() const { return m_graph.m_labels; }
    std::vector<boost::shared_ptr<PropertyStyle>> const& seriesStyles() const {
        return m_graph.m_seriesStyles;
    }
    boost::shared_ptr<TitleElementAdapter> const& titleElement() const { return m_graph.m_title; }
    boost::shared_ptr<TitleElementAdapter> const& subtitleElement() const {
        return m_graph.m_subtitle;
    }
    boost::shared_ptr<LegendElementAdapter> const& legendElement() const {
        return m_graph.m_legend;
    }
    /// How many points of point series the graph keeps compactly, without elements.
    std::size_t compactPointCount() const { return compactCount<CompactPoints>(); }
    /// How many bars the graph keeps compactly.
    std::size_t compactBarCount() const { return compactCount<CompactBars>(); }

private:
    template <class Run> std::size_t compactCount() const {
        std::size_t count = 0;
        for (auto const& entry : m_graph.m_pointRuns) {
            if (dynamic_cast<Run const*>(entry.second.compact.get()))
                count += entry.second.compact->size();
        }
        return count;
    }

    GraphAdapter& m_graph;
};
