// PropertyStyle: property mapping, reading with fallback, writing, copy-on-write detach.
#include "StyleReadBack.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using namespace chartplug::test;

namespace {

constexpr unsigned White = 0xffffffffu;
constexpr unsigned Blue = 0xff0000ffu;
// Four different channel values, so a setter that mixed up or dropped a channel would not read
// back as the same colour.
Color const Probe(0x12, 0x34, 0x56, 0x78);

// GoogleTest builds a new fixture object for each test, so the two records start fresh every time
// and a write in one test cannot be seen through these handles in the next.
class PropertyStyleTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The default styles have to exist by then
    // because views read missing properties from the default graph record.
    static void SetUpTestSuite() { ensureDefaultStyles(); }

    // Distinct non-empty records, so every write shows which side it landed on.
    StyleHandle primary = ordinaryRecord(PointKind);
    StyleHandle secondary = ordinaryRecord(AxisKind);

    // States the expected routing: ids up to LastPrimaryProperty belong to the primary record,
    // higher ones to the secondary. It returns the live record, so a test that wants a "before"
    // state must copy it. It looks through the fixture's own handles and therefore does not follow
    // a view that has detached onto a copy.
    PropertySet& recordOf(int id) {
        return StyleRegistry::record(id <= LastPrimaryProperty ? primary.id() : secondary.id());
    }
};

// Both records with the given ids taken out, to compare everything a write should not touch.
PropertySet without(PropertySet set, std::vector<int> const& ids) {
    // An id may be a key in any of the five maps, so it is erased from each; erasing an absent key
    // does nothing. The set was passed by value, so the registry's record keeps its properties.
    for (int id : ids) {
        set.doubles.erase(id);
        set.colours.erase(id);
        set.integers.erase(id);
        set.fonts.erase(id);
        set.flags.erase(id);
    }
    return set;
}

} // namespace

// --- property mapping ---

struct KindMapping {
    int kind;
    int sizeId;
    int colourReadId;
    int colourWriteId; // -1: setColor refuses the kind
    int patternId;
};

// Each row names the property ids that one kind must reach. GraphKind and unknown kinds such as 99
// and -1 share the point properties for size, pattern and colour reads, but refuse colour writes.
// AxisKind has its own width and colour, yet its pattern is PointPattern.
TEST_F(PropertyStyleTest, TypedOperationsReachThePropertyOfTheirKind) {
    KindMapping const rows[] = {
        {GraphKind, PointSize, PointColor, -1, PointPattern},
        {AxisKind, AxisWidth, AxisColor, AxisColor, PointPattern},
        {LineKind, LineWidth, LineColor, LineColor, LinePattern},
        {PointKind, PointSize, PointColor, PointColor, PointPattern},
        {BarKind, BarSize, BarColor, BarColor, BarPattern},
        {ContourKind, ContourSize, ContourColor, ContourColor, ContourPattern},
        {99, PointSize, PointColor, -1, PointPattern},
        {-1, PointSize, PointColor, -1, PointPattern},
    };
    // Mode 0 keeps the writes in the fixture's records, which is where recordOf looks for them.
    PropertyStyle view(primary, secondary, 0);
    // The values change with every row, because several rows write the same property. PointPattern
    // gets 20 from the first row and 21 from the second, so a write that did nothing would leave
    // the older number and fail.
    double size = 2.5;
    int pattern = 20;
    unsigned colour = 0x10203040u;
    for (KindMapping const& row : rows) {
        SCOPED_TRACE(::testing::Message() << "kind " << row.kind);
        EXPECT_TRUE(view.setSize(row.kind, size));
        EXPECT_EQ(recordOf(row.sizeId).doubles.at(row.sizeId), size);
        EXPECT_EQ(view.size(row.kind), size);

        EXPECT_TRUE(view.setPattern(row.kind, pattern));
        EXPECT_EQ(recordOf(row.patternId).integers.at(row.patternId), pattern);
        EXPECT_EQ(view.pattern(row.kind), pattern);

        if (row.colourWriteId < 0) {
            // These must be copies: a reference from recordOf would be compared with itself after
            // the write and match whatever happened.
            PropertySet const before = recordOf(PointColor);
            PropertySet const beforeSecondary = recordOf(AxisColor);
            EXPECT_FALSE(view.setColor(row.kind, Color(colour)));
            EXPECT_TRUE(sameContents(recordOf(PointColor), before));
            EXPECT_TRUE(sameContents(recordOf(AxisColor), beforeSecondary));
        } else {
            EXPECT_TRUE(view.setColor(row.kind, Color(colour)));
            EXPECT_EQ(recordOf(row.colourWriteId).colours.at(row.colourWriteId), colour);
        }
        // Checked for refused kinds too, which read a colour they cannot set. The row for kind 99
        // reads what the PointKind row stored three steps after the first, 0x10203040 + 3 *
        // 0x01010101 = 0x13233343.
        EXPECT_EQ(view.color(row.kind), recordOf(row.colourReadId).colours.at(row.colourReadId));
        size += 1.0;
        ++pattern;
        colour += 0x01010101u;
    }
    for (int flag : {-1, 0, 1, 10})
        EXPECT_FALSE(view.testFlag(flag));
}

