// CompactStorage: the one switch for keeping plain points and vertices compactly.
#pragma once

/// Whether series loading keeps the plain points of a series, its bars and the vertices
/// of a line as compact values (CompactPoints, CompactBars) until their elements are asked
/// for. On by default; off, every point, bar and vertex is an element from the start,
/// which answers and draws the same: the tests compare the two. Process-wide, like the style
/// registry; nothing outside the module sets it.
class CompactStorage {
public:
    static bool enabled() { return s_enabled; }
    static void setEnabled(bool enabled) { s_enabled = enabled; }

private:
    static bool s_enabled;
};
