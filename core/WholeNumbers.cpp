// SPDX-License-Identifier: GPL-3.0-or-later
#include "WholeNumbers.h"

#include "NumberedError.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Payquill {

namespace {

    // Only the ASCII digits count, since the number's text is later narrowed a byte a character
    // for from_chars, and a digit of another script would not survive that.
    bool isDigit(QChar c)
    {
        return c >= u'0' && c <= u'9';
    }

    // Parses the plain ASCII number in [first, last) with from_chars, which ignores the C locale
    // (a German desktop would otherwise read "12.5" as 12).
    std::optional<double> parseAscii(const std::string &ascii)
    {
        // A text with no digit before the exponent, or one that from_chars stops short of, reads
        // as nothing; the caller decides what nothing means.
        double value = 0;
        const char *first = ascii.data();
        const char *last = first + ascii.size();
        // from_chars takes a leading "-" but not a leading "+", so the plus is stepped over here
        // ("+5" reads as 5).
        if (first != last && *first == '+')
            ++first;
        const auto [end, ec] = std::from_chars(first, last, value);
        // A magnitude past a double's range keeps the text's sign: "1e400" gives +infinity and
        // "-1e400" gives -infinity, which toInteger then reports as Overflow.
        if (ec == std::errc::result_out_of_range)
            return std::numeric_limits<double>::infinity() * (ascii.front() == '-' ? -1 : 1);
        // end != last refuses a text with anything after the number; the callers pass only a
        // prefix numberPrefix has measured.
        if (ec != std::errc() || end != last)
            return std::nullopt;
        return value;
    }

    // Length of the longest beginning of text that forms a number: sign, digits, one point,
    // exponent. 0 when it holds no digit before the exponent.
    qsizetype numberPrefix(QStringView text)
    {
        qsizetype i = 0;
        const qsizetype n = text.size();
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        qsizetype digits = 0;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++digits;
        }
        if (i < n && text[i] == u'.') {
            ++i;
            while (i < n && isDigit(text[i])) {
                ++i;
                ++digits;
            }
        }
        // A sign or a point with no digit ("+", ".", "-.") is no number, whatever follows it.
        if (digits == 0)
            return 0;
        // Kept so that an exponent marker with no digits ("12e", "12e+") leaves just "12" as the
        // number.
        qsizetype mantissaEnd = i;
        // "d" and "D" mark an exponent as "e" and "E" do; toAsciiNumber turns them into "e". For
        // example, "1.5D2" has a prefix of 5 characters and reads as 150.
        if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
            qsizetype j = i + 1;
            if (j < n && (text[j] == u'+' || text[j] == u'-'))
                ++j;
            qsizetype expDigits = 0;
            while (j < n && isDigit(text[j])) {
                ++j;
                ++expDigits;
            }
            if (expDigits > 0)
                return j;
        }
        return mantissaEnd;
    }

    // Every character here has passed numberPrefix, so each is ASCII and narrows to the same byte.
    std::string toAsciiNumber(QStringView number)
    {
        std::string ascii;
        ascii.reserve(size_t(number.size()));
        for (QChar c : number)
            ascii.push_back((c == u'd' || c == u'D') ? 'e' : char(c.unicode()));
        return ascii;
    }

} // namespace

// Rounding comes before the range test: 32767.4 gives 32767, while 32767.5 rounds to 32768 and is
// Overflow; 2.5 gives 2 and 3.5 gives 4.
qint16 toInteger(double value)
{
    if (!std::isfinite(value))
        throw NumberedError(ErrorNumber::Overflow);
    // nearbyint rounds in the current mode, which is to-nearest-even unless someone changed it.
    const double rounded = std::nearbyint(value);
    if (rounded < -32768.0 || rounded > 32767.0)
        throw NumberedError(ErrorNumber::Overflow);
    return static_cast<qint16>(rounded);
}

qint16 toInteger(QStringView numberText)
{
    const std::optional<double> value = readNumberText(numberText);
    if (!value)
        throw NumberedError(ErrorNumber::TypeMismatch, numberText.toString());
    return toInteger(*value);
}

// The trimmed text must be a number from its first character to its last: " 12 " is 12, while
// "12abc" and "1e" are nothing.
std::optional<double> readNumberText(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty() || numberPrefix(trimmed) != trimmed.size())
        return std::nullopt;
    return parseAscii(toAsciiNumber(trimmed));
}

// Only blanks, tabs and line feeds are dropped; a carriage return stays and ends the number.
double leadingNumber(QStringView text)
{
    QString packed;
    packed.reserve(text.size());
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n')
            packed.append(c);
    }
    const qsizetype length = numberPrefix(packed);
    if (length == 0)
        return 0;
    // A prefix that parseAscii still refuses reads as 0, as a text with no number does.
    return parseAscii(toAsciiNumber(QStringView(packed).left(length))).value_or(0);
}

QString numberText(double value)
{
    // Whole values below 10^15 go through qint64 and print as plain digits. Fractions, NaN,
    // infinities and larger magnitudes use "g" with 15 significant digits, so 12.5 gives "12.5"
    // and 1e20 gives "1e+20".
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

} // namespace Payquill
