// ViewHistory: the views a user went through, for back and forward.
#include "apps/viewer/ViewHistory.h"

#include "apps/viewer/GraphView.h"

namespace chartplug {

void ViewHistory::reset(Rect const& home) {
    m_views.assign(1, home);
    m_position = 0;
}

void ViewHistory::record(Rect const& view) {
    if (GraphView::same(view, current()))
        return;
    m_views.resize(m_position + 1);
    m_views.push_back(view);
    ++m_position;
}

Rect const& ViewHistory::back() {
    if (canGoBack())
        --m_position;
    return current();
}

Rect const& ViewHistory::forward() {
    if (canGoForward())
        ++m_position;
    return current();
}

} // namespace chartplug
