// ViewHistory: the views a user went through, for back and forward.
#pragma once

#include "host/Rect.h"

#include <cstddef>
#include <vector>

namespace chartplug {

/// Data rectangles (GraphView) in the order they were shown, with a position. Recording a
/// view drops the views ahead of the position, as a browser's history does; recording the
/// view at the position again changes nothing.
class ViewHistory {
public:
    /// Forgets everything; `home` becomes the only view.
    void reset(Rect const& home);
    void record(Rect const& view);
    bool canGoBack() const { return m_position > 0; }
    bool canGoForward() const { return m_position + 1 < m_views.size(); }
    /// The view before (after) the current one, which becomes current; the current one
    /// when there is none.
    Rect const& back();
    Rect const& forward();
    Rect const& current() const { return m_views[m_position]; }

private:
    std::vector<Rect> m_views{Rect()};
    std::size_t m_position = 0;
};

} // namespace chartplug
