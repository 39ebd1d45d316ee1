// Tests of the ticks of time, logarithmic and right axes, and of mapping a description's
// values into the graph's coordinates.
#include "apps/chart/AxisScale.h"
#include "apps/chart/ChartScales.h"
#include "apps/chart/LogTicks.h"
#include "apps/chart/ScaleMapping.h"
#include "apps/chart/TimeTicks.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <cmath>
#include <string>
#include <vector>

using chartplug::AxisScale;
using chartplug::AxisTicks;
using chartplug::TickFit;

namespace {

// Labels take 7 units a character, as a small font would: the tests do not depend on fonts.
TickFit fitOf(double length) {
    TickFit fit;
    fit.length = length;
    fit.extent = [](std::wstring const& label) { return 7.0 * double(label.size()); };
    fit.defaultExtent = 35.0;
    fit.gap = 10.0;
    return fit;
}

double secondsOf(char const* iso, QTimeZone const& zone = QTimeZone::utc()) {
    QDateTime t = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
    t.setTimeZone(zone);
    return chartplug::TimeTicks::secondsOf(t);
}

std::vector<std::wstring> labelsOf(AxisTicks const& ticks) {
    std::vector<std::wstring> labels;
    for (chartplug::AxisTick const& t : ticks.major)
        labels.push_back(t.label);
    return labels;
}

std::string joined(std::vector<std::wstring> const& labels) {
    std::string text;
    for (std::wstring const& l : labels)
        text += (text.empty() ? "" : " | ") + QString::fromStdWString(l).toStdString();
    return text;
}

chartplug::DataRow row(double x, double y) {
    chartplug::DataRow r;
    r.x = x;
    r.y = y;
    return r;
}

} // namespace

// Spans from seconds to decades: ticks on the calendar's boundaries, labels in the step's
// form, the day or year where it changes.
TEST(TimeTicks, FallOnCalendarBoundariesWithLabelsOfTheStep) {
    struct Case {
        char const* from;
        char const* to;
        double length;
        char const* labels;
    };
    Case const cases[] = {
        {"2024-03-12T14:30:00.2", "2024-03-12T14:30:01.4", 600, "12 Mar 14:30:00.5 | 14:30:01.0"},
        {"2024-03-12T14:30:00", "2024-03-12T14:30:20", 600,
         "12 Mar 14:30:00 | 14:30:05 | 14:30:10 | 14:30:15 | 14:30:20"},
        {"2024-03-12T09:30:00", "2024-03-12T14:00:00", 600,
         "12 Mar 10:00 | 11:00 | 12:00 | 13:00 | 14:00"},
        {"2024-03-12T20:00:00", "2024-03-13T04:00:00", 600,
         "12 Mar 20:00 | 21:00 | 22:00 | 23:00 | 13 Mar | 01:00 | 02:00 | 03:00 | 04:00"},
        {"2023-12-28T00:00:00", "2024-01-06T00:00:00", 600,
         "29 Dec 2023 | 31 Dec | 1 Jan 2024 | 3 Jan | 5 Jan"},
        {"2020-01-01T00:00:00", "2020-03-15T00:00:00", 600,
         "1 Jan 2020 | 15 Jan | 1 Feb | 15 Feb | 1 Mar | 15 Mar"},
        {"2023-03-01T00:00:00", "2024-10-01T00:00:00", 600,
         "Mar 2023 | May | Jul | Sep | Nov | Jan 2024 | Mar | May | Jul | Sep"},
        {"2020-01-01T00:00:00", "2022-09-30T00:00:00", 600,
         "Jan 2020 | Apr | Jul | Oct | Jan 2021 | Apr | Jul | Oct | Jan 2022 | Apr | Jul"},
        {"1975-01-01T00:00:00", "2024-01-01T00:00:00", 600,
         "1975 | 1980 | 1985 | 1990 | 1995 | 2000 | 2005 | 2010 | 2015 | 2020"},
        {"1500-01-01T00:00:00", "2024-01-01T00:00:00", 600,
         "1500 | 1550 | 1600 | 1650 | 1700 | 1750 | 1800 | 1850 | 1900 | 1950 | 2000"},
    };
    for (Case const& c : cases) {
        AxisTicks ticks = chartplug::TimeTicks::of(secondsOf(c.from), secondsOf(c.to),
                                                   QTimeZone::utc(), fitOf(c.length));
        EXPECT_EQ(joined(labelsOf(ticks)), c.labels) << c.from << " to " << c.to;
    }
}

