// DetachMode: which records of a style view move onto private copies at its first write.
#pragma once

enum DetachMode { DetachNone = 0, DetachPrimary = 1, DetachSecondary = 2, DetachBoth = 3 };
