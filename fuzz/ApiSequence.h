// ApiSequence: decodes bytes into host calls on a fresh graph from GetGraph and runs them.
#pragma once

#include "backends/qt/QtPainter.h"
#include "backends/recording/RecordingPainter.h"
#include "elements/GraphElement.h"
#include "fuzz/ApiLimits.h"
#include "fuzz/ByteReader.h"
#include "fuzz/ModelGenerator.h"
#include "graph/GraphAdapter.h"
#include "host/Color.h"
#include "host/Font.h"
#include "host/Polygon.h"
#include "host/Rect.h"
#include "host/Region.h"
#include "host/String.h"
#include "hostkit/RangeSettings.h"
#include "hostkit/TableModel.h"
#include "interfaces/Axis.h"
#include "interfaces/ContourElementBackDoor.h"
#include "interfaces/IGraphAdapter.h"
#include "interfaces/ILegend.h"
#include "interfaces/ILegendItem.h"
#include "interfaces/IStyle.h"
#include "interfaces/RegionElement.h"
#include "sigslot/sigslot.h"
#include "style/PropertyStyle.h"

#include <QImage>

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/throw_exception.hpp>
#include <boost/weak_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Turns a byte string into a run of host calls against a graph obtained from GetGraph. The run
// first decodes two settings objects and a model, then takes one byte per operation, and the
// operation's handler draws its own arguments from the same reader, so what a byte means depends
// on how many were read before it. Styles, style ids, the legend handle and the signal receiver
// are kept between operations so that later ones can reuse them. The order of the operation
// enumerators carries meaning, because both the dispatch and the check of the host's duties
// compare positions in it. Promises that do not hold are reported through a handler supplied by
// the caller.
extern "C" IGraphAdapter* GetGraph();

namespace chartplug {

/// The operations a decoded input can call, one byte each (the byte modulo OpCount).
/// Every operation of IGraphAdapter, Axis, ILegend, ILegendItem and IStyle is here, plus
/// what a host does around them: changing its model and settings, replacing the graph,
/// reading the elements it is handed, listening to signals.
enum ApiOp : int {
    // IGraphAdapter, in interface order
    OpSetModel,
    OpModel,
    OpSetSettings,
    OpSettings,
    OpSetRegion,
    OpRegion,
    // OpLoadSeries to OpRefreshElement is one of the ranges needsModel() tests by its end points,
    // so an operation put between them also waits for a model.
    OpLoadSeries,
    OpRemoveSeries,
    OpRemovePoints,
    OpRefreshElement,
    OpAddAxis,
    OpPaint,
    OpElements,
    OpClearElements,
    OpAxis,
    OpSetCrosshair,
    OpToolTipAt,
    OpSelectAt,
    OpSelectIn,
    OpDecorationRegion,
    OpPlotRegion,
    OpSetTitle,
    OpTitle,
    OpSetSubtitle,
    OpSubtitle,
    // First of the style operations that needsModel() covers as a range, which ends with
    // OpResetStyles.
    OpCreateStyleId,
    OpCreateStyle,
    OpStyleById,
    OpGraphStyle,
    OpElementStyle,
    OpApplyStyleId,
    OpApplyStyle,
    OpSetGraphStyle,
    OpSetGraphStyleId,
    OpResetStyles,
    // OpPan, OpZoom and OpZoomAt form the range that needsSettings() holds back; the zoom readers
    // after them run without settings.
    OpPan,
    OpZoom,
    OpZoomAt,
    OpZoomX,
    OpZoomY,
    OpMinZoomPercent,
    OpMaxZoomPercent,
    OpSetZoomPercentLimits,
    OpZoomFactor,
    OpResetView,
    OpLegend,
    OpSetLegendVisible,
    OpIsLegendVisible,
    OpDataToDevice,
    OpBaseTransform,
    OpMarkedPoints,
    OpAddLabel,
    OpClearLabels,
    OpIsZoomLimited,
    OpSetZoomLimited,
    OpIsTitleVisible,
    OpSetTitleVisible,
    // Axis (on the axis of a drawn type, when it exists)
    OpAxisSetTitle,
    OpAxisTitle,
    OpAxisSetVisible,
    OpAxisIsVisible,
    OpAxisSetRange,
    OpAxisRange,
    OpAxisUpdateRangeFromData,
    OpAxisSetMinorStep,
    OpAxisMinorStep,
    OpAxisMinorTicksVisible,
    OpAxisSetMinorTicksVisible,
    OpAxisSetAuxiliaryFlag,
    OpAxisSetMinorGridVisible,
    OpAxisMinorGridVisible,
    OpAxisMajorGridVisible,
    OpAxisSetMajorStep,
    OpAxisMajorStep,
    OpAxisMajorTicksVisible,
    OpAxisSetMajorTicksVisible,
    OpAxisSetLabelsVisible,
    OpAxisSetMajorGridVisible,
    OpAxisSetType,
    OpAxisType,
    OpAxisMaxLabelWidth,
    OpAxisMaxLabelHeight,
    OpAxisZeroLineVisible,
    OpAxisSetZeroLineVisible,
    OpAxisSetTextLabelsEnabled,
    OpAxisTextLabelsEnabled,
    OpAxisSetTextLabels,
    OpAxisTextLabels,
    OpAxisDisplayFlags,
    OpAxisSetDisplayFlags,
    // Last operation that axisOp() receives and the end of the range that needs settings. A new
    // axis operation belongs before it, or needsSettings() will not hold it back.
    OpAxisConnect,
    // ILegend
    OpLegendSetTitle,
    OpLegendTitle,
    OpLegendItem,
    OpLegendAddItem,
    OpLegendClear,
    OpLegendRemoveItem,
    OpLegendCount,
    OpLegendSetPosition,
    OpLegendPosition,
    OpLegendConnect,
    // ILegendItem (on an entry the host reached through the legend)
    OpItemSetColor,
    OpItemColor,
    OpItemSetText,
    OpItemText,
    OpItemIsVisible,
    OpItemSetVisible,
    // IStyle (on a view the host holds)
    OpStyleSetSelectionColor,
    OpStyleSelectionColor,
    OpStyleSetBackgroundColor,
    OpStyleBackgroundColor,
    OpStyleSetForegroundColor,
    OpStyleForegroundColor,
    OpStyleSetSize,
    OpStyleSize,
    OpStyleSetColor,
    OpStyleColor,
    OpStyleSetPattern,
    OpStylePattern,
    OpStyleSetAlternateColor,
    OpStyleAlternateColor,
    OpStyleSetShowPoints,
    OpStyleShowPoints,
    OpStyleTestFlag,
    OpStyleSetOutlineColor,
    OpStyleOutlineColor,
    OpStyleSetAxisWidth,
    OpStyleSetAxisValueA,
    OpStyleSetAxisValueB,
    OpStyleSetAxisColor,
    OpStyleSetTickColor,
    OpStyleSetGridColor,
    OpStyleSetAxisFont,
    OpStyleAxisWidth,
    OpStyleAxisValueA,
    OpStyleAxisValueB,
    OpStyleAxisColor,
    OpStyleTickColor,
    OpStyleGridColor,
    OpStyleAxisFont,
    OpStyleSetTitleFont,
    OpStyleTitleFont,
    OpStyleSetLegendFont,
    OpStyleLegendFont,
    OpStylePrimaryHandle,
    OpStyleSecondaryHandle,
    // Last style operation that needs a model. OpStyleDrop stays behind it because it touches
    // nothing but the pool of held styles.
    OpStyleSetDetachMode,
    OpStyleDrop,
    // the host's own model and settings
    OpModelResize,
    OpModelSetCell,
    OpModelClearCell,
    OpModelSetForeignCell,
    OpModelSetSelectable,
    OpModelSetSelected,
    OpModelClearSelection,
    OpModelSetSeriesKind,
    OpModelSetSeriesVisible,
    OpModelRefillSeries,
    OpSettingsSetRange,
    OpSettingsSetEqualScale,
    // around the graph
    OpReplaceGraph,
    OpInspectElement,
    OpDropReceiver,
    // Stays last, since it is the divisor that turns a byte into an operation. It is 163 here, so
    // byte 200 gives 200 - 163 = 37, which is OpZoomAt, and the first 93 operations are reached by
    // two byte values each. Adding an operation changes what stored inputs decode to, and past 256
    // the last ones could no longer be reached from one byte.
    OpCount
};

/// Runs one decoded input. The caller's documented duties are kept: the model (never
/// empty) is set before any series or style operation, the settings (never null, alive
/// longer than the graph) before anything that lays out, transforms, zooms or places the
/// crosshair. Everything else, argument values above all, is drawn from the whole domain of
/// its type.
///
/// Some promises of the interfaces are checked on the way; a broken one goes to
/// `onViolation` (the fuzzer aborts, a test reports a failure).
class ApiSequence {
public:
    // Counters and trace of one run. Skipped operations count too, so `trace` ends up with as many
    // entries as `operations`.
    struct Outcome {
        int operations = 0;
        int paints = 0;
        // Loads that ended in boost::bad_any_cast, which loadSeries() accepts as an answer and
        // does not report as a violation.
        int badAnyCasts = 0;
        /// Draw calls recorded over all paints.
        std::size_t drawCalls = 0;
        /// The operations in the order they ran; skipped ones (a duty not yet met) as -1.
        std::vector<int> trace;
    };

