// SPDX-License-Identifier: GPL-3.0-or-later
#include "MoneyConverter.h"

#include "NumberedError.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace Payquill {

namespace {

    using namespace std::string_view_literals;

    // A stored word, padded so that appending it is one fixed-size copy.
    struct Word
    {
        constexpr Word(std::string_view text)
            : size(text.size())
        {
            if (text.size() > chars.size())
                throw "word too long";
            std::copy(text.begin(), text.end(), chars.begin());
        }
        std::array<char16_t, 16> chars {};
        std::size_t size;
    };

    // The words carry their own spaces; the double spaces of the printed line come from them.
    constexpr std::array<Word, 10> unitWords = { ""sv, "One"sv, "Two"sv, "Three"sv, "Four"sv,
        "Five"sv, "Six"sv, "Seven"sv, "Eight"sv, "Nine"sv };
    constexpr std::array<Word, 10> teenWords = { "Ten"sv, "Eleven"sv, "Twelve"sv, "Thirteen"sv,
        "Fourteen"sv, "Fifteen"sv, "Sixteen"sv, "Seventeen"sv, "Eighteen"sv, "Nineteen"sv };
    constexpr std::array<Word, 10> decadeWords = { ""sv, ""sv, "Twenty "sv, "Thirty "sv, "Forty "sv,
        "Fifty "sv, "Sixty "sv, "Seventy "sv, "Eighty "sv, "Ninety "sv };
    constexpr Word hundredWord = " Hundred "sv;
    // Indexed by the number of a three-digit group counted from the right; the units have none.
    constexpr std::array<Word, 10> placeWords = { ""sv, ""sv, " Thousand "sv, " Million "sv,
        " Billion "sv, " Trillion "sv, ""sv, ""sv, ""sv, ""sv };
    constexpr Word dollarsAnd = " DOLLARS and "sv;
    constexpr Word noDollarsAnd = " NO DOLLARS and "sv;
    constexpr Word noCents = "NO"sv;
    constexpr Word centsWord = " CENTS"sv;

    // Amounts below 10^15 have at most fifteen digits before the point: five groups.
    constexpr std::size_t maxGroups = 5;

    constexpr std::size_t longest(const std::array<Word, 10> &words)
    {
        std::size_t n = 0;
        for (const Word &w : words)
            n = std::max(n, w.size);
        return n;
    }

    constexpr std::size_t longestPair
        = std::max(longest(teenWords), longest(decadeWords) + longest(unitWords));
    constexpr std::size_t longestGroup = longest(unitWords) + hundredWord.size + longestPair;
    constexpr std::size_t longestResult = maxGroups * (longestGroup + longest(placeWords))
        + std::max(dollarsAnd.size, noDollarsAnd.size) + std::max(longestPair, noCents.size)
        + centsWord.size;

    // The words are put together on the stack, so a conversion allocates only its result.
    class WordBuffer
    {
    public:
        void append(const Word &word)
        {
            Q_ASSERT(m_size + word.chars.size() <= m_data.size());
            std::memcpy(m_data.data() + m_size, word.chars.data(), sizeof word.chars);
            m_size += word.size;
        }
        std::size_t size() const { return m_size; }
        QString toString() const
        {
            return QString(reinterpret_cast<const QChar *>(m_data.data()), qsizetype(m_size));
        }

    private:
        // Room for the padding of the last word copied.
        std::array<char16_t, longestResult + std::tuple_size_v<decltype(Word::chars)>> m_data;
        std::size_t m_size = 0;
    };

    // The helpers below take texts of ASCII digits that the caller has checked.
    int digitValue(char digit)
    {
        return digit - '0';
    }

    // The three below are inlined into the loop over the groups, where calling them cost a
    // sixth of a conversion.
    [[gnu::always_inline]] inline void appendDigitWord(WordBuffer &out, std::string_view digit)
    {
        if (!digit.empty())
            out.append(unitWords[digitValue(digit.front())]);
    }

    // A pair of two digits, or the empty text.
    [[gnu::always_inline]] inline void appendTensWords(WordBuffer &out, std::string_view pair)
    {
        if (pair.empty())
            return;
        if (pair.front() == '1') {
            out.append(teenWords[digitValue(pair.back())]);
            return;
        }
        out.append(decadeWords[digitValue(pair.front())]);
        appendDigitWord(out, pair.substr(1));
    }

