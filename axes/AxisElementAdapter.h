// AxisElementAdapter: one axis of a graph, a line element whose points are its tick marks.
#pragma once

#include "elements/LineElementAdapter.h"
#include "elements/PaintVisitor.h"
#include "host/Rect.h"
#include "host/Region.h"
#include "interfaces/Axis.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class GraphAdapter;
class Painter;
class PointElementAdapter;
class TextElementAdapter;

/// An axis on one edge of the plot area. The major tick marks are the line's points, the
/// minor ones a second list; each tick is a point element drawn by a TickVisitor and
/// (for major ticks) labelled. The host configures the axis through Axis; the graph lays
/// it out (layoutBand, fitToPlotArea) and paints it under a matrix that keeps only the
/// view's own direction.
class AxisElementAdapter : public LineElementAdapter, public Axis {
public:
    /// Draws a tick mark across the axis line, centred on the tick's device position.
    class TickVisitor : public PaintVisitor {
    public:
        TickVisitor(AxisElementAdapter* owner, bool minor, double halfLength)
            : owner(owner), minor(minor), halfLength(halfLength) {}
        void visit(GraphElement* element) override;

        AxisElementAdapter* owner; ///< not owned
        bool minor;
        double halfLength; ///< device units: 3.0 for major ticks, 1.5 for minor ones
    };

    explicit AxisElementAdapter(GraphAdapter* owner);
    ~AxisElementAdapter() override;

    // --- Axis ---
    Axis* setTitle(std::wstring text) override;
    std::wstring title() override { return m_titleText; }
    Axis* setVisible(bool visible) override;
    bool isVisible() override { return m_displayFlags.visible; }
    Axis* setRange(double min, double max) override;
    std::pair<double, double> range() override { return {m_min, m_max}; }
    void updateRangeFromData() override;
    Axis* setMinorStep(double step) override;
    double minorStep() override { return m_minorStep; }
    bool minorTicksVisible() override { return m_displayFlags.minorTicks; }
    Axis* setMinorTicksVisible(bool visible) override;
    Axis* setAuxiliaryFlag(bool on) override;
    Axis* setMinorGridVisible(bool visible) override;
    bool minorGridVisible() override { return m_displayFlags.minorGrid; }
    bool majorGridVisible() override { return m_displayFlags.majorGrid; }
    Axis* setMajorStep(double step) override;
    double majorStep() override { return m_majorStep; }
    bool majorTicksVisible() override { return m_displayFlags.majorTicks; }
    Axis* setMajorTicksVisible(bool visible) override;
    Axis* setLabelsVisible(bool visible) override;
    Axis* setMajorGridVisible(bool visible) override;
    Axis* setType(enAxisType type) override;
    enAxisType type() override { return m_type; }
    double maxLabelWidth() override { return m_maxLabelWidth; }
    double maxLabelHeight() override { return m_maxLabelHeight; }
    bool zeroLineVisible() override { return m_zeroLineVisible; }
    Axis* setZeroLineVisible(bool visible) override;
    void setTextLabelsEnabled(bool enabled) override;
    bool textLabelsEnabled() override { return m_textLabelsEnabled; }
    void setTextLabels(std::vector<std::wstring> const& labels) override;
    std::vector<std::wstring>& textLabels() override { return m_textLabels; }
    AxisDisplayFlags& displayFlags() override { return m_displayFlags; }
    void setDisplayFlags(AxisDisplayFlags const& flags) override { m_displayFlags = flags; }

    // --- element side ---
    /// Rebuilds every tick for the axis range read from the host settings.
    void update() override;
    void accept(boost::shared_ptr<PaintVisitor> const&) override {}
    void transpose() override {}

    // --- drawing side ---
    void paint(Painter& painter, int pass) override;
    int selectAt(Point const&, boost::any&, int) override { return HitNothing; }
    int selectIn(Region const&, int) override { return HitNothing; }
    /// Gives every tick its device position: the view's zoom and pan along the axis only,
    /// then `dataToDevice` (the graph's base transform).
    void transform(Matrix const& dataToDevice) override;
    /// The tick marks take the axis colour; an existing title takes the graph's axis font
    /// and foreground colour.
    void setStyle(StyleHandle const& style, bool shared) override;
    /// The own handle, else the process-wide default axis style (never the graph's).
    StyleHandle style() override;
    /// The axis colour of the style; the colour member is left as it is.
    Color color() override;
    /// The axis line width of the style.
    double size() override;