    using ViolationHandler = std::function<void(std::string const&)>;

    // Nothing is decoded here and no graph exists yet; run() does both. The handler has to be
    // callable, because violation() invokes it without a test.
    ApiSequence(std::uint8_t const* data, std::size_t size, ApiLimits const& limits,
                ViolationHandler onViolation)
        : m_in(data, size), m_limits(limits), m_onViolation(std::move(onViolation)) {}

    ~ApiSequence() {
        // The graph goes first: it borrows the settings and may hold the receiver's slots.
        m_graph.reset();
    }

    // The graph is given the addresses of this object's own settings, so a copy would leave a
    // graph tied to another object's members.
    ApiSequence(ApiSequence const&) = delete;
    ApiSequence& operator=(ApiSequence const&) = delete;

    // Decodes the setup in a fixed order (setup byte, two settings, model), then runs operations
    // until the bytes or the operation limit run out. Changing that order would change the meaning
    // of every stored input.
    Outcome run() {
        // The low two bits decide whether the graph starts with its model and settings. When both
        // are 0, operations that need them are skipped until OpSetModel and OpSetSettings come up.
        std::uint8_t setup = m_in.byte();
        // Both settings are filled up front, so OpSetSettings can swap the graph between two live
        // objects by index alone.
        m_settings[0] = makeSettings();
        m_settings[1] = makeSettings();
        // Made even when the graph does not get it yet, because seriesIndex(), pointIndex() and
        // hostOp() dereference m_model without a check.
        m_model = ModelGenerator::generate(m_in, m_limits);
        m_graph.reset(GetGraph());
        // Most inputs start the way every host does; the rest exercise what works before.
        if ((setup & 3u) != 0) {
            setModel(m_model);
            setSettings(0);
        }
        // The operation limit matters for long inputs: without it the run time would grow with the
        // input's length.
        while (!m_in.atEnd() && m_outcome.operations < m_limits.maxOperations) {
            int op = m_in.byte() % OpCount;
            // Counted before runOp() decides whether to skip, so an input full of skipped
            // operations still reaches the limit.
            ++m_outcome.operations;
            runOp(op);
        }
        return m_outcome;
    }

private:
    /// Listens to every signal a host can connect to.
    class Receiver : public sigslot::has_slots<> {
    public:
        // The three slots differ only in signature, one for each shape of signal that axisOp2()
        // and legendOp() connect. They count and never call back into the graph.
        void onChange() { ++changes; }
        void onIndex(int) { ++changes; }
        void onAxis(enAxisType) { ++changes; }
        int changes = 0;
    };

    // --- argument domains ---
    // Every value is read into a local of its own, in order: the order in which a call's
    // arguments are evaluated differs between compilers, and the tests (gcc) must decode
    // an input exactly as the fuzzer (clang) did.

    RangeSettings makeSettings() {
        RangeSettings s;
        // Dimensions 1 and 2 each draw their own form byte, so one can have a sane range while the
        // other is reversed or NaN.
        for (int dimension = 1; dimension <= 2; ++dimension) {
            // Placeholders only: every case below assigns both bounds.
            double lo = 0.0;
            double hi = 1.0;
            switch (m_in.byte() % 4u) {
            case 0: // a sane range
                lo = m_in.saneDouble(-100, 0);
                hi = m_in.saneDouble(1, 300);
                break;
            case 1: // equal bounds
                // One value is read for both bounds, so they match even when it is infinite or
                // NaN; two separate reads would rarely meet.
                lo = hi = m_in.anyDouble();
                break;
            case 2: // reversed
                // The limits of the sane case with the bounds swapped: a low bound drawn from 1 to
                // 300 and a high bound from -100 to 0.
                lo = m_in.saneDouble(1, 300);
                hi = m_in.saneDouble(-100, 0);
                break;
            default: // anything: infinite, NaN, huge
                lo = m_in.anyDouble();
                hi = m_in.anyDouble();
                break;
            }
            s.setRange(dimension, lo, hi);
        }
        s.setEqualScale(m_in.flag());
        return s;
    }

    Point sanePoint() {
        // The range reaches 50 units past the origin and the largest sane sizes, so hits outside
        // the graph are drawn as well as hits inside it.
        double x = m_in.saneDouble(-50, 2050);
        double y = m_in.saneDouble(-50, 2050);
        return Point(x, y);
    }

    // One flag chooses between a point near the window and two unrestricted doubles, which may be
    // infinite or NaN.
    Point anyPoint() {
        if (m_in.flag())
            return sanePoint();
        double x = m_in.anyDouble();
        double y = m_in.anyDouble();
        return Point(x, y);
    }

    // Draws left, top, width and height in that order. Width and height start at 0, so a rectangle
    // without area is among the results.
    Rect saneRect() {
        double left = m_in.saneDouble(-20, 200);
        double top = m_in.saneDouble(-20, 200);
        double width = m_in.saneDouble(0, 2000);
        double height = m_in.saneDouble(0, 2000);
        return Rect(left, top, width, height);
    }

