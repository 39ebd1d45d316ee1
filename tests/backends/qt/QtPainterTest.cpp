// Tests of the Qt backend: matrix conventions, cosmetic pens, clipping, replay agreement.
#include "backends/qt/QtPainter.h"
#include "backends/recording/RecordingPainter.h"
#include "hostkit/GuiApplication.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using chartplug::QtPainter;
using chartplug::RecordingPainter;

namespace {

// Paints small scenes through QtPainter into white images and judges the result by pixels, or by
// the matrix the painter reports. RecordingPainter serves twice: as the reference for matrix
// operations, and as a recorder whose replay must give the same image as direct painting. Tests
// that read pixels close the QtPainter's scope first, so painting has ended by then. The fixture
// makes sure a GUI application exists before each test, which Qt needs for fonts.
class HostQtPainter : public ::testing::Test {
protected:
    void SetUp() override { chartplug::ensureGuiApplication(); }

    static QImage blank(int w = 100, int h = 100) {
        QImage img(w, h, QImage::Format_ARGB32);
        // A new QImage holds uninitialised pixels, and the ink checks treat anything but pure
        // white as drawn.
        img.fill(Qt::white);
        return img;
    }
    static int inkedRows(QImage const& img) {
        int rows = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != qRgb(255, 255, 255)) {
                    ++rows;
                    // Leaving the row at its first inked pixel makes the result a count of rows,
                    // not of pixels.
                    break;
                }
        return rows;
    }
};

} // namespace

TEST_F(HostQtPainter, MatrixOperationsMatchTheRecordingBackend) {
    QImage img = blank();
    QtPainter qt(&img);
    RecordingPainter rec;
    for (Painter* p : {static_cast<Painter*>(&qt), static_cast<Painter*>(&rec)}) {
        p->translate(10, 20);
        p->rotate(90);
        p->setMatrix(Matrix(2, 0, 0, 3, 1, 1), true);
    }
    // Combining puts the new matrix on the left of the current one, so it acts on a point before
    // the rotation and translation do.
    Matrix expected = Matrix(2, 0, 0, 3, 1, 1) * Matrix().translate(10, 20).rotate(90);
    EXPECT_EQ(rec.matrix(), expected);
    Matrix got = qt.matrix();
    // The origin shows the translation part alone; the second point brings in scaling and
    // rotation.
    for (Point p : {Point(0, 0), Point(3, -4)}) {
        EXPECT_NEAR(got.map(p).x(), expected.map(p).x(), 1e-12);
        EXPECT_NEAR(got.map(p).y(), expected.map(p).y(), 1e-12);
    }
    qt.save();
    // Without the second argument the matrix is replaced, not combined, so the identity check
    // below holds despite the earlier transforms.
    qt.setMatrix(Matrix());
    EXPECT_TRUE(qt.matrix().isIdentity());
    qt.restore();
    EXPECT_FALSE(qt.matrix().isIdentity());
    qt.resetMatrix();
    EXPECT_TRUE(qt.matrix().isIdentity());
}

TEST_F(HostQtPainter, PensAreCosmetic) {
    QImage img = blank();
    {
        QtPainter p(&img);
        p.setMatrix(Matrix(10, 0, 0, 10, 0, 0));
        p.setPen(Pen(Color(0, 0, 0), 1.0));
        p.drawLine(Point(1, 5), Point(8, 5)); // y = 50 in device pixels
    }
    // The scale of 10 moves the line to y = 50 but must not widen the pen: a pen of width 1 that
    // scaled would ink about ten rows.
    EXPECT_EQ(inkedRows(img), 1);
    EXPECT_NE(img.pixel(50, 50), qRgb(255, 255, 255));
}

TEST_F(HostQtPainter, ClipReplaceAndIntersect) {
    QImage img = blank();
    {
        QtPainter p(&img);
        p.setPen(PenTypeNone);
        p.setBrush(Color(0, 0, 0));
        p.setClipRect(Rect(0, 0, 50, 50));
        // Leaves the square from 25 to 50. Pixel (10, 10) is only in the first rectangle and (60,
        // 60) only in the second, so both must stay white.
        p.setClipRect(Rect(25, 25, 50, 50), ClipIntersect);
        p.drawRect(Rect(0, 0, 100, 100));
        // This region lies outside the intersection, so (85, 85) turns black only if the old clip
        // is dropped.
        p.setClipRegion(Region(Rect(80, 80, 10, 10)), ClipReplace);
        p.drawRect(Rect(0, 0, 100, 100));
    }
    EXPECT_EQ(img.pixel(30, 30), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(60, 60), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(85, 85), qRgb(0, 0, 0));
}

TEST_F(HostQtPainter, ReplayDrawsTheSameImageAsDirectPainting) {
    // The scene translates and never restores, so each pass needs a fresh painter; a second pass
    // on the same one would be shifted by another (5, 5).
    auto scene = [](Painter& p) {
        p.setRenderHint(RenderHintAntialiasing, true);
        p.setPen(Color(200, 0, 0));
        p.setBrush(Color(0, 120, 0));
        p.translate(5, 5);
        p.drawEllipse(Rect(0, 0, 40, 30));
        PainterPath path;
        path.moveTo(50, 10);
        path.lineTo(90, 10);
        path.lineTo(70, 60);
        path.closeSubpath();
        path.addText(10, 80, Font(), String(L"Chart"));
        p.drawPath(path);
        Point pts[] = {Point(0, 90), Point(30, 70), Point(60, 90)};
        p.setBrush(BrushTypeNone);
        p.drawPolyline(pts, 3);
        p.drawPoints(pts, 3);
        p.setFont(Font());
        p.drawText(Point(60, 80), String(L"42"));
    };
    // Qt rasterises a glyph slightly differently the first time (before its glyph cache
    // holds it), so a warm-up pass comes before the two images that are compared.
    QImage direct = blank(), replayed = blank(), warm = blank();
    {
        QtPainter p(&warm);
        scene(p);
    }
    {
        QtPainter p(&direct);
        scene(p);
    }
    RecordingPainter rec;
    scene(rec);
    {
        QtPainter p(&replayed);
        rec.replay(p);
    }
    int differing = 0;
    for (int y = 0; y < direct.height(); ++y)
        for (int x = 0; x < direct.width(); ++x)
            differing += direct.pixel(x, y) != replayed.pixel(x, y);
    EXPECT_EQ(differing, 0);
    // Two blank images would also agree, so this demands ink in more than 50 rows.
    EXPECT_GT(inkedRows(direct), 50);
}

TEST_F(HostQtPainter, BorrowedPainterStaysActive) {
    QImage img = blank();
    QPainter q(&img);
    {
        // Wraps a QPainter that is already active on the image; leaving this scope destroys the
        // wrapper but must not end q.
        QtPainter p(q);
        p.drawPoint(Point(3, 3));
    }
    EXPECT_TRUE(q.isActive());
    // Ends painting explicitly before the pixel is read, as q outlives the inner scope.
    q.end();
    EXPECT_EQ(img.pixel(3, 3), qRgb(0, 0, 0));
}
