// CompactBars: bar elements kept as plain values until someone asks for the elements.
#pragma once

#include "elements/BarElementAdapter.h"
#include "elements/CompactRun.h"
#include "elements/PointNumbers.h"
#include "host/Point.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <vector>

class GraphAdapter;

/// The bars of one series, kept as a data point each (and a point number where it is not
/// the bar's position) instead of an element each: 16 bytes a bar where an element with
/// its count takes 128.
///
/// The bars of a series loaded together differ only in their data point and point number:
/// their width and group come from the model's point count and the series, their style is
/// set for the series as a whole, and a paint or hit test changes nothing on them. One
/// cursor bar holds that shared state; an operation on bar i runs on the cursor placed at
/// i. Whatever would give one bar a state of its own (a style for one point) is done on
/// the elements, which element(i) makes as copies of the cursor placed at i.
class CompactBars final : public CompactRun {
public:
    CompactBars(GraphAdapter* graph, int barsPerGroup);
    CompactBars(CompactBars const&) = delete;
    CompactBars& operator=(CompactBars const&) = delete;

    void reserve(std::size_t count) { m_data.reserve(count); }
    /// Appends a bar standing for (series, point) at `data`, as series loading makes one:
    /// the first one sets the series and takes its width from the model.
    void append(int series, int point, Point const& data);

    std::size_t size() const override { return m_data.size(); }
    int pointOf(std::size_t i) const override { return m_numbers.of(i); }
    bool find(int point, std::size_t& i) const override;

    void transform(Matrix const&) override {} // bars read the graph's transform as they go
    void setStyle(StyleHandle const& style, bool shared) override;
    void resetStyle() override;
    bool styleElement(std::size_t, StyleHandle const&) override { return false; }
    void paint(Painter& painter, int pass) override;
    bool ask(std::function<bool(IElementAdapter&)> const& question) override;
    IElementAdapter& keyOf(std::size_t i) override { return load(i); }
    boost::shared_ptr<GraphElement> element(std::size_t i) const override;

private:
    BarElementAdapter& load(std::size_t i) {
        m_cursor.place(m_data[i], pointOf(i));
        return m_cursor;
    }

    BarElementAdapter m_cursor;
    std::vector<Point> m_data;
    PointNumbers m_numbers;
};
