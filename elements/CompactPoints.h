// CompactPoints: point elements kept as plain values until someone asks for the elements.
#pragma once

#include "elements/CompactRun.h"
#include "elements/MarkerLook.h"
#include "elements/PointColumns.h"
#include "elements/PointElementAdapter.h"
#include "elements/PointNumbers.h"
#include "elements/VertexState.h"
#include "host/Matrix.h"
#include "host/Point.h"
#include "style/StyleHandle.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <vector>

class GraphAdapter;
class Painter;
class PropertyStyle;

/// Plain point elements of one series (a line's vertices), kept as a data point each (and
/// a point number where it is not the vertex's position) instead of an element each: 8 to
/// 16 bytes a vertex (PointColumns) where an element with its count costs well over a
/// hundred.
///
/// Each vertex still behaves exactly as the PointElementAdapter it stands for. An
/// operation on vertex i runs on a cursor element loaded with i's state (load), and what
/// a paint leaves on the element (its VertexState) is written back (store); visit does
/// both for every vertex, which is how the callers walk them. All vertices share one
/// series; they share one style state too, except that the vertices from the first one
/// up to some vertex may have been given a style of their own, one after the other, all
/// the same one (styleVertex), as a host styling a series point by point does. toElement(i)
/// builds the element itself, in the state vertex i has. The data-to-device matrix is
/// kept once: a vertex's device position is that matrix applied to its data point, as
/// the element's transform would have stored it.
class CompactPoints final : public CompactRun {
public:
    explicit CompactPoints(GraphAdapter* graph);
    CompactPoints(CompactPoints const&) = delete;
    CompactPoints& operator=(CompactPoints const&) = delete;

    bool empty() const { return m_data.empty(); }
    std::size_t size() const override { return m_data.size(); }
    void reserve(std::size_t count) { m_data.reserve(count); }
    /// Whether a new vertex of `series`, without a style of its own, can be kept here:
    /// the kept vertices share its series and still have no style either.
    bool accepts(int series) const;
    /// Appends a vertex standing for (series, point); accepts(series) must hold.
    void append(int series, int point, Point const& data) {
        // The common case, inline: a series loading its next point in order, no vertex
        // changed yet and room reserved.
        bool const next = !empty() && m_numbers.arePositions() && std::size_t(point) == size() &&
                          m_states.empty() && m_frontCount == 0 &&
                          m_data.size() < m_data.capacity() && m_restState == m_initialState;
        if (next)
            m_data.push_back(data);
        else
            appendAny(series, point, data);
    }
    /// append(series, firstPoint + k, data[k]) for k from 0 below count.
    void appendRun(int series, int firstPoint, Point const* data, std::size_t count);
    void clear();

    Point dataPoint(std::size_t i) const { return m_data[i]; }
    /// f(view) with a view of the data points, view[i] giving vertex i's (PointColumns).
    template <class F> decltype(auto) withDataPoints(F f) const { return m_data.withPoints(f); }

    /// What transform(dataToDevice) does to every vertex.
    void transform(Matrix const& dataToDevice) override;
    /// What setStyle(style, shared) does to every vertex.
    void setStyle(StyleHandle const& style, bool shared) override;
    /// What resetStyle() does to every vertex.
    void resetStyle() override;
    /// What setStyle(style, false) does to vertex i, where the vertices can keep it
    /// without being made into elements; false, and nothing done, where they cannot.
    bool styleVertex(std::size_t i, StyleHandle const& style);
    bool styleElement(std::size_t i, StyleHandle const& style) override {
        return styleVertex(i, style);
    }

    /// The cursor, holding vertex i's state.
    PointElementAdapter& load(std::size_t i);
    /// The cursor with only vertex i's key: enough for asking the model about the point.
    PointElementAdapter& loadKey(std::size_t i);
    /// Keeps what an operation on the cursor changed of vertex i's state.
    void store(std::size_t i);
    /// Runs op(cursor) for every vertex in order, the cursor loaded with its state, and
    /// keeps what op changed, until op answers true; answers whether it did. A vertex for
    /// which wanted(series, point) is false is passed over without loading it.
    template <class Wanted, class Op> bool visit(Wanted wanted, Op op);
    template <class Op> bool visit(Op op) {
        return visit([](int, int) { return true; }, op);
    }
    /// What paint(painter, pass) does to every vertex for which wanted(series, point)
    /// holds, in order: the style each paint reads is resolved once for all the vertices
    /// that share it.
    template <class Wanted> void paint(Painter& painter, Wanted wanted);
    /// A new element in the state of vertex i.
    boost::shared_ptr<PointElementAdapter> toElement(std::size_t i) const;

