// StringLoader: the process-wide string service, texts found by 32-bit id.
#pragma once

#include <map>
#include <string>
#include <vector>

// An id is table << 16 | entry. Tables are registered by StaticStringTable; when the
// same table is registered twice, the later registration answers until it goes away.
class StringLoader {
public:
    static StringLoader& instance();

    // Empty for an unknown id.
    std::wstring load(unsigned id) const;
    bool contains(unsigned id) const;

    // owner identifies the registration for unregisterTable.
    void registerTable(void const* owner, unsigned table, std::map<unsigned, std::wstring> entries);
    void unregisterTable(void const* owner);

private:
    StringLoader() = default;

    struct Registration {
        void const* owner;
        unsigned table;
        std::map<unsigned, std::wstring> entries; // by full id
    };
    std::vector<Registration> m_tables;
};
