// StaticStringTable: registers a table of strings with the string service while it lives.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

class StaticStringTable {
public:
    // id is either the full id (table << 16 | entry) or the entry number below 65536.
    struct Entry {
        unsigned id;
        wchar_t const* text;
    };

    StaticStringTable(unsigned table, std::initializer_list<Entry> entries);
    StaticStringTable(unsigned table, Entry const* entries, std::size_t count);
    ~StaticStringTable();
    StaticStringTable(StaticStringTable const&) = delete;
    StaticStringTable& operator=(StaticStringTable const&) = delete;

    unsigned table() const { return m_table; }

private:
    void registerEntries(Entry const* entries, std::size_t count);

    unsigned m_table;
};
