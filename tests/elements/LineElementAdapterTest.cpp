// Tests of the line element: polyline pieces, painting order and the hit tests of its points.
#include "ElementTestSupport.h"

#include "elements/LineElementAdapter.h"
#include "elements/PointElementAdapter.h"

#include <boost/any.hpp>
#include <boost/make_shared.hpp>

#include <utility>
#include <vector>

using namespace elementtest;
using Kind = RecordingPainter::Kind;

namespace {

// Builds lines on a parabola, so that no three vertices are collinear and a skipped, doubled or
// swapped vertex changes the geometry that the tests compare.
class LineElement_ : public PlotFixture {
protected:
    /// A line for series 0 with vertices P(j) = (j, j * j) keyed (0, j).
    boost::shared_ptr<LineElementAdapter> lineWith(int count) {
        auto line = boost::make_shared<LineElementAdapter>(&graph);
        // Comes before the points are added, because setting the index drops those the line holds.
        // The -1 makes the line stand for the whole series.
        line->setDataIndex(0, -1);
        for (int j = 0; j < count; ++j)
            line->addPoint(0, j, vertex(j));
        return line;
    }

    // The factor is converted before multiplying: the biggest line here reaches j = 70000, whose
    // square of 4.9e9 would overflow an int.
    static Point vertex(int j) { return Point(j, double(j) * j); }

    static std::vector<Point> vertices(std::vector<int> const& numbers) {
        std::vector<Point> out;
        for (int j : numbers)
            out.push_back(vertex(j));
        return out;
    }
};

} // namespace

// The first piece takes four vertices and each later one three, starting on the last vertex of the
// piece before so that the line has no gaps. Eight vertices give 0-3, 3-5 and 5-7. What is left
// goes to path(), which again starts on the last shared vertex; with four vertices it is just
// vertex 3, and with fewer than four there are no pieces and the rest holds them all.
TEST_F(LineElement_, PiecesHoldThreeThenTwoSegments) {
    struct Case {
        int count;
        std::vector<std::vector<int>> pieces;
        std::vector<int> rest;
    } const cases[] = {
        {0, {}, {}},
        {1, {}, {0}},
        {3, {}, {0, 1, 2}},
        {4, {{0, 1, 2, 3}}, {3}},
        {5, {{0, 1, 2, 3}}, {3, 4}},
        {6, {{0, 1, 2, 3}, {3, 4, 5}}, {5}},
        {8, {{0, 1, 2, 3}, {3, 4, 5}, {5, 6, 7}}, {7}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.count);
        auto line = lineWith(c.count);
        EXPECT_TRUE(line->isDirty());
        line->update();
        EXPECT_FALSE(line->isDirty());
        ASSERT_EQ(line->pieces().size(), c.pieces.size());
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            PainterPath const& piece = line->pieces()[i];
            EXPECT_EQ(pathPoints(piece), vertices(c.pieces[i]));
            // Each piece must be a path that can be stroked on its own: one MoveTo, then only
            // LineTo elements.
            EXPECT_EQ(piece.elementAt(0).type, PainterPath::MoveTo);
            for (int k = 1; k < piece.elementCount(); ++k)
                EXPECT_EQ(piece.elementAt(k).type, PainterPath::LineTo);
        }
        EXPECT_EQ(pathPoints(line->path()), vertices(c.rest));
        // A line without points has no first element to look at.
        if (!c.rest.empty()) {
            EXPECT_EQ(line->path().elementAt(0).type, PainterPath::MoveTo);
        }

        // A second rebuild without changes gives exactly the same geometry.
        std::vector<PainterPath> const pieces = line->pieces();
        PainterPath const rest = line->path();
        // A rebuild has to start afresh; one that appended to the old pieces would double them
        // here.
        line->update();
        EXPECT_EQ(line->pieces(), pieces);
        EXPECT_EQ(line->path(), rest);
    }
}

TEST_F(LineElement_, NullPointsAreSkippedEverywhere) {
    auto line = lineWith(5);
    // A reference to the line's own list, so the nulls below go into the line itself.
    auto& points = line->points();
    // The list becomes 0, 1, null, 2, 3, 4, null. The null falls inside the first piece and must
    // not count as one of its four vertices, or the piece would end at vertex 2.
    points.insert(points.begin() + 2, boost::shared_ptr<PointElement>());
    points.push_back(boost::shared_ptr<PointElement>());
    line->update();
    ASSERT_EQ(line->pieces().size(), 1u);
    EXPECT_EQ(pathPoints(line->pieces()[0]), vertices({0, 1, 2, 3}));
    EXPECT_EQ(pathPoints(line->path()), vertices({3, 4}));

    line->transform(graph.dataToDevice());
    boost::any result;
    EXPECT_EQ(line->toolTipAt(device(4, 16), result), HitToolTip);
    // Key (0, 4) lies outside the model: hit, but nothing to select.
    EXPECT_EQ(line->selectAt(device(4, 16), result, 0), HitNothing);
    // Vertex 3 has the last key the four-point model knows, so this one can be selected.
    EXPECT_EQ(line->selectAt(device(3, 9), result, 0), HitLine);
    // The region covers the whole plot, so this walks past both nulls and the point without a cell
    // and still reports the points it could select.
    EXPECT_EQ(line->selectIn(Region(Rect(0, 0, 148, 148)), 0), HitLine);
    RecordingPainter painter;
    line->paint(painter, -1);
    EXPECT_GT(painter.count(Kind::DrawPath), 0u);
}

