// StyleRegistry: the process-wide records, the id counters and style creation.
#include "style/StyleRegistry.h"

#include "style/DetachMode.h"
#include "style/PropertyStyle.h"
#include "style/StyleKind.h"

#include <boost/make_shared.hpp>

namespace {

struct Registry {
    std::map<int, PropertySet> records;
    // The record found last: painting a big series reads the same one three times per
    // point. Map nodes stay put when others come and go, so only erasing it invalidates.
    int lastId = 0;
    PropertySet* last = nullptr;
    int lastOrdinaryId = 15; // ids 1..15 are never handed out
    int lastPermanentId = 0;
};

// Handles in static storage may be released after the registry is gone at process exit;
// this flag (constant-initialised, never destroyed) lets those late releases do nothing.
bool registryDestroyed = false;

struct RegistryHolder {
    Registry registry;
    ~RegistryHolder() { registryDestroyed = true; }
};

// A function-local static, so handles built during static initialisation find it ready.
Registry& registry() {
    static RegistryHolder holder;
    return holder.registry;
}

Color const White(255, 255, 255, 255);
Color const Black(0, 0, 0, 255);
Color const Blue(0, 0, 255, 255);
Color const Yellow(255, 255, 0, 255);

Font fontOfSize(double pointSize) {
    Font font;
    font.setPointSize(pointSize);
    return font;
}

// --- defaults of each kind, in the order the setters run ---

void fillGraphDefaults(PropertyStyle& s) {
    s.setBackgroundColor(White);
    s.setForegroundColor(Black);
    s.setSelectionColor(Yellow);
    s.setColor(PointKind, Blue);
    s.setPattern(PointKind, 0);
    s.setSize(PointKind, 3.0);
    s.setColor(ContourKind, Blue);
    s.setPattern(ContourKind, 10);
    s.setSize(ContourKind, 1.0);
    s.setColor(BarKind, Blue);
    s.setSize(BarKind, 1.0);
    s.setOutlineColor(Black);
    s.setPattern(BarKind, 11);
    s.setColor(LineKind, Blue);
    s.setPattern(LineKind, 9);
    s.setSize(LineKind, 1.0);
    s.setShowPoints(false);
    s.setLegendFont(fontOfSize(8));
    s.setAxisFont(fontOfSize(10));
    s.setTitleFont(fontOfSize(12));
}

void fillAxisDefaults(PropertyStyle& s) {
    s.setColor(AxisKind, Black);
    s.setSize(AxisKind, 1.0);
    s.setTickColor(AxisNone, Black);
    s.setGridColor(AxisNone, Black);
    s.setColor(PointKind, Black);
    s.setPattern(PointKind, 12);
    s.setSize(PointKind, 4.0);
    s.setColor(LineKind, Black);
    s.setPattern(LineKind, 9);
    s.setSize(LineKind, 1.0);
    s.setShowPoints(true);
}

void fillLineDefaults(PropertyStyle& s) {
    s.setColor(LineKind, Blue);
    s.setSize(LineKind, 1.0);
    s.setPattern(LineKind, 9);
    s.setColor(PointKind, Blue);
    s.setSize(PointKind, 3.0);
    s.setPattern(PointKind, 0);
    s.setShowPoints(false);
}

void fillPointDefaults(PropertyStyle& s) {
    s.setColor(PointKind, Blue);
    s.setSize(PointKind, 3.0);
    s.setPattern(PointKind, 0);
}

void fillBarDefaults(PropertyStyle& s) {
    s.setColor(BarKind, Blue);
    s.setOutlineColor(Black);
    s.setSize(BarKind, 1.0);
    s.setPattern(BarKind, 11);
}

void fillContourDefaults(PropertyStyle& s) {
    s.setColor(ContourKind, Blue);
}

using FillDefaults = void (*)(PropertyStyle&);

// Indexed by StyleKind.
FillDefaults const KindDefaults[] = {fillGraphDefaults, fillAxisDefaults, fillLineDefaults,
                                     fillPointDefaults, fillBarDefaults,  fillContourDefaults};

bool isKnownKind(int kind) {
    return kind >= GraphKind && kind <= ContourKind;
}

} // namespace

StyleHandle StyleRegistry::newHandle(bool permanent) {
    Registry& r = registry();
    return StyleHandle(permanent ? --r.lastPermanentId : ++r.lastOrdinaryId);
}

PropertySet& StyleRegistry::record(int id) {
    Registry& r = registry();
    if (r.last && r.lastId == id)
        return *r.last;
    PropertySet& found = r.records.try_emplace(id).first->second;
    r.lastId = id;
    r.last = &found;
    return found;
}

void StyleRegistry::assign(StyleHandle const& handle, PropertySet const& set) {
    record(handle.id()) = set;
}

bool StyleRegistry::contains(int id) {
    if (registryDestroyed)
        return false;
    return registry().records.count(id) != 0;
}

void StyleRegistry::erase(int id) {
    if (registryDestroyed)
        return;
    Registry& r = registry();
    if (r.lastId == id)
        r.last = nullptr;
    r.records.erase(id);
}

std::size_t StyleRegistry::recordCount() {
    if (registryDestroyed)
        return 0;
    return registry().records.size();
}

boost::shared_ptr<IStyle> StyleRegistry::makeStyle(StyleHandle const& handle) {
    return boost::make_shared<PropertyStyle>(handle, DetachNone);
}

boost::shared_ptr<PropertyStyle> StyleRegistry::createStyle(int kind, bool permanent) {
    StyleHandle handle = newHandle(permanent);
    PropertySet empty;
    empty.kind = kind;
    assign(handle, empty);
    auto view = boost::make_shared<PropertyStyle>(handle, DetachNone);
    if (!isKnownKind(kind)) {
        erase(handle.id());
        return boost::shared_ptr<PropertyStyle>();
    }
    KindDefaults[kind](*view);
    return view;
}