    // Picks one of six shapes: empty, a sane rectangle, an unrestricted rectangle, a polygon, a
    // huge rectangle, or the union of two sane ones.
    Region anyRegion() {
        switch (m_in.byte() % 6u) {
        case 0:
            return Region();
        case 1:
            return Region(saneRect());
        case 2: {
            double left = m_in.anyDouble();
            double top = m_in.anyDouble();
            double width = m_in.anyDouble();
            double height = m_in.anyDouble();
            return Region(Rect(left, top, width, height));
        }
        case 3: {
            Polygon polygon;
            // Counts from 0 to 8 include the degenerate polygons with no point, one point or two
            // points.
            int n = m_in.intIn(0, 8);
            // Drawn once for the whole polygon. When it is false, anyPoint() decides again for
            // each point, so sane and extreme corners can mix in one outline.
            bool sane = m_in.flag();
            for (int i = 0; i < n; ++i)
                polygon.push_back(sane ? sanePoint() : anyPoint());
            return Region(polygon);
        }
        case 4:
            // The first rectangle runs from -1e300 to 1e300 on both axes. The second has finite
            // sides, but its area of 1e308 times 1e308 overflows a double to infinity.
            return m_in.flag() ? Region(Rect(-1e300, -1e300, 2e300, 2e300))
                               : Region(Rect(0, 0, 1e308, 1e308));
        default: {
            // Built in its own statement, so its four numbers are read before those of the second
            // rectangle.
            Region first(saneRect());
            return first.unite(Region(saneRect()));
        }
        }
    }

    /// A widget region: usually a plain window, sometimes anything at all.
    Region widgetRegion() {
        // Three of four byte values give a plain window at the origin, because most layout code is
        // reached only with an ordinary size. Width and height may still be 0.
        if ((m_in.byte() & 3u) != 0) {
            int width = m_in.intIn(0, 1200);
            int height = m_in.intIn(0, 900);
            return Region(Rect(0, 0, width, height));
        }
        return anyRegion();
    }

    // Takes all 32 bits as they come, so no colour value is left out.
    Color anyColor() { return Color(unsigned(m_in.u32())); }

    /// Families and sizes from short lists: the toolkit caches a font per family and size
    /// and only trims the cache from its event loop, which a fuzz run never enters.
    Font anyFont() {
        // The index below is taken modulo 5, so the modulus has to follow this list when a family
        // is added or removed.
        static wchar_t const* const families[] = {L"Arial", L"", L"Liberation Sans",
                                                  L"DejaVu Serif", L"No Such Family"};
        double const inf = std::numeric_limits<double>::infinity();
        // Twelve edge sizes, matched by the modulus 12 below: zero, negative, NaN, both
        // infinities, very large and very small ones, and 2147483648, one more than a signed
        // 32-bit integer can hold.
        double const sizes[] = {9.0,  0.0,   -1.0,  std::numeric_limits<double>::quiet_NaN(),
                                inf,  -inf,  1e300, 1e-300,
                                72.0, 500.0, 3.5,   2147483648.0};
        String family(families[m_in.byte() % 5u]);
        // The ordinary branch gives half steps from 1.0 to 40.0: an index of 0 is 1.0 and 78 is
        // 1.0 + 39.0. The set stays finite on purpose, for the font cache's sake.
        double size = m_in.flag() ? 1.0 + 0.5 * m_in.intIn(0, 78) : sizes[m_in.byte() % 12u];
        Font font(family, size);
        font.setBold(m_in.flag());
        return font;
    }

    // Every value the type can hold: the five edges and the three spare values of its bits.
    enAxisType anyAxisType() { return enAxisType(m_in.byte() % 8u); }

    // Half the flags give -1 to 6, a small range around the low kind numbers; the other half give
    // any int, for kinds nobody defined.
    int anyKind() { return m_in.flag() ? m_in.intIn(-1, 6) : m_in.anyInt(); }

    // Bytes below 200 pick one of the four listed passes, 50 values for each; the other 56 lead to
    // an arbitrary int, which costs further input.
    int anyPass() {
        static int const passes[] = {-1, 7, 0, 1};
        std::uint8_t b = m_in.byte();
        return b < 200 ? passes[b % 4u] : m_in.anyInt();
    }

    /// Model indices: mostly inside the model, otherwise anything (-1 means "all").
    int seriesIndex() {
        // The range includes both ends. With 3 series it gives -1 (all), 0 to 2 (present) and 3,
        // the first index past the end. The max keeps the upper limit from falling below 0.
        if (m_in.flag())
            return m_in.intIn(-1, std::max(0, m_model->seriesCount()));
        return m_in.anyInt();
    }
    int pointIndex() {
        // Same scheme as seriesIndex(), drawn separately, so a valid series can meet a point index
        // that is out of range.
        if (m_in.flag())
            return m_in.intIn(-1, std::max(0, m_model->pointCount()));
        return m_in.anyInt();
    }
    // Serves as a first position as well as a count, so a start plus a length may go past the end
    // or wrap around in unsigned arithmetic.
    unsigned anyCount() { return m_in.flag() ? unsigned(m_in.intIn(0, 8)) : m_in.anyUnsigned(); }

    // --- held objects ---
    boost::shared_ptr<IStyle> pooledStyle() {
        // An empty pool answers null without reading a byte. Otherwise one byte value in eight
        // gives null, so the graph's style setters also meet a null style.
        if (m_styles.empty() || (m_in.byte() & 7u) == 0)
            return boost::shared_ptr<IStyle>();
        return m_styles[m_in.byte() % m_styles.size()];
    }

    // Nulls are dropped here, so each pool entry is a real style; a null reaches the graph only
    // through pooledStyle().
    void keepStyle(boost::shared_ptr<IStyle> const& style) {
        if (!style)
            return;
        // The pool stops growing at eight styles. After that a new one replaces a slot chosen by
        // another byte, which may release the last reference to the old view.
        if (m_styles.size() < 8)
            m_styles.push_back(style);
        else
            m_styles[m_in.byte() % m_styles.size()] = style;
    }

    // Without kept ids, or when the flag says so, the id is any int and may name no style at all.
    int anyStyleId() {
        if (!m_styleIds.empty() && m_in.flag())
            return m_styleIds[m_in.byte() % m_styleIds.size()];
        return m_in.anyInt();
    }

    // Keeps the first eight ids and ignores later ones, where keepStyle() would replace. The ids
    // are not cleared when the graph is replaced, so an id from a deleted graph can be offered to
    // its successor.
    void keepStyleId(int id) {
        if (m_styleIds.size() < 8)
            m_styleIds.push_back(id);
    }

    // Draws a type and returns the graph's axis of that type, or null when there is none; axisOp()
    // tests for that.
    Axis* someAxis() { return m_graph->axis(anyAxisType()); }

    // Locks the legend the host already holds. If that has expired, a flag decides whether to ask
    // the graph for it again; otherwise the answer is null and the operation does nothing. The
    // returned pointer keeps the legend alive while the operation runs.
    boost::shared_ptr<ILegend> someLegend() {
        boost::shared_ptr<ILegend> legend = m_legend.lock();
        if (!legend && m_in.flag()) {
            m_legend = m_graph->legend();
            legend = m_legend.lock();
        }
        return legend;
    }

    // Made on first use, and made anew by the next connect after OpDropReceiver has destroyed it.
    Receiver& receiver() {
        if (!m_receiver)
            m_receiver.reset(new Receiver);
        return *m_receiver;
    }

