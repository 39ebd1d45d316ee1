// StyleRegistry: ids, records, views and the defaults of every style kind.
#include "StyleReadBack.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

using namespace chartplug::test;

namespace {

// Colours are held as doubles because readThrough returns every property as one. A double
// represents each 32-bit integer exactly, so these packed values, alpha in the top byte, can be
// compared with EXPECT_EQ.
constexpr double White = 0xffffffffu;
constexpr double Black = 0xff000000u;
constexpr double Blue = 0xff0000ffu;
constexpr double Yellow = 0xffffff00u;

// The value uses the encoding of readThrough: a packed colour, 0 or 1 for a flag, the point size
// for a font.
struct Expected {
    int id;
    double value;
};

// A row must list the complete set of properties stored for its kind, each once, since the test
// compares its length with the size of the record.
struct KindDefaults {
    int kind;
    std::vector<Expected> properties;
};

// A default added to or dropped from a kind has to be changed here too. TickColor2 and GridColor2
// have no case in readThrough, so they are read from the colours of the view's secondary record.
std::vector<KindDefaults> const DefaultsOfEveryKind = {
    {GraphKind, {{BackgroundColor, White}, {ForegroundColor, Black}, {SelectionColor, Yellow},
                 {PointColor, Blue},       {PointPattern, 0},        {PointSize, 3.0},
                 {ContourColor, Blue},     {ContourPattern, 10},     {ContourSize, 1.0},
                 {BarColor, Blue},         {BarSize, 1.0},           {OutlineColor, Black},
                 {BarPattern, 11},         {LineColor, Blue},        {LinePattern, 9},
                 {LineWidth, 1.0},         {ShowPoints, 0},          {LegendFont, 8},
                 {AxisFont, 10},           {TitleFont, 12}}},
    {AxisKind,
     {{AxisColor, Black},
      {AxisWidth, 1.0},
      {TickColor, Black},
      {TickColor2, Black},
      {GridColor, Black},
      {GridColor2, Black},
      {PointColor, Black},
      {PointPattern, 12},
      {PointSize, 4.0},
      {LineColor, Black},
      {LinePattern, 9},
      {LineWidth, 1.0},
      {ShowPoints, 1}}},
    {LineKind,
     {{LineColor, Blue},
      {LineWidth, 1.0},
      {LinePattern, 9},
      {PointColor, Blue},
      {PointSize, 3.0},
      {PointPattern, 0},
      {ShowPoints, 0}}},
    {PointKind, {{PointColor, Blue}, {PointSize, 3.0}, {PointPattern, 0}}},
    {BarKind, {{BarColor, Blue}, {OutlineColor, Black}, {BarSize, 1.0}, {BarPattern, 11}}},
    {ContourKind, {{ContourColor, Blue}}},
};

// The defaults are made once, before the first test of the suite. Creating them takes permanent
// ids, which is one reason the tests here compare ids with each other and not with fixed numbers.
class StyleRegistryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureDefaultStyles(); }
};

} // namespace

// Both counters are shared by the whole process, so only the bounds and the steps are known. If a
// gets 20, b must get 21; if p gets -3, q must get -4.
TEST_F(StyleRegistryTest, OrdinaryIdsCountUpFromSixteenAndPermanentIdsDown) {
    StyleHandle const a = StyleRegistry::newHandle(false);
    StyleHandle const b = StyleRegistry::newHandle(false);
    StyleHandle const p = StyleRegistry::newHandle(true);
    StyleHandle const q = StyleRegistry::newHandle(true);
    EXPECT_GE(a.id(), 16);
    EXPECT_EQ(b.id(), a.id() + 1);
    EXPECT_LE(p.id(), -1);
    EXPECT_EQ(q.id(), p.id() - 1);
    // Handing out an id does not make a record yet.
    EXPECT_FALSE(StyleRegistry::contains(a.id()));
    EXPECT_FALSE(StyleRegistry::contains(q.id()));
}

