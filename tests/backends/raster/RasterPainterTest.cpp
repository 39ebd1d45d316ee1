// Tests that the raster backend draws what the plain Qt backend draws, call for call.
#include "backends/raster/RasterPainter.h"
#include "backends/qt/QtPainter.h"
#include "common/ImageDifference.h"
#include "hostkit/GuiApplication.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>

using chartplug::QtPainter;
using chartplug::RasterPainter;
using chartplug::RasterPainterOptions;

namespace {

using Scene = std::function<void(Painter&)>;

QImage render(Scene const& scene, RasterPainterOptions const& options,
              QImage::Format format = QImage::Format_RGB32) {
    QImage img(160, 120, format);
    img.fill(Qt::white);
    RasterPainter p(&img, options);
    scene(p);
    return img;
}

// plain: through the plain Qt backend; otherwise the raster one with its default options.
QImage render(Scene const& scene, bool plain, QImage::Format format = QImage::Format_RGB32) {
    if (!plain)
        return render(scene, RasterPainterOptions(), format);
    QImage img(160, 120, format);
    img.fill(Qt::white);
    QtPainter p(&img);
    scene(p);
    return img;
}

using chartplug::testsupport::maxChannelDifference;

void polylinePieces(Painter& p) {
    // A series as the line element draws it: pieces of two segments, mapped to device units.
    p.setPen(Pen(Color(31, 119, 180), 1.0));
    for (int i = 0; i < 60; i += 2) {
        PainterPath piece;
        piece.moveTo(5 + i * 2.5, 60 + 40 * std::sin(i * 0.2));
        piece.lineTo(5 + (i + 1) * 2.5, 60 + 40 * std::sin((i + 1) * 0.2));
        piece.lineTo(5 + (i + 2) * 2.5, 60 + 40 * std::sin((i + 2) * 0.2));
        p.drawPath(piece);
    }
}

void markers(Painter& p) {
    for (int i = 0; i < 40; ++i) {
        if (i == 17) {
            p.setBrush(Color(255, 255, 0));
            p.setPen(Color(255, 255, 0));
        } else {
            p.setBrush(BrushTypeNone);
            p.setPen(Color(31, 119, 180));
        }
        Matrix const m = p.matrix();
        p.resetMatrix();
        // Corners on sixteenths of a pixel, where a stamp is the drawn marker.
        double const x = 4 + i * 3.75, y = 50 + (i * 7 % 40);
        p.drawEllipse(Rect(x - 3, y - 3, 6, 6));
        p.setMatrix(m, false);
    }
}

void decorations(Painter& p) {
    p.setPen(PenTypeNone);
    p.setBrush(Color(240, 240, 255));
    p.drawRect(Rect(2, 2, 156, 20));
    p.setBrush(BrushTypeNone);
    p.save();
    p.setFont(Font());
    p.setPen(Color(0, 0, 0));
    p.drawText(Point(10, 16), String(L"Title 1,000"));
    p.restore();
    // After the restore the painter's own font is back; a default Font must still apply.
    p.save();
    p.setFont(Font());
    p.drawText(Point(90, 16), String(L"0.5"));
    p.restore();
    p.translate(20, 100);
    p.rotate(-30);
    p.setPen(Pen(Color(200, 0, 0), 1.0));
    p.drawLine(Point(0, 0), Point(40, 0));
    p.resetMatrix();
    Point const ticks[] = {Point(10, 110), Point(10, 115), Point(30, 110), Point(30, 115)};
    p.drawLines(ticks, 4);
}

// A dense series in several pens and clips, markers between some of its parts: every
// reason for the line thread to wait.
void denseInParts(Painter& p) {
    p.setRenderHint(RenderHintAntialiasing, true);
    for (int part = 0; part < 3; ++part) {
        p.setPen(Pen(part == 1 ? Color(200, 30, 30, 160) : Color(31, 119, 180), 1.0));
        if (part == 2)
            p.setClipRect(Rect(10.5, 20.5, 120, 70));
        for (int i = 0; i < 3000; i += 2) {
            PainterPath piece;
            for (int k = 0; k < 3; ++k) {
                double const x = 5 + part * 50 + (i + k) * 0.015;
                double const y = 60 + 40 * std::sin((i + k) * 0.37);
                k == 0 ? piece.moveTo(x, y) : piece.lineTo(x, y);
            }
            p.drawPath(piece);
        }
        if (part > 0) // the first pen change follows lines still being drawn
            markers(p);
    }
}

// Pieces that each start a hair's breadth from where the last one ended: the same point to
// QPointF's fuzzy ==, not in the rasteriser's fixed point (the ends lie on its steps). Each
// piece is drawn from its own first point, on whichever thread.
void nearlyJoinedPieces(Painter& p) {
    p.setRenderHint(RenderHintAntialiasing, true);
    p.setPen(Pen(Color(31, 119, 180), 1.0));
    for (int i = 0; i < 240; ++i) {
        double const x = 5 + i * 0.5;
        PainterPath piece;
        piece.moveTo(x - 1e-11, 30 + (i % 7) * 5);
        piece.lineTo(x + 0.25, 90 - (i % 5) * 9);
        piece.lineTo(x + 0.5, 30 + ((i + 1) % 7) * 5);
        p.drawPath(piece);
    }
}

// Dense pieces interrupted by points that are not finite (such a segment draws nothing but
// ends the run it cuts) and by pieces far off in other columns, after which the dense
// pieces go on from where they were: the run ends there on every thread alike, whether
// the thread draws the far pieces or passes over them.
void denseWithInterruptions(Painter& p) {
    p.setRenderHint(RenderHintAntialiasing, true);
    p.setPen(Pen(Color(31, 119, 180), 1.0));
    double const nan = std::nan(""), inf = HUGE_VAL;
    for (int i = 0; i < 6000; i += 2) {
        PainterPath piece;
        for (int k = 0; k < 3; ++k) {
            double x = 5 + (i + k) * 0.025;
            double const y = 60 + 40 * std::sin((i + k) * 0.37);
            if ((i + k) % 701 == 0)
                x = nan;
            else if ((i + k) % 997 == 0)
                x = (i / 2) % 2 ? inf : -inf;
            k == 0 ? piece.moveTo(x, y) : piece.lineTo(x, y);
        }
        p.drawPath(piece);
        // Enough far pieces in a row that some thread passes over them in whole blocks.
        for (int k = 0; i % 1000 == 10 && k < 200; ++k) {
            PainterPath far;
            far.moveTo(113.2, 20 + k % 80);
            far.lineTo(113.3, 100 - k % 80);
            p.drawPath(far);
        }
    }
}

// Pieces between changes of clip, hints and pen (directly and through save and restore):
// each piece is drawn with the state of its own call.
void piecesBetweenStateChanges(Painter& p) {
    p.setRenderHint(RenderHintAntialiasing, true);
    polylinePieces(p);
    p.setClipRect(Rect(30.5, 10, 60, 100));
    p.translate(0, 7);
    polylinePieces(p);
    p.setRenderHint(RenderHintAntialiasing, false);
    polylinePieces(p);
    p.setRenderHint(RenderHintAntialiasing, true);
    p.save();
    p.setClipRect(Rect(0, 0, 160, 120));
    p.setPen(Pen(Color(200, 30, 30), 0.5));
    p.drawLine(Point(3, 3), Point(150, 110));
    p.restore();
    p.translate(0, 7);
    polylinePieces(p); // the restored clip, the pieces' own pen
    p.save();
    p.resetMatrix();
    polylinePieces(p);
    p.restore();
    polylinePieces(p); // moved again by the restored matrix
}

// Thousands of markers, as a big scatter plot stamps them, piled up where many overlap:
// across the image's edges and the stripes of rows, in more styles than the sprites keep,
// under changing clips, with lines and text drawn over some of them.
void manyMarkers(Painter& p) {
    p.setRenderHint(RenderHintAntialiasing, true);
    std::uint64_t state = 7;
    auto const next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(state >> 11) / double(std::uint64_t(1) << 53);
    };
    for (int i = 0; i < 4000; ++i) {
        if (i == 1500)
            p.setClipRect(Rect(20.5, 10, 100, 90));
        if (i == 2500)
            p.setClipRect(Rect(0, 0, 160, 120));
        // Mostly one style; now and then one of twelve others, as selected points are.
        int const style = i % 61 == 0 ? 1 + (i / 61) % 12 : 0;
        Color const colour(20 * style, 119, style % 3 ? 180 : 60, style % 4 == 3 ? 150 : 255);
        if (style % 2)
            p.setBrush(colour);
        else
            p.setBrush(BrushTypeNone);
        p.setPen(colour);
        double const s = 2 + style % 3;
        double const x = i < 3000 ? -8 + next() * 176 : 70 + next() * 6;
        double const y = i < 3000 ? -8 + next() * 136 : 50 + next() * 6;
        Matrix const m = p.matrix();
        p.resetMatrix();
        if (i % 3 == 0)
            p.drawRect(Rect(x - s, y - s, 2 * s, 2 * s));
        else
            p.drawEllipse(Rect(x - s, y - s, 2 * s, 2 * s));
        p.setMatrix(m, false);
        if (i % 700 == 350) {
            p.setPen(Pen(Color(200, 30, 30), 1.0));
            p.drawLine(Point(0, y), Point(160, 120 - y));
        }
        if (i == 3500)
            p.drawText(Point(60, 60), String(L"over"));
    }
}

} // namespace

