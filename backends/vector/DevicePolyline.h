// DevicePolyline: polylines and polygons in device units, cut to the page and thinned to
// what a device pixel can show.
#pragma once

#include <QPointF>
#include <QRectF>

#include <vector>

namespace chartplug {

/// Geometry a vector backend writes after mapping it to device units. A file keeps every
/// coordinate it is given, so two things are done first:
///
/// - cut to `bounds` (the page with a margin): a vertex far off the page (data at 1e300)
///   becomes the point where its segment leaves the bounds, so the visible part keeps its
///   direction and no coordinate exceeds what the writers' single precision holds;
/// - thinned: a run of consecutive vertices within one column (a quarter of a device
///   pixel, ColumnsPerPixel) is replaced by its first, lowest, highest and last vertex, in
///   their order. Within so narrow a column a line covers the same pixels either way, so a
///   series of 10^6 points becomes a few thousand vertices without a visible change at the
///   output's resolution.
class DevicePolyline {
public:
    /// Runs shorter than this are written as they are: thinning them saves nothing.
    static constexpr std::size_t MinThinnedCount = 64;
    /// Columns of a thinned run per device pixel. More than one keeps the antialiased
    /// fringes that a dense line's many segments lay over each other in an image (which
    /// make it look heavier than one stroke would); four come close to the image's look.
    static constexpr int ColumnsPerPixel = 4;

    /// The connected pieces of `points` inside `bounds`, each thinned.
    static std::vector<std::vector<QPointF>> cut(std::vector<QPointF> const& points,
                                                 QRectF const& bounds);
    /// The polygon `points` (implicitly closed) clipped to `bounds`; empty when nothing
    /// of it lies inside.
    static std::vector<QPointF> clipPolygon(std::vector<QPointF> const& points,
                                            QRectF const& bounds);
    /// Runs within one column reduced to their first, lowest, highest and last vertex.
    static std::vector<QPointF> thin(std::vector<QPointF> const& points);
};

} // namespace chartplug
