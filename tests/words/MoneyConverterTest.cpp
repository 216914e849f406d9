// SPDX-License-Identifier: GPL-3.0-or-later
#include "MoneyConverter.h"

#include "ErrorOf.h"
#include "NumberedError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace Payquill;

namespace {

std::string show(QStringView text)
{
    // Quotes the text so empty and space-led inputs, such as "" or " 12", stay visible in failure
    // messages.
    return '"' + text.toString().toStdString() + '"';
}

std::string typedWords(QStringView typed)
{
    // Typed path: the text is read by readTypedAmount, and that result is converted.
    return convertAmountToWords(readTypedAmount(typed)).toStdString();
}

std::string currencyWords(QStringView stored)
{
    // Stored path: Currency::fromText turns the text into ten-thousandths, and that value is
    // converted.
    return convertAmountToWords(Currency::fromText(stored)).toStdString();
}

struct WordsCase
{
    const char16_t *amount;
    const char *words;
};

// googletest calls this to name a parameter in failure output; only the amount is shown.
void PrintTo(const WordsCase &c, std::ostream *os)
{
    *os << show(c.amount);
}

// Amounts with at most two decimals, and half cents that lie above the half in binary, give
// the same words typed and printed from the stored text.
class BothWays : public testing::TestWithParam<WordsCase>
{
};

TEST_P(BothWays, TypedAndStoredAmountsGiveTheWords)
{
    const WordsCase &c = GetParam();
    EXPECT_EQ(typedWords(c.amount), c.words);
    EXPECT_EQ(currencyWords(c.amount), c.words);
}

// The spacing is part of the expected words: a round tens or hundreds word keeps a trailing space,
// so 20 gives "Twenty  DOLLARS" with two spaces, and a zero dollar part before nonzero cents gives
// " NO DOLLARS" with a leading space.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, BothWays,
    testing::Values(WordsCase { u"0.5", " NO DOLLARS and Fifty  CENTS" },
        WordsCase { u"0.05", " NO DOLLARS and Five CENTS" },
        WordsCase { u"0.01", " NO DOLLARS and One CENTS" },
        WordsCase { u"0", " DOLLARS and NO CENTS" }, WordsCase { u"1", "One DOLLARS and NO CENTS" },
        WordsCase { u"5", "Five DOLLARS and NO CENTS" },
        WordsCase { u"10", "Ten DOLLARS and NO CENTS" },
        WordsCase { u"11", "Eleven DOLLARS and NO CENTS" },
        WordsCase { u"20", "Twenty  DOLLARS and NO CENTS" },
        WordsCase { u"21", "Twenty One DOLLARS and NO CENTS" },
        WordsCase { u"100", "One Hundred  DOLLARS and NO CENTS" },
        WordsCase { u"101", "One Hundred One DOLLARS and NO CENTS" },
        WordsCase { u"110", "One Hundred Ten DOLLARS and NO CENTS" },
        WordsCase { u"120", "One Hundred Twenty  DOLLARS and NO CENTS" },
        WordsCase { u"1000", "One Thousand  DOLLARS and NO CENTS" },
        WordsCase { u"1001", "One Thousand One DOLLARS and NO CENTS" },
        WordsCase { u"1000000", "One Million  DOLLARS and NO CENTS" },
        WordsCase { u"1000001", "One Million One DOLLARS and NO CENTS" },
        WordsCase {
            u"1234.56", "One Thousand Two Hundred Thirty Four DOLLARS and Fifty Six CENTS" },
        WordsCase { u"12.345", "Twelve DOLLARS and Thirty Five CENTS" },
        WordsCase { u"19.99", "Nineteen DOLLARS and Ninety Nine CENTS" },
        WordsCase { u"40.4", "Forty  DOLLARS and Forty  CENTS" },
        WordsCase { u"100.10", "One Hundred  DOLLARS and Ten CENTS" },
        WordsCase { u"2000000.75", "Two Million  DOLLARS and Seventy Five CENTS" },
        WordsCase { u"123456789012.34",
            "One Hundred Twenty Three Billion Four Hundred Fifty Six Million Seven Hundred "
            "Eighty Nine Thousand Twelve DOLLARS and Thirty Four CENTS" }));