    // If the handler returns, the run goes on, so one input can report several violations.
    void violation(std::string const& what) { m_onViolation(what); }
    // Processor time used by the calling thread, in seconds; only differences between two calls
    // mean anything. Work done on other threads does not show up in it.
    static double threadSeconds() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }

    // --- host duties ---
    void setModel(boost::shared_ptr<TableModel> const& model) {
        // m_model follows the graph's model, so index drawing and the model operations act on the
        // one the graph was last given.
        m_model = model;
        m_graph->setModel(model);
        m_hasModel = true;
    }

    // Hands over the address of a member, not a copy, so the chosen object has to stay in place
    // until the graph is gone.
    void setSettings(int which) {
        m_graph->setSettings(&m_settings[which]);
        m_hasSettings = true;
    }

    // Tests enumerator ranges by their end points, so moving an operation across one of them
    // changes its duty without any error from the compiler.
    static bool needsModel(int op) {
        return (op >= OpLoadSeries && op <= OpRefreshElement) ||
               (op >= OpCreateStyleId && op <= OpResetStyles) ||
               (op >= OpStyleSetSelectionColor && op <= OpStyleSetDetachMode) || op == OpSelectAt ||
               op == OpSelectIn;
    }

    // Lists what lays out, transforms or zooms, plus every axis operation. Reading the zoom factor
    // or asking for a tool tip is left out and may run on a graph without settings.
    static bool needsSettings(int op) {
        return op == OpSetRegion || op == OpAddAxis || op == OpPaint || op == OpSetCrosshair ||
               op == OpDecorationRegion || (op >= OpPan && op <= OpZoomAt) || op == OpResetView ||
               (op >= OpAxisSetTitle && op <= OpAxisConnect);
    }

    void runOp(int op) {
        // A skipped operation reads none of its arguments, so the next byte is decoded as a new
        // operation. Changing a duty therefore shifts the decoding of everything after it.
        if ((needsModel(op) && !m_hasModel) || (needsSettings(op) && !m_hasSettings)) {
            m_outcome.trace.push_back(-1);
            return;
        }
        m_outcome.trace.push_back(op);
        // Each comparison names the first enumerator of the next group, so the chain works only
        // while the groups keep their order in ApiOp. The item operations sit between the legend
        // and the styles and go to legendOp().
        if (op < OpAxisSetTitle)
            graphOp(op);
        else if (op < OpLegendSetTitle)
            axisOp(op);
        else if (op < OpStyleSetSelectionColor)
            legendOp(op);
        else if (op < OpModelResize)
            styleOp(op);
        else
            hostOp(op);
    }

    // --- IGraphAdapter ---
    void graphOp(int op) {
        IGraphAdapter& g = *m_graph;
        switch (op) {
        case OpSetModel:
            // With the flag set, the model already in use is handed over again, which tests a
            // repeated setModel(); otherwise a new model is decoded and replaces it.
            setModel(m_in.flag() ? m_model : ModelGenerator::generate(m_in, m_limits));
            break;
        case OpModel:
            // Checked only once a model was set, since before that m_model is one the graph has
            // not been given.
            if (m_hasModel && g.model() != m_model)
                violation("model() is not the model last set");
            break;
        case OpSetSettings:
            setSettings(m_in.byte() & 1u);
            break;
        case OpSettings:
            g.settings();
            break;
        case OpSetRegion:
            g.setRegion(widgetRegion());
            break;
        case OpRegion:
            g.region();
            break;
        case OpLoadSeries:
            loadSeries();
            break;
        case OpRemoveSeries: {
            // Read in its own statement, which leaves one read inside the call and so fixes the
            // order. The other operations with several arguments do the same.
            unsigned first = anyCount();
            g.removeSeries(first, anyCount());
            // Removing elements shifts the positions of those behind them, so the index is
            // compared with the list right after.
            checkIndex();
            break;
        }
        case OpRemovePoints: {
            unsigned first = anyCount();
            g.removePoints(first, anyCount());
            checkIndex();
            break;
        }
        case OpRefreshElement: {
            int s = seriesIndex();
            g.refreshElement(s, pointIndex());
            break;
        }
        case OpAddAxis: {
            enAxisType type = anyAxisType();
            g.addAxis(type, m_in.anyInt());
            // Four edges are checked out of the eight values anyAxisType() can give; for the
            // others the run only asks that the call returns.
            if (type >= AxisTop && type <= AxisRight && !g.axis(type))
                violation("addAxis left no axis of its type");
            break;
        }
        case OpPaint:
            paint();
            break;
        case OpElements:
            g.elements();
            break;
        case OpClearElements:
            g.clearElements();
            if (!g.elements().empty())
                violation("clearElements left elements");
            break;
        case OpAxis:
            someAxis();
            break;
        case OpSetCrosshair:
            // The answer has to be true for every point, including infinite and NaN coordinates.
            if (!g.setCrosshair(anyPoint()))
                violation("setCrosshair answered false");
            break;
        case OpToolTipAt: {
            // The result object only gives the call somewhere to write; just the returned code is
            // judged.
            boost::any result;
            checkHitCode(g.toolTipAt(anyPoint(), result), "toolTipAt");
            break;
        }
        case OpSelectAt: {
            boost::any result;
            Point at = anyPoint();
            checkHitCode(g.selectAt(at, result, m_in.anyInt()), "selectAt");
            break;
        }
        case OpSelectIn: {
            Region r = anyRegion();
            checkHitCode(g.selectIn(r, m_in.anyInt()), "selectIn");
            break;
        }
        case OpDecorationRegion:
            g.decorationRegion(widgetRegion());
            break;
        case OpPlotRegion:
            g.plotRegion();
            break;
        case OpSetTitle: {
            // Kept in a local so that the very same text can be compared with what title() gives
            // back.
            std::wstring text = m_in.text(std::size_t(m_limits.maxTextLength));
            g.setTitle(text);
            if (g.title() != text)
                violation("title() is not the text last set");
            break;
        }
        case OpTitle:
            g.title();
            break;
        case OpSetSubtitle:
            g.setSubtitle(String(m_in.text(std::size_t(m_limits.maxTextLength))));
            break;
        case OpSubtitle:
            g.subtitle();
            break;
        case OpCreateStyleId: {
            int kind = anyKind();
            keepStyleId(g.createStyleId(kind, permanent()));
            break;
        }
        case OpCreateStyle: {
            int kind = anyKind();
            keepStyle(g.createStyle(kind, permanent()));
            break;
        }
        case OpStyleById:
            keepStyle(g.styleById(anyStyleId()));
            break;
        case OpGraphStyle:
            keepStyle(g.graphStyle());
            break;
        case OpElementStyle: {
            int s = seriesIndex();
            keepStyle(g.elementStyle(s, pointIndex()));
            break;
        }
        case OpApplyStyleId: {
            int id = anyStyleId();
            int s = seriesIndex();
            g.applyStyleId(id, s, pointIndex());
            break;
        }
        case OpApplyStyle: {
            // May be null, or a view made by a graph that has since been replaced.
            boost::shared_ptr<IStyle> style = pooledStyle();
            int s = seriesIndex();
            g.applyStyle(style, s, pointIndex());
            break;
        }
        case OpSetGraphStyle:
            g.setGraphStyle(pooledStyle());
            break;
        case OpSetGraphStyleId:
            g.setGraphStyleId(anyStyleId());
            break;
        case OpResetStyles:
            g.resetStyles();
            break;
        default:
            // viewOp() continues this switch with the view, legend and label operations; an
            // operation that neither one names would do nothing.
            viewOp(op);
            break;
        }
    }

