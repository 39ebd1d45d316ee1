// chartplug-view under a comma-decimal locale: every gallery chart and a CSV file open.
#include "apps/chart/Chart.h"
#include "apps/chart/PluginLoader.h"
#include "apps/data/InputError.h"
#include "apps/description/DescriptionParser.h"
#include "apps/viewer/ChartLoader.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace chartplug;

namespace {

// QApplication has set the C library's locale from the environment; a German user's is
// set here by hand, as it would be for them.
class CommaLocale {
public:
    CommaLocale() : m_before(std::setlocale(LC_ALL, nullptr)) {
        m_installed = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~CommaLocale() { std::setlocale(LC_ALL, m_before.c_str()); }
    bool installed() const { return m_installed; }

private:
    std::string m_before;
    bool m_installed = false;
};

TEST(ViewerLocaleTest, OpensEveryExampleAndCsvFileInACommaDecimalLocale) {
    CommaLocale locale;
    ASSERT_TRUE(locale.installed()) << "de_DE.UTF-8 is not installed: run scripts/setup.sh";
    PluginLoader plugin(PluginLoader::locate(""));
    QDir examples(QStringLiteral(CHARTPLUG_EXAMPLES_DIR));
    QStringList inputs = examples.entryList({"*.json"}, QDir::Files, QDir::Name);
    inputs << QStringLiteral("data/stocks.csv") << QStringLiteral("data/stocks_2003_2008.csv");
    for (QString const& input : inputs) {
        std::string path = examples.filePath(input).toStdString();
        // A figure of several charts is chartplug-render's; the viewer shows one chart.
        if (input.endsWith(QLatin1String(".json")) &&
            DescriptionParser::parseFigureFile(path).isGrid)
            continue;
        try {
            ChartLoader::Loaded loaded = ChartLoader::load(path, {}, plugin);
            EXPECT_NE(loaded.chart, nullptr) << path;
        } catch (InputError const& e) {
            ADD_FAILURE() << path << ": " << e.what();
        }
    }
}

} // namespace
