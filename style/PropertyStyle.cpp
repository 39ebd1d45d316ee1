// PropertyStyle: reading with fallback, writing with copy-on-write, the kind mappings.
#include "style/PropertyStyle.h"

#include "style/DefaultStyles.h"
#include "style/DetachMode.h"
#include "style/StyleKind.h"
#include "style/StyleRegistry.h"

namespace {

// Resolves the properties of a style view against shared registry records and gives the view
// private records before it changes them. A read picks a record by property id, looks there, then
// in the default graph record, and ends at a constant. Each write function detaches first and
// stores afterwards, because detaching can replace the handle that names the target. With no
// detach pending, a write lands in the shared record and shows in every view naming it.
template <typename T> T const* findIn(std::map<int, T> const& values, int id) {
    auto const it = values.find(id);
    return it == values.end() ? nullptr : &it->second;
}

// The value a read answers, or null when the hard default answers. An empty record
// answers hard defaults without falling back: that is how an erased or never-filled
// record reads.
template <typename T>
T const* lookUp(StyleHandle const& handle, std::map<int, T> PropertySet::*values, int id) {
    PropertySet const& own = StyleRegistry::record(handle.id());
    if (own.isEmpty())
        return nullptr;
    // Tests the pointer, not the value, so a stored 0 or false counts as found and stops the
    // fallback.
    if (T const* value = findIn(own.*values, id))
        return value;
    // Axis properties fall back to the graph record too; DefaultAxisStyle is not consulted here.
    return findIn(StyleRegistry::record(DefaultGraphStyle.id()).*values, id);
}

// The first value stored in an empty record also changes its other reads: after LineWidth is set,
// a missing PointSize comes from the default graph record instead of being 1.0 at once.
template <typename T>
void store(StyleHandle const& handle, std::map<int, T> PropertySet::*values, int id,
           T const& value) {
    (StyleRegistry::record(handle.id()).*values).insert_or_assign(id, value);
}

// A new ordinary record holding a full copy of the record `handle` names.
StyleHandle privateCopy(StyleHandle const& handle) {
    // Copied by value before the new record is created, so nothing here depends on a registry
    // reference staying valid meanwhile.
    PropertySet const copy = StyleRegistry::record(handle.id());
    StyleHandle fresh = StyleRegistry::newHandle(false);
    StyleRegistry::assign(fresh, copy);
    return fresh;
}

} // namespace

PropertyStyle::PropertyStyle(StyleHandle const& handle, int mode)
    : m_primary(handle), m_secondary(handle), m_detachMode(mode) {}

PropertyStyle::PropertyStyle(StyleHandle const& primary, StyleHandle const& secondary, int mode)
    : m_primary(primary), m_secondary(secondary), m_detachMode(mode) {}

// --- kind mappings ---

int PropertyStyle::sizeId(int kind) {
    switch (kind) {
    case AxisKind:
        return AxisWidth;
    case LineKind:
        return LineWidth;
    case BarKind:
        return BarSize;
    case ContourKind:
        return ContourSize;
    default:
        return PointSize;
    }
}

// Writes arrive through setKindColour, which filters the kind first; reads do not, so graph kind
// or an unknown kind reads PointColor.
int PropertyStyle::colourId(int kind) {
    switch (kind) {
    case AxisKind:
        return AxisColor;
    case LineKind:
        return LineColor;
    case BarKind:
        return BarColor;
    case ContourKind:
        return ContourColor;
    default:
        return PointColor;
    }
}

// Axis kind has no case here and shares PointPattern with the other unlisted kinds.
int PropertyStyle::patternId(int kind) {
    switch (kind) {
    case LineKind:
        return LinePattern;
    case BarKind:
        return BarPattern;
    case ContourKind:
        return ContourPattern;
    default:
        return PointPattern;
    }
}

// --- reading ---

