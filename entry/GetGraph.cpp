// GetGraph: the plug-in's one exported function, and the string table it registers.
#include "graph/GraphAdapter.h"
#include "host/StaticStringTable.h"

namespace {

// Strings the axes load by id (193 << 16 | entry): the number format, an empty text
// and the label font's family. Registered for the lifetime of the loaded library.
StaticStringTable const stringTable(193, {
                                             {(193u << 16) | 0u, L"%L1"},
                                             {(193u << 16) | 1u, L""},
                                             {(193u << 16) | 2u, L"Arial"},
                                         });

} // namespace

extern "C" __attribute__((visibility("default"))) IGraphAdapter* GetGraph() {
    return new GraphAdapter;
}