    // Answers true at most once per run, for one byte value in eight. After that it returns false
    // without reading a byte, so later style creations use less input.
    bool permanent() {
        // Permanent records live until the process ends; one per input keeps a long fuzz
        // run's memory flat while still covering them.
        if (m_permanentMade || (m_in.byte() & 7u) != 0)
            return false;
        m_permanentMade = true;
        return true;
    }

    void viewOp(int op) {
        IGraphAdapter& g = *m_graph;
        switch (op) {
        case OpPan: {
            double dx = m_in.anyDouble();
            g.pan(dx, m_in.anyDouble());
            break;
        }
        case OpZoom: {
            double fx = m_in.anyDouble();
            g.zoom(fx, m_in.anyDouble());
            break;
        }
        case OpZoomAt: {
            double fx = m_in.anyDouble();
            double fy = m_in.anyDouble();
            g.zoomAt(fx, fy, anyPoint());
            break;
        }
        // The three readers share one check, because the promise relates all three values to each
        // other.
        case OpZoomX:
        case OpZoomY:
        case OpZoomFactor:
            checkZoomFactor();
            break;
        case OpMinZoomPercent:
            g.minZoomPercent();
            break;
        case OpMaxZoomPercent:
            g.maxZoomPercent();
            break;
        case OpSetZoomPercentLimits: {
            // The limits are drawn independently, so the minimum may lie above the maximum or be
            // negative; the call must answer true even then.
            int lo = m_in.anyInt();
            if (!g.setZoomPercentLimits(lo, m_in.anyInt()))
                violation("setZoomPercentLimits answered false");
            break;
        }
        case OpResetView:
            g.resetView();
            break;
        case OpLegend:
            m_legend = g.legend();
            // The graph is still alive here, so a legend that has already expired means nobody
            // owns it.
            if (m_legend.expired())
                violation("legend() handed out an expired pointer");
            break;
        case OpSetLegendVisible:
            g.setLegendVisible(m_in.flag());
            break;
        case OpIsLegendVisible:
            g.isLegendVisible();
            break;
        case OpDataToDevice:
            g.dataToDevice();
            break;
        case OpBaseTransform:
            g.baseTransform();
            break;
        case OpMarkedPoints: {
            // Both points must equal a default Point, whatever the operations before this one did.
            std::pair<Point, Point> marked = g.markedPoints();
            if (marked.first != Point() || marked.second != Point())
                violation("markedPoints changed");
            break;
        }
        case OpAddLabel: {
            String text(m_in.text(std::size_t(m_limits.maxTextLength)));
            Point at = anyPoint();
            int position = m_in.flag() ? m_in.intIn(0, 10) : m_in.anyInt();
            // The arguments above are read before the limit is tested, so the decoding does not
            // depend on maxLabels. With the default of 64, counts 0 to 63 pass and the 65th label
            // is left out; refused ones are counted too, until OpClearLabels starts again at 0.
            if (m_labels++ < m_limits.maxLabels)
                g.addLabel(text, at, position);
            break;
        }
        case OpClearLabels:
            g.clearLabels();
            m_labels = 0;
            break;
        case OpIsZoomLimited:
            g.isZoomLimited();
            break;
        case OpSetZoomLimited:
            g.setZoomLimited(m_in.flag());
            break;
        case OpIsTitleVisible:
            g.isTitleVisible();
            break;
        case OpSetTitleVisible:
            g.setTitleVisible(m_in.flag());
            break;
        default:
            break;
        }
    }

    void loadSeries() {
        int defaultKind = m_in.flag() ? ModelGenerator::seriesKind(m_in) : m_in.anyInt();
        // The conversion to unsigned comes after the clamp, as a negative count would otherwise
        // turn into a huge one.
        unsigned series = unsigned(std::max(0, m_model->seriesCount()));
        unsigned points = unsigned(std::max(0, m_model->pointCount()));
        // Six of eight byte values leave the model's own counts alone; the two named cases test
        // counts that do not fit the model.
        switch (m_in.byte() & 7u) {
        case 0: // a little more or less than the model holds
            series = unsigned(m_in.intIn(0, int(series) + 3));
            points = unsigned(m_in.intIn(0, int(points) + 3));
            break;
        case 1: // anything (bars take the series count as their group size)
            series = m_in.anyUnsigned();
            points = m_in.anyUnsigned();
            break;
        default: // the model's counts, as hosts pass them
            break;
        }
        try {
            m_graph->loadSeries(defaultKind, series, points);
        } catch (boost::bad_any_cast const&) {
            // The one exception the interface lets through: a cell of a foreign type.
            ++m_outcome.badAnyCasts;
        }
        // Runs after a caught exception too, so the index has to match the list even when a load
        // stopped half way.
        checkIndex();
    }

    void paint() {
        // Past the limit the operation reads nothing, so unlike addLabel the decoding of the
        // remaining bytes depends on maxPaints.
        if (m_outcome.paints >= m_limits.maxPaints)
            return;
        ++m_outcome.paints;
        // A new recorder for each paint, so the draw, save and restore counts below belong to this
        // paint alone.
        RecordingPainter painter;
        int const pass = anyPass();
        // The thread's processor time, not the wall clock: a busy machine must not turn a
        // fast paint into a finding.
        double const start = threadSeconds();
        bool painted = m_graph->paint(painter, pass);
        double const took = threadSeconds() - start;
        // A limit of 0 turns the timing check off; the elapsed time is measured in either case.
        if (m_limits.maxPaintSeconds > 0.0 && took > m_limits.maxPaintSeconds)
            violation("a paint took " + std::to_string(took) + " s of processor time");
        m_outcome.drawCalls += painter.drawCount();
        if (painted && m_graph->region().isEmpty())
            violation("paint answered true for an empty region");
        // Compares totals only: a restore that comes before its save would go unnoticed as long as
        // the counts agree.
        if (painter.count(RecordingPainter::Save) != painter.count(RecordingPainter::Restore))
            violation("paint left save and restore unbalanced");
        // The byte is read either way, so an input decodes alike with and without Qt.
        bool replay = (m_in.byte() & 7u) == 0;
        if (m_limits.qtBackend && replay) {
            // The image is declared before the painter so that it outlives it, as Qt requires of a
            // device being painted on. A small image keeps the replay cheap.
            QImage image(96, 64, QImage::Format_ARGB32_Premultiplied);
            image.fill(0);
            QtPainter qt(&image);
            painter.replay(qt);
        }
    }

    // Accepts 0, 2, 3, 4 and 7 from the tool tip and both selection calls; 1, 5, 6 or a negative
    // number is reported.
    void checkHitCode(int code, char const* operation) {
        if (code != 0 && code != 2 && code != 3 && code != 4 && code != 7)
            violation(std::string(operation) + " answered an unknown hit code");
    }