// One setter call with its expected effect. The ids are the full list of properties the call may
// change; everything else in both records is compared and must stay equal.
struct NamedWrite {
    char const* name;
    std::function<bool(PropertyStyle&)> write;
    // The setter's answer, which is not a sign of whether it stored anything: the axisColor and
    // gridColor rows expect false and still expect the colour in the record.
    bool result;
    std::vector<int> ids;
    // Colours, flags, sizes and fonts are all compared as one double. A 32-bit colour fits in a
    // double exactly, and a font is represented by its point size.
    double stored; // as readThrough reports it
};

TEST_F(PropertyStyleTest, NamedWritesLandInTheRightRecordAndAnswerTheirResult) {
    unsigned const probe = Probe.rgba();
    std::vector<NamedWrite> const rows = {
        {"selection",
         [](PropertyStyle& s) { return s.setSelectionColor(Probe); },
         true,
         {SelectionColor},
         double(probe)},
        {"background",
         [](PropertyStyle& s) { return s.setBackgroundColor(Probe); },
         true,
         {BackgroundColor},
         double(probe)},
        {"foreground",
         [](PropertyStyle& s) { return s.setForegroundColor(Probe); },
         true,
         {ForegroundColor},
         double(probe)},
        {"alternate",
         [](PropertyStyle& s) {
             // The lambda supplies the true itself, so for this row and the outline row the result
             // column says nothing about the setter.
             s.setAlternateColor(Probe);
             return true;
         },
         true,
         {AlternateColor},
         double(probe)},
        {"outline",
         [](PropertyStyle& s) {
             s.setOutlineColor(Probe);
             return true;
         },
         true,
         {OutlineColor},
         double(probe)},
        {"showPoints",
         [](PropertyStyle& s) { return s.setShowPoints(false); },
         true,
         {ShowPoints},
         0.0},
        {"axisWidth",
         [](PropertyStyle& s) { return s.setAxisWidth(AxisTop, 6.5); },
         true,
         {AxisWidth},
         6.5},
        {"axisValueA",
         [](PropertyStyle& s) { return s.setAxisValueA(AxisBottom, -3.0); },
         true,
         {AxisValueA},
         -3.0},
        {"axisValueB",
         [](PropertyStyle& s) { return s.setAxisValueB(AxisRight, 42.0); },
         true,
         {AxisValueB},
         42.0},
        {"axisColor",
         [](PropertyStyle& s) { return s.setAxisColor(AxisLeft, Probe); },
         false,
         {AxisColor},
         double(probe)},
        {"tickColor",
         [](PropertyStyle& s) { return s.setTickColor(AxisNone, Probe); },
         true,
         {TickColor, TickColor2},
         double(probe)},
        {"gridColor",
         [](PropertyStyle& s) { return s.setGridColor(AxisTop, Probe); },
         false,
         {GridColor, GridColor2},
         double(probe)},
        {"axisFont",
         [](PropertyStyle& s) { return s.setAxisFont(fontOfSize(17)); },
         true,
         {AxisFont},
         17},
        {"titleFont",
         [](PropertyStyle& s) { return s.setTitleFont(fontOfSize(18)); },
         true,
         {TitleFont},
         18},
        {"legendFont",
         [](PropertyStyle& s) { return s.setLegendFont(fontOfSize(19)); },
         true,
         {LegendFont},
         19},
    };
    for (NamedWrite const& row : rows) {
        SCOPED_TRACE(row.name);
        PropertyStyle view(primary, secondary, 0);
        // Taken anew for each row, since the records are shared by the whole table and keep what
        // earlier rows wrote.
        PropertySet const primaryBefore = StyleRegistry::record(primary.id());
        PropertySet const secondaryBefore = StyleRegistry::record(secondary.id());
        EXPECT_EQ(row.write(view), row.result);
        for (int id : row.ids) {
            // Reading through the view is not proof of a write, because a missing property falls
            // back to the default graph record. That record already answers false for ShowPoints,
            // so the showPoints row would read 0.0 even if nothing had been stored.
            EXPECT_TRUE(recordOf(id).contains(id)) << "property " << id;
            EXPECT_EQ(readThrough(view, id), row.stored) << "property " << id;
        }
        EXPECT_TRUE(sameContents(without(StyleRegistry::record(primary.id()), row.ids),
                                 without(primaryBefore, row.ids)));
        EXPECT_TRUE(sameContents(without(StyleRegistry::record(secondary.id()), row.ids),
                                 without(secondaryBefore, row.ids)));
    }
}

