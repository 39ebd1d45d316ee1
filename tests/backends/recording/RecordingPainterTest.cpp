// Tests of the recording backend: state capture, save/restore, clip and replay.
#include "backends/recording/RecordingPainter.h"

#include <gtest/gtest.h>

using chartplug::RecordingPainter;

namespace {

// A short scene touching every kind of state.
void paintScene(Painter& p) {
    p.setPen(Color(255, 0, 0));
    p.setBrush(Color(0, 0, 255));
    p.translate(10, 20);
    p.save();
    // The true flag combines the scale with the translation in force, so until restore x maps to
    // 2x + 10 and y to 2y + 20.
    p.setMatrix(Matrix(2, 0, 0, 2, 0, 0), true);
    p.setClipRect(Rect(0, 0, 10, 10));
    p.setRenderHint(RenderHintAntialiasing, true);
    Font big;
    big.setPointSize(14);
    p.setFont(big);
    p.drawLine(Point(1, 1), Point(4, 1));
    // In device units this spans x 20 to 40 and y 20 to 40. The clip in force covers x 10 to 30
    // and y 20 to 40, so x 20 to 30 remains over the full height.
    p.setClipRect(Rect(5, 0, 10, 10), ClipIntersect);
    p.drawText(Point(2, 8), String(L"abc"));
    p.restore();
    // Changes only the style: the first test expects the red set above to survive in the pen.
    p.setPen(PenTypeNone);
    p.setBrush(BrushTypeNone);
    p.drawRect(Rect(0, 0, 5, 5));
    Point line[] = {Point(0, 0), Point(1, 2), Point(3, 1)};
    // Must stay the last call of the scene, because the first test reads it back through last().
    p.drawPolyline(line, 3);
}

} // namespace

TEST(HostRecordingPainter, CapturesStateAtEachCall) {
    RecordingPainter rec;
    paintScene(rec);

    auto lines = rec.recordsOf(RecordingPainter::DrawLine);
    ASSERT_EQ(lines.size(), 1u);
    RecordingPainter::State const& s = lines[0].state;
    // Combined matrix: the scale applies first, then the translation.
    EXPECT_EQ(s.matrix, Matrix(2, 0, 0, 2, 10, 20));
    // The ends are x = 2 * 1 + 10 = 12 and 2 * 4 + 10 = 18, both at y = 2 * 1 + 20 = 22.
    EXPECT_EQ(lines[0].devicePoints(), (std::vector<Point>{Point(12, 22), Point(18, 22)}));
    EXPECT_EQ(s.pen, Pen(Color(255, 0, 0)));
    EXPECT_EQ(s.brushType, BrushTypeSolid);
    EXPECT_EQ(s.brushColor, Color(0, 0, 255));
    EXPECT_EQ(s.font.pointSize(), 14);
    EXPECT_TRUE(s.hint(RenderHintAntialiasing));
    ASSERT_TRUE(s.clipping);
    EXPECT_EQ(s.clip, Region(Rect(10, 20, 20, 20))); // the clip is kept in device units

    auto texts = rec.recordsOf(RecordingPainter::DrawText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, String(L"abc"));
    EXPECT_EQ(texts[0].state.clip, Region(Rect(20, 20, 10, 20)));

    // After restore: matrix, clip, font and hint are back; later changes apply.
    auto rects = rec.recordsOf(RecordingPainter::DrawRect);
    ASSERT_EQ(rects.size(), 1u);
    RecordingPainter::State const& after = rects[0].state;
    EXPECT_EQ(after.matrix, Matrix(1, 0, 0, 1, 10, 20));
    EXPECT_FALSE(after.clipping);
    EXPECT_FALSE(after.hint(RenderHintAntialiasing));
    EXPECT_EQ(after.font, Font());
    EXPECT_EQ(after.pen.penStyle(), PenStyleNone);
    EXPECT_EQ(after.pen.color(), Color(255, 0, 0));
    EXPECT_EQ(after.brushType, BrushTypeNone);

    EXPECT_EQ(rec.count(RecordingPainter::DrawPolyline), 1u);
    EXPECT_EQ(rec.last().points.size(), 3u);
    // Line, text, rectangle and polyline; the state calls in the scene do not count as draws.
    EXPECT_EQ(rec.drawCount(), 4u);
}

TEST(HostRecordingPainter, StateChangeRecordsHoldTheStateBefore) {
    RecordingPainter rec;
    rec.translate(5, 0);
    rec.setMatrix(Matrix(1, 0, 0, 1, 0, 7));
    auto sets = rec.recordsOf(RecordingPainter::SetMatrix);
    ASSERT_EQ(sets.size(), 1u);
    // The record is made before the new matrix takes effect, so it carries the translation by 5
    // while matrix() already answers with the 7.
    EXPECT_EQ(sets[0].state.matrix, Matrix(1, 0, 0, 1, 5, 0));
    EXPECT_FALSE(sets[0].flag);
    EXPECT_EQ(rec.matrix(), Matrix(1, 0, 0, 1, 0, 7)); // replaced, not combined
    rec.restore();                                     // unbalanced: recorded, state untouched
    EXPECT_EQ(rec.matrix(), Matrix(1, 0, 0, 1, 0, 7));
}

TEST(HostRecordingPainter, ReplayReproducesCallsAndStates) {
    RecordingPainter original;
    paintScene(original);
    RecordingPainter copy;
    original.replay(copy);
    // Stops the test on a mismatch, since the loop indexes both lists by the size of the copy.
    ASSERT_EQ(copy.records().size(), original.records().size());
    for (std::size_t i = 0; i < copy.records().size(); ++i) {
        auto const& a = original.records()[i];
        auto const& b = copy.records()[i];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.points, b.points);
        EXPECT_EQ(a.state.matrix, b.state.matrix);
        EXPECT_EQ(a.state.pen, b.state.pen);
        EXPECT_EQ(a.state.clip, b.state.clip);
    }
}

TEST(HostPainter, DefaultBatchesUseTheCoreOperations) {
    // A painter that only implements the core: the defaults must decompose batches.
    RecordingPainter rec;
    Painter& base = rec;
    Point pts[] = {Point(0, 0), Point(1, 0), Point(1, 1), Point(0, 1), Point(9, 9)};
    // The qualified call bypasses the recorder's override and runs the default in Painter, whose
    // virtual calls to the core operations land in rec. Four points give three lines.
    base.Painter::drawPolyline(pts, 4);
    EXPECT_EQ(rec.count(RecordingPainter::DrawLine), 3u);
    base.Painter::drawLines(pts, 5); // the odd last point is ignored
    // Five points make two pairs, added to the three lines from the polyline.
    EXPECT_EQ(rec.count(RecordingPainter::DrawLine), 5u);
    base.Painter::drawPoints(pts, 5);
    EXPECT_EQ(rec.count(RecordingPainter::DrawPoint), 5u);
    base.Painter::drawPolygon(pts, 4);
    auto paths = rec.recordsOf(RecordingPainter::DrawPath);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].path.elementCount(), 5); // closed back to the start
    base.Painter::drawPolyline(nullptr, 10);
    // 5 lines, 5 points and 1 path: the null polyline adds nothing, even with a count of 10.
    EXPECT_EQ(rec.drawCount(), 11u);
}
