// SPDX-License-Identifier: GPL-3.0-or-later
#include "TypedAmount.h"

#include "Currency.h"
#include "NumberedError.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Payquill {

double readTypedAmount(QStringView text)
{
    std::string ascii;
    ascii.reserve(std::size_t(text.size()));
    bool point = false;
    bool digits = false;
    bool wholeAboveZero = false;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digits = true;
            wholeAboveZero = wholeAboveZero || (!point && c != u'0');
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            throw NumberedError(ErrorNumber::TypeMismatch, text.toString());
        }
        ascii.push_back(char(c.unicode()));
    }
    if (!digits)
        throw NumberedError(ErrorNumber::TypeMismatch, text.toString());
    // from_chars reads the nearest double and, unlike strtod, ignores the locale.
    double value = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    Q_ASSERT(end == ascii.data() + ascii.size());
    if (ec == std::errc::result_out_of_range)
        value = wholeAboveZero ? std::numeric_limits<double>::infinity() : 0.0;
    return value;
}

bool isWritableAmount(QStringView text)
{
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0 && text.size() - point - 1 > 2)
        return false;
    try {
        // The words are spelled from the typed amount and printed from the stored one: both
        // must convert. Below 10^15 the typed amount's words exist; the stored amount's need it
        // times 100 in the currency range, which also keeps it below 10^13.
        if (!(readTypedAmount(text) < 1e15))
            return false;
        qint64 hundredfold;
        return !__builtin_mul_overflow(Currency::fromText(text).raw(), qint64(100), &hundredfold);
    } catch (const NumberedError &) {
        return false;
    }
}

bool isTypableAmount(QStringView text)
{
    qsizetype point = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' && point < 0)
            point = i;
        else if (c < u'0' || c > u'9')
            return false;
    }
    return point < 0 || text.size() - point - 1 <= 2;
}

} // namespace Payquill