    // --- the same for the graph, which keeps bars compactly too ---
    void paint(Painter& painter, int /*pass*/) override {
        paint(painter, [](int, int) { return true; });
    }
    bool ask(std::function<bool(IElementAdapter&)> const& question) override {
        return visit([&](PointElementAdapter& cursor) { return question(cursor); });
    }
    IElementAdapter& keyOf(std::size_t i) override { return loadKey(i); }
    boost::shared_ptr<GraphElement> element(std::size_t i) const override { return toElement(i); }

    /// The point number vertex i stands for.
    int pointOf(std::size_t i) const override { return m_numbers.of(i); }
    /// The vertex standing for `point`, when one does (point numbers ascend, as series
    /// loading appends them).
    bool find(int point, std::size_t& i) const override;

private:
    struct StyleState {
        StyleHandle handle;
        bool shared = false;
        bool sameAs(StyleState const& o) const {
            return handle.id() == o.handle.id() && shared == o.shared;
        }
    };
    StyleState const& styleOf(std::size_t i) const {
        return i < m_styledCount ? m_frontStyle : m_restStyle;
    }
    /// Gives the cursor vertex i's style state.
    void lendStyle(std::size_t i);
    /// What change() does to the cursor's style, done to each style state the vertices have.
    template <class Change> void changeStyles(Change change);
    VertexState const& stateOf(std::size_t i) const {
        if (!m_states.empty())
            return m_states[i];
        return i < m_frontCount ? m_frontState : m_restState;
    }
    void appendAny(int series, int point, Point const& data);
    /// Gives every vertex its own state in m_states.
    void spreadStates();
    Point devicePointOf(std::size_t i) const {
        return i < m_transformed ? m_dataToDevice.map(m_data[i]) : Point();
    }
    bool hasInitialStyle() const;
    StyleState cursorStyle() const {
        return StyleState{m_cursor.ownStyle(), m_cursor.isStyleShared()};
    }

    GraphAdapter* m_graph;
    PointElementAdapter m_cursor;
    VertexState const m_initialState;
    PointColumns m_data;
    PointNumbers m_numbers;
    int m_series = -1;
    Matrix m_dataToDevice;
    std::size_t m_transformed = 0; // vertices [0, m_transformed) have a device position
    // Vertices [0, m_styledCount) have m_frontStyle, the others m_restStyle.
    StyleState m_restStyle;
    StyleState m_frontStyle;
    std::size_t m_styledCount = 0;
    // Which of the two the cursor holds now: none after a change of either.
    enum class Lent { None, Front, Rest } m_lent = Lent::None;
    // While m_states is empty, vertices [0, m_frontCount) have m_frontState and the others
    // m_restState: a paint that leaves one state on every vertex in turn, as a series
    // painted in one style does, needs no state per vertex.
    std::vector<VertexState> m_states;
    std::size_t m_frontCount = 0;
    VertexState m_frontState;
    VertexState m_restState;
};

template <class Wanted> void CompactPoints::paint(Painter& painter, Wanted wanted) {
    // Per style state, its view and what a paint reads through it: nothing paints into a
    // style, so reading once serves every vertex of the state.
    struct Resolved {
        boost::shared_ptr<PropertyStyle> view;
        MarkerLook look;
    } front, rest;
    visit(wanted, [&](PointElementAdapter& cursor) {
        // The cursor holds the style state of the vertex it was loaded with.
        Resolved& style = m_lent == Lent::Front ? front : rest;
        if (!style.view) {
            style.view = cursor.resolvedStyle();
            style.look = MarkerLook::of(*style.view);
        }
        cursor.paintIn(painter, style.view, style.look);
        return false;
    });
}

template <class Wanted, class Op> bool CompactPoints::visit(Wanted wanted, Op op) {
    // size() is read at every step: an operation may end with the vertices made into
    // elements, which empties them.
    for (std::size_t i = 0; i < size(); ++i) {
        if (!wanted(m_series, pointOf(i)))
            continue;
        bool const done = op(load(i));
        store(i);
        if (done)
            return true;
    }
    return false;
}