// Zero in any form, including 0.004 after rounding, drops the dollar word to " DOLLARS and NO
// CENTS". Rounding carries into dollars: 0.995 becomes 1.00 and 999.999 becomes 1000.00.
// 9223372036854.7758 is 92233720368547758 ten-thousandths, the qint64 maximum divided by 100.
INSTANTIATE_TEST_SUITE_P(EdgeCases, BothWays,
    testing::Values(WordsCase { u"0.00", " DOLLARS and NO CENTS" },
        WordsCase { u"000", " DOLLARS and NO CENTS" },
        WordsCase { u"0.004", " DOLLARS and NO CENTS" }, // rounds to zero: no "NO DOLLARS"
        WordsCase { u"0.005", " NO DOLLARS and One CENTS" },
        WordsCase { u".5", " NO DOLLARS and Fifty  CENTS" },
        WordsCase { u"0.1", " NO DOLLARS and Ten CENTS" },
        WordsCase { u"0.10", " NO DOLLARS and Ten CENTS" },
        WordsCase { u"1.1", "One DOLLARS and Ten CENTS" },
        WordsCase { u"12", "Twelve DOLLARS and NO CENTS" },
        WordsCase { u"12.", "Twelve DOLLARS and NO CENTS" },
        WordsCase { u"12.00", "Twelve DOLLARS and NO CENTS" },
        WordsCase { u"007", "Seven DOLLARS and NO CENTS" },
        WordsCase { u"0.995", "One DOLLARS and NO CENTS" },
        WordsCase { u"999.999", "One Thousand  DOLLARS and NO CENTS" },
        WordsCase { u"1000000000", "One Billion  DOLLARS and NO CENTS" },
        WordsCase { u"1000000001000", "One Trillion One Thousand  DOLLARS and NO CENTS" },
        WordsCase { u"9223372036854.7758", // the largest currency amount that converts
            "Nine Trillion Two Hundred Twenty Three Billion Three Hundred Seventy Two "
            "Million Thirty Six Thousand Eight Hundred Fifty Four DOLLARS and Seventy "
            "Eight CENTS" }));

TEST(ConvertAmountToWords, HalfCentsRoundUpAsCurrencyButNotAlwaysAsTyped)
{
    // A typed half cent is read in binary, where it may lie just below the half.
    const struct
    {
        const char16_t *amount;
        const char *typed;
        const char *stored;
    } cases[] = {
        { u"9.995", "Nine DOLLARS and Ninety Nine CENTS", "Ten DOLLARS and NO CENTS" },
        { u"1.005", "One DOLLARS and NO CENTS", "One DOLLARS and One CENTS" },
        { u"1.255", "One DOLLARS and Twenty Five CENTS", "One DOLLARS and Twenty Six CENTS" },
    };
    // Stored text keeps the digits exactly, so 1.005 is 10050 ten-thousandths, exactly half a
    // cent, and rounds up to 1.01; typed, the same text gives 1.00.
    for (const auto &c : cases) {
        EXPECT_EQ(typedWords(c.amount), c.typed) << show(c.amount);
        EXPECT_EQ(currencyWords(c.amount), c.stored) << show(c.amount);
    }
}

// As currency, .625 is exactly 62.5 cents, so the words must say Sixty Three.
TEST(ConvertAmountToWords, HalfCentOfALargeCurrencyAmountRoundsUp)
{
    // In ten-thousandths the amount times 100 is far past 2^53: made a double as that whole
    // number first, it would land an eighth below the half and round down.
    EXPECT_EQ(currencyWords(u"1278752903312.625"),
        "One Trillion Two Hundred Seventy Eight Billion Seven Hundred Fifty Two Million Nine "
        "Hundred Three Thousand Three Hundred Twelve DOLLARS and Sixty Three CENTS");
}

