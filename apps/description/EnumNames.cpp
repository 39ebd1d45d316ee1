// EnumNames: the names a chart description uses for kinds, edges, positions and shapes.
#include "apps/description/EnumNames.h"

#include <utility>
#include <vector>

namespace chartplug {

namespace {

// Translates between the names written in a description and the codes used by the program, by
// searching small tables of name and value pairs. Most readers hand a table to `lookup`, which
// takes the string from the FieldReader, compares it exactly, including case, and returns the
// matching value. If nothing matches, it fails at that field and lists the names from the same
// table, so a new row is accepted and advertised at once. The series kinds have one shared table,
// since they are also translated from command-line names and back to text.
template <typename T> using Table = std::vector<std::pair<char const*, T>>;

Table<SeriesKindCode> const& kinds() {
    static Table<SeriesKindCode> const t = {
        {"point", SeriesKindCode::Point},
        {"line", SeriesKindCode::Line},
        {"contour", SeriesKindCode::Contour},
        {"bar", SeriesKindCode::Bar},
        {"hidden", SeriesKindCode::Hidden},
        {"contactPoint", SeriesKindCode::ContactPoint},
        {"errorValues", SeriesKindCode::ErrorValues},
        {"default", SeriesKindCode::Default},
    };
    return t;
}

// Joins the names in table order, as in "left, right, top, bottom".
template <typename T> std::string choices(Table<T> const& table) {
    std::string s;
    for (auto const& [name, value] : table)
        s += (s.empty() ? "" : ", ") + std::string(name);
    return s;
}

template <typename T> T lookup(FieldReader const& r, Table<T> const& table, char const* what) {
    std::string name = r.utf8();
    for (auto const& [n, value] : table)
        if (name == n)
            return value;
    r.fail("unknown " + std::string(what) + " '" + name + "' (expected one of " + choices(table) +
           ")");
}

} // namespace

SeriesKindCode EnumNames::seriesKind(FieldReader const& r) {
    return lookup(r, kinds(), "series kind");
}

// Reduces the plurals "points", "bars" and "lines" to the table's names first. An unknown name
// returns false and leaves `out` untouched, so the caller reports the error; no FieldReader is
// involved.
bool EnumNames::seriesKindFromName(std::string const& name, SeriesKindCode& out) {
    std::string n = name == "points" ? "point" : name == "bars" ? "bar" : name;
    n = n == "lines" ? "line" : n;
    for (auto const& [key, value] : kinds())
        if (n == key) {
            out = value;
            return true;
        }
    return false;
}

std::string EnumNames::seriesKindName(SeriesKindCode kind) {
    for (auto const& [key, value] : kinds())
        if (value == kind)
            return key;
    // Reached for a value that has no row in the table.
    return "?";
}

enAxisType EnumNames::axisEdge(FieldReader const& r) {
    static Table<enAxisType> const t = {
        {"top", AxisTop}, {"bottom", AxisBottom}, {"left", AxisLeft}, {"right", AxisRight}};
    return lookup(r, t, "axis edge");
}

int EnumNames::legendPosition(FieldReader const& r) {
    static Table<int> const t = {{"left", 0}, {"right", 1}, {"top", 2}, {"bottom", 3}};
    return lookup(r, t, "legend position");
}

int EnumNames::markerShape(FieldReader const& r) {
    static Table<int> const t = {{"dot", 0},    {"circle", 1},       {"bigDot", 2},
                                 {"square", 3}, {"filledSquare", 4}, {"triangle", 5},
                                 {"star", 6},   {"plus", 7},         {"cross", 8}};
    // Numbers must be handled first, because `lookup` accepts strings and would report a number as
    // a wrong type.
    if (r.isNumber())
        return r.integer();
    return lookup(r, t, "marker shape");
}

int EnumNames::labelPosition(FieldReader const& r) {
    static Table<int> const t = {{"aboveLeft", 1}, {"above", 2},      {"aboveRight", 3},
                                 {"left", 4},      {"right", 5},      {"belowLeft", 6},
                                 {"below", 7},     {"belowRight", 8}, {"belowVertical", 9}};
    if (r.isNumber()) {
        int code = r.integer();
        // Unlike a marker code, a numeric position is checked against the range of the table, so
        // both spellings give a code in 1..9.
        if (code < 1 || code > 9)
            r.fail("a label position code lies in 1..9, not " + std::to_string(code));
        return code;
    }
    return lookup(r, t, "label position");
}

int EnumNames::selectionMode(FieldReader const& r) {
    static Table<int> const t = {{"replace", 0}, {"toggle", 1}, {"add", 2}};
    return lookup(r, t, "selection mode");
}

} // namespace chartplug