    void checkZoomFactor() {
        double x = m_graph->zoomX();
        double y = m_graph->zoomY();
        double f = m_graph->zoomFactor();
        // Non-finite factors are left out because a NaN compares unequal even to itself and would
        // be reported each time. For factors 2 and 3 the answer has to be exactly 3.
        if (std::isfinite(x) && std::isfinite(y) && f != std::max(x, y))
            violation("zoomFactor is not the larger zoom factor");
    }

    /// Every index entry names the position of an element.
    void checkIndex() {
        // The index is not part of IGraphAdapter, so the concrete class is needed; for any other
        // implementation the check is skipped.
        GraphAdapter* graph = dynamic_cast<GraphAdapter*>(m_graph.get());
        if (!graph)
            return;
        std::size_t size = graph->elements().size();
        // Positions run from 0 to size - 1, so with an empty element list a single index entry is
        // already a violation.
        for (auto const& entry : graph->elementIndex())
            if (entry.second >= size)
                violation("element index names a position past the element list");
    }

    // --- Axis ---
    void axisOp(int op) {
        // The type byte is used up even if the graph has no such axis; the operation's own
        // arguments are then left unread and become the next operations.
        Axis* axis = someAxis();
        if (!axis)
            return;
        switch (op) {
        case OpAxisSetTitle:
            axis->setTitle(m_in.text(std::size_t(m_limits.maxTextLength)));
            break;
        case OpAxisTitle:
            axis->title();
            break;
        case OpAxisSetVisible:
            axis->setVisible(m_in.flag());
            break;
        case OpAxisIsVisible:
            axis->isVisible();
            break;
        case OpAxisSetRange: {
            double lo = m_in.anyDouble();
            axis->setRange(lo, m_in.anyDouble());
            std::pair<double, double> r = axis->range();
            // Bounds given in reverse have to come back ordered, so 5 and 2 may not be kept as min
            // 5, max 2. A NaN bound passes, since comparing with it yields false.
            if (r.first > r.second)
                violation("axis range kept min above max");
            break;
        }
        case OpAxisRange:
            axis->range();
            break;
        case OpAxisUpdateRangeFromData:
            axis->updateRangeFromData();
            break;
        case OpAxisSetMinorStep: {
            double step = m_in.anyDouble();
            axis->setMinorStep(step);
            // Only a step of exactly zero has a promised replacement; negative, infinite and NaN
            // steps are passed on without a check of the result.
            if (step == 0.0 && axis->minorStep() != 1.0)
                violation("minor step 0 did not become 1");
            break;
        }
        case OpAxisMinorStep:
            axis->minorStep();
            break;
        case OpAxisMinorTicksVisible:
            axis->minorTicksVisible();
            break;
        case OpAxisSetMinorTicksVisible:
            axis->setMinorTicksVisible(m_in.flag());
            break;
        case OpAxisSetAuxiliaryFlag:
            axis->setAuxiliaryFlag(m_in.flag());
            break;
        case OpAxisSetMinorGridVisible:
            axis->setMinorGridVisible(m_in.flag());
            break;
        case OpAxisMinorGridVisible:
            axis->minorGridVisible();
            break;
        case OpAxisMajorGridVisible:
            axis->majorGridVisible();
            break;
        case OpAxisSetMajorStep: {
            double step = m_in.anyDouble();
            axis->setMajorStep(step);
            if (step == 0.0 && axis->majorStep() != 10.0)
                violation("major step 0 did not become 10");
            break;
        }
        case OpAxisMajorStep:
            axis->majorStep();
            break;
        case OpAxisMajorTicksVisible:
            axis->majorTicksVisible();
            break;
        case OpAxisSetMajorTicksVisible:
            axis->setMajorTicksVisible(m_in.flag());
            break;
        case OpAxisSetLabelsVisible:
            axis->setLabelsVisible(m_in.flag());
            break;
        case OpAxisSetMajorGridVisible:
            axis->setMajorGridVisible(m_in.flag());
            break;
        case OpAxisSetType:
            axis->setType(anyAxisType());
            break;
        default:
            axisOp2(*axis, op);
            break;
        }
    }

    void axisOp2(Axis& axis, int op) {
        switch (op) {
        case OpAxisType:
            axis.type();
            break;
        case OpAxisMaxLabelWidth:
            axis.maxLabelWidth();
            break;
        case OpAxisMaxLabelHeight:
            axis.maxLabelHeight();
            break;
        case OpAxisZeroLineVisible:
            axis.zeroLineVisible();
            break;
        case OpAxisSetZeroLineVisible:
            axis.setZeroLineVisible(m_in.flag());
            break;
        case OpAxisSetTextLabelsEnabled:
            axis.setTextLabelsEnabled(m_in.flag());
            break;
        case OpAxisTextLabelsEnabled:
            axis.textLabelsEnabled();
            break;
        case OpAxisSetTextLabels: {
            // Between 0 and 12 labels of at most 8 characters, so an empty list and empty texts
            // both occur.
            std::vector<std::wstring> labels(std::size_t(m_in.intIn(0, 12)));
            for (std::wstring& label : labels)
                label = m_in.text(8);
            axis.setTextLabels(labels);
            break;
        }
        case OpAxisTextLabels: {
            // The host gets the list itself and may edit it.
            std::vector<std::wstring>& labels = axis.textLabels();
            // Edits the axis's own list through the reference, without calling setTextLabels().
            // Growth stops at 32 entries, and a full list stays as it is unless the flag clears
            // it.
            if (m_in.flag())
                labels.clear();
            else if (labels.size() < 32)
                labels.push_back(m_in.text(8));
            break;
        }
        case OpAxisDisplayFlags: {
            // Assigns through the returned reference, so the axis's flags change without its
            // setter being called.
            AxisDisplayFlags& flags = axis.displayFlags();
            flags = anyDisplayFlags();
            break;
        }
        case OpAxisSetDisplayFlags:
            axis.setDisplayFlags(anyDisplayFlags());
            break;
        case OpAxisConnect:
            axis.textLabelsChanged.connect(&receiver(), &Receiver::onAxis);
            break;
        default:
            break;
        }
    }

    AxisDisplayFlags anyDisplayFlags() {
        // The low five bits drive the five flags. Byte 21 is 16 + 4 + 1 and turns on visible,
        // majorTicks and majorGrid.
        std::uint8_t b = m_in.byte();
        AxisDisplayFlags flags;
        flags.majorGrid = b & 1u;
        flags.minorGrid = b & 2u;
        flags.majorTicks = b & 4u;
        flags.minorTicks = b & 8u;
        flags.visible = b & 16u;
        return flags;
    }