TEST(ConvertAmountToWords, KeepsFifteenSignificantDigitsAboveTenTrillion)
{
    // At this size a typed amount keeps fifteen significant digits: 12345678901234.56 becomes
    // 12345678901234.6, hence sixty cents; 10000000000000.01 loses its cent; 999999999999999.4
    // keeps fifteen nines with no cents.
    const WordsCase cases[] = {
        { u"100000000000000", "One Hundred  Trillion  DOLLARS and NO CENTS" },
        { u"12345678901234.56",
            "Twelve Trillion Three Hundred Forty Five Billion Six Hundred Seventy Eight Million "
            "Nine "
            "Hundred One Thousand Two Hundred Thirty Four DOLLARS and Sixty  CENTS" },
        { u"10000000000000.01", "Ten Trillion  DOLLARS and NO CENTS" },
        { u"999999999999999.4",
            "Nine Hundred Ninety Nine Trillion Nine Hundred Ninety Nine Billion Nine Hundred "
            "Ninety "
            "Nine Million Nine Hundred Ninety Nine Thousand Nine Hundred Ninety Nine DOLLARS and "
            "NO "
            "CENTS" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(typedWords(c.amount), c.words) << show(c.amount);
}

TEST(ConvertAmountToWords, RefusesAmountsOutsideTheRange)
{
    // Any amount below zero, however small, is InvalidCall; too large, infinite or NaN is
    // Overflow.
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const struct
    {
        double amount;
        ErrorNumber error;
    } cases[] = {
        { -0.01, ErrorNumber::InvalidCall },
        { -1e-300, ErrorNumber::InvalidCall },
        { -infinity, ErrorNumber::InvalidCall },
        { 1e15, ErrorNumber::Overflow },
        { 999999999999999.9, ErrorNumber::Overflow }, // fifteen digits round it up to 10^15
        { infinity, ErrorNumber::Overflow },
        { std::numeric_limits<double>::quiet_NaN(), ErrorNumber::Overflow },
    };
    for (const auto &c : cases)
        EXPECT_EQ(errorOf([&] { convertAmountToWords(c.amount); }), c.error) << c.amount;
    // -0.0 is not below zero, so it converts like 0.
    EXPECT_EQ(convertAmountToWords(-0.0).toStdString(), " DOLLARS and NO CENTS");
}

TEST(ConvertAmountToWords, RefusesCurrencyAmountsOutsideTheRange)
{
    // Raw values count ten-thousandths; the limit is the qint64 maximum divided by 100, so largest
    // times 100 still fits in qint64, and one raw unit more is refused as Overflow.
    constexpr qint64 largest = std::numeric_limits<qint64>::max() / 100;
    EXPECT_EQ(errorOf([&] { convertAmountToWords(Currency::fromRaw(largest + 1)); }),
        ErrorNumber::Overflow);
    EXPECT_EQ(
        errorOf([&] { convertAmountToWords(Currency::fromRaw(-1)); }), ErrorNumber::InvalidCall);
    // 10^14 converts when typed (see the fifteen-digit test), but as stored currency it is
    // refused.
    EXPECT_EQ(errorOf([&] { currencyWords(u"100000000000000"); }), ErrorNumber::Overflow);
}

TEST(TypedAmount, BeyondADoublesRangeOverflowsInWords)
{
    // A 1 followed by 400 zeros is far past the largest double, about 1.8e308; Overflow is
    // expected from the whole read-then-convert call.
    const std::u16string huge = u"1" + std::u16string(400, u'0');
    EXPECT_EQ(errorOf([&] { convertAmountToWords(readTypedAmount(huge)); }), ErrorNumber::Overflow);
}

TEST(ConvertibleAmount, AcceptsOnlyWhatConvertsTypedAndStored)
{
    const struct
    {
        const char16_t *text;
        bool convertible;
    } cases[] = {
        { u"12.34", true }, { u"0", true }, { u".5", true }, { u"9223372036854.7758", true },
        { u"9223372036854.7759", false }, // fine typed, but not times 100 as currency
        { u"100000000000000", false }, { u"1000000000000000", false }, { u"", false },
        { u".", false }, { u"1.2.3", false }, { u"-1", false },
        { u" 12", false }, // the stored text would take it; the typed one must not
    };
    // Empty text, a lone point, two points, a minus sign and a leading space are each refused.
    for (const auto &c : cases)
        EXPECT_EQ(isConvertibleAmount(c.text), c.convertible) << show(c.text);
}

// A check can carry exactly the convertible amounts in whole cents: the words verified are
// the words printed, on both sides of each limit.
TEST(WritableAmount, IsConvertibleInWholeCents)
{
    for (QStringView text : { u"12.34", u"12.3", u"12.", u"007", u"0", u".5", u"1.005", u"0.999",
             u"1.2.3", u".", u"", u"-1", u" 12", u"1,000", u"99999999999999", u"100000000000000",
             u"999999999999999", u"9223372036854.77", u"9223372036854.78", u"9223372036854.8",
             u"9223372036854.7758", u"92233720368547.75" }) {
        const qsizetype point = text.indexOf(u'.');
        // point < 0 means no decimal point; otherwise size - point - 1 counts characters after the
        // first point: "12.34" gives 2, "12." gives 0, and "1.005" gives 3, so it is never
        // writable even though it converts.
        const bool wholeCents = point < 0 || text.size() - point - 1 <= 2;
        // Writable must equal exactly that conjunction, so each text just past a limit fails, and
        // each text just inside one passes.
        EXPECT_EQ(isWritableAmount(text), wholeCents && isConvertibleAmount(text)) << show(text);
    }
}

TEST(RoundToCents, RoundsHalfCentsUpInBinary)
{
    const struct
    {
        double amount;
        double rounded;
    } cases[] = {
        { 12.345, 12.35 },
        { 9.995, 9.99 },
        { 0.995, 1 },
        { 2.675, 2.68 },
        { 0.004, 0 },
        { 0.005, 0.01 },
        { -0.005, 0 },
        { 19.99, 19.99 },
        { 1e14, 1e14 },
        { 999.999, 1000 },
    };
    // EXPECT_EQ compares doubles exactly, so the result must be the very double the literal gives,
    // such as 12.35. Half cents follow the binary value: 9.995 gives 9.99 while 0.005 gives 0.01;
    // -0.005 gives a zero, which equals 0 whether or not its sign is set.
    for (const auto &c : cases)
        EXPECT_EQ(roundToCents(c.amount), c.rounded) << c.amount;
}

TEST(WordHelpers, SpellGroupsPairsAndDigits)
{
    const struct
    {
        // Each helper takes a QStringView of digits and returns words, so one table drives all
        // three.
        QString (*function)(QStringView);
        const char *name;
        const char16_t *in;
        const char *out;
    } cases[] = {
        { digitWord, "digitWord", u"", "" },
        { digitWord, "digitWord", u"0", "" },
        { digitWord, "digitWord", u"1", "One" },
        { digitWord, "digitWord", u"9", "Nine" },
        { tensWords, "tensWords", u"", "" },
        { tensWords, "tensWords", u"00", "" },
        { tensWords, "tensWords", u"05", "Five" },
        { tensWords, "tensWords", u"10", "Ten" },
        { tensWords, "tensWords", u"19", "Nineteen" },
        { tensWords, "tensWords", u"20", "Twenty " },
        { tensWords, "tensWords", u"47", "Forty Seven" },
        { hundredsWords, "hundredsWords", u"", "" },
        { hundredsWords, "hundredsWords", u"000", "" },
        { hundredsWords, "hundredsWords", u"7", "Seven" },
        { hundredsWords, "hundredsWords", u"07", "Seven" },
        { hundredsWords, "hundredsWords", u"012", "Twelve" },
        { hundredsWords, "hundredsWords", u"100", "One Hundred " },
        { hundredsWords, "hundredsWords", u"118", "One Hundred Eighteen" },
        { hundredsWords, "hundredsWords", u"999", "Nine Hundred Ninety Nine" },
    };
    // Zero digits spell as nothing: "0", "00" and "000" give "", while round tens or hundreds keep
    // a trailing space. tensWords takes exactly two digits and hundredsWords one to three, so "07"
    // and "012" both give their number.
    for (const auto &c : cases)
        EXPECT_EQ(c.function(c.in).toStdString(), c.out) << c.name << ' ' << show(c.in);
}

TEST(WordHelpers, RefuseTextsThatAreNotTheirDigits)
{
    const struct
    {
        QString (*function)(QStringView);
        const char *name;
        const char16_t *in;
        ErrorNumber error;
    } cases[] = {
        { digitWord, "digitWord", u"x", ErrorNumber::TypeMismatch },
        { digitWord, "digitWord", u"12", ErrorNumber::InvalidCall },
        { tensWords, "tensWords", u"5", ErrorNumber::InvalidCall },
        { tensWords, "tensWords", u"1 ", ErrorNumber::TypeMismatch },
        { tensWords, "tensWords", u"123", ErrorNumber::InvalidCall },
        { hundredsWords, "hundredsWords", u"1000", ErrorNumber::InvalidCall },
        { hundredsWords, "hundredsWords", u"-12", ErrorNumber::TypeMismatch },
    };
    for (const auto &c : cases)
        EXPECT_EQ(errorOf([&] { c.function(c.in); }), c.error) << c.name << ' ' << show(c.in);
}

} // namespace
