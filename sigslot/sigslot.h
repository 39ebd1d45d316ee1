// sigslot: single-threaded signals and slot owners, a facade over Boost.Signals2.
#pragma once

// Qt defines "emit" as an empty macro, which would leave the member emit() below without
// a name. The macro is set aside while this header declares it and put back at its end,
// so a Qt host's own `emit` keeps working in every file that includes this one. Where
// the macro is defined, signal.emit(x) cannot be written: signal(x) does the same.
#pragma push_macro("emit")
#undef emit

#include <boost/signals2/dummy_mutex.hpp>
#include <boost/signals2/signal.hpp>
#include <boost/signals2/signal_type.hpp>

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace sigslot {

// The only threading policy: all connections and emissions on one thread.
class single_threaded {};

namespace detail {

template <class Signature>
using signal_type = typename boost::signals2::signal_type<
    Signature, boost::signals2::keywords::mutex_type<boost::signals2::dummy_mutex>>::type;

} // namespace detail

// Base of slot owners: remembers its connections and cuts them when it is destroyed, so
// a signal never calls into a dead object.
class has_slots_base {
public:
    has_slots_base() = default;
    // A copy starts without connections: they belong to the original.
    has_slots_base(has_slots_base const&) {}
    has_slots_base& operator=(has_slots_base const&) { return *this; }
    virtual ~has_slots_base() { disconnect_all(); }

    void disconnect_all() {
        std::vector<boost::signals2::connection> connections;
        connections.swap(m_connections);
        for (auto& c : connections)
            c.disconnect();
    }

    // Called by the signals; dead connections are dropped on the way.
    void track_connection(boost::signals2::connection const& c) {
        m_connections.erase(
            std::remove_if(m_connections.begin(), m_connections.end(),
                           [](boost::signals2::connection const& old) { return !old.connected(); }),
            m_connections.end());
        m_connections.push_back(c);
    }

private:
    std::vector<boost::signals2::connection> m_connections;
};

template <class mt_policy = single_threaded> class has_slots : public has_slots_base {};

namespace detail {

// The shared part of signal0 and signal1: the Boost signal and the slots by owner.
template <class Signature> class signal_base {
public:
    signal_base() = default;
    // A copied signal has no connections (connections are not shared between signals).
    signal_base(signal_base const&) {}
    signal_base& operator=(signal_base const&) { return *this; }

    // Disconnects every slot of the object.
    void disconnect(void const* object) {
        for (auto& e : m_owned)
            if (e.object == object)
                e.connection.disconnect();
        prune();
    }
    void disconnect_all() {
        m_signal.disconnect_all_slots();
        m_owned.clear();
    }
    bool empty() const { return m_signal.empty(); }
    std::size_t connected() const { return m_signal.num_slots(); }

protected:
    template <class Object, class Slot> void connect_owned(Object* object, Slot&& slot) {
        boost::signals2::connection c = m_signal.connect(std::forward<Slot>(slot));
        if constexpr (std::is_base_of<has_slots_base, Object>::value)
            static_cast<has_slots_base*>(object)->track_connection(c);
        prune();
        m_owned.push_back(Owned{static_cast<void const*>(object), c});
    }

    signal_type<Signature> m_signal;

private:
    struct Owned {
        void const* object;
        boost::signals2::connection connection;
    };
    void prune() {
        m_owned.erase(std::remove_if(m_owned.begin(), m_owned.end(),
                                     [](Owned const& o) { return !o.connection.connected(); }),
                      m_owned.end());
    }

    std::vector<Owned> m_owned;
};

} // namespace detail

template <class mt_policy = single_threaded> class signal0 : public detail::signal_base<void()> {
public:
    template <class Object, class Class> void connect(Object* object, void (Class::*method)()) {
        connect_owned(object, [object, method]() { (object->*method)(); });
    }
    // A free callable; it stays connected until disconnect_all().
    template <class F> boost::signals2::connection connect(F&& f) {
        return m_signal.connect(std::forward<F>(f));
    }
    using detail::signal_base<void()>::disconnect;

    void operator()() { m_signal(); }
    void emit() { m_signal(); }
};

template <class arg1_type, class mt_policy = single_threaded>
class signal1 : public detail::signal_base<void(arg1_type)> {
    using base = detail::signal_base<void(arg1_type)>;

public:
    template <class Object, class Class, class Arg>
    void connect(Object* object, void (Class::*method)(Arg)) {
        this->connect_owned(object, [object, method](arg1_type a) { (object->*method)(a); });
    }
    template <class F> boost::signals2::connection connect(F&& f) {
        return this->m_signal.connect(std::forward<F>(f));
    }
    using base::disconnect;

    void operator()(arg1_type a) { this->m_signal(a); }
    void emit(arg1_type a) { this->m_signal(a); }
};

} // namespace sigslot

#pragma pop_macro("emit")
