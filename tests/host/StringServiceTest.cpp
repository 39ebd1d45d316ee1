// Tests of String conversion, the string service and the "%L1" number formatter.
#include "host/QFormat.h"
#include "host/StaticStringTable.h"
#include "host/String.h"
#include "host/StringLoader.h"

#include <QLocale>

#include <gtest/gtest.h>

// Checks wide-string conversion, the lookup of strings by numeric id, and number formatting
// through a looked-up template. An id is the table number shifted left by 16 plus the entry
// number. A StaticStringTable registers its entries with the shared StringLoader for as long as it
// lives, and QFormat takes an id and fills the placeholder of its text. Qt's default locale is
// process-wide and decides the locale-aware results, so the formatting fixture sets and restores
// it.
TEST(HostString, WideStringRoundTrip) {
    std::wstring text = L"Größe µm ∑";
    String s(text);
    EXPECT_EQ(s.toStdWString(), text);
    EXPECT_EQ(QString(s), QString::fromStdWString(text));
    EXPECT_TRUE(String(static_cast<wchar_t const*>(nullptr)).isEmpty());
    EXPECT_EQ(String(L"abc"), String(QStringLiteral("abc")));
}

TEST(HostStringLoader, TablesRegisterByNumberAndUnregister) {
    unsigned const table = 901;
    unsigned const base = table << 16;
    EXPECT_EQ(StringLoader::instance().load(base), L"");
    {
        // Full ids and entry numbers are both accepted; a foreign table's id is not.
        StaticStringTable t(
            table, {{base + 0, L"%L1"}, {1, L""}, {2, L"Arial"}, {(902u << 16) + 3, L"stray"}});
        EXPECT_EQ(StringLoader::instance().load(base + 0), L"%L1");
        // Entry 1 is an empty string, which load also returns for an unknown id, so only contains
        // can show that it is registered.
        EXPECT_TRUE(StringLoader::instance().contains(base + 1));
        EXPECT_EQ(StringLoader::instance().load(base + 2), L"Arial");
        EXPECT_EQ(StringLoader::instance().load(base + 9), L"");
        EXPECT_EQ(StringLoader::instance().load((902u << 16) + 3), L"");
        {
            // A second table with the same number hides entry 2 of the first while it lives; its
            // destruction must bring Arial back.
            StaticStringTable newer(table, {{2, L"Liberation Sans"}});
            EXPECT_EQ(StringLoader::instance().load(base + 2), L"Liberation Sans");
        }
        EXPECT_EQ(StringLoader::instance().load(base + 2), L"Arial");
    }
    EXPECT_FALSE(StringLoader::instance().contains(base));
}

namespace {

class HostQFormat : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(m_saved); }

    // Constructed before SetUp runs, so it holds the default locale from before the test.
    QLocale m_saved;
    StaticStringTable m_table{903, {{0, L"%L1"}, {1, L"x = %L1 m"}}};
};

} // namespace

TEST_F(HostQFormat, FillsThePlaceholderInTheCLocale) {
    unsigned const id = 903u << 16;
    struct Case {
        double value;
        int width;
        char format;
        int precision;
        wchar_t const* expected;
    };
    // At width 6 the three characters of 3.5 get three pad characters in front.
    for (Case c : {Case{1234.5, 0, 'f', 2, L"1234.50"}, Case{-0.125, 0, 'f', 1, L"-0.1"},
                   Case{12345.678, 0, 'e', 2, L"1.23e+04"}, Case{0.00042, 0, 'e', 2, L"4.20e-04"},
                   Case{3.5, 6, 'f', 1, L"   3.5"}, Case{0, 0, 'f', 0, L"0"}})
        EXPECT_EQ(QFormat(id, true).arg(c.value, c.width, c.format, c.precision, QChar(' ')),
                  String(c.expected))
            << c.value;
    EXPECT_EQ(QFormat(id + 1, true).arg(2.25, 0, 'f', 2, QChar(' ')), String(L"x = 2.25 m"));
    // Unknown ids fall back to a bare placeholder.
    EXPECT_EQ(QFormat(id + 50, true).arg(2, 0, 'f', 1, QChar(' ')), String(L"2.0"));
}

TEST_F(HostQFormat, UsesTheCurrentLocaleOnlyWhenLocaleAware) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    unsigned const id = 903u << 16;
    EXPECT_EQ(QFormat(id, true).arg(1234.5, 0, 'f', 2, QChar(' ')), String(L"1.234,50"));
    // The locale supplies the exponent letter too: E in German, e in the C locale.
    EXPECT_EQ(QFormat(id, true).arg(12345.678, 0, 'e', 2, QChar(' ')), String(L"1,23E+04"));
    EXPECT_EQ(QFormat(id, false).arg(1234.5, 0, 'f', 2, QChar(' ')), String(L"1234.50"));
}