class RasterBackend : public ::testing::Test {
protected:
    void SetUp() override { chartplug::ensureGuiApplication(); }
};

// Lines drawn by the backend's own rasteriser, markers stamped, state applied lazily: the
// same pixels as drawing every call through QPainter, in both 32-bit formats, clipped or not.
TEST_F(RasterBackend, OptimisedDrawsThePlainPicture) {
    struct Case {
        char const* name;
        Scene scene;
        int tolerance; // stamped markers: 8-bit rounding of blending a marker once
    };
    Case const cases[] = {
        {"pieces", polylinePieces, 0},
        {"clipped pieces",
         [](Painter& p) {
             p.setRenderHint(RenderHintAntialiasing, true);
             p.setClipRect(Rect(20.4, 30.6, 90.2, 50.5));
             polylinePieces(p);
         },
         0},
        {"antialiased pieces and markers",
         [](Painter& p) {
             p.setRenderHint(RenderHintAntialiasing, true);
             polylinePieces(p);
             markers(p);
         },
         2},
        {"markers under a clip",
         [](Painter& p) {
             p.setRenderHint(RenderHintAntialiasing, true);
             p.setClipRect(Rect(10, 55, 100, 20));
             markers(p);
         },
         2},
        {"decorations", decorations, 0},
        {"pieces between state changes", piecesBetweenStateChanges, 0},
        {"everything, clipped by a region",
         [](Painter& p) {
             p.setRenderHint(RenderHintAntialiasing, true);
             decorations(p);
             p.setClipRegion(Region(Rect(0, 40, 120, 60)));
             polylinePieces(p);
             markers(p);
         },
         2},
    };
    for (Case const& c : cases) {
        for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            QImage const plain = render(c.scene, true, format);
            QImage const optimised = render(c.scene, false, format);
            EXPECT_LE(maxChannelDifference(plain, optimised), c.tolerance)
                << c.name << ", format " << format;
        }
    }
}

