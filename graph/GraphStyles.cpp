// GraphAdapter: style creation and lookup, the graph's style, and applying styles.
#include "graph/GraphAdapter.h"

#include "graph/GraphAdapterWalk.h"

#include "annotations/LegendElementAdapter.h"
#include "annotations/TitleElementAdapter.h"
#include "axes/AxisElementAdapter.h"
#include "elements/GraphElement.h"
#include "elements/IElementAdapter.h"
#include "elements/LineElementAdapter.h"
#include "graph/GraphViewport.h"
#include "host/Color.h"
#include "host/IGraphModel.h"
#include "interfaces/IStyle.h"
#include "style/DefaultStyles.h"
#include "style/DetachMode.h"
#include "style/PropertyStyle.h"
#include "style/StyleRegistry.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

namespace {

// Id 0 marks a handle that was never set; it counts as the default here because graphStyleHandle()
// also reads 0 as "no style of its own".
bool isDefaultGraphHandle(StyleHandle const& h) {
    return h.id() == 0 || h.id() == DefaultGraphStyle.id();
}

bool isDefaultAxisHandle(StyleHandle const& h) {
    return h.id() == 0 || h.id() == DefaultAxisStyle.id();
}

} // namespace

// --- creation and lookup ---

int GraphAdapter::createStyleId(int kind, bool permanent) {
    // An unknown kind yields no style, hence no id.
    boost::shared_ptr<PropertyStyle> style = createStyle(kind, permanent);
    // Only the primary handle's id leaves this call; the view itself is dropped on return.
    return style ? style->primaryHandle().id() : 0;
}

boost::shared_ptr<PropertyStyle> GraphAdapter::createStyle(int kind, bool permanent) {
    return StyleRegistry::createStyle(kind, permanent);
}

boost::shared_ptr<PropertyStyle> GraphAdapter::styleById(int id) {
    // An id the registry does not hold gives null instead of a view over nothing; applyStyleId()
    // relies on this, since applyStyle() answers false to a null style.
    if (!StyleRegistry::contains(id))
        return boost::shared_ptr<PropertyStyle>();
    return boost::make_shared<PropertyStyle>(StyleHandle(id), 0);
}

// --- the graph's own style ---

StyleHandle GraphAdapter::graphStyleHandle() {
    // The fallback is worked out on each read and not written back, so the record stays unset and
    // resetStyles() only has to store an empty handle.
    if (m_viewport->graphStyle.id() != 0)
        return m_viewport->graphStyle;
    return DefaultGraphStyle;
}

// Pairs the graph's record with the style of the first axis; views over defaults detach
// on their first write, so the host can edit them before applying them.
boost::shared_ptr<IStyle> GraphAdapter::graphStyle() {
    StyleHandle const primary = graphStyleHandle();
    StyleHandle const secondary =
        m_axes.empty() ? DefaultAxisStyle : m_axes.begin()->second->style();
    auto view = boost::make_shared<PropertyStyle>(primary, secondary, 0);
    if (isDefaultGraphHandle(primary))
        view->setDetachMode(DetachPrimary);
    if (isDefaultAxisHandle(secondary))
        view->setDetachMode(DetachSecondary);
    return view;
}

// Stores the handle and nothing more: series, title, legend and axes are refreshed only by
// setGraphStyle(). The default's own id leaves the stored handle as it was.
bool GraphAdapter::setGraphStyleId(int id) {
    StyleHandle const handle(id);
    if (handle.id() != DefaultGraphStyle.id())
        m_viewport->graphStyle = handle;
    return true;
}

bool GraphAdapter::setGraphStyle(boost::shared_ptr<IStyle> style) {
    if (!style)
        return false;
    // The primary handle drives the graph, its series and the title colour; the secondary one goes
    // to the axes at the end.
    StyleHandle const primary = style->primaryHandle();
    if (primary.id() != DefaultGraphStyle.id())
        m_viewport->graphStyle = primary;

    // Series still on the graph default follow the new graph style; series given a
    // style of their own keep it.
    if (m_model) {
        int const count = m_model->seriesCount();
        // Makes m_seriesStyles[i] valid for each series of the model. Entries added here start on
        // the graph default, so the loop moves them too: with 2 entries and 5 series, entries 2 to
        // 4 are created and then take the new style.
        growSeriesStyles(count);
        for (int i = 0; i < count; ++i) {
            if (m_seriesStyles[i]->primaryHandle().id() == DefaultGraphStyle.id())
                m_seriesStyles[i] = boost::make_shared<PropertyStyle>(primary, 3);
        }
    }
    if (m_title) {
        m_title->refreshFont();
        // The colour is read back through graphStyle(), which looks at m_viewport->graphStyle, so
        // the new handle has to be stored before this line.
        m_title->setColor(Color(graphStyle()->foregroundColor()));
    }
    if (m_subtitle)
        m_subtitle->setColor(Color(kSubtitleColor));
    if (m_legend)
        m_legend->refreshFont();
    StyleHandle const secondary = style->secondaryHandle();
    for (auto const& entry : m_axes)
        entry.second->setStyle(secondary, false);
    return true;
}

