// ErrorBarElementAdapter: a point with a vertical error bar and a cap at each end.
#pragma once

#include "elements/PointElementAdapter.h"

/// A point (marker, label, selection, tool-tip) with a bar from y + plusError to
/// y + minusError. The whole bar is sensitive to tool-tips and clicks.
class ErrorBarElementAdapter : public PointElementAdapter {
public:
    explicit ErrorBarElementAdapter(IGraphAdapter* owner);
    ErrorBarElementAdapter(IGraphAdapter* owner, Point const& data, float plusError,
                           float minusError);

    /// True when both ends lie inside the host settings' range.
    bool isInRange(int mode) override;
    /// The point's marker, then the bar and its two caps (device units).
    void paintMarker(Painter& painter, boost::shared_ptr<IStyle> style) override;
    /// Hit anywhere strictly inside the bar's truncated device interval.
    bool contains(Point const& devicePos) override;
    void transform(Matrix const& dataToDevice) override;

    Point const& upperEnd() const { return m_upperEnd; }
    Point const& lowerEnd() const { return m_lowerEnd; }
    float plusError() const { return m_plusError; }
    float minusError() const { return m_minusError; }

protected:
    Point m_upperEnd;
    Point m_lowerEnd;
    float m_plusError = 0.0f;
    float m_minusError = 0.0f;
};