TEST_F(PropertyStyleTest, AxisReadsIgnoreTheAxisType) {
    PropertyStyle view(primary, secondary, 0);
    // Written for one edge and read back for all of them: the edge argument does not select a
    // separate property.
    view.setTickColor(AxisBottom, Probe);
    view.setGridColor(AxisLeft, Color(1, 2, 3));
    for (enAxisType axis : {AxisNone, AxisTop, AxisBottom, AxisLeft, AxisRight}) {
        EXPECT_EQ(view.tickColor(axis), Probe.rgba());
        EXPECT_EQ(view.gridColor(axis), Color(1, 2, 3).rgba());
    }
}

TEST_F(PropertyStyleTest, FontsAlwaysLiveInThePrimaryRecord) {
    PropertyStyle view(primary, secondary, 0);
    // AxisColor is a secondary-side id, so by recordOf's rule this would land in the secondary
    // record. Fonts are the exception and go to the primary whatever their id.
    EXPECT_TRUE(view.setFont(AxisColor, fontOfSize(30)));
    EXPECT_EQ(StyleRegistry::record(primary.id()).fonts.at(AxisColor).pointSize(), 30);
    EXPECT_EQ(StyleRegistry::record(secondary.id()).fonts.count(AxisColor), 0u);
    EXPECT_EQ(view.font(AxisColor).pointSize(), 30);
}

// --- reading ---

TEST_F(PropertyStyleTest, AnEmptyRecordAnswersHardDefaultsWithoutFallingBack) {
    PropertyStyle defaults(DefaultGraphStyle, 0);
    // These three checks make the test meaningful: the default graph record must differ from the
    // hard defaults. It answers 3.0, white and false where an empty record must answer 1.0, 0 and
    // true, so an unwanted fallback would show up below.
    ASSERT_EQ(defaults.size(PointKind), 3.0);
    ASSERT_EQ(defaults.backgroundColor(), White);
    ASSERT_FALSE(defaults.showPoints());

    StyleHandle const emptyOrdinary = StyleRegistry::newHandle(false);
    // The new handle is built from the bare id and does not share the temporary's counter. When
    // the temporary goes at the end of this statement, the record goes with it and the id is left
    // pointing at nothing.
    StyleHandle const erased(ordinaryRecord(PointKind).id()); // its family is gone already
    struct Case {
        char const* name;
        StyleHandle handle;
    } const cases[] = {
        {"id 0", StyleHandle()}, {"never filled", emptyOrdinary}, {"erased", erased}};
    int const colourIds[] = {BackgroundColor, ForegroundColor, SelectionColor, PointColor,
                             AlternateColor,  LineColor,       BarColor,       OutlineColor,
                             ContourColor,    AxisColor,       GridColor,      TickColor};
    int const patternIds[] = {PointPattern, LinePattern, BarPattern, ContourPattern};
    int const doubleIds[] = {PointSize, LineWidth, BarSize, ContourSize, AxisWidth, AxisValueA};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(StyleRegistry::record(c.handle.id()).isEmpty());
        PropertyStyle view(c.handle, 0);
        for (int id : colourIds)
            EXPECT_EQ(readThrough(view, id), 0.0) << "property " << id;
        for (int id : patternIds)
            EXPECT_EQ(readThrough(view, id), 0.0) << "property " << id;
        for (int id : doubleIds)
            EXPECT_EQ(readThrough(view, id), 1.0) << "property " << id;
        EXPECT_TRUE(view.showPoints());
        EXPECT_EQ(view.titleFont(), Font());
        EXPECT_EQ(view.axisFont(), Font());
    }
}

