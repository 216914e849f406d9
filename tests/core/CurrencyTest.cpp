// SPDX-License-Identifier: GPL-3.0-or-later
#include "Currency.h"
#include "NumberedError.h"

#include <gtest/gtest.h>

using namespace Payquill;

namespace {

// The raw value is the amount in fixed point with four decimals, the amount times 10000, so
// "12.34" gives 123400. Blanks around the number, a missing whole or fractional part, and leading
// zeros are all accepted. Past the fourth decimal the value rounds half to even: "1.00005" gives
// 10000 and "1.00015" gives 10002, while any digit after the half, as in "1.000051", rounds up.
// The last two cases are the qint64 limits.
TEST(Currency, ReadsAmountTextsInFixedPoint)
{
    const struct
    {
        const char16_t *in;
        qint64 raw;
    } cases[] = {
        { u"0", 0 },
        { u"12.34", 123400 },
        { u"12.34          ", 123400 }, // as stored in the register, padded to 15
        { u" .5", 5000 },
        { u"12.", 120000 },
        { u"007", 70000 },
        { u"9.995", 99950 },
        { u"1.00005", 10000 }, // a half in the fifth decimal goes to the even neighbour
        { u"1.00015", 10002 },
        { u"1.000051", 10001 },
        { u"-2.5", -25000 },
        { u"922337203685477.5807", 9223372036854775807LL },
        { u"-922337203685477.5808", -9223372036854775807LL - 1 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(Currency::fromText(c.in).raw(), c.raw) << QString::fromUtf16(c.in).toStdString();
}

// A text of blanks alone is a type mismatch, not zero, and one raw unit past the qint64 limit is
// an overflow.
TEST(Currency, RejectsWhatIsNotAnAmount)
{
    const struct
    {
        const char16_t *in;
        ErrorNumber error;
    } cases[] = {
        { u"", ErrorNumber::TypeMismatch },
        { u"               ", ErrorNumber::TypeMismatch },
        { u".", ErrorNumber::TypeMismatch },
        { u"1.2.3", ErrorNumber::TypeMismatch },
        { u"12a", ErrorNumber::TypeMismatch },
        { u"1 2", ErrorNumber::TypeMismatch },
        { u"922337203685477.5808", ErrorNumber::Overflow },
        { u"99999999999999999999999999", ErrorNumber::Overflow },
    };
    // Each text must throw a NumberedError; a return means it was accepted and is reported without
    // stopping the loop.
    for (const auto &c : cases) {
        try {
            Currency::fromText(c.in);
            ADD_FAILURE() << "accepted " << QString::fromUtf16(c.in).toStdString();
        } catch (const NumberedError &e) {
            EXPECT_EQ(e.number(), c.error) << QString::fromUtf16(c.in).toStdString();
        }
    }
}

} // namespace
