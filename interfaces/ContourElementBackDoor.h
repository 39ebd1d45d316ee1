// ContourElementBackDoor: a three-state mark the host keeps on a contour element.
#pragma once

/// Unset, zero or one; nothing inside the plug-in reads it. No key function: hosts
/// dynamic_cast to it from their own binaries.
class ContourElementBackDoor {
public:
    virtual ~ContourElementBackDoor() {}
    virtual bool isMarkZero() = 0;
    virtual void setMarkZero() = 0;
    virtual bool isMarkOne() = 0;
    virtual void setMarkOne() = 0;
};