namespace {

// The picture of `scene` drawn with the lines on threads of their own (one, or several
// sharing the columns; from the first segment on, or from one in the middle of a dense
// run) is the one drawn all on the drawing thread, which it returns.
QImage expectTheLineThreadsDrawTheSame(Scene const& scene, QImage::Format format,
                                       std::string const& name) {
    struct Threads {
        std::size_t threshold;
        unsigned threads;
        int stripeWidth;
    };
    Threads const variants[] = {{1, 1, 32},  {1, 2, 32}, {1, 3, 4},
                                {250, 2, 4}, {1, 4, 1},  {1, 0, 32}};
    RasterPainterOptions inline_;
    inline_.lineThreadThreshold = std::size_t(-1);
    QImage const picture = render(scene, inline_, format);
    for (Threads const& variant : variants) {
        RasterPainterOptions threaded;
        threaded.lineThreadThreshold = variant.threshold;
        threaded.lineThreads = variant.threads;
        threaded.lineStripeWidth = variant.stripeWidth;
        EXPECT_EQ(render(scene, threaded, format), picture)
            << name << ", format " << format << ", " << variant.threads << " threads from segment "
            << variant.threshold;
    }
    return picture;
}

} // namespace

// Every pixel sees the same strokes in the same order on whichever threads, so the
// pictures are identical.
TEST_F(RasterBackend, TheLineThreadsDrawTheSamePicture) {
    Scene const scenes[] = {polylinePieces, denseInParts, nearlyJoinedPieces, decorations,
                            [](Painter& p) {
                                p.setRenderHint(RenderHintAntialiasing, true);
                                decorations(p);
                                p.setClipRegion(Region(Rect(0, 40, 120, 60)));
                                denseInParts(p);
                            }};
    int index = 0;
    for (Scene const& scene : scenes) {
        for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            QImage const picture =
                expectTheLineThreadsDrawTheSame(scene, format, "scene " + std::to_string(index));
            // And all are the plain picture up to the blending of dense runs.
            EXPECT_LE(maxChannelDifference(render(scene, true, format), picture), 8)
                << "scene " << index << ", format " << format;
        }
        ++index;
    }
}

