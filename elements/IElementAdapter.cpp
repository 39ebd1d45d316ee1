// IElementAdapter: construction and the style and text rules every element shares.
#include "elements/IElementAdapter.h"

#include "graph/GraphAdapter.h"
#include "host/Cell.h"
#include "host/IGraphModel.h"
#include "style/DefaultStyles.h"
#include "style/DetachMode.h"
#include "style/PropertyStyle.h"
#include "support/RecyclingAllocator.h"

#include <boost/make_shared.hpp>

#include <typeinfo>

namespace {

// A million points are built for a big series, each asking for its graph; a graph is
// nearly always exactly a GraphAdapter, which a comparison of type information shows
// without walking the class tree.
GraphAdapter* graphOf(IGraphAdapter* owner) noexcept {
    if (!owner)
        return nullptr;
    if (typeid(*owner) == typeid(GraphAdapter))
        return static_cast<GraphAdapter*>(owner);
    return dynamic_cast<GraphAdapter*>(owner);
}

} // namespace

IElementAdapter::IElementAdapter(IGraphAdapter* owner) noexcept : m_graph(graphOf(owner)) {}

void IElementAdapter::assignStyle(StyleHandle const& style, bool shared) {
    int const own = m_style.id();
    if (own != 0 && own != DefaultAxisStyle.id() && own == style.id())
        return;
    m_style = style;
    m_dirty = true;
    m_sharedStyle = shared;
}

StyleHandle IElementAdapter::effectiveStyle() {
    if (m_style.id() != 0)
        return m_style;
    if (m_graph)
        return m_graph->graphStyleHandle();
    return DefaultGraphStyle;
}

boost::shared_ptr<PropertyStyle> IElementAdapter::resolvedStyle() {
    auto view = boost::allocate_shared<PropertyStyle>(
        chartplug::RecyclingAllocator<PropertyStyle>(), style(), 0);
    int const own = m_style.id();
    if (own == 0 || own == DefaultAxisStyle.id() || m_sharedStyle)
        view->setDetachMode(DetachBoth);
    return view;
}

std::wstring IElementAdapter::cellText() {
    if (!m_graph || m_seriesIndex == -1 || m_pointIndex == -1)
        return std::wstring();
    boost::shared_ptr<IGraphModel> model = m_graph->model();
    if (!model)
        return std::wstring();
    boost::any cell;
    model->cell(cell, m_seriesIndex, m_pointIndex);
    auto const* held = boost::any_cast<boost::shared_ptr<Cell>>(&cell);
    if (!held || !*held)
        return std::wstring();
    return (*held)->text();
}
