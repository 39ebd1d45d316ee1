// GraphAdapter: one graph — the owner of every element and the host's entry point.
#pragma once

#include "host/Rect.h"
#include "interfaces/IGraphAdapter.h"
#include "style/StyleHandle.h"

#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class AxisElementAdapter;
class CompactRun;
class GraphViewport;
class IElementAdapter;
class LegendElementAdapter;
class TitleElementAdapter;

/// Implements the host interface and adds the two operations the graph's own elements
/// need (viewTransform, graphStyleHandle). Owns series elements, axes, titles, legend,
/// crosshair lines and free labels; elements keep a plain back pointer to it.
class GraphAdapter : public IGraphAdapter {
public:
    GraphAdapter();
    ~GraphAdapter() override;
    GraphAdapter(GraphAdapter const&) = delete;
    GraphAdapter& operator=(GraphAdapter const&) = delete;

    void setModel(boost::shared_ptr<IGraphModel> model) override;
    boost::shared_ptr<IGraphModel> model() override;
    void setSettings(IGraphSettings* settings) override;
    IGraphSettings* settings() override;
    void setRegion(Region const& whole) override;
    Region const& region() override;
    void loadSeries(int defaultKind, unsigned seriesCount, unsigned pointCount) override;
    void removeSeries(unsigned first, unsigned count) override;
    void removePoints(unsigned first, unsigned count) override;
    void refreshElement(int series, int point) override;
    void addAxis(enAxisType type, int unused) override;
    bool paint(Painter& painter, int pass) override;
    std::vector<boost::shared_ptr<GraphElement>>& elements() override;
    void clearElements() override;
    Axis* axis(enAxisType type) override;
    bool setCrosshair(Point const& devicePos) override;
    int toolTipAt(Point const& devicePos, boost::any& result) override;
    int selectAt(Point const& devicePos, boost::any& result, int mode) override;
    int selectIn(Region const& region, int mode) override;
    Region decorationRegion(Region const& whole) override;
    Region const& plotRegion() override;
    void setTitle(std::wstring const& text) override;
    std::wstring const& title() override;
    void setSubtitle(String const& text) override;
    std::wstring const& subtitle() override;
    int createStyleId(int kind, bool permanent) override;
    boost::shared_ptr<PropertyStyle> createStyle(int kind, bool permanent) override;
    boost::shared_ptr<PropertyStyle> styleById(int id) override;
    boost::shared_ptr<IStyle> graphStyle() override;
    boost::shared_ptr<IStyle> elementStyle(int series, int point) override;
    bool applyStyleId(int id, int series, int point) override;
    bool applyStyle(boost::shared_ptr<IStyle> style, int series, int point) override;
    bool setGraphStyle(boost::shared_ptr<IStyle> style) override;
    bool setGraphStyleId(int id) override;
    bool resetStyles() override;
    void pan(double dx, double dy) override;
    void zoom(double fx, double fy) override;
    void zoomAt(double fx, double fy, Point const& devicePos) override;
    double zoomX() override;
    double zoomY() override;
    int minZoomPercent() override;
    int maxZoomPercent() override;
    bool setZoomPercentLimits(int minPercent, int maxPercent) override;
    double zoomFactor() override;
    void resetView() override;
    boost::weak_ptr<ILegend> legend() override;
    void setLegendVisible(bool visible) override;
    bool isLegendVisible() override;
    Matrix const& dataToDevice() override;
    Matrix const& baseTransform() override;
    std::pair<Point, Point> markedPoints() override;
    void addLabel(String const& text, Point const& at, int position) override;
    void clearLabels() override;
    bool isZoomLimited() override;
    void setZoomLimited(bool limited) override;
    bool isTitleVisible() override;
    void setTitleVisible(bool visible) override;

    /// Zoom then pan, without the base transform.
    virtual Matrix const& viewTransform();
    /// The graph's own style handle, or DefaultGraphStyle when it has none.
    virtual StyleHandle graphStyleHandle();
    /// While the graph paints: the model as it was when painting began, held for the whole
    /// paint, so that a million points asking whether they are selected do not each take
    /// and drop a reference to it. Null outside paint().
    IGraphModel* paintingModel() const { return m_paintingModel.get(); }

    /// (series, point) -> position in elements(), every key of loaded runs included (see
    /// m_pointRuns).
    using ElementIndex = std::map<std::pair<int, int>, unsigned>;
    ElementIndex const& elementIndex() {
        indexRuns();
        return m_elementIndex;
    }
    /// While the plot content paints: the clip it replaced the painter's with, in device
    /// units, so that what lies wholly outside it can be left out. Null at any other time.
    Rect const* plotContentClip() const {
        return m_plotContentClip ? &*m_plotContentClip : nullptr;
    }

private:
    friend class GraphAdapterProbe; // tests read the owned elements through it
    using Key = std::pair<int, int>;
    /// The subtitle's fixed colour (opaque blue), whatever the graph style says.
    static constexpr unsigned kSubtitleColor = 0xff0000ffu;

    /// The drawing side of an element (null for a foreign element type).
    static IElementAdapter* adapterOf(boost::shared_ptr<GraphElement> const& element);
    /// The drawing side of the element indexed under `key`, or null; a compact element
    /// is made first, with the rest of its run.
    IElementAdapter* indexedElement(Key const& key);
    /// Where the element under `key` sits in the list; false without one.
    bool positionOf(Key const& key, unsigned& position) const;
    /// Where a run not in the index holds `key`; false when none does.
    bool runPosition(Key const& key, unsigned& position) const;

