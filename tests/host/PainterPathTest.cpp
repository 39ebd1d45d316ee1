// Tests of PainterPath construction, bounds, copies and reuse.
#include "host/PainterPath.h"
#include "host/Matrix.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <utility>
#include <vector>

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

// One block holds a path's elements; copies, moves, clears and late texts keep every
// element and text where it was.
TEST(HostPainterPath, CopiesMovesAndReuseKeepTheContent) {
    PainterPath built;
    for (int i = 0; i < 40; ++i)
        i % 10 == 0 ? built.moveTo(i, -i) : built.lineTo(i, 2 * i);
    built.addText(3, 4, Font(), String(L"late text"));
    built.lineTo(100, 100);
    ASSERT_EQ(built.elementCount(), 41);
    PainterPath copy = built;
    EXPECT_EQ(copy, built);
    PainterPath scratch;
    scratch.addEllipse(0, 0, 10, 10);
    scratch = built; // into an existing block
    EXPECT_EQ(scratch, built);
    PainterPath moved = std::move(copy);
    EXPECT_EQ(moved, built);
    EXPECT_TRUE(copy.isEmpty()); // NOLINT(bugprone-use-after-move): a moved-from path is empty
    EXPECT_EQ(moved.elementAt(40).point(), Point(100, 100));
    std::vector<PainterPath::Element> const all = moved.elements();
    ASSERT_EQ(all.size(), 41u);
    EXPECT_EQ(all[10].type, PainterPath::MoveTo);
    EXPECT_EQ(all[40].point(), Point(100, 100));
    EXPECT_EQ(moved.elementAt(30).type, PainterPath::MoveTo);
    ASSERT_EQ(moved.texts().size(), 1u);
    EXPECT_EQ(moved.texts()[0].text, String(L"late text"));
    scratch.clear();
    EXPECT_TRUE(scratch.isEmpty());
    EXPECT_NE(scratch, built);
    scratch.lineTo(1, 1); // after clear() a line starts at the origin again
    EXPECT_EQ(scratch.elementAt(0).point(), Point(0, 0));
    PainterPath empty;
    EXPECT_EQ(empty, PainterPath());
    EXPECT_EQ(empty.boundingRect(), Rect());
}

TEST(HostPainterPath, MappingIntoAPathReusesIt) {
    PainterPath path;
    path.moveTo(1, 2);
    path.lineTo(3, 4);
    path.lineTo(5, 6);
    Matrix const m(2, 0, 0, -1, 10, 20);
    PainterPath out;
    out.addRect(Rect(0, 0, 1, 1));
    m.map(path, out);
    EXPECT_EQ(out, m.map(path));
    ASSERT_EQ(out.elementCount(), 3);
    EXPECT_EQ(out.elementAt(2).point(), Point(20, 14));
}

TEST(HostPainterPath, SmallPathsBuiltOnTwoThreadsKeepTheirOwnPoints) {
    // Small paths share one block pool; building them on two threads at once must neither
    // corrupt it nor hand one block to both.
    auto build = [](double tag, bool& intact) {
        std::vector<PainterPath> paths;
        for (int round = 0; round < 100; ++round) {
            paths.clear();
            for (int i = 0; i < 5000; ++i) {
                PainterPath p;
                p.moveTo(tag, i);
                p.lineTo(tag + 1, i);
                paths.push_back(std::move(p));
            }
            for (int i = 0; i < 5000; ++i) {
                PainterPath::Element const e = paths[std::size_t(i)].elementAt(1);
                intact = intact && e.x == tag + 1 && e.y == i;
            }
        }
    };
    bool firstIntact = true, secondIntact = true;
    std::thread other(build, 100.0, std::ref(secondIntact));
    build(-100.0, firstIntact);
    other.join();
    EXPECT_TRUE(firstIntact);
    EXPECT_TRUE(secondIntact);
}

