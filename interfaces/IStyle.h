// IStyle: the host-facing view of a style, its settings reached property by property.
#pragma once

#include "host/Color.h"
#include "host/Font.h"
#include "interfaces/enAxisType.h"
#include "style/StyleHandle.h"

/// Colours go in as Color and come out packed (0xAARRGGBB, what Color(unsigned) takes).
/// The order of the virtual operations is part of the binary contract with hosts; every
/// one is pure so that the class has no key function and hosts can dynamic_cast views.
class IStyle {
public:
    virtual ~IStyle() {}

    virtual bool setSelectionColor(Color const& color) = 0;
    virtual unsigned selectionColor() = 0;
    virtual bool setBackgroundColor(Color const& color) = 0;
    virtual unsigned backgroundColor() = 0;
    virtual bool setForegroundColor(Color const& color) = 0;
    virtual unsigned foregroundColor() = 0;
    virtual bool setSize(int kind, double size) = 0;
    virtual double size(int kind) = 0;
    virtual bool setColor(int kind, Color const& color) = 0;
    virtual unsigned color(int kind) = 0;
    virtual bool setPattern(int kind, int pattern) = 0;
    virtual int pattern(int kind) = 0;
    virtual void setAlternateColor(Color const& color) = 0;
    virtual unsigned alternateColor() = 0;
    virtual bool setShowPoints(bool show) = 0;
    virtual bool showPoints() = 0;
    virtual bool testFlag(int flag) = 0;
    virtual void setOutlineColor(Color const& color) = 0;
    virtual unsigned outlineColor() = 0;
    virtual bool setAxisWidth(enAxisType axis, double width) = 0;
    virtual bool setAxisValueA(enAxisType axis, double value) = 0;
    virtual bool setAxisValueB(enAxisType axis, double value) = 0;
    virtual bool setAxisColor(enAxisType axis, Color const& color) = 0;
    virtual bool setTickColor(enAxisType axis, Color const& color) = 0;
    virtual bool setGridColor(enAxisType axis, Color const& color) = 0;
    virtual bool setAxisFont(Font const& font) = 0;
    virtual double axisWidth(enAxisType axis) = 0;
    virtual double axisValueA(enAxisType axis) = 0;
    virtual double axisValueB(enAxisType axis) = 0;
    virtual unsigned axisColor(enAxisType axis) = 0;
    virtual unsigned tickColor(enAxisType axis) = 0;
    virtual unsigned gridColor(enAxisType axis) = 0;
    virtual Font axisFont() = 0;
    virtual bool setTitleFont(Font const& font) = 0;
    virtual Font titleFont() = 0;
    virtual bool setLegendFont(Font const& font) = 0;
    virtual Font legendFont() = 0;
    virtual StyleHandle primaryHandle() = 0;
    virtual StyleHandle secondaryHandle() = 0;
    virtual void setDetachMode(int mode) = 0;
};
