// Tests that the hot paths of point-like elements stay off the heap.
#include "ElementTestSupport.h"

#include "elements/BarElementAdapter.h"
#include "elements/ContactPointElementAdapter.h"
#include "elements/ErrorBarElementAdapter.h"
#include "elements/LineElementAdapter.h"
#include "elements/PointElementAdapter.h"

#include <boost/any.hpp>

#include <atomic>
#include <cstdlib>
#include <new>

// Counts every allocation of the process while counting is switched on; scatter plots
// hold a million points, so an allocation per point or per missed hit test shows here.
namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* allocate(std::size_t size) {
    if (counting)
        ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

/// Allocations made while `work` runs.
template <class Work> long allocationsOf(Work&& work) {
    allocations = 0;
    counting = true;
    work();
    counting = false;
    return allocations;
}
} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace elementtest;

namespace {
class ElementAllocation : public PlotFixture {};
} // namespace

TEST_F(ElementAllocation, MissedHitTestsDoNotAllocate) {
    PointElementAdapter point(&graph, Point(5, 5));
    ErrorBarElementAdapter errorBar(&graph, Point(5, 5), 1.0f, -1.0f);
    ContactPointElementAdapter contact(&graph, Point(5, 5));
    BarElementAdapter bar(&graph, 2, Point(5, 5));
    LineElementAdapter line(&graph);
    std::vector<IElementAdapter*> const elements = {&point, &errorBar, &contact, &bar, &line};
    for (IElementAdapter* e : elements)
        e->setIndex(0, e == &line ? -1 : 0);
    // The line dropped its points with its new index.
    line.addPoint(0, 0, Point(5, 5));
    line.addPoint(0, 1, Point(6, 6));
    for (IElementAdapter* e : elements)
        e->transform(graph.dataToDevice());

    Point const far = device(120, -60);
    Region const elsewhere(Rect(130, 130, 5, 5));
    boost::any result;
    for (IElementAdapter* e : elements) {
        SCOPED_TRACE(typeid(*e).name());
        long const n = allocationsOf([&] {
            EXPECT_EQ(e->toolTipAt(far, result), HitNothing);
            EXPECT_EQ(e->selectAt(far, result, 0), HitNothing);
            EXPECT_EQ(e->selectIn(elsewhere, 0), HitNothing);
        });
        EXPECT_EQ(n, 0);
    }
}

TEST_F(ElementAllocation, PointWithoutLabelOrVisitorOwnsNoHeapMemoryOfItsOwn) {
    // The empty style handle is the style registry's business; count it apart.
    long const handle = allocationsOf([] { StyleHandle h; });
    long const point = allocationsOf([&] { PointElementAdapter p(&graph, Point(1, 2)); });
    EXPECT_EQ(point, handle);
    long const transformed = allocationsOf([&] {
        PointElementAdapter p(&graph, Point(1, 2));
        p.transform(graph.dataToDevice());
        p.setDataIndex(0, 1);
        p.transpose();
        EXPECT_TRUE(p.contains(p.devicePoint()));
    });
    EXPECT_EQ(transformed, handle);
}
