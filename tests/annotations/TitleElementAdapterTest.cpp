// Tests of TitleElementAdapter: its band, the label's alignment in it, and painting.
#include "AnnotationTestSupport.h"

#include "annotations/TextElementAdapter.h"
#include "annotations/TitleElementAdapter.h"
#include "graph/GraphAdapter.h"
#include "interfaces/IStyle.h"

using annotations_test::GuiTest;
using annotations_test::pointNear;
using annotations_test::rectNear;
using chartplug::RecordingPainter;

namespace {

// Checks how a title cuts its band from the free area, where its label sits in that band and what
// painting records. The layout tests pass a Region by reference to layoutBand and then read three
// results: the returned band, the shrunken region and the label's rect. Expected sizes come from
// FontMetrics of the font in use, so they hold whatever fonts the machine has. In the tests that
// paint, layoutBand runs first, and the calls land in a RecordingPainter whose records are then
// inspected.
std::wstring const Heading = L"Monthly rainfall, Station 7";

// The bounding rectangle's width is the measure the label is expected to use, so offsets computed
// from any other width would not match.
double boxWidth(Font const& font, std::wstring const& text) {
    return FontMetrics(font).boundingRect(String(text)).width();
}

class TitleElementAdapterTest : public GuiTest {
protected:
    // The fixture is built afresh for each test, and the graph outlives the titles, which are
    // locals of the test body and hold its address.
    GraphAdapter graph;
};

TEST_F(TitleElementAdapterTest, StartsWithTheGraphStylesTitleFontAndForeground) {
    TitleElementAdapter title(&graph, 1);
    EXPECT_EQ(title.font(), graph.graphStyle()->titleFont());
    EXPECT_EQ(title.label()->font(), title.font());
    EXPECT_EQ(title.color(), Color(graph.graphStyle()->foregroundColor()));
    // No text has been set yet, but the label is already one line of its font high.
    EXPECT_DOUBLE_EQ(title.label()->rect.height(), FontMetrics(title.font()).height());
}

TEST_F(TitleElementAdapterTest, WorksWithoutAGraph) {
    // With a null graph there is no graph style to take a font or colour from; layout and painting
    // must still work.
    TitleElementAdapter title(nullptr, 0);
    title.setText(Heading);
    Region available(Rect(0, 0, 400, 300));
    Region const band = title.layoutBand(available);
    EXPECT_FALSE(band.isEmpty());
    RecordingPainter painter;
    title.paint(painter, -1);
    EXPECT_EQ(annotations_test::drawTexts(painter).size(), 1u);
}

TEST_F(TitleElementAdapterTest, AlignsTheLabelWithinItsBand) {
    struct Case {
        int alignment;
        double extra;  // band width less text width
        double offset; // label left less band left
    };
    // With 100 to spare, 1 centres the label at 50 and 2 puts it at 100; the unknown value 7 acts
    // as 0. When the text is 20 too wide, centring would give -10, but 0 is expected, so the start
    // of the text stays in view; 2 keeps its right edge and starts at -20.
    Case const cases[] = {
        {0, 100, 0}, {1, 100, 50}, {2, 100, 100}, {7, 100, 0},
        {0, -20, 0}, {1, -20, 0},  {2, -20, -20}, // wider than the band
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::Message() << "alignment " << c.alignment << ", extra " << c.extra);
        TitleElementAdapter title(&graph, c.alignment);
        title.setText(Heading);
        double const tw = boxWidth(title.font(), Heading);
        double const h = FontMetrics(title.font()).height();
        // The width is built from the text's own width, so the spare room is exactly c.extra. The
        // origin (30, 40) is not zero, so a layout that forgot the region's origin would fail.
        Region available(Rect(30, 40, tw + c.extra, 300));

        Region const band = title.layoutBand(available);

        EXPECT_TRUE(rectNear(band.boundingRect(), Rect(30, 40, tw + c.extra, h)));
        EXPECT_TRUE(rectNear(available.boundingRect(), Rect(30, 40 + h, tw + c.extra, 300 - h)));
        EXPECT_TRUE(rectNear(title.label()->rect, Rect(30 + c.offset, 40, tw, h)));
    }
}

