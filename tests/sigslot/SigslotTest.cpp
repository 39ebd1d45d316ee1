// Tests of the signal facade: connect, emit, disconnect and automatic disconnection.
#include "sigslot/sigslot.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

enum Side { Left = 3, Right = 4 };

// Deriving from has_slots is what lets a signal and its receiver forget each other when either one
// dies. Each slot only records its call, so the tests can compare values and their order.
struct Receiver : public sigslot::has_slots<> {
    std::vector<int> got;
    int pings = 0;
    void onInt(int v) { got.push_back(v); }
    void onSide(Side s) { got.push_back(int(s)); }
    void onPing() { ++pings; }
};

} // namespace

TEST(HostSigslot, ConnectEmitAndCallOperator) {
    sigslot::signal1<int> changed;
    // The explicit threading policy differs in spelling only for this signal; the same receiver
    // takes slots from all three.
    sigslot::signal1<Side, sigslot::single_threaded> moved;
    sigslot::signal0<> ping;
    Receiver r;
    changed.connect(&r, &Receiver::onInt);
    moved.connect(&r, &Receiver::onSide);
    ping.connect(&r, &Receiver::onPing);
    changed.emit(7);
    changed(8);
    moved.emit(Right);
    ping.emit();
    ping();
    // 7 comes through emit, 8 through the call operator, and 4 is Right stored as an int by
    // onSide.
    EXPECT_EQ(r.got, (std::vector<int>{7, 8, 4}));
    EXPECT_EQ(r.pings, 2);
}

TEST(HostSigslot, DisconnectByObjectAndAll) {
    sigslot::signal1<int> changed;
    Receiver a, b;
    changed.connect(&a, &Receiver::onInt);
    changed.connect(&b, &Receiver::onInt);
    changed(1);
    // Drops only a's connection: b still receives 2, while a keeps just the 1.
    changed.disconnect(&a);
    changed(2);
    EXPECT_EQ(a.got, std::vector<int>{1});
    EXPECT_EQ(b.got, (std::vector<int>{1, 2}));
    changed.disconnect_all();
    changed(3);
    EXPECT_EQ(b.got.size(), 2u);
    EXPECT_TRUE(changed.empty());
}

TEST(HostSigslot, DestroyedReceiversAreDisconnected) {
    sigslot::signal1<int> changed;
    Receiver survivor;
    changed.connect(&survivor, &Receiver::onInt);
    {
        Receiver gone;
        changed.connect(&gone, &Receiver::onInt);
        EXPECT_EQ(changed.connected(), 2u);
    }
    // The closing brace destroyed gone, whose connection went with it, so the count falls from 2
    // to 1.
    EXPECT_EQ(changed.connected(), 1u);
    changed(5); // would call into the destroyed receiver otherwise
    EXPECT_EQ(survivor.got, std::vector<int>{5});
}

TEST(HostSigslot, SignalMayDieBeforeItsReceiver) {
    Receiver r;
    {
        // Held in an inner scope so that the signal dies first, while r still lives.
        auto ping = std::make_unique<sigslot::signal0<>>();
        ping->connect(&r, &Receiver::onPing);
        (*ping)();
    }
    r.disconnect_all(); // must not touch the destroyed signal
    EXPECT_EQ(r.pings, 1);
}

TEST(HostSigslot, CopiesDoNotShareConnections) {
    sigslot::signal1<int> changed;
    Receiver r;
    changed.connect(&r, &Receiver::onInt);
    sigslot::signal1<int> copy(changed);
    // The copy starts without r's connection, so 9 reaches nobody.
    copy(9);
    EXPECT_TRUE(r.got.empty());
    {
        Receiver clone(r); // the copy's destruction must not cut r's connection
    }
    changed(1);
    EXPECT_EQ(r.got, std::vector<int>{1});
}
