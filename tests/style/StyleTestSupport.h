// Helpers shared by the style tests: default styles, record snapshots, fresh records.
#pragma once

#include "style/DefaultStyles.h"
#include "style/PropertySet.h"
#include "style/PropertyStyle.h"
#include "style/StyleKind.h"
#include "style/StyleRegistry.h"

#include <boost/shared_ptr.hpp>

namespace chartplug::test {

/// Fills the process-wide defaults the way the first graph does, once per process.
inline void ensureDefaultStyles() {
    if (DefaultGraphStyle.id() == 0)
        DefaultGraphStyle =
            StyleHandle(StyleRegistry::createStyle(GraphKind, true)->primaryHandle().id());
    if (DefaultAxisStyle.id() == 0)
        DefaultAxisStyle =
            StyleHandle(StyleRegistry::createStyle(AxisKind, true)->primaryHandle().id());
}

/// A new ordinary record of `kind` with its defaults; the handle keeps it alive.
inline StyleHandle ordinaryRecord(int kind) {
    return StyleRegistry::createStyle(kind, false)->primaryHandle();
}

/// Every stored property equal, kind included.
inline bool sameContents(PropertySet const& a, PropertySet const& b) {
    return a.doubles == b.doubles && a.colours == b.colours && a.integers == b.integers &&
           a.fonts == b.fonts && a.flags == b.flags && a.kind == b.kind;
}

inline int propertyCount(PropertySet const& s) {
    return int(s.doubles.size() + s.colours.size() + s.integers.size() + s.fonts.size() +
               s.flags.size());
}

inline Font fontOfSize(double pointSize) {
    Font font;
    font.setPointSize(pointSize);
    return font;
}

} // namespace chartplug::test
