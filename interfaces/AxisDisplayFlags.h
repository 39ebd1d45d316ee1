// AxisDisplayFlags: the five display switches of an axis, copied as one block.
#pragma once

/// What an axis builds and paints. Painting reads these directly, so a change shows at the
/// next paint without a rebuild.
struct AxisDisplayFlags {
    bool majorGrid = false;  ///< a grid line at each painted major tick
    bool minorGrid = false;  ///< a grid line at each painted minor tick
    bool majorTicks = true;  ///< build and paint major ticks with their labels
    bool minorTicks = false; ///< build and paint minor ticks
    bool visible = true;     ///< the axis builds ticks, takes a band and paints at all
};