TEST_F(TitleElementAdapterTest, SettersReplaceTheLabelInTheOldBand) {
    TitleElementAdapter title(&graph, 0);
    title.setText(L"Short");
    Region available(Rect(0, 0, 500, 300));
    title.layoutBand(available);

    // Both setters run after layoutBand, which is not called again, so the label must be placed
    // anew from the band the title remembers.
    title.setText(Heading);
    title.setAlignment(2);
    double const tw = boxWidth(title.font(), Heading);
    EXPECT_DOUBLE_EQ(title.label()->rect.left(), 500 - tw);
    EXPECT_DOUBLE_EQ(title.label()->rect.width(), tw);
}

TEST_F(TitleElementAdapterTest, EmptyTextClaimsNoBandAndPaintsNothing) {
    TitleElementAdapter title(&graph, 1);
    Region available(Rect(0, 0, 400, 300));
    Region const band = title.layoutBand(available);
    EXPECT_TRUE(band.isEmpty());
    // The region must come back untouched, so that whatever is laid out next gets the full height.
    EXPECT_EQ(available, Region(Rect(0, 0, 400, 300)));

    RecordingPainter painter;
    title.paint(painter, -1);
    EXPECT_TRUE(painter.records().empty());
}

TEST_F(TitleElementAdapterTest, SubtitleBandLiesAtTheBottomOfWhatTheTitleLeft) {
    TitleElementAdapter title(&graph, 1);
    title.setText(Heading);
    TitleElementAdapter subtitle(&graph, 1);
    subtitle.setAtBottom(true);
    subtitle.setText(L"Source: field survey");
    EXPECT_EQ(subtitle.font(), Font());
    // The constructor was given 1, so the 2 shows that setAtBottom replaces the alignment as well
    // as the font.
    EXPECT_EQ(subtitle.alignment(), 2);

    Region available(Rect(0, 0, 400, 300));
    double const titleHeight = FontMetrics(title.font()).height();
    double const lineHeight = FontMetrics(Font()).height();
    // The order matters: both calls cut from the same region, the title from its top and the
    // subtitle from the bottom of the rest.
    title.layoutBand(available);
    Region const band = subtitle.layoutBand(available);

    EXPECT_TRUE(rectNear(band.boundingRect(), Rect(0, 300 - lineHeight, 400, lineHeight)));
    EXPECT_TRUE(rectNear(available.boundingRect(),
                         Rect(0, titleHeight, 400, 300 - titleHeight - lineHeight)));
    double const tw = boxWidth(Font(), L"Source: field survey");
    EXPECT_TRUE(rectNear(subtitle.label()->rect, Rect(400 - tw, 300 - lineHeight, tw, lineHeight)));

    // Turning it off again leaves font and alignment as they are.
    subtitle.setAtBottom(false);
    EXPECT_EQ(subtitle.font(), Font());
    EXPECT_EQ(subtitle.alignment(), 2);
}

TEST_F(TitleElementAdapterTest, PaintsTheLabelInTheTitlesColourOnTheBandsBaseline) {
    TitleElementAdapter title(&graph, 0);
    title.setText(Heading);
    title.setColor(Color(0, 128, 0));
    Region available(Rect(10, 20, 400, 300));
    title.layoutBand(available);

    RecordingPainter painter;
    // The painter is moved before painting to show that the title does not draw through a
    // transform left on it.
    painter.translate(-5, 7);
    title.paint(painter, 3);

    auto const texts = annotations_test::drawTexts(painter);
    ASSERT_EQ(texts.size(), 1u);
    FontMetrics const metrics(title.font());
    // Text is placed by its baseline: with a height of 16 and a descent of 4, it would lie at 20 +
    // 12 = 32.
    EXPECT_TRUE(pointNear(texts.front().points.at(0),
                          Point(10, 20 + metrics.height() - metrics.descent())));
    EXPECT_TRUE(texts.front().state.matrix.isIdentity());
    EXPECT_EQ(texts.front().state.pen.color(), Color(0, 128, 0));
}

TEST_F(TitleElementAdapterTest, RefreshFontRereadsTheTitleFontOfTheStyle) {
    TitleElementAdapter title(&graph, 1);
    title.setText(Heading);
    Font const large(String(L"Arial"), 24);
    title.setStyle(annotations_test::styleWithFonts(large, Font()), false);
    // With false as second argument, setStyle leaves the current font in place; refreshFont takes
    // over the new one and measures the label again.
    EXPECT_NE(title.font(), large);

    title.refreshFont();
    EXPECT_EQ(title.font(), large);
    EXPECT_EQ(title.label()->font(), large);
    EXPECT_DOUBLE_EQ(title.label()->rect.height(), FontMetrics(large).height());
}

} // namespace