namespace {

int threadsOfThisProcess() {
    return int(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                             std::filesystem::directory_iterator()));
}

} // namespace

// No line threads: everything is drawn on the caller's thread, and none is started however
// dense the lines.
TEST_F(RasterBackend, NoLineThreadsStartsNone) {
    RasterPainterOptions none;
    none.lineThreadThreshold = 1;
    none.lineThreads = 0;
    int const before = threadsOfThisProcess();
    QImage const picture = render(denseInParts, none);
    EXPECT_EQ(threadsOfThisProcess(), before);
    EXPECT_NE(picture.pixel(40, 60), qRgb(255, 255, 255));
}

// A thread passes over the pieces outside its columns a dozen at a time; neither that nor
// points that are not finite (Qt leaves them out of a path, so no plain picture to compare
// with) may change the runs it draws.
TEST_F(RasterBackend, TheLineThreadsEndRunsWhereOthersDraw) {
    QImage const picture = expectTheLineThreadsDrawTheSame(denseWithInterruptions,
                                                           QImage::Format_RGB32, "interrupted");
    EXPECT_NE(picture.pixel(40, 60), qRgb(255, 255, 255));
}

// A caller drawing on the underlying QPainter sees everything drawn so far, and the backend
// takes the painter's state back before its next call.
TEST_F(RasterBackend, LendingThePainterKeepsTheOrder) {
    QImage img(60, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    RasterPainterOptions threaded; // the drawn line must have reached the image all the same
    threaded.lineThreadThreshold = 1;
    {
        RasterPainter p(&img, threaded);
        p.setRenderHint(RenderHintAntialiasing, true);
        p.setPen(Pen(Color(0, 0, 0), 1.0));
        Point const dense[] = {Point(10.01, 5), Point(10.02, 35), Point(10.03, 5), Point(10.04, 35),
                               Point(10.05, 5), Point(10.06, 35), Point(10.07, 5), Point(10.08, 35),
                               Point(10.09, 5), Point(10.1, 35)};
        p.drawPolyline(dense, 10); // a dense run, pending until something else draws
        QPainter& q = p.qpainter();
        EXPECT_NE(img.pixel(10, 20), qRgb(255, 255, 255));
        q.translate(30, 0);
        q.fillRect(QRectF(0, 0, 5, 5), Qt::red);
        // The translation the borrower left is the backend's matrix now.
        EXPECT_EQ(p.matrix(), Matrix(1, 0, 0, 1, 30, 0));
        p.resetMatrix();
        p.setBrush(Color(0, 0, 255));
        p.setPen(PenTypeNone);
        p.drawRect(Rect(50, 30, 5, 5));
    }
    EXPECT_EQ(img.pixel(32, 2), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(52, 32), qRgb(0, 0, 255));
}

// Markers blended on threads, each writing its own stripes of rows, leave every pixel
// as stamping all of them on the drawing thread does, bit for bit.
TEST_F(RasterBackend, TheMarkerThreadsStampTheSamePicture) {
    struct Threads {
        std::size_t threshold;
        unsigned threads;
        int stripeHeight;
    };
    Threads const variants[] = {{1, 1, 32}, {1, 2, 1}, {1, 3, 4}, {1000, 4, 32}, {1, 4, 8}};
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        RasterPainterOptions inline_;
        inline_.markerThreads = 0;
        QImage const picture = render(manyMarkers, inline_, format);
        for (Threads const& variant : variants) {
            RasterPainterOptions threaded;
            threaded.markerThreadThreshold = variant.threshold;
            threaded.markerThreads = variant.threads;
            threaded.markerStripeHeight = variant.stripeHeight;
            EXPECT_EQ(render(manyMarkers, threaded, format), picture)
                << "format " << format << ", " << variant.threads << " threads of "
                << variant.stripeHeight << " rows from marker " << variant.threshold;
        }
    }
}

