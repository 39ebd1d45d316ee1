// The host-facing interface of one graph: the operations a host calls, in their fixed order.
#pragma once

#include "host/Matrix.h"
#include "host/Point.h"
#include "host/Region.h"
#include "host/String.h"
#include "interfaces/enAxisType.h"

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <string>
#include <utility>
#include <vector>

// Lets a host drive one graph through virtual calls alone: it supplies a model, settings and a
// region, loads series, adds axes, and then paints, queries or restyles the result. Elements are
// addressed by series and point index, axes by the edge they sit on, and hit tests by device
// position. Styles travel either as bare ids or as shared style views, both for single elements
// and for the whole graph.
class Axis;
class GraphElement;
class IGraphModel;
class IGraphSettings;
class ILegend;
class IStyle;
class Painter;
class PropertyStyle;

/// A graph as the host sees it. The order of the virtual operations is part of the
/// binary contract with hosts: never reorder, insert or remove one.
class IGraphAdapter {
public:
    // Virtual so that deleting through this interface runs the implementation's destructor; it has
    // its own place in the virtual table, so the fixed order covers it too.
    virtual ~IGraphAdapter() {}

    virtual void setModel(boost::shared_ptr<IGraphModel> model) = 0;
    virtual boost::shared_ptr<IGraphModel> model() = 0;
    // A raw pointer, unlike the model's shared_ptr: the signature passes no ownership, so it keeps
    // nothing alive by itself.
    virtual void setSettings(IGraphSettings* settings) = 0;
    virtual IGraphSettings* settings() = 0;
    virtual void setRegion(Region const& whole) = 0;
    virtual Region const& region() = 0;
    virtual void loadSeries(int defaultKind, unsigned seriesCount, unsigned pointCount) = 0;
    virtual void removeSeries(unsigned first, unsigned count) = 0;
    virtual void removePoints(unsigned first, unsigned count) = 0;
    virtual void refreshElement(int series, int point) = 0;
    virtual void addAxis(enAxisType type, int unused) = 0;
    virtual bool paint(Painter& painter, int pass) = 0;
    // The reference is not const, so a caller that adds or erases entries changes the referenced
    // vector itself, not a snapshot.
    virtual std::vector<boost::shared_ptr<GraphElement>>& elements() = 0;
    virtual void clearElements() = 0;
    virtual Axis* axis(enAxisType type) = 0;
    virtual bool setCrosshair(Point const& devicePos) = 0;
    // The hit's details come back through `result`; boost::any_cast succeeds only for the exact
    // type stored, so callers must check the cast.
    virtual int toolTipAt(Point const& devicePos, boost::any& result) = 0;
    virtual int selectAt(Point const& devicePos, boost::any& result, int mode) = 0;
    virtual int selectIn(Region const& region, int mode) = 0;
    virtual Region decorationRegion(Region const& whole) = 0;
    virtual Region const& plotRegion() = 0;
    virtual void setTitle(std::wstring const& text) = 0;
    virtual std::wstring const& title() = 0;
    virtual void setSubtitle(String const& text) = 0;
    virtual std::wstring const& subtitle() = 0;
    // A bare id holds no count. Wrapping a positive id in StyleHandle(int) starts a separate
    // family, whose last release erases the record even while other handles still name it.
    virtual int createStyleId(int kind, bool permanent) = 0;
    virtual boost::shared_ptr<PropertyStyle> createStyle(int kind, bool permanent) = 0;
    virtual boost::shared_ptr<PropertyStyle> styleById(int id) = 0;
    virtual boost::shared_ptr<IStyle> graphStyle() = 0;
    virtual boost::shared_ptr<IStyle> elementStyle(int series, int point) = 0;
    virtual bool applyStyleId(int id, int series, int point) = 0;
    virtual bool applyStyle(boost::shared_ptr<IStyle> style, int series, int point) = 0;
    virtual bool setGraphStyle(boost::shared_ptr<IStyle> style) = 0;
    virtual bool setGraphStyleId(int id) = 0;
    virtual bool resetStyles() = 0;
    virtual void pan(double dx, double dy) = 0;
    virtual void zoom(double fx, double fy) = 0;
    virtual void zoomAt(double fx, double fy, Point const& devicePos) = 0;
    virtual double zoomX() = 0;
    virtual double zoomY() = 0;
    virtual int minZoomPercent() = 0;
    virtual int maxZoomPercent() = 0;
    virtual bool setZoomPercentLimits(int minPercent, int maxPercent) = 0;
    virtual double zoomFactor() = 0;
    virtual void resetView() = 0;
    // A weak pointer does not keep the legend alive: lock it for each use and check that the
    // result is not empty.
    virtual boost::weak_ptr<ILegend> legend() = 0;
    virtual void setLegendVisible(bool visible) = 0;
    virtual bool isLegendVisible() = 0;
    virtual Matrix const& dataToDevice() = 0;
    virtual Matrix const& baseTransform() = 0;
    virtual std::pair<Point, Point> markedPoints() = 0;
    virtual void addLabel(String const& text, Point const& at, int position) = 0;
    virtual void clearLabels() = 0;
    virtual bool isZoomLimited() = 0;
    virtual void setZoomLimited(bool limited) = 0;
    virtual bool isTitleVisible() = 0;
    virtual void setTitleVisible(bool visible) = 0;
};