// record() inserts on a miss while contains() only asks, so contains() has to be called first to
// see the state before the insertion.
TEST_F(StyleRegistryTest, LookingARecordUpCreatesItEmpty) {
    StyleHandle const handle = StyleRegistry::newHandle(false);
    ASSERT_FALSE(StyleRegistry::contains(handle.id()));
    EXPECT_TRUE(StyleRegistry::record(handle.id()).isEmpty());
    EXPECT_TRUE(StyleRegistry::contains(handle.id()));
    // The handle is still alive here: a record can be erased before its last handle goes.
    StyleRegistry::erase(handle.id());
    EXPECT_FALSE(StyleRegistry::contains(handle.id()));
    StyleRegistry::erase(handle.id()); // erasing what is gone is harmless
    EXPECT_FALSE(StyleRegistry::contains(handle.id()));
}

TEST_F(StyleRegistryTest, ARecordErasedAndLookedUpAgainStartsEmpty) {
    // The record read last is remembered: erasing it must not leave that memory behind.
    StyleHandle const handle = StyleRegistry::newHandle(false);
    StyleRegistry::record(handle.id()).doubles[PointSize] = 7.5;
    StyleRegistry::erase(handle.id());
    EXPECT_TRUE(StyleRegistry::record(handle.id()).isEmpty());
    StyleRegistry::record(handle.id()).doubles[PointSize] = 2.0;
    StyleHandle const other = StyleRegistry::newHandle(false);
    // This lookup makes another record the last one read, so the next line has to find the first
    // record by its id and still get 2.0.
    StyleRegistry::record(other.id());
    EXPECT_EQ(StyleRegistry::record(handle.id()).doubles.at(PointSize), 2.0);
    StyleRegistry::erase(other.id());
    StyleRegistry::erase(handle.id());
}

// The source has one entry in each of the five maps, so a map left out of the copy makes the
// comparison fail. The stored false counts as well, because sameContents compares whole maps and
// an absent flag is not equal to a false one.
TEST_F(StyleRegistryTest, AssignCopiesEveryMapAndTheKind) {
    PropertySet source;
    source.doubles[PointSize] = 7.5;
    source.colours[LineColor] = 0x80102030u;
    source.integers[BarPattern] = 4;
    source.fonts[TitleFont] = fontOfSize(20);
    source.flags[ShowPoints] = false;
    source.kind = BarKind;
    // The target starts with the twenty graph defaults. If assign merged instead of replacing,
    // BackgroundColor, for one, would survive and the contents would differ.
    StyleHandle const handle = ordinaryRecord(GraphKind); // replaced entirely
    StyleRegistry::assign(handle, source);
    EXPECT_TRUE(sameContents(StyleRegistry::record(handle.id()), source));
}

TEST_F(StyleRegistryTest, MakeStyleGivesAModeZeroViewOfTheSameFamily) {
    StyleHandle const handle = ordinaryRecord(PointKind);
    boost::shared_ptr<IStyle> style = StyleRegistry::makeStyle(handle);
    auto* view = dynamic_cast<PropertyStyle*>(style.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->detachMode(), 0);
    EXPECT_EQ(view->primaryHandle().id(), handle.id());
    EXPECT_EQ(view->secondaryHandle().id(), handle.id());
    EXPECT_EQ(handle.useCount(), 3); // the handle and both sides of the view
    // This destroys the view, so the raw pointer taken from it must not be used below.
    style.reset();
    EXPECT_EQ(handle.useCount(), 1);
}

TEST_F(StyleRegistryTest, CreateStyleFillsTheDefaultsOfEveryKind) {
    for (KindDefaults const& row : DefaultsOfEveryKind) {
        SCOPED_TRACE(::testing::Message() << "kind " << row.kind);
        StyleHandle const handle = ordinaryRecord(row.kind);
        PropertySet const& record = StyleRegistry::record(handle.id());
        EXPECT_EQ(record.kind, row.kind);
        // Equal counts together with contains() for each listed id show that the record holds
        // exactly the listed properties. Checking values alone would not do, because a view also
        // answers for a property its record lacks.
        EXPECT_EQ(propertyCount(record), int(row.properties.size()));
        PropertyStyle fresh(handle, 0);
        for (Expected const& property : row.properties) {
            EXPECT_TRUE(record.contains(property.id)) << "property " << property.id;
            EXPECT_EQ(readThrough(fresh, property.id), property.value)
                << "property " << property.id;
        }
        // readThrough reduces a font to its point size, so the family is compared separately.
        for (auto const& [id, font] : record.fonts)
            EXPECT_EQ(font.family(), Font().family()) << "font " << id;
    }
}

