// LineElementAdapter: a line series, a polyline through point elements it owns.
#pragma once

#include "elements/CompactPoints.h"
#include "elements/IElementAdapter.h"
#include "elements/LineElement.h"
#include "elements/PointElement.h"
#include "host/PainterPath.h"
#include "host/Point.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <vector>

class PaintVisitor;
class PointElementAdapter;

/// A polyline through its points in data order, stroked in device units on top of the
/// markers of the selected points (or of every point when the style shows points). Hit
/// tests and selection are answered by the points. Axes and contours build on this class.
///
/// The vertices series loading appends (appendVertex) are kept compactly until something
/// needs them as elements (points(), addPoint, a style for one vertex): a series of a
/// million points then costs a few bytes a point, and its pieces are made as they are
/// stroked. Either way every operation answers and draws the same.
class LineElementAdapter : public LineElement, public IElementAdapter {
public:
    explicit LineElementAdapter(GraphAdapter* owner);
    ~LineElementAdapter() override;
    LineElementAdapter(LineElementAdapter const&) = delete;
    LineElementAdapter& operator=(LineElementAdapter const&) = delete;

    // --- element side ---
    /// Rebuilds the polyline: finished pieces of three, then two segments, and the
    /// unfinished rest in path().
    void update() override;
    void accept(boost::shared_ptr<PaintVisitor> const&) override {}
    /// Takes the key and drops every point; the graph gives a line (series, -1).
    void setDataIndex(int series, int point) override;
    void transpose() override {}
    virtual void setShowPoints(bool show) { m_showPoints = show; }

    // --- drawing side ---
    void paint(Painter& painter, int pass) override;
    int toolTipAt(Point const& devicePos, boost::any& result) override;
    int selectAt(Point const& devicePos, boost::any& result, int mode) override;
    int selectIn(Region const& region, int mode) override;
    void transform(Matrix const& dataToDevice) override;
    void setStyle(StyleHandle const& style, bool shared) override;
    /// Refreshes the colour and the show-points flag from the style.
    Color color() override;
    /// The line width from the style.
    double size() override;
    void setIndex(int series, int point) override { setDataIndex(series, point); }

    // --- points ---
    /// Adds a vertex standing for (series, point) of the model.
    boost::shared_ptr<PointElement> addPoint(int series, int point, Point const& data);
    /// Adds a vertex sharing `style` (ticks of an axis, crosshair lines).
    boost::shared_ptr<PointElement> addPoint(Point const& data, StyleHandle const& style);
    /// addPoint(series, point, data) without asking for the element: kept compactly
    /// while that can be.
    void appendVertex(int series, int point, Point const& data);
    /// appendVertex for the `count` points from `firstPoint` on, in order, `data` holding
    /// their positions.
    void appendVertices(int series, int firstPoint, Point const* data, std::size_t count);
    /// Makes room for `count` vertices appended in all.
    void reserveVertices(std::size_t count);
    void clearPoints();
    /// The vertices as elements (made now from the compact ones).
    std::vector<boost::shared_ptr<PointElement>>& points();
    std::size_t vertexCount() const { return m_compact.size() + m_points.size(); }
    /// A view over the effective style of the vertex at `position`; null past the end or
    /// for a foreign element.
    boost::shared_ptr<PropertyStyle> vertexStyle(std::size_t position);
    /// The finished pieces of the last rebuild.
    std::vector<PainterPath> const& pieces();
    bool showPoints() const { return m_showPoints; }

protected:
    /// The straight polyline rebuild; contours fall back to it once they stop smoothing.
    void buildPolyline();
    /// Paints the markers of the points that show (all, or the selected ones).
    void paintPoints(Painter& painter, int pass);
    /// Strokes the pieces and path() mapped to device units with the current pen, of
    /// `penWidth` device units (0: one pixel).
    void strokePolyline(Painter& painter, double penWidth);
    /// Whether the model hides this series (false without a model).
    bool isHidden();

    std::vector<boost::shared_ptr<PointElement>> m_points;
    bool m_showPoints = false;
    std::vector<PainterPath> m_pieces;

private:
    /// Turns the compact vertices into elements at the front of m_points.
    void materialize();
    /// Empties the compact vertices; pieces made from them keep their points.
    void dropCompactPoints();
    /// The pieces of the last rebuild over compact vertices, made into m_pieces.
    void freezePieces();
    /// f(points) with the points the pieces of the last rebuild run through, while they
    /// are made on the fly (m_piecesCompact): a `Point const*` or a view indexed as one.
    template <typename F> void withPieceData(F f) const;
    /// The rebuild over compact vertices: only the unfinished rest is kept as a path.
    void buildCompactPolyline();
    /// The one walk over the vertices, in order: compact(m_compact) for the compact ones
    /// (which come first), then each(vertex) for every vertex element, null entries and
    /// foreign types passed over, until one answers true; answers whether one did.
    template <typename Compact, typename Vertex> bool walkVertices(Compact compact, Vertex each);
    /// Asks every vertex in order, the compact ones through their cursor, until ask
    /// answers true; answers whether it did.
    template <typename Ask> bool askVertices(Ask ask);

    CompactPoints m_compact;
    bool m_piecesCompact = false;    // the pieces run through the piece data, made when drawn
    std::size_t m_pieceVertices = 0; // how many points of the piece data they cover
    std::vector<Point> m_retainedPieceData; // the piece data once the compact vertices went
};
