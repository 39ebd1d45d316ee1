// Axis: the host's interface to one axis of a graph.
#pragma once

#include "interfaces/AxisDisplayFlags.h"
#include "interfaces/enAxisType.h"
#include "sigslot/sigslot.h"

#include <string>
#include <utility>
#include <vector>

/// How a host configures an axis. Operations that answer an Axis* return the axis itself so
/// calls can be chained. The order of the virtual operations is part of the binary contract
/// with hosts; every operation is pure (no key function), because hosts dynamic_cast to
/// this class from their own binaries.
class Axis {
public:
    virtual ~Axis() {}

    virtual Axis* setTitle(std::wstring text) = 0;
    virtual std::wstring title() = 0;
    virtual Axis* setVisible(bool visible) = 0;
    virtual bool isVisible() = 0;
    /// Stores the range, exchanging the bounds when min > max.
    virtual Axis* setRange(double min, double max) = 0;
    virtual std::pair<double, double> range() = 0;
    /// Reads the axis range and the other dimension's range from the host settings.
    virtual void updateRangeFromData() = 0;
    /// A step of 0 becomes 1.0.
    virtual Axis* setMinorStep(double step) = 0;
    virtual double minorStep() = 0;
    virtual bool minorTicksVisible() = 0;
    virtual Axis* setMinorTicksVisible(bool visible) = 0;
    virtual Axis* setAuxiliaryFlag(bool on) = 0;
    virtual Axis* setMinorGridVisible(bool visible) = 0;
    virtual bool minorGridVisible() = 0;
    virtual bool majorGridVisible() = 0;
    /// Fixes the major step (0 becomes 10.0); an unchosen minor step becomes half of it.
    virtual Axis* setMajorStep(double step) = 0;
    virtual double majorStep() = 0;
    virtual bool majorTicksVisible() = 0;
    virtual Axis* setMajorTicksVisible(bool visible) = 0;
    virtual Axis* setLabelsVisible(bool visible) = 0;
    virtual Axis* setMajorGridVisible(bool visible) = 0;
    virtual Axis* setType(enAxisType type) = 0;
    virtual enAxisType type() = 0;
    virtual double maxLabelWidth() = 0;
    virtual double maxLabelHeight() = 0;
    virtual bool zeroLineVisible() = 0;
    virtual Axis* setZeroLineVisible(bool visible) = 0;
    virtual void setTextLabelsEnabled(bool enabled) = 0;
    virtual bool textLabelsEnabled() = 0;
    /// Copies the labels, sets the range to [0, count] and emits textLabelsChanged once.
    virtual void setTextLabels(std::vector<std::wstring> const& labels) = 0;
    virtual std::vector<std::wstring>& textLabels() = 0;
    virtual AxisDisplayFlags& displayFlags() = 0;
    virtual void setDisplayFlags(AxisDisplayFlags const& flags) = 0;

    /// Emitted by setTextLabels with the axis's type; nothing inside the plug-in connects.
    sigslot::signal1<enAxisType> textLabelsChanged;
};
