// SPDX-License-Identifier: GPL-3.0-or-later
#include "Regional.h"

#include <gtest/gtest.h>

using namespace Payquill;

namespace {

TEST(Regional, WritesUsDatesAndDollars)
{
    // With no locale given the regional writes US forms: short dates carry no leading zeros
    // ("1/5/2027") and amounts are grouped dollars with two decimals.
    const FixedRegional us(QDate(2026, 12, 17));
    EXPECT_EQ(us.todayShortDate(), u"12/17/2026");
    EXPECT_EQ(us.shortDate(QDate(2027, 1, 5)), u"1/5/2027");
    EXPECT_EQ(us.currency(1234.5), u"$1,234.50");
    EXPECT_EQ(us.currency(0.05), u"$0.05");
}

TEST(Regional, FollowsOtherLocalesWithAFourDigitYear)
{
    const FixedRegional de(QDate(2026, 12, 17), QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(de.todayShortDate(), u"17.12.2026");
    // The German currency form groups with a point, uses a decimal comma and puts the euro sign
    // after a no-break space.
    EXPECT_EQ(de.currency(1234.5), QStringLiteral("1.234,50\u00a0\u20ac"));
}

TEST(Regional, TodaysDateFollowsTheDay)
{
    FixedRegional regional(QDate(2026, 12, 31));
    EXPECT_EQ(regional.todayShortDate(), u"12/31/2026");
    // setToday changes what todayShortDate writes, here across a year's end.
    regional.setToday(QDate(2027, 1, 1));
    EXPECT_EQ(regional.todayShortDate(), u"1/1/2027");
}

TEST(Regional, TheBareCLocaleWritesUsForms)
{
    // The tests run with LC_ALL=C.UTF-8.
    const SystemRegional system;
    // Under that locale the system regional still reports en_US and writes US dollars, and today()
    // is the current date.
    EXPECT_EQ(system.locale().name(), u"en_US");
    EXPECT_EQ(system.currency(2), u"$2.00");
    EXPECT_EQ(system.today(), QDate::currentDate());
}

} // namespace