TEST_F(LineElement_, ConstructionLeavesACleanEmptyLine) {
    LineElementAdapter line(&graph);
    // Unlike a bare element, which starts dirty, a new line has nothing to build and starts clean.
    EXPECT_FALSE(line.isDirty());
    EXPECT_TRUE(line.points().empty());
    EXPECT_TRUE(line.path().isEmpty());
}

TEST_F(LineElement_, SetDataIndexAndSetIndexDropThePoints) {
    auto line = lineWith(3);
    // Clears the flag left by adding points, so that the dirty state below comes from setIndex.
    line->update();
    line->setIndex(1, -1);
    EXPECT_TRUE(line->points().empty());
    EXPECT_TRUE(line->isDirty());
    int series = 0, point = 0;
    line->index(series, point);
    EXPECT_EQ(std::make_pair(series, point), std::make_pair(1, -1));
}

TEST_F(LineElement_, PaintsSelectedMarkersUnderTheLineInDeviceUnits) {
    // One style record serves both parts: the line reads its LineKind values and the markers the
    // PointKind pattern.
    auto style = newStyle(LineKind);
    style->setColor(LineKind, Color(1, 2, 3));
    style->setSize(LineKind, 2.5);
    style->setPattern(PointKind, 3);
    auto line = lineWith(5);
    line->setStyle(style->primaryHandle(), false);
    line->transform(graph.dataToDevice());
    // Points are not shown by default here, so this selection is what produces the single marker.
    model->setSelected(0, 2, true);

    RecordingPainter painter;
    Matrix const m = graph.dataToDevice();
    // Paths are mapped first and stroked under an identity matrix, which keeps the pen width of
    // 2.5 in device units instead of scaling it with the data. The matrix set here must be back in
    // place after paint().
    painter.setMatrix(m);
    line->paint(painter, -1);

    Records const drawn = draws(painter);
    // Five vertices make one piece, 0 to 3, and a rest of 3 and 4.
    ASSERT_EQ(drawn.size(), 3u); // one marker, one piece, the rest
    EXPECT_EQ(drawn[0].kind, Kind::DrawRect);
    // Vertex 2 is (2, 4) in data and (12, 70) on the device. The marker is recorded first, so the
    // line is painted over it.
    EXPECT_EQ(drawn[0].rect.center(), device(2, 4));
    for (std::size_t i = 1; i < 3; ++i) {
        auto const& r = drawn[i];
        EXPECT_EQ(r.kind, Kind::DrawPath);
        EXPECT_TRUE(r.state.matrix.isIdentity());
        EXPECT_EQ(r.state.pen.color(), Color(1, 2, 3));
        EXPECT_EQ(r.state.pen.widthF(), 2.5);
        // A brush would fill the area that an open path encloses.
        EXPECT_EQ(r.state.brushType, BrushTypeNone);
    }
    EXPECT_EQ(drawn[1].path, m.map(line->pieces()[0]));
    EXPECT_EQ(drawn[2].path, m.map(line->path()));
    EXPECT_EQ(pathPoints(drawn[2].path).back(), device(4, 16));
    EXPECT_EQ(painter.state().matrix, m);
    EXPECT_EQ(line->color(), Color(1, 2, 3));
    EXPECT_EQ(line->size(), 2.5);

    // Colour and width come from the style at every paint, not from the last setStyle.
    style->setColor(LineKind, Color(9, 8, 7));
    style->setSize(LineKind, 4.0);
    RecordingPainter again;
    again.setMatrix(m);
    line->paint(again, -1);
    Records const redrawn = draws(again);
    ASSERT_EQ(redrawn.size(), 3u);
    EXPECT_EQ(redrawn[2].state.pen.color(), Color(9, 8, 7));
    EXPECT_EQ(redrawn[2].state.pen.widthF(), 4.0);
}