// Only plain ids leave the inner block. A handle kept outside it would hold the ordinary record
// alive and defeat the check.
TEST_F(StyleRegistryTest, AnOrdinaryStyleIsErasedWithItsViewAPermanentOneStays) {
    int ordinaryId = 0;
    int permanentId = 0;
    {
        boost::shared_ptr<PropertyStyle> ordinary = StyleRegistry::createStyle(PointKind, false);
        boost::shared_ptr<PropertyStyle> permanent = StyleRegistry::createStyle(PointKind, true);
        ordinaryId = ordinary->primaryHandle().id();
        permanentId = permanent->primaryHandle().id();
        EXPECT_EQ(ordinary->detachMode(), 0);
    }
    EXPECT_GE(ordinaryId, 16);
    EXPECT_FALSE(StyleRegistry::contains(ordinaryId));
    EXPECT_LE(permanentId, -1);
    ASSERT_TRUE(StyleRegistry::contains(permanentId));
    // A handle built from the bare id reaches the surviving record, though no handle from its
    // creation is left.
    PropertyStyle again(StyleHandle(permanentId), 0);
    EXPECT_EQ(again.color(PointKind), Blue);
}

// The refused call still uses up an id. With before at 20, createStyle takes 21 and after is 22;
// for permanent ids -5 is followed by -6 and -7. The id in the middle must have no record.
TEST_F(StyleRegistryTest, AnUnknownKindLeavesNoRecordAndNoView) {
    for (int kind : {6, 9, -1}) {
        for (bool permanent : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "kind " << kind << " permanent " << permanent);
            int const before = StyleRegistry::newHandle(permanent).id();
            boost::shared_ptr<PropertyStyle> view = StyleRegistry::createStyle(kind, permanent);
            int const after = StyleRegistry::newHandle(permanent).id();
            EXPECT_FALSE(view);
            int const consumed = permanent ? before - 1 : before + 1;
            EXPECT_EQ(after, permanent ? consumed - 1 : consumed + 1);
            EXPECT_FALSE(StyleRegistry::contains(consumed));
        }
    }
}

// --- a fresh process, where the absolute ids are known ---

namespace {

// Runs in the child process of the death test, which can report only through its exit code and
// stderr. Each failed check is therefore printed, and any number of them gives exit code 1.
int firstIdsProblems() {
    int problems = 0;
    auto check = [&problems](bool ok, char const* what) {
        if (!ok) {
            std::fprintf(stderr, "failed: %s\n", what);
            ++problems;
        }
    };
    StyleHandle first = StyleRegistry::newHandle(false);
    StyleHandle const second = StyleRegistry::newHandle(false);
    StyleHandle permanent1 = StyleRegistry::newHandle(true);
    StyleHandle const permanent2 = StyleRegistry::newHandle(true);
    check(first.id() == 16, "first ordinary id is 16");
    check(second.id() == 17, "second ordinary id is 17");
    check(permanent1.id() == -1, "first permanent id is -1");
    check(permanent2.id() == -2, "second permanent id is -2");

    StyleHandle empty;
    // The records are made explicitly because handing out an id makes none; without this, the
    // check that 16 is gone would pass even if nothing had been erased.
    StyleRegistry::record(16).doubles[PointSize] = 2.0;
    StyleRegistry::record(-1).doubles[PointSize] = 2.0;
    StyleRegistry::record(empty.id());
    first = StyleHandle();
    permanent1 = StyleHandle();
    empty = StyleHandle();
    check(!StyleRegistry::contains(16), "releasing the last handle of 16 erases it");
    check(StyleRegistry::contains(-1), "releasing a permanent handle keeps its record");
    check(StyleRegistry::contains(0), "releasing an empty handle keeps record 0");
    return problems == 0 ? 0 : 1;
}

} // namespace

// This is a plain TEST because the StyleRegistryTest fixture would create the default styles
// first, in the child too, and so take the first permanent ids.
TEST(StyleIdsDeathTest, AFreshProcessHandsOutSixteenAndMinusOneFirst) {
    // "threadsafe" re-executes the binary for this test alone: no earlier test has taken ids.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(firstIdsProblems()), ::testing::ExitedWithCode(0), "");
}
