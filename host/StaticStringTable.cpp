// StaticStringTable: registration of a string table for the lifetime of the object.
#include "host/StaticStringTable.h"

#include "host/StringLoader.h"

#include <map>

StaticStringTable::StaticStringTable(unsigned table, std::initializer_list<Entry> entries)
    : m_table(table) {
    registerEntries(entries.begin(), entries.size());
}

StaticStringTable::StaticStringTable(unsigned table, Entry const* entries, std::size_t count)
    : m_table(table) {
    registerEntries(entries, entries ? count : 0);
}

StaticStringTable::~StaticStringTable() {
    StringLoader::instance().unregisterTable(this);
}

void StaticStringTable::registerEntries(Entry const* entries, std::size_t count) {
    std::map<unsigned, std::wstring> byId;
    for (std::size_t i = 0; i < count; ++i) {
        unsigned id = entries[i].id;
        // Entry numbers get the table in front; full ids of another table are skipped.
        if (id < 0x10000u)
            id |= m_table << 16;
        else if ((id >> 16) != m_table)
            continue;
        byId[id] = entries[i].text ? std::wstring(entries[i].text) : std::wstring();
    }
    StringLoader::instance().registerTable(this, m_table, std::move(byId));
}
