// StyleHandle: a counted reference to one record of the process-wide style registry.
#pragma once

// GCC 12 reports false use-after-free warnings when it inlines the counted copies and
// releases of several handles into one function; the counting here is checked by the
// sanitizer build instead.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif

/// Copies of one handle share a heap counter. Ids above 0 name ordinary records: the
/// counter counts the copies and the last copy released erases the record, even when a
/// handle of another family still names the same id. Id 0 (no style) and negative ids
/// (permanent records) are never counted, never erase anything and own no counter, so
/// the empty handle every element starts with costs no allocation.
///
/// Copying and releasing are inline and reach the registry only through a function the
/// counter carries, so a host that receives a handle from a style view can copy and drop it
/// without linking the plug-in.
class StyleHandle {
public:
    /// The empty handle: id 0, uncounted.
    StyleHandle() = default;
    /// A new handle family for `id`, counter set to 1.
    explicit StyleHandle(int id);

    StyleHandle(StyleHandle const& other) : m_counter(other.m_counter), m_id(other.m_id) {
        if (m_counter)
            ++m_counter->copies;
    }
    // Count the new value before releasing the old one: self-assignment and assignment
    // within one family must never drop the count to zero on the way.
    StyleHandle& operator=(StyleHandle const& other) {
        Counter* const counter = other.m_counter;
        int const id = other.m_id;
        if (counter)
            ++counter->copies;
        release();
        m_counter = counter;
        m_id = id;
        return *this;
    }
    ~StyleHandle() { release(); }

    int id() const { return m_id; }
    /// Live copies of this family; always 1 for an uncounted handle (id <= 0).
    int useCount() const { return m_counter ? m_counter->copies : 1; }
    /// Whether `other` is a copy of this family (two uncounted handles of one id are):
    /// dropping one of the two then never erases the record the other names.
    bool isSameFamily(StyleHandle const& other) const {
        return m_counter == other.m_counter && m_id == other.m_id;
    }

private:
    struct Counter {
        int copies;
        void (*eraseRecord)(int id);
    };

    void release() {
        Counter* const counter = m_counter;
        m_counter = nullptr;
        if (!counter || --counter->copies != 0)
            return;
        void (*const eraseRecord)(int) = counter->eraseRecord;
        delete counter;
        if (eraseRecord)
            eraseRecord(m_id);
    }

    Counter* m_counter = nullptr;
    int m_id = 0;
};

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif
