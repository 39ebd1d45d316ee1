// Tests of PainterPath construction and bounds.
#include "host/PainterPath.h"

#include <gtest/gtest.h>

TEST(HostPainterPath, RectIsAClosedSubpath) {
    PainterPath p;
    p.addRect(Rect(1, 2, 10, 20));
    ASSERT_EQ(p.elementCount(), 5);
    EXPECT_EQ(p.elementAt(0).type, PainterPath::MoveTo);
    EXPECT_EQ(p.elementAt(4).point(), p.elementAt(0).point());
    EXPECT_EQ(p.elementAt(2).point(), Point(11, 22));
    EXPECT_EQ(p.boundingRect(), Rect(1, 2, 10, 20));
}

TEST(HostPainterPath, EllipseIsFourCurvesWithinItsRect) {
    PainterPath p;
    p.addEllipse(Rect(10, 20, 40, 30));
    ASSERT_EQ(p.elementCount(), 1 + 4 * 3);
    for (int i = 1; i < p.elementCount(); i += 3) {
        EXPECT_EQ(p.elementAt(i).type, PainterPath::CurveTo);
        EXPECT_EQ(p.elementAt(i + 1).type, PainterPath::CurveToData);
        EXPECT_EQ(p.elementAt(i + 2).type, PainterPath::CurveToData);
    }
    EXPECT_EQ(p.elementAt(p.elementCount() - 1).point(), p.elementAt(0).point());
    EXPECT_EQ(p.boundingRect(), Rect(10, 20, 40, 30));
}

TEST(HostPainterPath, SubpathsAndImplicitStart) {
    PainterPath p;
    p.lineTo(5, 5); // starts at the origin, as QPainterPath does
    p.moveTo(10, 10);
    p.moveTo(20, 20); // a second move replaces the empty subpath's start
    p.lineTo(30, 20);
    p.closeSubpath();
    ASSERT_EQ(p.elementCount(), 5);
    EXPECT_EQ(p.elementAt(0).point(), Point(0, 0));
    EXPECT_EQ(p.elementAt(2).point(), Point(20, 20));
    EXPECT_EQ(p.elementAt(4).point(), Point(20, 20));
    p.clear();
    EXPECT_TRUE(p.isEmpty());
    EXPECT_EQ(p.boundingRect(), Rect());
}

TEST(HostPainterPath, BoundsCoverTexts) {
    PainterPath p;
    p.addText(100, 50, Font(), String(L"Label"));
    Rect box = p.boundingRect();
    EXPECT_FALSE(box.isEmpty());
    EXPECT_EQ(box.left(), 100);
    EXPECT_LT(box.top(), 50);    // glyphs rise above the baseline
    EXPECT_GT(box.bottom(), 50); // and the descent hangs below
}
