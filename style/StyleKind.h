// StyleKind: the kind of a style record and the kind argument of the typed style operations.
#pragma once

/// Chooses which defaults a new record is filled with, and which property a typed
/// operation (size, colour, pattern) reaches.
enum StyleKind {
    GraphKind = 0,
    AxisKind = 1,
    LineKind = 2,
    PointKind = 3,
    BarKind = 4,
    ContourKind = 5
};