bool GraphAdapter::resetStyles() {
    m_viewport->graphStyle = StyleHandle();
    walkSeries(
        [](IElementAdapter& adapter) {
            adapter.resetStyle();
            return false;
        },
        [](CompactRun& points) {
            points.resetStyle();
            return false;
        });
    for (auto const& entry : m_axes)
        entry.second->resetStyle();
    markAxesForRebuild();
    return true;
}

// --- per-series and element styles ---

void GraphAdapter::growSeriesStyles(int count) {
    // Only ever grows, so existing entries keep their index and style. The cast keeps the
    // comparison signed: a count of 0 or -1 adds nothing, while an unsigned comparison would turn
    // -1 into a huge target.
    while (static_cast<int>(m_seriesStyles.size()) < count)
        m_seriesStyles.push_back(boost::make_shared<PropertyStyle>(DefaultGraphStyle, 3));
}

boost::shared_ptr<IStyle> GraphAdapter::elementStyle(int series, int point) {
    if (point == -1 && !m_seriesStyles.empty()) {
        if (series < 0 || series >= static_cast<int>(m_seriesStyles.size()))
            return boost::shared_ptr<IStyle>();
        return m_seriesStyles[series];
    }
    if (listSize() == 0)
        return boost::shared_ptr<IStyle>();
    unsigned position = 0;
    if (positionOf(Key(series, point), position)) {
        if (PointRun* const run = compactRunAt(position))
            return run->compact->keyOf(position - run->first).resolvedStyle();
    }
    if (IElementAdapter* element = indexedElement(Key(series, point)))
        return element->resolvedStyle();

    // A vertex of a line or contour series has no key of its own.
    auto* line = dynamic_cast<LineElementAdapter*>(indexedElement(Key(series, -1)));
    if (!line || point < 0)
        return boost::shared_ptr<IStyle>();
    boost::shared_ptr<PropertyStyle> view = line->vertexStyle(static_cast<std::size_t>(point));
    if (!view)
        return boost::shared_ptr<IStyle>();
    view->setDetachMode(DetachBoth);
    return view;
}

bool GraphAdapter::applyStyleId(int id, int series, int point) {
    return applyStyle(styleById(id), series, point);
}

bool GraphAdapter::applyStyle(boost::shared_ptr<IStyle> style, int series, int point) {
    if (!style || listSize() == 0)
        return false;
    int const seriesCount = m_model ? m_model->seriesCount() : 0;
    int const pointCount = m_model ? m_model->pointCount() : 0;
    bool const seriesOk = series == -1 || (series >= 0 && series < seriesCount);
    bool const pointOk = point == -1 || (point >= 0 && point < pointCount);
    if (seriesCount <= 0 || pointCount <= 0 || !seriesOk || !pointOk)
        return false;

    StyleHandle const handle = style->primaryHandle();
    if (series == -1) {
        walkSeries(
            [&](IElementAdapter& adapter) {
                adapter.setStyle(handle, true);
                return false;
            },
            [&](CompactRun& points) {
                points.setStyle(handle, true);
                return false;
            });
        return true;
    }
    if (point == -1)
        return applyToSeries(style, series);
    return applyToPoint(handle, series, point);
}

bool GraphAdapter::applyToSeries(boost::shared_ptr<IStyle> const& style, int series) {
    growSeriesStyles(series + 1);
    if (m_seriesStyles[series] != style) {
        if (auto view = boost::dynamic_pointer_cast<PropertyStyle>(style))
            m_seriesStyles[series] = view;
    }
    StyleHandle const handle = style->primaryHandle();
    if (IElementAdapter* whole = indexedElement(Key(series, -1))) {
        whole->setStyle(handle, false);
        return true;
    }
    // Per-point series: the walk stops at the first point position without an element.
    auto const run = m_pointRuns.find(Key(series, 0));
    if (run != m_pointRuns.end()) {
        walkRun(
            run->second,
            [&](IElementAdapter& element) {
                element.setStyle(handle, true);
                return false;
            },
            [&](CompactRun& points) {
                points.setStyle(handle, true);
                return false;
            });
        return true;
    }
    // The index holds the series' keys side by side in point order: walked, not searched.
    int j = 0;
    for (auto it = m_elementIndex.lower_bound(Key(series, 0));
         it != m_elementIndex.end() && it->first == Key(series, j); ++it, ++j) {
        IElementAdapter* element =
            it->second < m_elements.size() ? adapterOf(m_elements[it->second]) : nullptr;
        if (!element)
            break;
        element->setStyle(handle, true);
    }
    return true;
}

bool GraphAdapter::applyToPoint(StyleHandle const& handle, int series, int point) {
    // A compact point takes the style where its run can keep it (a host styling a series
    // point by point), else its run is made into elements below.
    unsigned position = 0;
    if (positionOf(Key(series, point), position)) {
        PointRun* const run = compactRunAt(position);
        if (run && run->compact->styleElement(position - run->first, handle))
            return true;
    }
    if (IElementAdapter* element = indexedElement(Key(series, point))) {
        element->setStyle(handle, false);
        return true;
    }
    // A line's vertex takes the style, but the answer stays false: the point has no
    // element of its own.
    auto* line = dynamic_cast<LineElementAdapter*>(indexedElement(Key(series, -1)));
    if (line && static_cast<std::size_t>(point) < line->vertexCount()) {
        if (auto* vertex = dynamic_cast<IElementAdapter*>(line->points()[point].get()))
            vertex->setStyle(handle, true);
    }
    return false;
}