    // --- ILegend and ILegendItem ---
    void legendOp(int op) {
        boost::shared_ptr<ILegend> legend = someLegend();
        if (!legend)
            return;
        // The item operations follow the legend's own in ApiOp, so one comparison separates them.
        if (op >= OpItemSetColor) {
            itemOp(*legend, op);
            return;
        }
        switch (op) {
        case OpLegendSetTitle:
            legend->setTitle(m_in.text(std::size_t(m_limits.maxTextLength)));
            break;
        case OpLegendTitle:
            legend->title();
            break;
        case OpLegendItem: {
            int count = legend->count();
            int index = m_in.flag() ? m_in.intIn(-1, count + 1) : m_in.anyInt();
            // Asking for the entry at index count() appends one, so that index is refused once the
            // legend has its allowed number of entries; other indices still go through.
            if (index == count && count >= m_limits.maxLegendItems)
                break;
            boost::weak_ptr<ILegendItem> item = legend->item(index);
            // The append has to show in two ways: the entry handed out is alive and the count has
            // grown by exactly one.
            if (index == count && (item.expired() || legend->count() != count + 1))
                violation("item(count()) did not append an entry");
            break;
        }
        case OpLegendAddItem:
            // The limit stands first in the condition, so addItem() is not called at all on a full
            // legend.
            if (legend->count() < m_limits.maxLegendItems && legend->addItem().expired())
                violation("addItem handed out an expired entry");
            break;
        case OpLegendClear:
            legend->clear();
            break;
        case OpLegendRemoveItem: {
            int count = legend->count();
            legend->removeItem(m_in.flag() ? m_in.intIn(-1, count) : m_in.anyInt());
            break;
        }
        case OpLegendCount:
            if (legend->count() < 0)
                violation("negative legend count");
            break;
        case OpLegendSetPosition:
            legend->setPosition(m_in.flag() ? m_in.intIn(-1, 5) : m_in.anyInt());
            break;
        case OpLegendPosition:
            legend->position();
            break;
        case OpLegendConnect: {
            Receiver& r = receiver();
            // Signals without an argument go to onChange() and those carrying an int to onIndex().
            // The receiver belongs to the run, not to the legend.
            legend->positionChanged.connect(&r, &Receiver::onChange);
            legend->textChanged.connect(&r, &Receiver::onIndex);
            legend->colorChanged.connect(&r, &Receiver::onIndex);
            legend->itemRemoved.connect(&r, &Receiver::onIndex);
            break;
        }
        default:
            break;
        }
    }

    void itemOp(ILegend& legend, int op) {
        int count = legend.count();
        // An empty legend has to be left alone here: index 0 would equal count(), and item() would
        // then append an entry instead of finding one.
        if (count <= 0)
            return;
        boost::shared_ptr<ILegendItem> item = legend.item(m_in.intIn(0, count - 1)).lock();
        if (!item)
            return;
        switch (op) {
        case OpItemSetColor:
            item->setColor(anyColor());
            break;
        case OpItemColor:
            item->color();
            break;
        case OpItemSetText:
            item->setText(m_in.text(std::size_t(m_limits.maxTextLength)));
            break;
        case OpItemText:
            item->text();
            break;
        case OpItemIsVisible:
            item->isVisible();
            break;
        case OpItemSetVisible:
            item->setVisible(m_in.flag());
            break;
        default:
            break;
        }
    }

    // --- IStyle ---
    void styleOp(int op) {
        if (op == OpStyleDrop) {
            // Dropping from an empty pool does nothing and reads no byte, which also avoids taking
            // a remainder by zero.
            if (!m_styles.empty())
                m_styles.erase(m_styles.begin() + std::ptrdiff_t(m_in.byte() % m_styles.size()));
            return;
        }
        // Falls back to the graph's own style while no view is held, so the style operations have
        // a target from the first one on. The local pointer keeps the view alive during the call.
        boost::shared_ptr<IStyle> style =
            m_styles.empty() ? m_graph->graphStyle() : m_styles[m_in.byte() % m_styles.size()];
        if (!style)
            return;
        if (op <= OpStyleOutlineColor)
            styleValueOp(*style, op);
        else
            styleAxisOp(*style, op);
    }

    void styleValueOp(IStyle& style, int op) {
        switch (op) {
        case OpStyleSetSelectionColor:
            style.setSelectionColor(anyColor());
            break;
        case OpStyleSelectionColor:
            style.selectionColor();
            break;
        case OpStyleSetBackgroundColor:
            style.setBackgroundColor(anyColor());
            break;
        case OpStyleBackgroundColor:
            style.backgroundColor();
            break;
        case OpStyleSetForegroundColor:
            style.setForegroundColor(anyColor());
            break;
        case OpStyleForegroundColor:
            style.foregroundColor();
            break;
        case OpStyleSetSize: {
            int kind = anyKind();
            style.setSize(kind, m_in.anyDouble());
            break;
        }
        case OpStyleSize:
            style.size(anyKind());
            break;
        case OpStyleSetColor: {
            int kind = anyKind();
            style.setColor(kind, anyColor());
            break;
        }
        case OpStyleColor:
            style.color(anyKind());
            break;
        case OpStyleSetPattern: {
            int kind = anyKind();
            style.setPattern(kind, m_in.flag() ? m_in.intIn(-1, 9) : m_in.anyInt());
            break;
        }
        case OpStylePattern:
            style.pattern(anyKind());
            break;
        case OpStyleSetAlternateColor:
            style.setAlternateColor(anyColor());
            break;
        case OpStyleAlternateColor:
            style.alternateColor();
            break;
        case OpStyleSetShowPoints:
            style.setShowPoints(m_in.flag());
            break;
        case OpStyleShowPoints:
            style.showPoints();
            break;
        case OpStyleTestFlag:
            style.testFlag(m_in.anyInt());
            break;
        case OpStyleSetOutlineColor:
            style.setOutlineColor(anyColor());
            break;
        case OpStyleOutlineColor:
            style.outlineColor();
            break;
        default:
            break;
        }
    }

    void styleAxisOp(IStyle& style, int op) {
        switch (op) {
        case OpStyleSetAxisWidth: {
            enAxisType axis = anyAxisType();
            style.setAxisWidth(axis, m_in.anyDouble());
            break;
        }
        case OpStyleSetAxisValueA: {
            enAxisType axis = anyAxisType();
            style.setAxisValueA(axis, m_in.anyDouble());
            break;
        }
        case OpStyleSetAxisValueB: {
            enAxisType axis = anyAxisType();
            style.setAxisValueB(axis, m_in.anyDouble());
            break;
        }
        case OpStyleSetAxisColor: {
            enAxisType axis = anyAxisType();
            style.setAxisColor(axis, anyColor());
            break;
        }
        case OpStyleSetTickColor: {
            enAxisType axis = anyAxisType();
            style.setTickColor(axis, anyColor());
            break;
        }
        case OpStyleSetGridColor: {
            enAxisType axis = anyAxisType();
            style.setGridColor(axis, anyColor());
            break;
        }
        case OpStyleSetAxisFont:
            style.setAxisFont(anyFont());
            break;
        case OpStyleAxisWidth:
            style.axisWidth(anyAxisType());
            break;
        case OpStyleAxisValueA:
            style.axisValueA(anyAxisType());
            break;
        case OpStyleAxisValueB:
            style.axisValueB(anyAxisType());
            break;
        case OpStyleAxisColor:
            style.axisColor(anyAxisType());
            break;
        case OpStyleTickColor:
            style.tickColor(anyAxisType());
            break;
        case OpStyleGridColor:
            style.gridColor(anyAxisType());
            break;
        case OpStyleAxisFont:
            style.axisFont();
            break;
        case OpStyleSetTitleFont:
            style.setTitleFont(anyFont());
            break;
        case OpStyleTitleFont:
            style.titleFont();
            break;
        case OpStyleSetLegendFont:
            style.setLegendFont(anyFont());
            break;
        case OpStyleLegendFont:
            style.legendFont();
            break;
        case OpStylePrimaryHandle:
            // Ids taken from a style's handles join the pool, so later operations can apply or
            // look up records that createStyleId() did not return.
            keepStyleId(style.primaryHandle().id());
            break;
        case OpStyleSecondaryHandle:
            keepStyleId(style.secondaryHandle().id());
            break;
        case OpStyleSetDetachMode:
            style.setDetachMode(m_in.flag() ? m_in.intIn(-1, 4) : m_in.anyInt());
            break;
        default:
            break;
        }
    }

