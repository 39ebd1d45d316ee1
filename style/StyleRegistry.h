// StyleRegistry: the process-wide map of style records and the id counters.
#pragma once

#include "style/PropertySet.h"
#include "style/StyleHandle.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>

class IStyle;
class PropertyStyle;

/// One registry per process, shared by every graph; created on first use and destroyed at
/// process exit. Ordinary ids run 16, 17, ...; permanent ids -1, -2, ...
class StyleRegistry {
public:
    /// A new handle family for the next permanent (negative) or ordinary (positive) id.
    static StyleHandle newHandle(bool permanent);
    /// The record under `id`, created empty when absent (also when only read).
    static PropertySet& record(int id);
    /// Makes the record of `handle` a copy of `set` (all maps and the kind).
    static void assign(StyleHandle const& handle, PropertySet const& set);
    /// Whether a record exists under `id`; never creates one.
    static bool contains(int id);
    /// Removes the record under `id` if present.
    static void erase(int id);
    /// How many records exist (permanent ones and the one under id 0 included).
    static std::size_t recordCount();
    /// A new view over `handle` in detach mode 0.
    static boost::shared_ptr<IStyle> makeStyle(StyleHandle const& handle);
    /// A new record of `kind` filled with that kind's defaults, and a view over it in
    /// mode 0; an empty pointer (and no record left behind) for a kind outside 0..5.
    static boost::shared_ptr<PropertyStyle> createStyle(int kind, bool permanent);
};
