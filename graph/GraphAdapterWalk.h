// GraphAdapterWalk: the graph's one walk over its series elements and compact runs.
#pragma once

#include "elements/CompactPoints.h"
#include "elements/CompactRun.h"
#include "elements/IElementAdapter.h"
#include "graph/GraphAdapter.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

template <class Element, class Compact>
bool GraphAdapter::walkSeries(Element element, Compact compact) {
    // The runs are held for the walk: an element or the host's model answering it may
    // end by asking for the elements, which makes and forgets the runs.
    std::vector<std::pair<unsigned, boost::shared_ptr<CompactRun>>> runs;
    for (auto const& entry : m_pointRuns) {
        if (entry.second.compact)
            runs.emplace_back(entry.second.first, entry.second.compact);
    }
    std::sort(runs.begin(), runs.end(),
              [](auto const& a, auto const& b) { return a.first < b.first; });
    std::size_t position = 0;
    auto const walkUpTo = [&](std::size_t end) {
        for (; position < end && position < m_elements.size(); ++position) {
            IElementAdapter* const adapter = adapterOf(m_elements[position]);
            if (adapter && element(*adapter))
                return true;
        }
        return false;
    };
    for (auto const& run : runs) {
        if (walkUpTo(run.first))
            return true;
        std::size_t const count = run.second->size();
        if (compact(*run.second))
            return true;
        // A series whose first cell is missing has an empty first run where its numbered
        // run starts: never step back over what was walked.
        position = std::max(position, run.first + count);
    }
    return walkUpTo(m_elements.size());
}

template <class Element, class Compact>
bool GraphAdapter::walkRun(PointRun const& run, Element element, Compact compact) {
    if (run.compact) {
        boost::shared_ptr<CompactRun> const held = run.compact;
        return compact(*held);
    }
    for (std::size_t j = 0; j < run.count; ++j) {
        std::size_t const position = std::size_t(run.first) + j;
        IElementAdapter* const adapter =
            position < m_elements.size() ? adapterOf(m_elements[position]) : nullptr;
        if (!adapter)
            return false;
        if (element(*adapter))
            return true;
    }
    return false;
}

template <class Ask> bool GraphAdapter::askSeriesElements(Ask ask) {
    std::function<bool(IElementAdapter&)> const question = std::ref(ask);
    return walkSeries(ask, [&](CompactRun& run) {
        // Plain points are the common big run: asked through their own walk, the question
        // is inlined into it (a tenth off a hit test over a million of them).
        if (auto* const points = dynamic_cast<CompactPoints*>(&run))
            return points->visit(ask);
        return run.ask(question);
    });
}
