// SPDX-License-Identifier: GPL-3.0-or-later
#include "TypedAmount.h"

#include "ErrorOf.h"
#include "NumberedError.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace Payquill;

namespace {

// Quoting makes empty and blank texts visible in a failure message.
std::string show(QStringView text)
{
    return '"' + text.toString().toStdString() + '"';
}

TEST(TypedAmount, ReadsDigitsWithOnePoint)
{
    // Four hundred zeros take huge past the double range and tiny below its smallest value:
    // readTypedAmount returns infinity and zero for them and throws nothing.
    const std::u16string manyZeros(400, u'0');
    const std::u16string huge = u"1" + manyZeros;
    const std::u16string tiny = u"0." + manyZeros + u"1";
    const struct
    {
        QStringView text;
        double value;
    } cases[] = {
        { u"007", 7 },
        { u".5", 0.5 },
        { u"12.", 12 },
        { u"000.000", 0 },
        { u"9.995", 9.995 },
        { u"123456789012.34", 123456789012.34 },
        { huge, std::numeric_limits<double>::infinity() },
        { tiny, 0 },
    };
    // The long cases are cut to 40 characters in the message.
    for (const auto &c : cases)
        EXPECT_EQ(readTypedAmount(c.text), c.value) << show(c.text).substr(0, 40);
}

TEST(TypedAmount, RefusesTextThatIsNotATypedAmount)
{
    // Only ASCII digits and one point are accepted: signs, blanks, group separators, exponents,
    // hex, words, digits of other scripts and a trailing no-break space are each a type mismatch.
    for (QStringView text : { u"", u".", u"..", u"1.2.3", u"1..", u"-1", u"+1", u" 1", u"1 ",
             u"1,000", u"1e5", u"0x1F", u"12a", u"inf", u"nan", u"\u0661", u"\uff11", u"1\u00a0" })
        EXPECT_EQ(errorOf([&] { readTypedAmount(text); }), ErrorNumber::TypeMismatch) << show(text);
}

// What a check can carry: whole cents, so the words verified are the words printed.
TEST(WritableAmount, TakesConvertibleAmountsInWholeCents)
{
    // Writable needs at most two decimals and a well-formed text. "99999999999999" and
    // "9223372036854.8" pass both rules and are still refused, so writability also has an upper
    // bound on the amount.
    const struct
    {
        const char16_t *text;
        bool writable;
    } cases[] = {
        { u"12.34", true },
        { u"12.3", true },
        { u"12.", true },
        { u"007", true },
        { u"1.005", false },
        { u"0.999", false },
        { u"1.2.3", false },
        { u"99999999999999", false },
        { u"9223372036854.8", false },
        { u".", false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(isWritableAmount(c.text), c.writable) << show(c.text);
}

// What the amount box may hold while an amount is typed into it, judged on the whole text.
TEST(TypableAmount, TakesDigitsWithOnePointAndAtMostTwoDecimals)
{
    // Unlike readTypedAmount, the typable test accepts the empty text and a lone point, which are
    // steps on the way to an amount. It caps the decimals at two but not the length. Anything else
    // a key could add, such as a newline, a sign or a digit of another script, is refused.
    const struct
    {
        const char16_t *text;
        bool typable;
    } cases[] = {
        { u"", true },
        { u".", true },
        { u"12.", true },
        { u".5", true },
        { u"12.34", true },
        { u"007", true },
        { u"98765.43", true },
        { u"12345678901234567890", true }, // too long for a check, but Enter says so
        { u"12.345", false },
        { u".123", false },
        { u"12.34.", false },
        { u"1..", false },
        { u"1.2.3", false },
        { u"..", false },
        { u"12a", false },
        { u"-1", false },
        { u" 1", false },
        { u"1,000", false },
        { u"1e5", false },
        { u"12.3\n", false },
        { u"\u0661", false }, // a digit of another script
        { u"\uff11", false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(isTypableAmount(c.text), c.typable) << show(c.text);
}

} // namespace
