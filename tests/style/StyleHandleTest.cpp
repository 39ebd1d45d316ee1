// StyleHandle: counting, erasing with the last copy, uncounted ids, assignment.
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using chartplug::test::ensureDefaultStyles;

namespace {

// A new ordinary handle whose record holds one property, so its erasure is visible.
StyleHandle populatedOrdinary() {
    StyleHandle handle = StyleRegistry::newHandle(false);
    StyleRegistry::record(handle.id()).doubles[PointSize] = 5.0;
    return handle;
}

} // namespace

TEST(StyleHandle, CopiesCountAndTheLastReleaseErasesTheRecord) {
    StyleHandle first = populatedOrdinary();
    int const id = first.id();
    ASSERT_GE(id, 16);
    EXPECT_EQ(first.useCount(), 1);
    {
        std::vector<StyleHandle> copies(3, first);
        EXPECT_EQ(first.useCount(), 4);
        EXPECT_EQ(copies[2].useCount(), 4);
    }
    EXPECT_EQ(first.useCount(), 1);
    EXPECT_TRUE(StyleRegistry::contains(id));

    first = StyleHandle();
    EXPECT_FALSE(StyleRegistry::contains(id));
}

TEST(StyleHandle, UncountedIdsNeverEraseTheirRecords) {
    int const ids[] = {0, StyleRegistry::newHandle(true).id(), -1};
    for (int id : ids) {
        StyleRegistry::record(id); // make sure a record exists
        {
            StyleHandle handle(id);
            StyleHandle copy = handle;
            StyleHandle assigned;
            assigned = copy;
            EXPECT_EQ(handle.useCount(), 1) << "id " << id;
            EXPECT_EQ(assigned.id(), id);
        }
        EXPECT_TRUE(StyleRegistry::contains(id)) << "id " << id;
    }
}

TEST(StyleHandle, AnotherFamilyDoesNotKeepTheRecordAlive) {
    ensureDefaultStyles();
    StyleHandle family = populatedOrdinary();
    int const id = family.id();
    {
        StyleHandle const stranger(id);
        PropertyStyle view(stranger, 0);
        EXPECT_EQ(view.size(PointKind), 5.0);

        family = StyleHandle();
        EXPECT_FALSE(StyleRegistry::contains(id));
        // The stranger's read recreates an empty record, which answers the hard default.
        EXPECT_EQ(view.size(PointKind), 1.0);
        EXPECT_TRUE(StyleRegistry::contains(id));
        EXPECT_EQ(stranger.useCount(), 3); // itself and both sides of the view
    }
    // The stranger family counts on its own and erases the recreated record in turn.
    EXPECT_FALSE(StyleRegistry::contains(id));
}

TEST(StyleHandle, SelfAssignmentKeepsRecordAndCount) {
    StyleHandle handle = populatedOrdinary();
    int const id = handle.id();
    StyleHandle& alias = handle;
    handle = alias;
    EXPECT_EQ(handle.id(), id);
    EXPECT_EQ(handle.useCount(), 1);
    EXPECT_TRUE(StyleRegistry::contains(id));
    EXPECT_EQ(StyleRegistry::record(id).doubles.at(PointSize), 5.0);
}

TEST(StyleHandle, AssignmentWithinOneFamilyKeepsTheRecord) {
    StyleHandle a = populatedOrdinary();
    StyleHandle b = a;
    a = b;
    b = a;
    EXPECT_EQ(a.useCount(), 2);
    EXPECT_TRUE(StyleRegistry::contains(a.id()));
}

TEST(StyleHandle, AssignmentReleasesTheOldRecordAndSharesTheNewCounter) {
    StyleHandle target = populatedOrdinary();
    StyleHandle source = populatedOrdinary();
    int const oldId = target.id();
    target = source;
    EXPECT_FALSE(StyleRegistry::contains(oldId));
    EXPECT_EQ(target.id(), source.id());
    EXPECT_EQ(source.useCount(), 2);
}