// Blocks of small paths freed on a thread are handed out again by it: a reused block
// starts empty, without the last path's points, subpath or texts, and the blocks a thread
// kept go back when it ends (the sanitizer build sees a leak or a second free).
TEST(HostPainterPath, ReusedBlocksStartEmpty) {
    auto churn = [](double tag, bool& intact) {
        for (int round = 0; round < 200; ++round) {
            {
                PainterPath dropped;
                dropped.assignPolyline(std::vector<Point>(3, Point(tag, round)).data(), 3);
                PainterPath mapped = Matrix(1, 0, 0, 1, 1, 1).map(dropped);
                intact = intact && mapped.elementAt(2).point() == Point(tag + 1, round + 1);
            }
            PainterPath fresh;
            fresh.lineTo(tag, 1); // no subpath yet: the line starts at the origin
            intact = intact && fresh.elementCount() == 2 && fresh.elementAt(0).point() == Point() &&
                     fresh.texts().empty();
            PainterPath texted;
            texted.addText(1, 2, Font(), String(L"t"));
            texted.moveTo(tag, 0);
            intact = intact && texted.elementCount() == 1 && texted.texts().size() == 1;
        }
    };
    bool mainIntact = true, threadIntact = true;
    std::vector<PainterPath> handedOver;
    std::thread other([&] {
        churn(7.0, threadIntact);
        for (int i = 0; i < 100; ++i) {
            PainterPath p;
            p.moveTo(i, 0);
            p.lineTo(i, 1);
            handedOver.push_back(std::move(p)); // freed on the main thread
        }
    });
    other.join();
    churn(-7.0, mainIntact);
    EXPECT_TRUE(mainIntact);
    EXPECT_TRUE(threadIntact);
    ASSERT_EQ(handedOver.size(), 100u);
    EXPECT_EQ(handedOver[42].elementAt(1).point(), Point(42, 1));
}

// A polyline assigned in one step is the path a move and lines build, whatever the path
// held before (nothing, a longer path, texts).
TEST(HostPainterPath, AssignedPolylineEqualsMovesAndLines) {
    std::vector<Point> const points = {Point(1, 2), Point(3, 5), Point(-4, 8), Point(9, 9),
                                       Point(0, 0), Point(2, 2), Point(7, 1)};
    auto build = [&](int count) {
        PainterPath p;
        for (int i = 0; i < count; ++i) {
            if (i == 0)
                p.moveTo(points[0]);
            else
                p.lineTo(points[std::size_t(i)]);
        }
        return p;
    };
    PainterPath longer;
    for (int i = 0; i < 20; ++i)
        longer.lineTo(i, i);
    PainterPath withText;
    withText.addText(1, 1, Font(), String(L"t"));
    for (int count : {0, 1, 2, 3, 4, 7}) {
        for (PainterPath const& before : {PainterPath(), longer, withText}) {
            PainterPath assigned = before;
            assigned.assignPolyline(points.data(), count);
            PainterPath built = build(count);
            EXPECT_EQ(assigned, built) << count << " points";
            EXPECT_TRUE(assigned.texts().empty());
            assigned.lineTo(5, 5); // and it goes on as the built one does
            built.lineTo(5, 5);
            EXPECT_EQ(assigned, built) << count << " points";
        }
    }
}

TEST(HostPainterPath, OnlyMovesAndLinesArePolylines) {
    PainterPath const empty;
    PainterPath lines;
    lines.moveTo(0, 0);
    lines.lineTo(1, 1);
    lines.moveTo(2, 0);
    lines.lineTo(3, 1);
    PainterPath curve = lines;
    curve.cubicTo(Point(4, 0), Point(5, 1), Point(6, 0));
    PainterPath text = lines;
    text.addText(0, 0, Font(), String(std::wstring(L"a")));
    PainterPath piece;
    piece.moveTo(0, 0);
    piece.lineTo(1, 1);
    piece.lineTo(2, 0);
    PainterPath pieceWithText = piece;
    pieceWithText.addText(0, 0, Font(), String(std::wstring(L"a")));
    struct Case {
        char const* name;
        PainterPath const& path;
        bool polylines;
        bool onePolyline;
    } const cases[] = {
        {"empty", empty, true, false},
        {"moves and lines", lines, true, false},
        {"one move and lines", piece, true, true},
        {"with a curve", curve, false, false},
        {"with a text", text, false, false},
        {"one polyline with a text", pieceWithText, false, false},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(c.path.isPolylines(), c.polylines) << c.name;
        EXPECT_EQ(c.path.isOnePolyline(), c.onePolyline) << c.name;
    }
}