    // --- layout and painting ---
    /// Every series element gets the full transform, every axis the base transform.
    void pushTransforms();
    StyleHandle crosshairStyle();
    void markAxesForRebuild();
    /// After a zoom, pan or view reset: new transforms everywhere, axes rebuild.
    void viewChanged();
    void paintBackground(Painter& painter);
    void paintDecorations(Painter& painter, int pass);
    void paintAxes(Painter& painter, int pass);
    void paintPlotContent(Painter& painter, int pass);

    // --- series ---
    void appendElement(Key const& key, boost::shared_ptr<GraphElement> element);
    void loadWholeSeries(int kind, int series, int pointCount);
    void loadPointSeries(int kind, int series, unsigned barsPerGroup, int pointCount,
                         int errorSeries);
    boost::shared_ptr<GraphElement> createPointElement(int kind, Point const& data,
                                                       unsigned barsPerGroup, int errorSeries,
                                                       int point);
    /// Drops the elements of the indexed keys among `keys`, keeping the index exact.
    void removeKeys(std::vector<Key> const& keys);
    /// Gives the element under `from` the key `to` (an absent key changes nothing).
    void renumber(Key const& from, Key const& to);

    // --- styles ---
    /// Extends the per-series styles to `count` entries over the graph defaults (a model
    /// that grew without a new setModel).
    void growSeriesStyles(int count);
    bool applyToSeries(boost::shared_ptr<IStyle> const& style, int series);
    bool applyToPoint(StyleHandle const& handle, int series, int point);

    std::unique_ptr<GraphViewport> m_viewport;
    std::optional<Rect> m_plotContentClip;
    std::vector<boost::shared_ptr<GraphElement>> m_elements;
    std::vector<boost::shared_ptr<GraphElement>> m_crosshair;
    std::map<int, boost::shared_ptr<AxisElementAdapter>> m_axes;
    boost::shared_ptr<IGraphModel> m_model;
    boost::shared_ptr<IGraphModel> m_paintingModel;
    std::wstring m_titleText;
    std::wstring m_subtitleText;
    boost::shared_ptr<TitleElementAdapter> m_title;
    boost::shared_ptr<TitleElementAdapter> m_subtitle;
    boost::shared_ptr<LegendElementAdapter> m_legend;
    ElementIndex m_elementIndex;
    /// Point series whose keys (series, 0), (series, 1), ... up to the first point without
    /// an element sit at `count` consecutive positions from `first`, as loaded: styling
    /// one walks the list instead of a million index nodes, and a lookup needs no node.
    /// The keys of a run go into the index only when something else needs them there
    /// (`indexed` then); a run is forgotten whenever the index changes other than by
    /// loading.
    ///
    /// A run of plain points (a point series without error values) or of bars is kept as
    /// a CompactRun (CompactPoints, CompactBars), `compact`, until something needs its
    /// elements (materializeRun): a point or bar then costs some 16 to 32 bytes instead of
    /// an element. Its positions in the list hold null placeholders, given only once
    /// something needs them (a later element, materializing): the list itself may end
    /// before the run (listSize). Every walk over the list treats the run's range through
    /// it, in list order.
    ///
    /// The points or bars of such a series after its first missing cell are kept
    /// compactly too, in a second run, `numbered`: they stand at consecutive positions
    /// from `first` but are numbered as the compact run says (gaps and all). They are a
    /// run of their own because styling a series reaches its points only up to the first
    /// gap. Such a run goes into the index before its compact run goes.
    struct PointRun {
        int series;
        unsigned first;
        unsigned count;
        bool indexed;
        bool numbered;
        // Shared with a walk over the list, which a host's model answering it may end by
        // asking for the elements.
        boost::shared_ptr<CompactRun> compact;
    };
    /// Runs by (series, 0) for the points from point 0 on, (series, 1) for the numbered
    /// run after the first gap.
    std::map<Key, PointRun> m_pointRuns;
    /// Puts the keys of every run not yet in the index into it.
    void indexRuns();
    void indexRun(PointRun& run);
    /// Makes the elements of a compact run, at its positions, in the state its points have.
    void materializeRun(PointRun& run);
    void materializeRuns();
    /// The compact run holding list position `position`, or null.
    PointRun* compactRunAt(unsigned position);
    /// The length of the list, the positions of compact runs beyond its end included.
    std::size_t listSize() const;
    /// Gives the list the placeholders of the compact runs beyond its end.
    void padToRuns();
    /// The one walk over the series: in list order, element(adapter) for every series
    /// element and compact(points) for every compact run, in its place, until one answers
    /// true; answers whether one did. (graph/GraphAdapterWalk.h)
    template <class Element, class Compact> bool walkSeries(Element element, Compact compact);
    /// The same over one run: compact(points) for a compact run, else element(adapter)
    /// for its elements in order, up to the first position without one.
    template <class Element, class Compact>
    bool walkRun(PointRun const& run, Element element, Compact compact);
    /// Calls ask(adapter) for every series element in list order, the points of compact
    /// runs lent through their cursor, until ask answers true; answers whether it did.
    template <class Ask> bool askSeriesElements(Ask ask);
    /// The code of the last series element whose ask(adapter) is not HitNothing.
    template <class Ask> int lastAnswer(Ask ask);
    bool m_legendVisible = true;
    std::pair<Point, Point> m_markedPoints;
    std::vector<boost::shared_ptr<GraphElement>> m_labels;
    std::vector<boost::shared_ptr<PropertyStyle>> m_seriesStyles;
};