StyleHandle const& PropertyStyle::handleFor(int id) const {
    // AxisFont (20) is the last id on the primary side; AxisColor (21) is the first on the
    // secondary. The reference is to a member, so fetch it after detach().
    return id <= LastPrimaryProperty ? m_primary : m_secondary;
}

unsigned PropertyStyle::readColour(int id) {
    unsigned const* value = lookUp(handleFor(id), &PropertySet::colours, id);
    return value ? *value : 0u;
}

double PropertyStyle::readDouble(int id) {
    double const* value = lookUp(handleFor(id), &PropertySet::doubles, id);
    return value ? *value : 1.0;
}

int PropertyStyle::readInteger(int id) {
    int const* value = lookUp(handleFor(id), &PropertySet::integers, id);
    return value ? *value : 0;
}

bool PropertyStyle::readFlag(int id, bool hardDefault) {
    bool const* value = lookUp(handleFor(id), &PropertySet::flags, id);
    return value ? *value : hardDefault;
}

Font PropertyStyle::readFont(int id) {
    // Bypasses handleFor, as writeFont does; the two must agree or a font written under an id
    // above 20 would not be found again.
    Font const* value = lookUp(m_primary, &PropertySet::fonts, id);
    return value ? *value : Font();
}

// --- writing ---

bool PropertyStyle::writeColour(int id, Color const& colour) {
    detach();
    store(handleFor(id), &PropertySet::colours, id, colour.rgba());
    return true;
}

bool PropertyStyle::writeDouble(int id, double value) {
    detach();
    store(handleFor(id), &PropertySet::doubles, id, value);
    return true;
}

bool PropertyStyle::writeInteger(int id, int value) {
    detach();
    store(handleFor(id), &PropertySet::integers, id, value);
    return true;
}

bool PropertyStyle::writeFlag(int id, bool value) {
    detach();
    store(handleFor(id), &PropertySet::flags, id, value);
    return true;
}

bool PropertyStyle::writeFont(int id, Font const& font) {
    // The pending mode decides what is copied, not the property: with two records and DetachBoth,
    // a font write copies the secondary record as well.
    detach();
    store(m_primary, &PropertySet::fonts, id, font);
    return true;
}

// The range test needs AxisKind and ContourKind to bound the kinds that have a colour; a new kind
// must lie between them and get a case in colourId.
bool PropertyStyle::setKindColour(int kind, Color const& colour) {
    // Graph kind and unknown kinds name no colour; refuse before anything detaches.
    if (kind < AxisKind || kind > ContourKind)
        return false;
    return writeColour(colourId(kind), colour);
}

// --- copy-on-write ---

void PropertyStyle::combineDetachMode(int mode) {
    // Only the two single modes add up: 1 then 2 gives 3. Otherwise the newer mode replaces the
    // older, so 3 then 1 gives 1, and 0 cancels a pending detach.
    bool const complements = (mode == DetachSecondary && m_detachMode == DetachPrimary) ||
                             (mode == DetachPrimary && m_detachMode == DetachSecondary);
    m_detachMode = complements ? DetachBoth : mode;
}

void PropertyStyle::detach() {
    // Compares ids, not handle families. Even DetachSecondary alone moves both sides here, so a
    // view over one record stays on one record.
    if (m_primary.id() == m_secondary.id()) {
        // One record seen twice: one copy serves both sides.
        if (m_detachMode != DetachNone) {
            StyleHandle const fresh = privateCopy(m_primary);
            m_primary = fresh;
            m_secondary = fresh;
        }
    } else {
        if (m_detachMode == DetachPrimary || m_detachMode == DetachBoth)
            m_primary = privateCopy(m_primary);
        if (m_detachMode == DetachSecondary || m_detachMode == DetachBoth)
            m_secondary = privateCopy(m_secondary);
    }
    // The mode is used up by one write. Left set, it would make each later write copy the records
    // again and part the view from handles it had already given out.
    m_detachMode = DetachNone;
}
