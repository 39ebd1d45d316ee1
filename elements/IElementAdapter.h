// IElementAdapter: the drawing side of every element the graph paints.
#pragma once

#include "elements/HitCode.h"
#include "host/Color.h"
#include "host/Matrix.h"
#include "host/PainterPath.h"
#include "host/Point.h"
#include "host/Region.h"
#include "interfaces/ModuleInternal.h"
#include "style/StyleHandle.h"

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

class GraphAdapter;
class IGraphAdapter;
class Painter;
class PropertyStyle;

/// The one interface through which the graph paints an element, hit-tests it, styles it,
/// gives it the data-to-device transform and tells it its (series, point) key.
///
/// The virtual operations keep their fixed order. Their bodies stay inline (forwarding to
/// non-virtual members where there is real work) so that the class has no key function:
/// hosts dynamic_cast to it from their own binaries.
class IElementAdapter {
public:
    explicit IElementAdapter(IGraphAdapter* owner) noexcept;
    virtual ~IElementAdapter() {}

    virtual void paint(Painter& painter, int pass) = 0;
    virtual PainterPath& path() { return m_path; }
    virtual int toolTipAt(Point const& /*devicePos*/, boost::any& /*result*/) { return HitNothing; }
    virtual int selectAt(Point const& /*devicePos*/, boost::any& /*result*/, int /*mode*/) {
        return HitNothing;
    }
    virtual int selectIn(Region const& /*region*/, int /*mode*/) { return HitNothing; }
    virtual void setColor(Color const& c) { m_color = c; }
    virtual GraphAdapter* graph() { return m_graph; }
    virtual void transform(Matrix const& /*dataToDevice*/) {}
    virtual void setStyle(StyleHandle const& style, bool shared) { assignStyle(style, shared); }
    virtual void resetStyle() { m_style = StyleHandle(); }
    virtual StyleHandle style() { return effectiveStyle(); }
    virtual Color color() { return m_color; }
    virtual void setIndex(int series, int point) {
        m_seriesIndex = series;
        m_pointIndex = point;
    }
    virtual void index(int& series, int& point) {
        series = m_seriesIndex;
        point = m_pointIndex;
    }
    virtual double size() { return m_size; }
    virtual std::wstring text() { return cellText(); }

    /// A new view over the effective style; views over inherited, default-axis or shared
    /// records detach on their first write, so writing through them never restyles others.
    boost::shared_ptr<PropertyStyle> resolvedStyle();

    bool isDirty() const { return m_dirty; }
    bool isStyleShared() const { return m_sharedStyle; }
    /// The element's own handle (id 0 when it inherits).
    StyleHandle const& ownStyle() const { return m_style; }
    int seriesIndex() const { return m_seriesIndex; }
    int pointIndex() const { return m_pointIndex; }

protected:
    CHARTPLUG_MODULE_INTERNAL void assignStyle(StyleHandle const& style, bool shared);
    CHARTPLUG_MODULE_INTERNAL StyleHandle effectiveStyle();
    CHARTPLUG_MODULE_INTERNAL std::wstring cellText();

    // In this order the flags fill the colour's word and nothing is padded: a big series
    // holds a million of these.
    PainterPath m_path;
    Color m_color;
    bool m_dirty = true;
    bool m_sharedStyle = false;
    GraphAdapter* m_graph = nullptr;
    double m_size = 1.0;
    StyleHandle m_style;
    int m_seriesIndex = -1;
    int m_pointIndex = -1;
};