    // --- layout, called by the graph ---
    /// Takes this axis's band out of `available` and answers it; an empty region (and
    /// `available` untouched) for an invisible axis or an empty `available`.
    Region layoutBand(Region& available);
    /// Moves the band against the plot area, stretches it half a label past each end and
    /// places the title in it.
    void fitToPlotArea();
    void markRebuildPending() { m_rebuildPending = true; }
    bool isRebuildPending() const { return m_rebuildPending; }
    Rect const& band() const { return m_band; }

    // --- ticks ---
    /// Chooses crossValue from the other dimension's range: the axis's own edge.
    void computeCrossValue();
    /// Chooses majorStep, minorStep and decimals from the axis range max - min.
    void autoStep();
    /// Rebuilds the tick points for [lo, hi], crossing the other dimension at `cross`.
    void generateTicks(double lo, double hi, double cross);
    void addMajorTick(double value, double cross, unsigned index);
    void addMinorTick(double value, double cross);
    void clearTicks();

    // --- painting parts ---
    void paintAxis(Painter& painter);
    /// Paints the ticks of `ticks` whose device position lies in [devLo, devHi], passing
    /// over labelSkip ticks after each one painted.
    template <class TickList>
    void paintTickList(Painter& painter, TickList const& ticks, Matrix const& m, double devLo,
                       double devHi, bool grid);
    void drawGridLine(Painter& painter, Point const& tick, Point const& crossRange);
    /// How many ticks to pass over after each painted one so labels do not crowd.
    void computeLabelSkip();

    // --- read access for the graph and tests ---
    std::vector<boost::shared_ptr<PointElementAdapter>> const& minorTickPoints() const {
        return m_minorTickPoints;
    }
    TextElementAdapter* titleElement() const { return m_titleElement.get(); }
    int labelSkip() const { return m_labelSkip; }
    int decimals() const { return m_decimals; }
    double crossValue() const { return m_crossValue; }
    std::pair<double, double> crossRange() const { return {m_crossLow, m_crossHigh}; }
    bool isMajorStepFixed() const { return m_majorStepFixed; }
    bool auxiliaryFlag() const { return m_auxiliaryFlag; }
    bool labelsVisible() const { return m_labelsVisible; }

private:
    struct TickLabeller;

    bool isHorizontal() const { return m_type == AxisTop || m_type == AxisBottom; }
    bool isVertical() const { return m_type == AxisLeft || m_type == AxisRight; }
    /// Data point of a tick at `value` on this axis, crossing at `cross`.
    Point tickPoint(double value, double cross) const;
    /// Replaces unusable steps (not positive, not finite, or too many ticks for
    /// [lo, hi]) by the automatic ones; false when no usable major step remains.
    bool ensureUsableSteps(double lo, double hi);
    /// Raises the label maxima, marking a rebuild whenever one grows.
    void raiseLabelMaxima(double width, double height);
    /// Places the title in the fitted band.
    void placeTitle(Rect const& band);
    void addMajorTick(double value, double cross, unsigned index, TickLabeller& labeller);
    void addMinorTick(double value, double cross, TickLabeller& labeller);

    Rect m_band;
    double m_majorStep = -1.0;
    double m_minorStep = -1.0;
    double m_min = -1.0;
    double m_max = 1.0;
    double m_maxLabelWidth = 0.0;
    double m_maxLabelHeight = 0.0;
    bool m_labelsVisible = true;
    bool m_auxiliaryFlag = false;
    bool m_zeroLineVisible = false;
    bool m_textLabelsEnabled = false;
    std::wstring m_titleText;
    enAxisType m_type = AxisNone;
    bool m_rebuildPending = false;
    double m_crossValue = 0.0;
    double m_crossLow = 0.0;
    double m_crossHigh = 0.0;
    bool m_majorStepFixed = false;
    int m_labelSkip = 0;
    int m_decimals = 0;
    std::unique_ptr<TextElementAdapter> m_titleElement;
    std::vector<std::wstring> m_textLabels;
    AxisDisplayFlags m_displayFlags;
    std::vector<boost::shared_ptr<PointElementAdapter>> m_minorTickPoints;
    // Tick visitors hold nothing but the owner and the mark's length, so every tick of a
    // list shares one instead of allocating its own at every generation.
    boost::shared_ptr<TickVisitor> m_majorVisitor;
    boost::shared_ptr<TickVisitor> m_minorVisitor;
};
