// StyleHandle: building a new handle family from a bare id.
#include "style/StyleHandle.h"

#include "style/StyleRegistry.h"

namespace {

void eraseFromRegistry(int id) {
    StyleRegistry::erase(id);
}

} // namespace

StyleHandle::StyleHandle(int id)
    : m_counter(id > 0 ? new Counter{1, &eraseFromRegistry} : nullptr), m_id(id) {}