TEST_F(PropertyStyleTest, MissingPropertiesFallBackToTheDefaultGraphRecordThenHardDefaults) {
    // Unlike the empty records above, this one holds some properties, and that turns the fallback
    // on, property by property: own record, then default graph record, then hard default.
    // LinePattern is missing here and comes from the graph record as 9; AxisValueA is missing in
    // both and becomes 1.0.
    PropertyStyle view(primary, 0); // a point-kind record
    EXPECT_EQ(view.color(PointKind), Blue);
    EXPECT_EQ(view.size(PointKind), 3.0);
    EXPECT_EQ(view.pattern(PointKind), 0);
    // From the default graph record.
    EXPECT_EQ(view.backgroundColor(), White);
    EXPECT_EQ(view.pattern(LineKind), 9);
    EXPECT_FALSE(view.showPoints());
    EXPECT_EQ(view.titleFont().pointSize(), 12);
    // Held by neither: the graph record carries no axis properties.
    EXPECT_EQ(view.tickColor(AxisLeft), 0u);
    EXPECT_EQ(view.axisValueA(AxisLeft), 1.0);
    EXPECT_EQ(view.alternateColor(), 0u);
}

// --- writing and copy-on-write ---

TEST_F(PropertyStyleTest, TwoViewsOverOneRecordSeeEachOthersWrites) {
    boost::shared_ptr<IStyle> writer = StyleRegistry::makeStyle(primary);
    boost::shared_ptr<IStyle> reader = StyleRegistry::makeStyle(primary);
    writer->setColor(LineKind, Probe);
    EXPECT_EQ(reader->color(LineKind), Probe.rgba());
    reader->setSize(PointKind, 8.0);
    EXPECT_EQ(writer->size(PointKind), 8.0);
    // Shows that the writes were seen through the shared record itself, not after a detach had
    // moved the writer elsewhere.
    EXPECT_EQ(writer->primaryHandle().id(), primary.id());
}

TEST_F(PropertyStyleTest, DetachingTheDefaultMovesTheViewOntoAFullPrivateCopy) {
    PropertySet const defaultBefore = StyleRegistry::record(DefaultGraphStyle.id());
    // Declared outside the block so that the id can still be looked up after the view is gone.
    int copyId = 0;
    {
        PropertyStyle view(DefaultGraphStyle, 1);
        EXPECT_TRUE(view.setSize(LineKind, 2.0));
        copyId = view.primaryHandle().id();
        EXPECT_GE(copyId, 16);
        // The view was given one record for both sides, so both handles must follow to the same
        // copy.
        EXPECT_EQ(view.secondaryHandle().id(), copyId);
        // The first write uses up the detach mode. Were it still 1, the next write would copy
        // again and the view would leave its own record.
        EXPECT_EQ(view.detachMode(), 0);
        EXPECT_EQ(view.size(LineKind), 2.0);

        PropertySet const& copy = StyleRegistry::record(copyId);
        EXPECT_TRUE(sameContents(without(copy, {LineWidth}), without(defaultBefore, {LineWidth})));
        EXPECT_EQ(copy.fonts, defaultBefore.fonts);
        EXPECT_EQ(copy.flags, defaultBefore.flags);
        EXPECT_TRUE(sameContents(StyleRegistry::record(DefaultGraphStyle.id()), defaultBefore));
        EXPECT_EQ(PropertyStyle(DefaultGraphStyle, 0).size(LineKind), 1.0);

        // The copy is now the view's own record: the next write stays on it.
        view.setSize(PointKind, 5.0);
        EXPECT_EQ(view.primaryHandle().id(), copyId);
    }
    EXPECT_FALSE(StyleRegistry::contains(copyId)); // the private copy died with its view
}

TEST_F(PropertyStyleTest, OneRecordSeenTwiceDetachesOntoOneNewRecord) {
    for (int mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(::testing::Message() << "mode " << mode);
        // A new record for each mode, so that a write made in mode 0 cannot be mistaken for a leak
        // in the later ones.
        StyleHandle const shared = ordinaryRecord(LineKind);
        PropertyStyle view(shared, mode);
        // With mode 1, which names only the primary, a secondary-side write still has to move both
        // sides, as they are one record.
        view.setColor(AxisKind, Probe); // a secondary-side write
        int const primaryId = view.primaryHandle().id();
        EXPECT_EQ(view.secondaryHandle().id(), primaryId);
        if (mode == 0) {
            EXPECT_EQ(primaryId, shared.id());
            EXPECT_EQ(StyleRegistry::record(shared.id()).colours.at(AxisColor), Probe.rgba());
        } else {
            // Relies on a record made later getting a higher id than one made earlier.
            EXPECT_GT(primaryId, shared.id());
            EXPECT_EQ(StyleRegistry::record(shared.id()).colours.count(AxisColor), 0u);
            // Only the local handle is left: the view gave up its hold on the shared record when
            // it moved.
            EXPECT_EQ(shared.useCount(), 1);
        }
    }
}

