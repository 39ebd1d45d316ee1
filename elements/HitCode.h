// HitCode: the answers of the hit-test operations of elements and the graph.
#pragma once

/// Codes 2, 3 and 4 equal the style kind of the element that answered.
enum HitCode {
    HitToolTip = 0,
    HitLine = 2,
    HitPoint = 3,
    HitBar = 4,
    HitNothing = 7,
};
