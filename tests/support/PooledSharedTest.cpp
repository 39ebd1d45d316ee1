// Tests of shared objects made with their count in one pooled block.
#include "support/PooledShared.h"

#include <boost/pointer_cast.hpp>
#include <boost/weak_ptr.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

struct Base {
    virtual ~Base() = default;
};

// Counts its lives; throws from the constructor when asked.
struct Counted : Base {
    static int alive;
    explicit Counted(int v, bool fail = false) : value(v) {
        if (fail)
            throw std::runtime_error("refused");
        ++alive;
    }
    ~Counted() override { --alive; }
    int value;
};
int Counted::alive = 0;

} // namespace

TEST(PooledShared, LivesAsLongAsItsLastOwnerAndWeakPointersSeeItGo) {
    boost::weak_ptr<Counted> watcher;
    {
        boost::shared_ptr<Counted> const a = chartplug::makePooled<Counted>(7);
        boost::shared_ptr<Base> const b = a; // converted, as the graph keeps its elements
        watcher = a;
        EXPECT_EQ(a.use_count(), 2);
        EXPECT_EQ(boost::dynamic_pointer_cast<Counted>(b)->value, 7);
        EXPECT_EQ(Counted::alive, 1);
        EXPECT_EQ(boost::get_deleter<void (*)(Counted*)>(a), nullptr);
    }
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_TRUE(watcher.expired());
    EXPECT_FALSE(watcher.lock());
}

TEST(PooledShared, AThrowingConstructorGivesItsBlockBack) {
    // The same block comes back for the next object: nothing leaked in between.
    void* first = nullptr;
    {
        boost::shared_ptr<Counted> const a = chartplug::makePooled<Counted>(1);
        first = a.get();
    }
    EXPECT_THROW(chartplug::makePooled<Counted>(2, true), std::runtime_error);
    boost::shared_ptr<Counted> const b = chartplug::makePooled<Counted>(3);
    EXPECT_EQ(static_cast<void*>(b.get()), first);
    EXPECT_EQ(Counted::alive, 1);
}

TEST(PooledShared, ManyObjectsAreDistinctAndAllReleased) {
    std::vector<boost::shared_ptr<Counted>> many;
    for (int i = 0; i < 100000; ++i)
        many.push_back(chartplug::makePooled<Counted>(i));
    for (int i = 0; i < 100000; ++i)
        ASSERT_EQ(many[std::size_t(i)]->value, i);
    EXPECT_EQ(Counted::alive, 100000);
    many.clear();
    EXPECT_EQ(Counted::alive, 0);
}