// Ticks sit exactly on the boundaries, in the zone the description names: midnight in
// Berlin is 23:00 UTC in winter and 22:00 in summer.
TEST(TimeTicks, SitOnTheZonesMidnights) {
    QTimeZone const berlin(QByteArray("Europe/Berlin"));
    ASSERT_TRUE(berlin.isValid());
    AxisTicks ticks =
        chartplug::TimeTicks::of(secondsOf("2024-03-29T12:00:00", berlin),
                                 secondsOf("2024-04-02T12:00:00", berlin), berlin, fitOf(600));
    ASSERT_EQ(joined(labelsOf(ticks)),
              "29 Mar 12:00 | 30 Mar | 12:00 | 31 Mar | 12:00 | 1 Apr | 12:00 | 2 Apr | 12:00");
    EXPECT_EQ(ticks.major[1].at, secondsOf("2024-03-29T23:00:00"));
    EXPECT_EQ(ticks.major[3].at, secondsOf("2024-03-30T23:00:00"));
    EXPECT_EQ(ticks.major[4].at, secondsOf("2024-03-31T10:00:00"));
    EXPECT_EQ(ticks.major[5].at, secondsOf("2024-03-31T22:00:00"));
    EXPECT_EQ(chartplug::TimeTicks::text(secondsOf("2024-03-31T22:30:05"), berlin),
              L"2024-04-01 00:30:05 CEST");
    EXPECT_EQ(chartplug::TimeTicks::text(secondsOf("2024-03-31T22:30:05"), QTimeZone::utc()),
              L"2024-03-31 22:30:05");
}

// One decade to twenty: powers of ten, plain while they stay short, 10ⁿ beyond; minor
// ticks at 2-9 times them where a decade has room; labelled minors inside one decade.
TEST(LogTicks, PowersOfTenForSpansFromOneDecadeToTwenty) {
    QLocale::setDefault(QLocale::c()); // as a chart in the "C" locale paints
    struct Case {
        double lo;
        double hi;
        char const* labels;
        std::size_t minors;
    };
    Case const cases[] = {
        {std::log10(15.0), std::log10(95.0), "20 | 30 | 40 | 50 | 60 | 70 | 80 | 90", 0},
        {0.0, 1.0, "1 | 10", 8},
        {-2.0, 1.0, "0.01 | 0.1 | 1 | 10", 24},
        {-1.0, 5.0, "0.1 | 1 | 10 | 100 | 1000 | 10000 | 100000", 48},
        {-1.0, 6.0, "10⁻¹ | 10⁰ | 10¹ | 10² | 10³ | 10⁴ | 10⁵ | 10⁶", 56},
        {-10.0, 10.0, "10⁻⁹ | 10⁻⁶ | 10⁻³ | 10⁰ | 10³ | 10⁶ | 10⁹", 14},
    };
    for (Case const& c : cases) {
        AxisTicks ticks = chartplug::LogTicks::of(c.lo, c.hi, fitOf(400));
        EXPECT_EQ(joined(labelsOf(ticks)), c.labels) << c.lo << " to " << c.hi;
        EXPECT_EQ(ticks.minor.size(), c.minors) << c.lo << " to " << c.hi;
    }
}

