// SPDX-License-Identifier: GPL-3.0-or-later
#include "Currency.h"

#include "NumberedError.h"

#include <limits>

namespace Payquill {

namespace {

    // Adds one decimal digit to a magnitude, reporting whether it still fits in 64 bits.
    bool appendDigit(quint64 &value, int digit)
    {
        // Multiplies by ten, then adds the digit. Once either step overflows, the caller's fits
        // stays false for the rest of the text.
        return !__builtin_mul_overflow(value, 10u, &value)
            && !__builtin_add_overflow(value, quint64(digit), &value);
    }

} // namespace

Currency Currency::fromText(QStringView text)
{
    const QStringView t = text.trimmed();
    // Gives the digit's value at i, or -1 past the end or at any other character, so each loop
    // below stops at the first non-digit.
    const auto digitAt = [&](qsizetype i) {
        return i < t.size() && t[i] >= u'0' && t[i] <= u'9' ? int(t[i].unicode() - u'0') : -1;
    };
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        ++i;
    }
    // The magnitude in ten-thousandths, built digit by digit; the fifth decimal and anything
    // after it only decide the rounding.
    quint64 magnitude = 0;
    bool fits = true;
    int digits = 0;
    for (int d; (d = digitAt(i)) >= 0; ++i, ++digits)
        fits = fits && appendDigit(magnitude, d);
    int fractionDigits = 0;
    int roundDigit = -1;
    bool stickyBeyond = false;
    if (i < t.size() && t[i] == u'.') {
        // The ++i inside digitAt steps past the point first. Fraction digits count toward digits,
        // so ".5" is accepted.
        for (int d; (d = digitAt(++i)) >= 0; ++digits) {
            if (fractionDigits < 4)
                fits = fits && appendDigit(magnitude, d), ++fractionDigits;
            else if (roundDigit < 0)
                roundDigit = d;
            else
                stickyBeyond = stickyBeyond || d != 0;
        }
    }
    // Shape is checked before overflow, so "1.2.3" or "1,000" reports TypeMismatch even when it
    // would also overflow. An empty text, a lone sign or a lone "." has no digits and fails here
    // too.
    if (digits == 0 || i != t.size())
        throw NumberedError(ErrorNumber::TypeMismatch, text.toString());
    for (; fractionDigits < 4; ++fractionDigits)
        fits = fits && appendDigit(magnitude, 0);
    // Half to even: "12.34565" holds 123456, which is even, and stays 12.3456. "12.34575" holds
    // 123457, which is odd, and becomes 123458.
    if (roundDigit > 5 || (roundDigit == 5 && (stickyBeyond || (magnitude & 1))))
        fits = fits && !__builtin_add_overflow(magnitude, 1u, &magnitude);

    // A negative amount may reach 2^63, because qint64's minimum has no positive counterpart.
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    if (!fits || magnitude > limit)
        throw NumberedError(ErrorNumber::Overflow, text.toString());
    // The unsigned 0 - magnitude wraps to the two's-complement value, so 2^63 becomes qint64's
    // minimum without signed overflow.
    return fromRaw(negative ? qint64(0 - magnitude) : qint64(magnitude));
}

} // namespace Payquill
