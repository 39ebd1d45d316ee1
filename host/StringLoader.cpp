// StringLoader: the registry of string tables, newest registration first.
#include "host/StringLoader.h"

#include <algorithm>

// Keeps registered string tables in one process-wide list and looks strings up by id. The upper 16
// bits of an id select the table, and the full id is the key inside it. Registrations are appended
// and searched from the back, so a later one hides earlier ones of the same table until its owner
// unregisters.
StringLoader& StringLoader::instance() {
    // Never destroyed: tables may unregister from static destructors after main returns.
    static StringLoader* loader = new StringLoader;
    return *loader;
}

std::wstring StringLoader::load(unsigned id) const {
    unsigned table = id >> 16;
    for (auto it = m_tables.rbegin(); it != m_tables.rend(); ++it) {
        if (it->table != table)
            continue;
        auto entry = it->entries.find(id);
        // The newest matching table decides alone: a missing entry gives an empty string without
        // trying older tables.
        return entry == it->entries.end() ? std::wstring() : entry->second;
    }
    return std::wstring();
}

bool StringLoader::contains(unsigned id) const {
    unsigned table = id >> 16;
    for (auto it = m_tables.rbegin(); it != m_tables.rend(); ++it)
        if (it->table == table)
            return it->entries.count(id) != 0;
    return false;
}

void StringLoader::registerTable(void const* owner, unsigned table,
                                 std::map<unsigned, std::wstring> entries) {
    m_tables.push_back(Registration{owner, table, std::move(entries)});
}

void StringLoader::unregisterTable(void const* owner) {
    m_tables.erase(std::remove_if(m_tables.begin(), m_tables.end(),
                                  [owner](Registration const& r) { return r.owner == owner; }),
                   m_tables.end());
}