struct TwoRecordDetach {
    int mode;
    bool primaryMoves;
    bool secondaryMoves;
};

// Modes 1, 2 and 3 move the primary, the secondary or both. Mode 7 moves neither although its two
// low bits are set, so modes are matched as whole values, not as bit flags.
TEST_F(PropertyStyleTest, TwoRecordsDetachAsTheModeSays) {
    TwoRecordDetach const rows[] = {
        {0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}, {7, false, false},
    };
    for (TwoRecordDetach const& row : rows) {
        SCOPED_TRACE(::testing::Message() << "mode " << row.mode);
        StyleHandle const graph = ordinaryRecord(GraphKind);
        StyleHandle const axis = ordinaryRecord(AxisKind);
        PropertySet const graphBefore = StyleRegistry::record(graph.id());
        PropertySet const axisBefore = StyleRegistry::record(axis.id());
        PropertyStyle view(graph, axis, row.mode);
        // A primary-side write for every row. In modes 2 and 3 the secondary moves as well, so the
        // mode decides what is copied, not the side being written.
        view.setBackgroundColor(Probe);

        int const p = view.primaryHandle().id();
        int const s = view.secondaryHandle().id();
        EXPECT_EQ(p != graph.id(), row.primaryMoves);
        EXPECT_EQ(s != axis.id(), row.secondaryMoves);
        EXPECT_NE(p, s);
        // Holds for all rows, including mode 7: after a write the mode is 0 even where nothing was
        // moved.
        EXPECT_EQ(view.detachMode(), 0);
        EXPECT_EQ(view.backgroundColor(), Probe.rgba());
        // The original must be untouched and the copy may differ from it in BackgroundColor alone.
        // When the primary stays, the write goes into the original, so there is nothing to
        // compare.
        if (row.primaryMoves) {
            EXPECT_TRUE(sameContents(StyleRegistry::record(graph.id()), graphBefore));
            EXPECT_TRUE(sameContents(without(StyleRegistry::record(p), {BackgroundColor}),
                                     without(graphBefore, {BackgroundColor})));
        }
        if (row.secondaryMoves) {
            // The write did not concern this side, so its copy must equal the original in full.
            EXPECT_TRUE(sameContents(StyleRegistry::record(s), axisBefore));
        }
        EXPECT_TRUE(sameContents(StyleRegistry::record(axis.id()), axisBefore));
    }
}

TEST_F(PropertyStyleTest, ARefusedColourDetachesNothing) {
    // Mode 3 would copy both records on a successful write. The refusal has to come before the
    // detach, and the mode must remain pending for the next write that is accepted.
    PropertyStyle view(primary, secondary, 3);
    EXPECT_FALSE(view.setColor(GraphKind, Probe));
    EXPECT_EQ(view.primaryHandle().id(), primary.id());
    EXPECT_EQ(view.secondaryHandle().id(), secondary.id());
    EXPECT_EQ(view.detachMode(), 3);
}

struct ModeStep {
    int current;
    int requested;
    int result;
};

// Only 1 and 2, in either order, merge into 3. Any other request replaces the current mode: 3 then
// 1 gives 1, where a bitwise OR would give 3, and 5 is kept as it is.
TEST_F(PropertyStyleTest, SetDetachModeCombinesPrimaryAndSecondary) {
    ModeStep const rows[] = {
        {1, 2, 3}, {2, 1, 3}, {3, 1, 1}, {3, 2, 2}, {1, 1, 1},
        {2, 2, 2}, {0, 2, 2}, {3, 0, 0}, {1, 3, 3}, {0, 5, 5},
    };
    for (ModeStep const& row : rows) {
        PropertyStyle view(primary, row.current);
        view.setDetachMode(row.requested);
        EXPECT_EQ(view.detachMode(), row.result) << row.current << " then " << row.requested;
    }
}

TEST_F(PropertyStyleTest, AViewSharesTheCounterOfItsHandle) {
    {
        // The view holds one reference to each record beside the fixture's own, hence 2. Both must
        // be released with the view, since a record lives only as long as its counter is held.
        PropertyStyle view(primary, secondary, 0);
        EXPECT_EQ(primary.useCount(), 2);
        EXPECT_EQ(secondary.useCount(), 2);
        EXPECT_EQ(view.primaryHandle().useCount(), 3); // the copy handed out counts too
    }
    EXPECT_EQ(primary.useCount(), 1);
    EXPECT_EQ(secondary.useCount(), 1);
}
