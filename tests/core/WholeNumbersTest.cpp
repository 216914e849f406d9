// SPDX-License-Identifier: GPL-3.0-or-later
#include "WholeNumbers.h"
#include "ErrorOf.h"
#include "NumberedError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Payquill;

namespace {

// toInteger rounds a double to the nearest qint16 and sends exact halves to the even neighbour:
// 2.5 gives 2, 1.5 gives 2 and -2.5 gives -2. -32768.5 rounds to -32768 and so stays in range, and
// -7.6 simply rounds to -8.
TEST(WholeNumber, RoundsHalvesToTheEvenNeighbour)
{
    const struct
    {
        double in;
        qint16 out;
    } cases[] = {
        { 0.5, 0 },
        { 1.5, 2 },
        { 2.5, 2 },
        { -0.5, 0 },
        { -1.5, -2 },
        { -2.5, -2 },
        { 2.4999, 2 },
        { 2.5001, 3 },
        { 32767, 32767 },
        { 32767.4, 32767 },
        { -32768, -32768 },
        { -32768.5, -32768 },
        { 3, 3 },
        { -7.6, -8 },
        { 32766.5, 32766 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(toInteger(c.in), c.out) << c.in;
}

TEST(WholeNumber, OverflowsOutsideSixteenBits)
{
    // Each value rounds to something outside qint16: 32767.5 goes to the even 32768 and -32768.51
    // to -32769. Infinity and NaN are overflows too, not type mismatches.
    for (double v : { 32767.5, 32768.0, -32768.51, -32769.0, 1e300,
             std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN() })
        EXPECT_EQ(errorOf([&] { toInteger(v); }), ErrorNumber::Overflow) << v;
}

// The text form accepts surrounding blanks, a sign, a fraction and an exponent, and then rounds as
// the double form does: "2.5" gives 2, "3.5" gives 4 and ".5" gives 0.
TEST(WholeNumber, ReadsNumberTexts)
{
    const struct
    {
        const char16_t *in;
        qint16 out;
    } cases[] = {
        { u"3", 3 },
        { u" 101 ", 101 },
        { u"-5", -5 },
        { u"+7", 7 },
        { u"2.5", 2 },
        { u"3.5", 4 },
        { u".5", 0 },
        { u"12.", 12 },
        { u"1e3", 1000 },
        { u"007", 7 },
        { u"-32768", -32768 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(toInteger(QStringView(c.in)), c.out) << QString::fromUtf16(c.in).toStdString();
}

TEST(WholeNumber, RejectsTextsThatAreNotNumbers)
{
    // A text that is not a number is a type mismatch, while a well-formed number outside sixteen
    // bits is an overflow. That includes "1e999", which is past even the double range.
    for (const char16_t *t : { u"", u" ", u"abc", u"12abc", u"1.2.3", u".", u"-", u"1 2",
             u"Enter the number of the first check on your Check Forms" })
        EXPECT_EQ(errorOf([&] { toInteger(QStringView(t)); }), ErrorNumber::TypeMismatch)
            << QString::fromUtf16(t).toStdString();
    EXPECT_EQ(errorOf([] { toInteger(u"40000"); }), ErrorNumber::Overflow);
    EXPECT_EQ(errorOf([] { toInteger(u"1e999"); }), ErrorNumber::Overflow);
}

// leadingNumber never throws. It reads the number at the start and gives 0 where there is none.
// Blanks, tabs and newlines are skipped even between digits (" 1 2 3" gives 123), "d" serves as an
// exponent mark ("1d1" gives 10), and a dangling exponent is ignored ("3e" gives 3).
TEST(LeadingNumber, TakesTheNumberAtTheStart)
{
    const struct
    {
        const char16_t *in;
        double out;
    } cases[] = {
        { u"12abc", 12 },
        { u"abc", 0 },
        { u"", 0 },
        { u" 1 2 3", 123 },
        { u"-4", -4 },
        { u"0", 0 },
        { u"1.5x", 1.5 },
        { u"2e2", 200 },
        { u"3e", 3 },
        { u".", 0 },
        { u"-", 0 },
        { u"Enter the number", 0 },
        { u"101", 101 },
        { u"1d1", 10 },
        { u"\t7\n", 7 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(leadingNumber(QStringView(c.in)), c.out)
            << QString::fromUtf16(c.in).toStdString();
}

// Plain means no grouping and no trailing zeros: a whole value has no point and 12.5 keeps a
// single decimal.
TEST(PlainNumberText, WritesPlainDecimals)
{
    EXPECT_EQ(numberText(105), u"105");
    EXPECT_EQ(numberText(-3), u"-3");
    EXPECT_EQ(numberText(0), u"0");
    EXPECT_EQ(numberText(12.5), u"12.5");
}

} // namespace