    // A group of one to three digits; a group of zeros adds nothing.
    [[gnu::always_inline]] inline void appendHundredsWords(WordBuffer &out, std::string_view group)
    {
        switch (group.size()) {
        case 3:
            if (group.front() != '0') {
                out.append(unitWords[digitValue(group.front())]);
                out.append(hundredWord);
            }
            appendTensWords(out, group.substr(1));
            break;
        case 2:
            appendTensWords(out, group);
            break;
        case 1:
            appendDigitWord(out, group);
            break;
        }
    }

    // The words of a number text: digits, at most one point, at most two digits after it.
    QString wordsOfNumberText(std::string_view number)
    {
        const std::size_t point
            = std::size_t(std::find(number.begin(), number.end(), '.') - number.begin());
        const std::string_view dollars = number.substr(0, point);
        std::string_view cents = point == number.size() ? ""sv : number.substr(point + 1);
        // A single digit after the point counts tens of cents.
        const std::array<char, 2> paddedCents = { cents.empty() ? '0' : cents.front(), '0' };
        if (cents.size() == 1)
            cents = std::string_view(paddedCents.data(), paddedCents.size());
        Q_ASSERT(dollars.size() <= 3 * maxGroups && cents.size() <= 2);

        WordBuffer out;
        const std::size_t groups = (dollars.size() + 2) / 3;
        for (std::size_t g = groups; g >= 1; --g) {
            const std::size_t end = dollars.size() - 3 * (g - 1);
            const std::size_t begin = end > 3 ? end - 3 : 0;
            const std::size_t before = out.size();
            appendHundredsWords(out, dollars.substr(begin, end - begin));
            if (out.size() != before)
                out.append(placeWords[g]);
        }
        out.append(dollars.empty() ? noDollarsAnd : dollarsAnd);
        const std::size_t before = out.size();
        appendTensWords(out, cents);
        if (out.size() == before)
            out.append(noCents);
        out.append(centsWord);
        return out.toString();
    }

    using NumberTextBuffer = std::array<char, 32>;

    // "00", "01", ... "99" one after the other.
    constexpr std::array<char, 200> digitPairs = [] {
        std::array<char, 200> pairs {};
        for (std::size_t i = 0; i < 100; ++i) {
            pairs[2 * i] = char('0' + i / 10);
            pairs[2 * i + 1] = char('0' + i % 10);
        }
        return pairs;
    }();

