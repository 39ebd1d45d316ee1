// The two process-wide default style handles every graph shares.
#pragma once

#include "style/StyleHandle.h"

/// Empty (id 0) until the first graph adapter of the process fills them with permanent
/// graph-kind and axis-kind records; later graphs reuse them.
extern StyleHandle DefaultGraphStyle;
extern StyleHandle DefaultAxisStyle;
