// StyleHandle: a counted reference to one record of the process-wide style registry.
#pragma once

#include <utility>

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
    // Copy first, release afterwards: self-assignment and assignment within one family
    // must never drop the count to zero on the way.
    StyleHandle& operator=(StyleHandle const& other) {
        StyleHandle copy(other);
        std::swap(m_counter, copy.m_counter);
        std::swap(m_id, copy.m_id);
        return *this;
    }
    ~StyleHandle() { release(); }

    int id() const { return m_id; }
    /// Live copies of this family; always 1 for an uncounted handle (id <= 0).
    int useCount() const { return m_counter ? m_counter->copies : 1; }

private:
    struct Counter {
        int copies;
        void (*eraseRecord)(int id);
    };

    void release() {
        if (!m_counter || --m_counter->copies != 0)
            return;
        if (m_counter->eraseRecord)
            m_counter->eraseRecord(m_id);
        delete m_counter;
    }

    Counter* m_counter = nullptr;
    int m_id = 0;
};