// A twin-axis chart: the right series' values land in the left range by the right range,
// and the right scale gives them back; a log axis leaves out what it cannot place, once.
TEST(ScaleMapping, MapsRightAndLogarithmicValuesIntoTheGraphsCoordinates) {
    QLocale::setDefault(QLocale::c());
    chartplug::ChartDescription d;
    d.source = "c.json";
    d.yRange = std::make_pair(0.0, 10.0);
    chartplug::AxisDescription right;
    right.edge = AxisRight;
    right.range = std::make_pair(100.0, 1100.0);
    d.axes.push_back(right);
    chartplug::SeriesDescription left;
    left.kind = chartplug::SeriesKindCode::Line;
    left.rows = {row(1.0, 5.0), row(2.0, 7.0)};
    chartplug::SeriesDescription onRight = left;
    onRight.rightAxis = true;
    onRight.rows = {row(1.0, 600.0), row(2.0, 1100.0)};
    d.series = {left, onRight};

    chartplug::ScaleMapping::Result r = chartplug::ScaleMapping::apply(d);
    ASSERT_TRUE(r.mapped && r.scales.right);
    EXPECT_EQ(r.mapped->series[0].rows[1].y, 7.0);
    EXPECT_DOUBLE_EQ(r.mapped->series[1].rows[0].y, 5.0);
    EXPECT_DOUBLE_EQ(r.mapped->series[1].rows[1].y, 10.0);
    EXPECT_DOUBLE_EQ(r.scales.right->fromModel(2.5), 350.0);
    AxisTicks ticks = r.scales.right->ticks(0.0, 10.0, fitOf(400));
    ASSERT_GE(ticks.major.size(), 2u);
    EXPECT_EQ(ticks.major.front().label, L"100");
    EXPECT_DOUBLE_EQ(ticks.major.front().at, 0.0);
    EXPECT_EQ(ticks.major.back().label, L"1100");
    EXPECT_DOUBLE_EQ(ticks.major.back().at, 10.0);

    chartplug::ChartDescription logged = d;
    logged.axes = {right};
    logged.axes[0].edge = AxisLeft;
    logged.axes[0].scale = chartplug::AxisScaleKind::Log;
    logged.yRange.reset();
    logged.series = {left};
    logged.series[0].name = L"sales";
    logged.series[0].path = "series[0]";
    logged.series[0].rows = {row(1.0, 100.0), row(2.0, 0.0), row(3.0, -4.0), row(4.0, 0.01)};
    std::vector<std::string> warnings;
    r = chartplug::ScaleMapping::apply(logged, &warnings);
    ASSERT_TRUE(r.mapped);
    std::vector<chartplug::DataRow> const& rows = r.mapped->series[0].rows;
    EXPECT_EQ(rows[0].y, 2.0);
    EXPECT_TRUE(rows[1].empty && rows[2].empty);
    EXPECT_EQ(rows[3].y, -2.0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "c.json: series[0] 'sales': 2 values at or below zero left out: a "
                           "logarithmic axis has no place for them");
    EXPECT_DOUBLE_EQ(r.scales.y.fromModel(1.0), 10.0);
}

// Categories and dates placed by row: the status line names the nearest position's text.
TEST(ChartScales, PositionsWithTextsReadAsTheirTexts) {
    QLocale::setDefault(QLocale::c());
    chartplug::ChartDescription d;
    chartplug::AxisDescription bottom;
    bottom.textLabels = {L"2003-09-19", L"", L"2003-09-23"};
    d.axes.push_back(bottom);
    chartplug::ChartScales const scales = chartplug::ChartScales::of(d);
    EXPECT_TRUE(scales.x.isLinear());
    EXPECT_EQ(scales.x.text(1.6), L"2003-09-23");
    EXPECT_EQ(scales.x.text(-0.4), L"2003-09-19");
    EXPECT_EQ(scales.x.text(1.0), L"1"); // a position without a text
    EXPECT_EQ(scales.x.text(7.25), L"7.25");
}
