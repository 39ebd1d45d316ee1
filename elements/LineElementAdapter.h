// LineElementAdapter: a line series, a polyline through point elements it owns.
#pragma once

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
    void clearPoints() { m_points.clear(); }
    std::vector<boost::shared_ptr<PointElement>>& points() { return m_points; }
    std::vector<PainterPath> const& pieces() const { return m_pieces; }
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
};