// A line big enough to rebuild its pieces beside drawing its markers paints what the
// same line rebuilt first paints: the selected markers, then every piece.
TEST_F(LineElement_, ABigLinePaintsAsIfRebuiltFirst) {
    int const count = 70001;
    // Grown before anything is selected or painted, so that every key from (0, 0) to (0, 70000)
    // lies inside the model.
    model->resize(1, count);
    model->setSelected(0, 2, true);
    auto style = newStyle(LineKind);
    style->setPattern(PointKind, 3);
    RecordingPainter painters[2];
    std::vector<PainterPath> pieces[2];
    // The first round paints a line that is still dirty and leaves the rebuilding to paint(); the
    // second calls update() beforehand. Each round has its own line and painter, and both must end
    // clean with the same records.
    for (int built = 0; built < 2; ++built) {
        auto line = lineWith(count);
        line->setStyle(style->primaryHandle(), false);
        line->transform(graph.dataToDevice());
        if (built)
            line->update();
        painters[built].setMatrix(graph.dataToDevice());
        line->paint(painters[built], -1);
        EXPECT_FALSE(line->isDirty());
        pieces[built] = line->pieces();
    }
    // 70000 segments: three go to the first piece, the other 69997 fill 34998 more and leave one
    // for the rest. That makes 34999 pieces, as (70001 - 2) / 2 does in integer division.
    EXPECT_EQ(pieces[0].size(), std::size_t(count - 2) / 2);
    // Compared as a bool so that a failure does not print tens of thousands of paths.
    EXPECT_TRUE(pieces[0] == pieces[1]);
    Records const drawn = draws(painters[0]);
    ASSERT_EQ(drawn.size(), 1 + pieces[0].size() + 1); // the marker, the pieces, the rest
    EXPECT_EQ(drawn[0].kind, Kind::DrawRect);
    EXPECT_EQ(drawn[1].kind, Kind::DrawPath);
    Records const again = draws(painters[1]);
    ASSERT_EQ(again.size(), drawn.size());
    // The assertion stops at the first differing record and names its index. Comparing in order
    // also catches pieces that are right but painted out of turn.
    for (std::size_t i = 0; i < drawn.size(); ++i)
        ASSERT_TRUE(drawn[i].kind == again[i].kind && drawn[i].path == again[i].path) << i;
}

TEST_F(LineElement_, ShowPointsFromTheStylePaintsEveryMarker) {
    auto style = newStyle(LineKind);
    style->setShowPoints(true);
    style->setPattern(PointKind, 3);
    auto line = lineWith(4);
    line->setStyle(style->primaryHandle(), false);
    line->setShowPoints(false); // overwritten from the style at paint
    RecordingPainter painter;
    line->paint(painter, -1);
    // One rectangle for each of the four vertices, although none is selected.
    EXPECT_EQ(painter.count(Kind::DrawRect), 4u);
    EXPECT_TRUE(line->showPoints());

    // The flag is read again at the next paint, so switching it off in the record is enough to
    // remove the markers.
    style->setShowPoints(false);
    RecordingPainter again;
    line->paint(again, -1);
    EXPECT_EQ(again.count(Kind::DrawRect), 0u);
    // Four vertices fill one piece and leave vertex 3 alone in the rest, which is drawn as a path
    // too.
    EXPECT_EQ(again.count(Kind::DrawPath), 2u);
}

TEST_F(LineElement_, HiddenSeriesPaintsNothing) {
    auto line = lineWith(4);
    // A selected point would bring a marker, so the test also shows that visibility is checked
    // before the markers.
    model->setSelected(0, 1, true);
    model->setSeriesVisible(0, false);
    RecordingPainter painter;
    line->paint(painter, -1);
    // Looks at all records and not just the draw calls: a hidden line does not touch the painter's
    // state either.
    EXPECT_TRUE(painter.records().empty());
}

TEST_F(LineElement_, WithoutAModelTheLinePaintsAsVisible) {
    auto line = lineWith(4);
    // The vertices are stored in the line, so it keeps its geometry when the model goes; only the
    // question of visibility has no one to answer it, and counts as yes.
    graph.setModel(boost::shared_ptr<IGraphModel>());
    RecordingPainter painter;
    line->paint(painter, -1);
    EXPECT_EQ(painter.count(Kind::DrawPath), 2u);

    LineElementAdapter orphan(nullptr);
    orphan.addPoint(0, 0, Point(1, 1));
    orphan.addPoint(0, 1, Point(2, 2));
    RecordingPainter other;
    orphan.paint(other, -1);
    // Two vertices are too few for a piece, so the rest is the only path.
    ASSERT_EQ(other.count(Kind::DrawPath), 1u);
    EXPECT_EQ(pathPoints(other.recordsOf(Kind::DrawPath)[0].path).size(), 2u);
}