    // The amount rounded to cents, given as its whole number of hundredths, as the number text: 15
    // significant digits, plain decimal, no "0" before the point. Empty when the text would need an
    // exponent (from 10^15 up).
    std::string_view numberText(double hundredths, NumberTextBuffer &buffer)
    {
        // Below 10^15 hundredths the rounded amount has at most fifteen significant digits, which
        // fifteen digits of a double give back exactly: the text is the whole number with the point
        // put in, and no float printing is needed.
        if (hundredths < 1e15) {
            auto whole = qint64(hundredths);
            char *const end = buffer.data() + buffer.size();
            char *first = end;
            const int cents = int(whole % 100);
            whole /= 100;
            if (cents != 0) {
                if (cents % 10 != 0)
                    *--first = char('0' + cents % 10);
                *--first = char('0' + cents / 10);
                *--first = '.';
            }
            if (whole != 0 || cents == 0) {
                // Two digits a division: the digits are most of what the words cost.
                while (whole >= 100) {
                    first -= 2;
                    std::memcpy(first, digitPairs.data() + 2 * (whole % 100), 2);
                    whole /= 100;
                }
                if (whole >= 10) {
                    first -= 2;
                    std::memcpy(first, digitPairs.data() + 2 * whole, 2);
                } else {
                    *--first = char('0' + whole);
                }
            }
            return std::string_view(first, std::size_t(end - first));
        }
        const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
            hundredths / 100, std::chars_format::general, 15);
        Q_ASSERT(ec == std::errc());
        const std::string_view text(buffer.data(), std::size_t(end - buffer.data()));
        return text.find('e') == std::string_view::npos ? text : std::string_view();
    }

    QString detailOf(double amount)
    {
        return QString::number(amount, 'g', 17);
    }
    QString detailOf(Currency amount)
    {
        return QString::number(amount.toDouble(), 'f', 4);
    }

    std::string_view checkedNumberText(double amount, NumberTextBuffer &buffer)
    {
        if (std::isnan(amount) || amount >= 1e15)
            throw NumberedError(ErrorNumber::Overflow, detailOf(amount));
        if (amount < 0)
            throw NumberedError(ErrorNumber::InvalidCall, detailOf(amount));
        const std::string_view text = numberText(std::floor(amount * 100 + 0.5), buffer);
        // Just below 10^15 the rounding to fifteen digits can still reach it.
        if (text.empty())
            throw NumberedError(ErrorNumber::Overflow, detailOf(amount));
        return text;
    }

    std::string_view checkedNumberText(Currency amount, NumberTextBuffer &buffer)
    {
        const qint64 raw = amount.raw();
        if (raw < 0)
            throw NumberedError(ErrorNumber::InvalidCall, detailOf(amount));
        qint64 hundredfold;
        if (__builtin_mul_overflow(raw, qint64(100), &hundredfold))
            throw NumberedError(ErrorNumber::Overflow, detailOf(amount));
        // The amount times 100 is raw / 100, exact in fixed point. Take the double nearest to it,
        // so that a half cent stays exactly a half and rounds up. Up to 2^53 one division rounds
        // once; beyond, a double's steps there (1/64 or coarser) dwarf the error of the hundredths.
        constexpr qint64 exactInDouble = qint64(1) << std::numeric_limits<double>::digits;
        const double times100 = raw < exactInDouble ? double(raw) / 100.0
                                                    : double(raw / 100) + double(raw % 100) / 100.0;
        const std::string_view text = numberText(std::floor(times100 + 0.5), buffer);
        Q_ASSERT(!text.empty()); // the currency range ends far below 10^15
        return text;
    }

    // Our own callers hand the helpers digits only; anything else is reported, not spelled.
    std::string_view checkedDigits(
        QStringView text, qsizetype maxLength, std::array<char, 3> &buffer)
    {
        for (QChar c : text) {
            if (c < u'0' || c > u'9')
                throw NumberedError(ErrorNumber::TypeMismatch, text.toString());
        }
        if (text.size() > maxLength)
            throw NumberedError(ErrorNumber::InvalidCall, text.toString());
        for (qsizetype i = 0; i < text.size(); ++i)
            buffer[std::size_t(i)] = char(text[i].unicode());
        return std::string_view(buffer.data(), std::size_t(text.size()));
    }

} // namespace

QString convertAmountToWords(double amount)
{
    NumberTextBuffer buffer;
    return wordsOfNumberText(checkedNumberText(amount, buffer));
}

QString convertAmountToWords(Currency amount)
{
    NumberTextBuffer buffer;
    return wordsOfNumberText(checkedNumberText(amount, buffer));
}

double roundToCents(double amount)
{
    return std::floor(amount * 100 + 0.5) / 100;
}

QString hundredsWords(QStringView group)
{
    std::array<char, 3> buffer;
    WordBuffer out;
    appendHundredsWords(out, checkedDigits(group, 3, buffer));
    return out.toString();
}

QString tensWords(QStringView pair)
{
    std::array<char, 3> buffer;
    const std::string_view digits = checkedDigits(pair, 2, buffer);
    if (digits.size() == 1)
        throw NumberedError(ErrorNumber::InvalidCall, pair.toString());
    WordBuffer out;
    appendTensWords(out, digits);
    return out.toString();
}

QString digitWord(QStringView digit)
{
    std::array<char, 3> buffer;
    WordBuffer out;
    appendDigitWord(out, checkedDigits(digit, 1, buffer));
    return out.toString();
}

bool isConvertibleAmount(QStringView text)
{
    try {
        NumberTextBuffer buffer;
        checkedNumberText(readTypedAmount(text), buffer);
        checkedNumberText(Currency::fromText(text), buffer);
        return true;
    } catch (const NumberedError &) {
        return false;
    }
}

} // namespace Payquill
