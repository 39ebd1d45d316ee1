// ContactPointElementAdapter: a filled cell of a contact-point map, snapped to a grid.
#pragma once

#include "elements/PointElementAdapter.h"

/// Drawn as a filled square in data units through the painter's matrix, its centre and
/// size snapped to a grid of step size / cellSize; hit-tested in data units. Paints no
/// label; index handling, selection and selectIn are the point's.
class ContactPointElementAdapter : public PointElementAdapter {
public:
    explicit ContactPointElementAdapter(IGraphAdapter* owner);
    ContactPointElementAdapter(IGraphAdapter* owner, Point const& data);

    void paint(Painter& painter, int pass) override;
    int toolTipAt(Point const& devicePos, boost::any& result) override;
    int selectAt(Point const& devicePos, boost::any& result, int mode) override;
    /// Keeps how many device units one data unit covers (the smaller axis).
    void transform(Matrix const& dataToDevice) override;

    double cellSize() const { return m_cellSize; }

    /// Rounds to the nearest integer; exact halves go down (2.5 -> 2, -2.5 -> -3).
    static double roundHalfDown(double x);
    /// Snaps `value` onto the grid of `step` when it lies more than two steps from 0
    /// (either side); 0, a zero step and values near 0 stay as they are.
    static double snapToStep(double step, double value);
    /// The square drawn for a data point, half-size and cellSize (data units).
    static Rect cellRect(Point const& data, double size, double cellSize);

protected:
    /// Strict test in data units: the position lies within `size` of the data point.
    bool isOver(Point const& devicePos);

    double m_cellSize = 5.0;
};