TEST_F(LineElement_, UnkeyedLineIsNotHiddenByTheModel) {
    // Crosshair lines carry no series; the model is not asked about series -1.
    LineElementAdapter line(&graph);
    // This overload takes no key, so the points belong to no series or cell.
    line.addPoint(Point(1, 1), StyleHandle());
    line.addPoint(Point(1, 9), StyleHandle());
    RecordingPainter painter;
    line.paint(painter, -1);
    ASSERT_EQ(painter.count(Kind::DrawPath), 1u);
    EXPECT_EQ(pathPoints(painter.recordsOf(Kind::DrawPath)[0].path).size(), 2u);
}

TEST_F(LineElement_, SelectAtTogglesOnlyTheFirstOfOverlappingPoints) {
    auto line = boost::make_shared<LineElementAdapter>(&graph);
    line->setDataIndex(0, -1);
    line->addPoint(0, 0, Point(5, 5));
    line->addPoint(0, 1, Point(5, 5));
    line->transform(graph.dataToDevice());
    boost::any result;
    // Both points lie at device (15, 69). The search ends at the first one hit, so a click toggles
    // one point and the result holds its key, (0, 0).
    EXPECT_EQ(line->selectAt(device(5, 5), result, 1), HitLine);
    EXPECT_TRUE(model->isSelected(0, 0));
    EXPECT_FALSE(model->isSelected(0, 1));
    EXPECT_EQ(boost::any_cast<Key>(result), std::make_pair(0, 0));

    // A region reaches every point inside it, unlike a click. Mode 1 toggles, so point 0, selected
    // above, is switched off and point 1 on.
    EXPECT_EQ(line->selectIn(Region(Rect(0, 0, 40, 80)), 1), HitLine);
    EXPECT_FALSE(model->isSelected(0, 0));
    EXPECT_TRUE(model->isSelected(0, 1));
    EXPECT_EQ(line->selectIn(Region(Rect(100, 100, 5, 5)), 1), HitNothing);

    // The tooltip follows the same order as the click and takes the first point's label.
    EXPECT_EQ(line->toolTipAt(device(5, 5), result), HitToolTip);
    EXPECT_EQ(boost::any_cast<std::wstring>(result), L"s0p0");
}

TEST_F(LineElement_, EmptyLineMissesAndStrokesOnlyAnEmptyPath) {
    LineElementAdapter line(&graph);
    line.setDataIndex(0, -1);
    boost::any result;
    EXPECT_EQ(line.toolTipAt(device(0, 0), result), HitNothing);
    EXPECT_EQ(line.selectAt(device(0, 0), result, 0), HitNothing);
    EXPECT_EQ(line.selectIn(Region(Rect(0, 0, 148, 148)), 0), HitNothing);
    RecordingPainter painter;
    line.paint(painter, -1);
    // The rest path is stroked even when it has no elements, so an empty line still gives exactly
    // one draw call.
    ASSERT_EQ(draws(painter).size(), 1u);
    EXPECT_TRUE(draws(painter)[0].path.isEmpty());
}

TEST_F(LineElement_, SetStyleSharesTheHandleWithEveryPoint) {
    auto style = newStyle(LineKind);
    style->setColor(LineKind, Color(9, 8, 7));
    style->setSize(LineKind, 4.0);
    auto line = lineWith(3);
    // Leaves the line clean, so the dirty flag below is the work of setStyle.
    line->update();
    line->setStyle(style->primaryHandle(), false);
    EXPECT_TRUE(line->isDirty());
    EXPECT_FALSE(line->isStyleShared());
    // The qualified name calls the base class's version directly, which reads the colour through
    // the style handle before any paint has run.
    EXPECT_EQ(line->IElementAdapter::color(), Color(9, 8, 7));
    for (auto const& p : line->points()) {
        auto* v = dynamic_cast<PointElementAdapter*>(p.get());
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->ownStyle().id(), style->primaryHandle().id());
        // The points are marked as shared although the line is not, because they borrow the line's
        // record. A view resolved from a shared style detaches, so editing one point does not
        // recolour the whole line.
        EXPECT_TRUE(v->isStyleShared());
    }
}

TEST_F(LineElement_, TransformReachesEveryPoint) {
    auto line = lineWith(3);
    // One call on the line has to pass the matrix on to each point, since the line's hit tests
    // rely on the points' device positions. Vertex 2, for example, moves to (12, 70).
    line->transform(graph.dataToDevice());
    for (std::size_t j = 0; j < 3; ++j) {
        auto* v = dynamic_cast<PointElementAdapter*>(line->points()[j].get());
        EXPECT_EQ(v->devicePoint(), device(double(j), double(j * j)));
    }
}