    // --- the host's side ---
    void hostOp(int op) {
        // These operations change the model without a call to the graph afterwards, so later
        // paints and hit tests may meet elements loaded from the model as it was before.
        TableModel& model = *m_model;
        switch (op) {
        case OpModelResize: {
            int series = m_in.intIn(0, m_limits.maxSeries);
            int points = m_in.intIn(0, m_limits.maxPoints);
            // Keeps series times points within maxCells. With the default of 1000 and 64 series,
            // 1000 / 64 leaves at most 15 points each. The test also avoids dividing by zero when
            // no series is left.
            if (series > 0)
                points = std::min(points, m_limits.maxCells / series);
            model.resize(series, points);
            break;
        }
        case OpModelSetCell: {
            int s = seriesIndex();
            int p = pointIndex();
            double x = m_in.anyDouble();
            double y = m_in.anyDouble();
            model.setCell(s, p, x, y, m_in.text(std::size_t(m_limits.maxTextLength)));
            break;
        }
        case OpModelClearCell: {
            int s = seriesIndex();
            model.clearCell(s, pointIndex());
            break;
        }
        case OpModelSetForeignCell: {
            int s = seriesIndex();
            int p = pointIndex();
            // An int in place of the usual cell type is what makes a later load end in the
            // bad_any_cast that loadSeries() counts.
            model.setForeignCell(s, p, boost::any(m_in.anyInt()));
            break;
        }
        case OpModelSetSelectable: {
            int s = seriesIndex();
            int p = pointIndex();
            model.setSelectable(s, p, m_in.flag());
            break;
        }
        case OpModelSetSelected: {
            int s = seriesIndex();
            int p = pointIndex();
            model.setSelected(s, p, m_in.flag());
            break;
        }
        case OpModelClearSelection:
            model.clearSelection(0);
            break;
        case OpModelSetSeriesKind: {
            int s = seriesIndex();
            model.setSeriesKind(s, ModelGenerator::seriesKind(m_in));
            break;
        }
        case OpModelSetSeriesVisible: {
            int s = seriesIndex();
            model.setSeriesVisible(s, m_in.flag());
            break;
        }
        case OpModelRefillSeries: {
            // For a model without series the draw gives 0, and the comparison below then skips the
            // refill.
            int s = m_in.intIn(0, std::max(0, model.seriesCount() - 1));
            if (s < model.seriesCount())
                ModelGenerator::fillSeries(model, s, m_in);
            break;
        }
        case OpSettingsSetRange: {
            // Either object may be picked: the one the graph borrows, whose range then changes
            // under it, or the spare one.
            RangeSettings& settings = m_settings[m_in.byte() & 1u];
            // Draws 0 and 3 as well as the dimensions 1 and 2 that makeSettings() fills.
            int dimension = m_in.intIn(0, 3);
            double lo = m_in.anyDouble();
            settings.setRange(dimension, lo, m_in.anyDouble());
            break;
        }
        case OpSettingsSetEqualScale:
            m_settings[m_in.byte() & 1u].setEqualScale(m_in.flag());
            break;
        default:
            aroundOp(op);
            break;
        }
    }

    void aroundOp(int op) {
        switch (op) {
        case OpReplaceGraph:
            // The host deletes the graph; style views it holds stay valid, the legend's
            // weak pointer expires.
            m_graph.reset(GetGraph());
            // The new graph has neither yet. Without this reset, operations would run on it before
            // the host's duties were met.
            m_hasModel = m_hasSettings = false;
            // Three of four byte values set it up at once with the current model and the first
            // settings; otherwise it waits for the operations that do so.
            if (m_in.byte() & 3u) {
                setModel(m_model);
                setSettings(0);
            }
            // The host holds the legend weakly and the old graph is gone, so a handle that still
            // locks means something else kept the legend.
            if (!m_legend.expired())
                violation("the legend outlived its graph");
            m_labels = 0;
            break;
        case OpInspectElement:
            inspectElement();
            break;
        case OpDropReceiver:
            // Destroys the receiver while signals may still be connected; the base class has_slots
            // disconnects them, so a signal emitted later must not reach it.
            m_receiver.reset();
            break;
        default:
            break;
        }
    }

    /// What a host does with the elements it reads: casts and reads the enclosed area,
    /// sets the contour marks.
    void inspectElement() {
        std::vector<boost::shared_ptr<GraphElement>>& elements = m_graph->elements();
        if (elements.empty())
            return;
        // Holds a reference of its own, so the element stays alive for the calls below whatever
        // happens to the list.
        boost::shared_ptr<GraphElement> element = elements[m_in.byte() % elements.size()];
        if (!element)
            return;
        // The two casts are tried one after the other, not as alternatives, since an element may
        // implement both interfaces.
        if (RegionElement* region = dynamic_cast<RegionElement*>(element.get())) {
            region->region();
            region->polygon();
        }
        if (ContourElementBackDoor* marks = dynamic_cast<ContourElementBackDoor*>(element.get())) {
            if (m_in.flag())
                marks->setMarkZero();
            else
                marks->setMarkOne();
            // After either setter exactly one mark may be set, so equal answers mean both or
            // neither.
            if (marks->isMarkZero() == marks->isMarkOne())
                violation("contour marks are not exclusive");
        }
    }

    // The single source of all decisions. Each helper advances it, so an extra or missing read
    // anywhere changes how the rest of the input is decoded.
    ByteReader m_in;
    ApiLimits m_limits;
    ViolationHandler m_onViolation;
    Outcome m_outcome;
    // Declared before the graph: it borrows them.
    RangeSettings m_settings[2];
    // Not null from the setup in run() onwards, even while the graph has no model.
    boost::shared_ptr<TableModel> m_model;
    std::unique_ptr<Receiver> m_receiver;
    // At most eight views and none of them null. They are kept when the graph is replaced, which
    // tests that a view outlives its graph.
    std::vector<boost::shared_ptr<IStyle>> m_styles;
    std::vector<int> m_styleIds;
    // Weak, so that holding it does not keep the legend alive past its graph.
    boost::weak_ptr<ILegend> m_legend;
    // Members are destroyed in reverse order, so its place after the settings, the model and the
    // receiver lets them outlive it.
    std::unique_ptr<IGraphAdapter> m_graph;
    // This flag and the next describe the current graph, not the run, and are cleared when the
    // graph is replaced.
    bool m_hasModel = false;
    bool m_hasSettings = false;
    // Belongs to the run and is not reset with the graph, unlike the two flags above.
    bool m_permanentMade = false;
    // Labels asked for since the last clear or graph replacement, including those the limit
    // refused.
    int m_labels = 0;
};

} // namespace chartplug