// No marker threads: every marker is stamped on the caller's thread, and none is started.
TEST_F(RasterBackend, NoMarkerThreadsStartsNone) {
    RasterPainterOptions none;
    none.markerThreadThreshold = 1;
    none.markerThreads = 0;
    int const before = threadsOfThisProcess();
    QImage const picture = render(manyMarkers, none);
    EXPECT_EQ(threadsOfThisProcess(), before);
    EXPECT_NE(picture.pixel(73, 53), qRgb(255, 255, 255));
}

// Saves that reach the QPainter only when a clip, a hint or a font changes inside them, or
// when the painter is lent: every restore still brings back what the plain backend brings
// back, nested or not.
TEST_F(RasterBackend, RestoresBringBackClipHintsAndFont) {
    auto scene = [](Painter& p, QPainter& (*lend)(Painter&)) {
        p.setRenderHint(RenderHintAntialiasing, true);
        p.setPen(Pen(Color(0, 0, 0), 1.0));
        auto across = [&p](double y) { p.drawLine(Point(2, y), Point(158, y + 7.3)); };
        p.save();
        p.setBrush(Color(200, 30, 30));
        p.save();
        p.setClipRect(Rect(20, 10, 50, 30));
        p.drawRect(Rect(10, 5, 100, 50));
        p.restore();
        across(20.5); // unclipped again, the brush still red
        p.drawRect(Rect(120, 5, 20, 10));
        p.restore();
        p.drawRect(Rect(120, 20, 20, 10)); // no brush
        p.save();
        p.setRenderHint(RenderHintAntialiasing, false);
        across(40.3);
        p.restore();
        across(50.3);
        p.save();
        Font big;
        big.setPointSize(20);
        p.setFont(big);
        p.drawText(Point(10, 80), String(L"big"));
        p.restore();
        p.drawText(Point(80, 80), String(L"small"));
        p.save();
        lend(p).setClipRect(QRect(0, 0, 30, 30));
        p.restore();
        across(90.5);
    };
    QImage plain(160, 120, QImage::Format_RGB32), optimised(160, 120, QImage::Format_RGB32);
    plain.fill(Qt::white);
    optimised.fill(Qt::white);
    {
        QtPainter p(&plain);
        scene(p, [](Painter& q) -> QPainter& { return static_cast<QtPainter&>(q).qpainter(); });
    }
    {
        RasterPainter p(&optimised);
        scene(p, [](Painter& q) -> QPainter& { return static_cast<RasterPainter&>(q).qpainter(); });
    }
    EXPECT_EQ(maxChannelDifference(plain, optimised), 0);
}
