// Tests of Color packing and Pen defaults that backends rely on.
#include "host/Color.h"
#include "host/Pen.h"

#include <gtest/gtest.h>

// Checks that colors survive packing into 32 bits and back, that channels are clamped, and that
// pens start with known defaults and compare by value.
TEST(HostColor, PackedRoundTripAndLayout) {
    for (Color c :
         {Color(), Color(1, 2, 3, 4), Color(255, 0, 128), Color(0, 0, 0, 0), Color(12, 34, 56, 78)})
        EXPECT_EQ(Color(c.rgba()), c);
    Color blue(0xff0000ffu);
    EXPECT_EQ(blue, Color(0, 0, 255, 255));
    // The bytes run alpha, red, green, blue from the top: 0x80, 0x12, 0x34, 0x56.
    EXPECT_EQ(Color(0x80123456u).alpha(), 0x80);
    EXPECT_EQ(Color(0x80123456u).red(), 0x12);
    EXPECT_EQ(Color(0x80123456u).green(), 0x34);
    EXPECT_EQ(Color(0x80123456u).blue(), 0x56);
    EXPECT_EQ(Color().rgba(), 0xff000000u);
}

TEST(HostColor, ChannelsAreClamped) {
    EXPECT_EQ(Color(-5, 300, 128, 999), Color(0, 255, 128, 255));
    Color c(10, 20, 30);
    // Alpha clamps to 0 and leaves 10, 20, 30 as 0a, 14, 1e.
    c.setAlpha(-1);
    EXPECT_EQ(c.rgba(), 0x000a141eu);
}

TEST(HostPen, DefaultsAndEquality) {
    Pen p;
    EXPECT_EQ(p.color(), Color(0, 0, 0));
    EXPECT_EQ(p.widthF(), 1.0);
    EXPECT_EQ(p.penStyle(), PenStyleSolid);
    Pen q(Color(255, 0, 0));
    EXPECT_NE(p, q);
    q.setColor(Color(0, 0, 0));
    EXPECT_EQ(p, q);
    // Equality covers the cap style too, not just the color.
    q.setCapStyle(CapRound);
    EXPECT_NE(p, q);
}
