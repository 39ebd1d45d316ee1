// PropertyStyle: a copy-on-write view over one or two style records.
#pragma once

#include "interfaces/IStyle.h"
#include "interfaces/ModuleInternal.h"
#include "style/PropertyId.h"
#include "style/StyleHandle.h"

/// Properties up to AxisFont (and every font) live in the primary record, the axis
/// properties in the secondary one. Reads fall back to the DefaultGraphStyle record and
/// then to hard defaults; an empty record answers hard defaults at once. A pending detach
/// mode moves the named records onto private copies at the first write, so a view handed
/// out over a shared or default record never changes it.
///
/// Every virtual operation is defined here (most forward to the non-virtual members below)
/// so that the class has no key function: hosts dynamic_cast IStyle to it.
class PropertyStyle : public IStyle {
public:
    /// Primary and secondary both copy `handle`.
    PropertyStyle(StyleHandle const& handle, int mode);
    PropertyStyle(StyleHandle const& primary, StyleHandle const& secondary, int mode);
    ~PropertyStyle() override {}

    bool setSelectionColor(Color const& c) override { return writeColour(SelectionColor, c); }
    unsigned selectionColor() override { return readColour(SelectionColor); }
    bool setBackgroundColor(Color const& c) override { return writeColour(BackgroundColor, c); }
    unsigned backgroundColor() override { return readColour(BackgroundColor); }
    bool setForegroundColor(Color const& c) override { return writeColour(ForegroundColor, c); }
    unsigned foregroundColor() override { return readColour(ForegroundColor); }
    bool setSize(int kind, double size) override { return writeDouble(sizeId(kind), size); }
    double size(int kind) override { return readDouble(sizeId(kind)); }
    bool setColor(int kind, Color const& c) override { return setKindColour(kind, c); }
    unsigned color(int kind) override { return readColour(colourId(kind)); }
    bool setPattern(int kind, int p) override { return writeInteger(patternId(kind), p); }
    int pattern(int kind) override { return readInteger(patternId(kind)); }
    void setAlternateColor(Color const& c) override { writeColour(AlternateColor, c); }
    unsigned alternateColor() override { return readColour(AlternateColor); }
    bool setShowPoints(bool show) override { return writeFlag(ShowPoints, show); }
    bool showPoints() override { return readFlag(ShowPoints, true); }
    bool testFlag(int /*flag*/) override { return false; }
    void setOutlineColor(Color const& c) override { writeColour(OutlineColor, c); }
    unsigned outlineColor() override { return readColour(OutlineColor); }
    bool setAxisWidth(enAxisType, double w) override { return writeDouble(AxisWidth, w); }
    bool setAxisValueA(enAxisType, double v) override { return writeDouble(AxisValueA, v); }
    bool setAxisValueB(enAxisType, double v) override { return writeDouble(AxisValueB, v); }
    bool setAxisColor(enAxisType, Color const& c) override {
        writeColour(AxisColor, c);
        return false;
    }
    bool setTickColor(enAxisType, Color const& c) override {
        writeColour(TickColor, c);
        return writeColour(TickColor2, c);
    }
    bool setGridColor(enAxisType, Color const& c) override {
        writeColour(GridColor, c);
        writeColour(GridColor2, c);
        return false;
    }
    bool setAxisFont(Font const& font) override { return writeFont(AxisFont, font); }
    double axisWidth(enAxisType) override { return readDouble(AxisWidth); }
    double axisValueA(enAxisType) override { return readDouble(AxisValueA); }
    double axisValueB(enAxisType) override { return readDouble(AxisValueB); }
    unsigned axisColor(enAxisType) override { return readColour(AxisColor); }
    unsigned tickColor(enAxisType) override { return readColour(TickColor); }
    unsigned gridColor(enAxisType) override { return readColour(GridColor); }
    Font axisFont() override { return readFont(AxisFont); }
    bool setTitleFont(Font const& font) override { return writeFont(TitleFont, font); }
    Font titleFont() override { return readFont(TitleFont); }
    bool setLegendFont(Font const& font) override { return writeFont(LegendFont, font); }
    Font legendFont() override { return readFont(LegendFont); }
    StyleHandle primaryHandle() override { return m_primary; }
    StyleHandle secondaryHandle() override { return m_secondary; }
    void setDetachMode(int mode) override { combineDetachMode(mode); }

    /// Fonts always live in the primary record.
    virtual bool setFont(int id, Font const& font) { return writeFont(id, font); }
    virtual Font font(int id) { return readFont(id); }

    /// The pending copy-on-write mode (DetachMode).
    int detachMode() const { return m_detachMode; }

private:
    // Property reached by the typed operations for each StyleKind.
    CHARTPLUG_MODULE_INTERNAL static int sizeId(int kind);
    CHARTPLUG_MODULE_INTERNAL static int colourId(int kind);
    CHARTPLUG_MODULE_INTERNAL static int patternId(int kind);

    CHARTPLUG_MODULE_INTERNAL unsigned readColour(int id);
    CHARTPLUG_MODULE_INTERNAL double readDouble(int id);
    CHARTPLUG_MODULE_INTERNAL int readInteger(int id);
    CHARTPLUG_MODULE_INTERNAL bool readFlag(int id, bool hardDefault);
    CHARTPLUG_MODULE_INTERNAL Font readFont(int id);

    CHARTPLUG_MODULE_INTERNAL bool writeColour(int id, Color const& colour);
    CHARTPLUG_MODULE_INTERNAL bool writeDouble(int id, double value);
    CHARTPLUG_MODULE_INTERNAL bool writeInteger(int id, int value);
    CHARTPLUG_MODULE_INTERNAL bool writeFlag(int id, bool value);
    CHARTPLUG_MODULE_INTERNAL bool writeFont(int id, Font const& font);

    CHARTPLUG_MODULE_INTERNAL bool setKindColour(int kind, Color const& colour);
    CHARTPLUG_MODULE_INTERNAL void combineDetachMode(int mode);
    /// Moves the records named by the pending mode onto private copies; runs before
    /// every write.
    CHARTPLUG_MODULE_INTERNAL void detach();
    CHARTPLUG_MODULE_INTERNAL StyleHandle const& handleFor(int id) const;

    StyleHandle m_primary;
    StyleHandle m_secondary;
    int m_detachMode;
};
