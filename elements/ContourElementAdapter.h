// ContourElementAdapter: a contour line drawn as a smooth curve, with its enclosed area.
#pragma once

#include "elements/LineElementAdapter.h"
#include "host/Polygon.h"
#include "host/Region.h"
#include "interfaces/ContourElementBackDoor.h"
#include "interfaces/RegionElement.h"

#include <vector>

/// A line series whose vertices (computed by the host) are drawn as a uniform cubic
/// B-spline; an open contour is closed along the border of the data rectangle, and the
/// enclosed area is kept as a polygon and a region in data coordinates.
class ContourElementAdapter : public LineElementAdapter,
                              public RegionElement,
                              public ContourElementBackDoor {
public:
    explicit ContourElementAdapter(GraphAdapter* owner);

    /// Rebuilds curve, polygon and region from the vertices. Fewer than three vertices
    /// switch smoothing off for good (straight pieces from then on).
    void update() override;
    /// The contour colour from the style.
    Color color() override;

    Region& region() override;
    Polygon& polygon() override;

    bool isMarkZero() override { return m_hostMark == 0; }
    void setMarkZero() override { m_hostMark = 0; }
    bool isMarkOne() override { return m_hostMark == 1; }
    void setMarkOne() override { m_hostMark = 1; }

    bool isSmooth() const { return m_smooth; }
    bool isClosed() const { return m_closed; }
    int hostMark() const { return m_hostMark; }

    /// Appends the border corners that close an open contour running from polygon's
    /// first to its last point, inside the data rectangle [xmin, xmax] x [ymin, ymax].
    static void closeAlongBorder(Polygon& polygon, double xmin, double xmax, double ymin,
                                 double ymax);

protected:
    /// Samples the B-spline through the vertices into path().
    void buildCurve(std::vector<PointElementAdapter*> const& vertices);
    /// Closes an open polygon along the border of the settings' data rectangle.
    void closePolygon();

    bool m_smooth = true;
    Region m_region;
    Polygon m_polygon;
    bool m_closed = true;
    int m_hostMark = -1;
};
