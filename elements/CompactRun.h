// CompactRun: the per-point elements of one series, kept as plain values until asked for.
#pragma once

#include "host/Matrix.h"
#include "style/StyleHandle.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <functional>

class GraphElement;
class IElementAdapter;
class Painter;

/// What the graph does to a run of a series' per-point elements that it keeps compactly
/// (CompactPoints for plain points, CompactBars for bars): each operation does to every
/// element of the run what the same operation on the element itself would, and element(i)
/// makes the element in the state the run's i-th one has.
class CompactRun {
public:
    virtual ~CompactRun() = default;

    virtual std::size_t size() const = 0;
    /// The point number element i stands for.
    virtual int pointOf(std::size_t i) const = 0;
    /// The element standing for `point`, when one does.
    virtual bool find(int point, std::size_t& i) const = 0;

    /// What transform(dataToDevice) does to every element.
    virtual void transform(Matrix const& dataToDevice) = 0;
    /// What setStyle(style, shared) does to every element.
    virtual void setStyle(StyleHandle const& style, bool shared) = 0;
    /// What resetStyle() does to every element.
    virtual void resetStyle() = 0;
    /// What setStyle(style, false) does to element i, where the run can keep it without
    /// making its elements; false, and nothing done, where it cannot.
    virtual bool styleElement(std::size_t i, StyleHandle const& style) = 0;
    /// What paint(painter, pass) does to every element, in order.
    virtual void paint(Painter& painter, int pass) = 0;
    /// Runs question(element) for every element in order, on a stand-in in its state, and
    /// keeps what it changed, until it answers true; answers whether it did.
    virtual bool ask(std::function<bool(IElementAdapter&)> const& question) = 0;
    /// A stand-in with element i's key and style: enough for asking about its style.
    virtual IElementAdapter& keyOf(std::size_t i) = 0;
    /// A new element in the state of element i.
    virtual boost::shared_ptr<GraphElement> element(std::size_t i) const = 0;
};
