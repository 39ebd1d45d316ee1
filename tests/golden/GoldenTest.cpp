// Golden images: every example chart rendered in-process and compared with its reference.
//
// Regenerate the references after a deliberate change of the look:
//   CHARTPLUG_UPDATE_GOLDEN=1 ctest --test-dir BUILD -R 'Gallery\.'
// then look at tests/golden/reference/*.png before committing them.
#include "ImageComparison.h"

#include "apps/chart/FigureBuilder.h"
#include "apps/chart/PluginLoader.h"
#include "apps/description/DescriptionParser.h"
#include "apps/rendering/Renderer.h"
#include "hostkit/GuiApplication.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using chartplug::test::compareImages;
using chartplug::test::ImageComparison;

// Supplies the parameters of the Gallery tests and runs before the first of them, so it must not
// depend on anything render() sets up. Sorting by name keeps the test order the same on every file
// system.
std::vector<std::string> exampleNames() {
    std::vector<std::string> names;
    QDir examples(QStringLiteral(CHARTPLUG_EXAMPLES_DIR));
    // completeBaseName() drops just the last suffix: "a.b.json" yields "a.b", from which render()
    // can rebuild the file name.
    for (QString const& file :
         examples.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        names.push_back(QFileInfo(file).completeBaseName().toStdString());
    return names;
}

chartplug::PluginLoader const& plugin() {
    // Loaded on the first call and shared by all renderings of the process.
    static chartplug::PluginLoader const loaded(chartplug::PluginLoader::locate(""));
    return loaded;
}

// Exactly "1" switches to writing references; unset, empty, "0" or "true" all leave the tests
// comparing.
bool updating() {
    char const* v = std::getenv("CHARTPLUG_UPDATE_GOLDEN");
    return v && std::string(v) == "1";
}

QString referencePath(std::string const& name) {
    return QStringLiteral(CHARTPLUG_GOLDEN_REFERENCE_DIR "/") + QString::fromStdString(name) +
           QStringLiteral(".png");
}

// Creates the output folder on demand, as saving an image does not create missing folders.
QString outputPath(std::string const& name, char const* suffix) {
    QDir().mkpath(QStringLiteral(CHARTPLUG_GOLDEN_OUTPUT_DIR));
    return QStringLiteral(CHARTPLUG_GOLDEN_OUTPUT_DIR "/") + QString::fromStdString(name) +
           QLatin1String(suffix);
}

QImage render(std::string const& name) {
    // Comes first because Qt needs its application object before fonts and text can be used for
    // painting.
    chartplug::ensureGuiApplication();
    std::string path = CHARTPLUG_EXAMPLES_DIR "/" + name + ".json";
    chartplug::FigureDescription description = chartplug::DescriptionParser::parseFigureFile(path);
    std::unique_ptr<chartplug::Figure> figure =
        chartplug::FigureBuilder::build(description, plugin());
    return chartplug::Renderer::renderImage(*figure);
}

class Gallery : public ::testing::TestWithParam<std::string> {};

TEST_P(Gallery, MatchesReferenceImage) {
    std::string const name = GetParam();
    QImage actual = render(name);
    // Checked before the update branch, so a failed rendering cannot replace a good reference.
    ASSERT_FALSE(actual.isNull());
    // GTEST_SKIP() leaves the test here, so an update run reports its tests as skipped, not
    // passed.
    if (updating()) {
        ASSERT_TRUE(actual.save(referencePath(name), "PNG"));
        GTEST_SKIP() << "reference written: " << referencePath(name).toStdString();
    }
    // A missing or unreadable file gives a null image, which skips the test instead of failing it.
    QImage reference(referencePath(name));
    if (reference.isNull())
        GTEST_SKIP() << "no reference image " << referencePath(name).toStdString()
                     << "; create it with CHARTPLUG_UPDATE_GOLDEN=1";
    ImageComparison c = compareImages(actual, reference);
    // The images are saved before the assertions, since a failed ASSERT_TRUE ends the test. With
    // different sizes compareImages() returns early and there is no difference image to save.
    if (!c.matches()) {
        actual.save(outputPath(name, "-actual.png"), "PNG");
        if (c.sameSize)
            c.difference.save(outputPath(name, "-diff.png"), "PNG");
    }
    // Has to precede the share check: on a size mismatch the total stays 0, the share is 0.0, and
    // the limit below would be met.
    ASSERT_TRUE(c.sameSize) << name << ": rendered " << actual.width() << "x" << actual.height()
                            << ", reference " << reference.width() << "x" << reference.height();
    EXPECT_LE(c.changedShare(), chartplug::test::ChangedShareLimit)
        << name << ": " << c.changed << " of " << c.total << " pixels changed; see "
        << outputPath(name, "-diff.png").toStdString();
}

// googletest accepts only letters, digits and underscores here, so "bar-chart" becomes
// "bar_chart". Names must stay unique afterwards: "a-b" and "a_b" side by side would clash.
std::string testName(::testing::TestParamInfo<std::string> const& info) {
    std::string s = info.param;
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return s;
}

INSTANTIATE_TEST_SUITE_P(Examples, Gallery, ::testing::ValuesIn(exampleNames()), testName);

// --- the comparison itself -------------------------------------------------------------

QImage filled(QColor colour) {
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

TEST(ImageComparison, CountsOnlyChannelsBeyondTheTolerance) {
    struct Case {
        QColor changedTo;
        long expectedChanged;
    };
    QColor const base(100, 100, 100);
    // The comparison is strict: 164 - 100 = 64 is tolerated, 165 - 100 = 65 is not. 35 is also 65
    // away, downwards, and alpha falls from 255 to 30.
    Case const cases[] = {
        {QColor(100, 100, 100), 0},
        {QColor(164, 100, 100), 0},    // exactly the tolerance
        {QColor(165, 100, 100), 1},    // one count more
        {QColor(100, 100, 35), 1},     // downwards too
        {QColor(100, 100, 100, 30), 1} // alpha counts
    };
    for (Case const& c : cases) {
        QImage reference = filled(base);
        QImage actual = filled(base);
        actual.setPixelColor(3, 4, c.changedTo);
        ImageComparison r = compareImages(actual, reference);
        EXPECT_EQ(r.changed, c.expectedChanged) << c.changedTo.name(QColor::HexArgb).toStdString();
        EXPECT_EQ(r.total, 200);
        if (c.expectedChanged > 0) {
            EXPECT_EQ(r.difference.pixelColor(3, 4), QColor(255, 0, 0));
        }
    }
}

TEST(ImageComparison, MatchesUpToHalfAPercentOfChangedPixels) {
    QImage reference(100, 100, QImage::Format_ARGB32);
    reference.fill(Qt::white);
    QImage actual = reference.copy();
    // 50 of 100 x 100 pixels is a share of 0.005, exactly the limit, which still matches.
    for (int i = 0; i < 50; ++i) // 0.5 %: still a match
        actual.setPixelColor(i, 0, Qt::black);
    EXPECT_TRUE(compareImages(actual, reference).matches());
    // Taken from the next row so that it is a new pixel: 51 changed pixels make 0.0051.
    actual.setPixelColor(0, 1, Qt::black); // one more
    EXPECT_FALSE(compareImages(actual, reference).matches());
}

TEST(ImageComparison, DifferentSizesNeverMatch) {
    // The second image is left unfilled; its contents do not matter because the sizes are compared
    // before any pixel is read.
    ImageComparison r = compareImages(filled(Qt::white), QImage(20, 11, QImage::Format_ARGB32));
    EXPECT_FALSE(r.sameSize);
    EXPECT_FALSE(r.matches());
}

} // namespace
