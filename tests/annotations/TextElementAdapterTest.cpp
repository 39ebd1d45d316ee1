// Tests of TextElementAdapter: measuring, clamping and painting in both orientations.
#include "AnnotationTestSupport.h"

#include "annotations/TextElementAdapter.h"
#include "host/Font.h"

#include <cmath>

using annotations_test::GuiTest;
using annotations_test::pointNear;
using annotations_test::rectNear;
using annotations_test::widthOf;
using chartplug::RecordingPainter;

namespace {

// Checks how a text label measures itself and what it paints. Setting a text or font resizes the
// rectangle at once and leaves its left and top alone; clampWidth may then narrow it, until
// painting measures the text again. Painting sets the painter's transform aside, draws at the
// baseline in device coordinates, turned for vertical text, and puts the painter's state back.
std::wstring const Sample = L"Rainfall (mm)";

class TextElementAdapterTest : public GuiTest {};

TEST_F(TextElementAdapterTest, TextAndFontResizeTheRectangleButKeepItsPosition) {
    TextElementAdapter label;
    label.rect = Rect(5, 7, 0, 0);
    label.setText(Sample);
    // The braces matter: with parentheses this line would declare a function.
    FontMetrics const small{Font()};
    EXPECT_TRUE(rectNear(label.rect, Rect(5, 7, small.width(String(Sample)), small.height())));

    Font const large(String(L"Arial"), 20);
    label.setFont(large);
    FontMetrics const big(large);
    // Makes sure the two fonts measure differently; otherwise the last check would pass even if
    // setFont did not measure again.
    EXPECT_GT(big.width(String(Sample)), small.width(String(Sample)));
    EXPECT_TRUE(rectNear(label.rect, Rect(5, 7, big.width(String(Sample)), big.height())));
}

TEST_F(TextElementAdapterTest, ClampWidthOnlyNarrowsANonEmptyText) {
    struct Case {
        std::wstring text;
        double maxOffset; // added to the text's width
        bool narrowed;
    };
    // The limit is the text's own width plus maxOffset. A limit at or above that width changes
    // nothing, and the empty text keeps its width of 0 instead of taking the limit of -5.
    Case const cases[] = {
        {Sample, -10, true},
        {Sample, 0, false},
        {Sample, 25, false},
        {L"", -5, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "max offset " << c.maxOffset << ", text size " << c.text.size());
        TextElementAdapter label;
        label.setText(c.text);
        double const full = widthOf(label.font(), c.text);
        label.clampWidth(full + c.maxOffset);
        EXPECT_DOUBLE_EQ(label.rect.width(), c.narrowed ? full + c.maxOffset : full);
    }
}

TEST_F(TextElementAdapterTest, EmptyTextPaintsNothing) {
    TextElementAdapter label;
    RecordingPainter painter;
    label.paint(painter);
    EXPECT_TRUE(painter.records().empty());
}

TEST_F(TextElementAdapterTest, PaintsAtTheBaselineInDeviceCoordinates) {
    TextElementAdapter label;
    label.setText(Sample);
    label.rect.moveLeft(30);
    label.rect.moveTop(40);
    label.textColor = Color(0, 128, 255);
    double const full = label.rect.width();
    label.clampWidth(full / 2); // painting measures the text again

    RecordingPainter painter;
    painter.translate(100, 50);
    painter.rotate(30);
    Matrix const hostMatrix = painter.matrix();
    // Drops the records made while setting the transform, so that the first record left is the
    // label's Save. The transform itself stays in force.
    painter.clear();
    label.paint(painter);

    auto const texts = annotations_test::drawTexts(painter);
    ASSERT_EQ(texts.size(), 1u);
    RecordingPainter::Record const& text = texts.front();
    FontMetrics const metrics(label.font());
    EXPECT_TRUE(pointNear(text.points.at(0), Point(30, 40 + metrics.height() - metrics.descent())));
    EXPECT_TRUE(text.state.matrix.isIdentity());
    EXPECT_EQ(text.state.pen.color(), Color(0, 128, 255));
    EXPECT_EQ(text.state.font, label.font());
    EXPECT_EQ(text.text.toStdWString(), Sample);
    EXPECT_DOUBLE_EQ(label.rect.width(), full);

    EXPECT_EQ(painter.records().front().kind, RecordingPainter::Save);
    EXPECT_EQ(painter.records().back().kind, RecordingPainter::Restore);
    EXPECT_EQ(painter.state().matrix, hostMatrix);
}

// A vertical text occupies, in device coordinates, the box of its height across and its
// width down whose top left corner is the rectangle's lower left corner after lifting it
// by half its width and height; the reading direction decides where the baseline starts.
TEST_F(TextElementAdapterTest, VerticalTextIsTurnedOneOrThreeQuarterTurns) {
    struct Case {
        int topToBottom;
        double degrees;
    };
    Case const cases[] = {{1, 90}, {0, 270}};
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::Message() << "topToBottom " << c.topToBottom);
        TextElementAdapter label;
        label.setText(Sample);
        label.rect.moveLeft(40);
        label.rect.moveTop(100);
        label.vertical = 1;
        label.topToBottom = c.topToBottom;

        RecordingPainter painter;
        Matrix zoomed;
        // The zoom must not reach the text: the matrix entries checked below are those of a plain
        // rotation, without the factor 2.
        zoomed.scale(2, 2);
        painter.setMatrix(zoomed);
        label.paint(painter);

        auto const texts = annotations_test::drawTexts(painter);
        ASSERT_EQ(texts.size(), 1u);
        Matrix const& m = texts.front().state.matrix;
        // M_PI is rounded, so the cosine of 90 degrees comes out near 6e-17 and not 0; the checks
        // below need their small tolerance.
        double const rad = c.degrees * M_PI / 180;
        EXPECT_NEAR(m.m11(), std::cos(rad), 1e-12);
        EXPECT_NEAR(m.m12(), std::sin(rad), 1e-12);
        EXPECT_NEAR(m.m21(), -std::sin(rad), 1e-12);
        EXPECT_NEAR(m.m22(), std::cos(rad), 1e-12);

        FontMetrics const metrics(label.font());
        double const w = label.rect.width();
        double const h = label.rect.height();
        double const d = metrics.descent();
        double const x = 40;
        // The rectangle's lower edge, 100 + h, is lifted by w / 2 + h / 2. With w = 80 and h = 16
        // the turned box runs from 68 to 148, so its middle stays at 108, level with the middle of
        // the unturned rectangle.
        double const y = 100 - w / 2 + h / 2; // lower left corner of the lifted rectangle
        Point const start = texts.front().devicePoints().at(0);
        // Read downwards, the text starts at the top with its descent on the left, hence x + d;
        // read upwards, it starts at the bottom with its descent on the right, hence x + h - d.
        // With d = 4 and the figures above these are (44, 68) and (52, 148).
        Point const expected = c.topToBottom ? Point(x + d, y) : Point(x + h - d, y + w);
        EXPECT_TRUE(pointNear(start, expected));
    }
}

} // namespace
