// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckLayout.h"
#include "NumberedError.h"
#include "RecordingPrinter.h"
#include "Regional.h"
#include "TableRows.h"

#include <gtest/gtest.h>

#include <ios>
#include <ostream>

#include <algorithm>
#include <map>
#include <vector>

using namespace Payquill;

namespace {

// The fixed metric: 100 twips a character, 240 a line.
const QString Date = QStringLiteral("3/14/2027"); // 900 twips
const QString Payee = QStringLiteral("Acme Supply              "); // as stored, 25 wide
const QString Amount = QStringLiteral("19.99          ");
const QString AmountText = QStringLiteral("$19.99"); // 600 twips
const QString Words = QStringLiteral("Nineteen DOLLARS and Ninety Nine CENTS");
const QString Memo = QStringLiteral("Office chairs                      ");
const QString AccountNo = QStringLiteral("0042-77");
constexpr CheckStyle ThreeOnAPage = CheckStyle::ThreeOnAPage;
constexpr CheckStyle Wallet = CheckStyle::Wallet;

struct Placed
{
    QString text;
    float x;
    float y;
};

struct Tops
{
    float date, payee, words, memo; // twips
};

// The body of a check: date ending at 8 in, payee from the left edge, the amount ending at
// 7.25 in on the payee's line, the words and the memo from the left edge.
std::vector<Placed> body(float left, Tops t)
{
    return { { Date, 11520 - 900, t.date }, { Payee, left, t.payee },
        { AmountText, 10440 - 600, t.payee }, { Words, left, t.words }, { Memo, left, t.memo } };
}

// The wallet stub: date ending at 1 in, payee and memo from 0.5 in, and the account number two
// lines under the memo's top.
std::vector<Placed> stub(Tops t)
{
    return { { Date, 1440 - 900, t.date }, { Payee, 720, t.payee }, { Memo, 720, t.memo },
        { AccountNo, 720, t.memo + 2 * 240 } };
}

std::vector<Placed> wallet(Tops t)
{
    std::vector<Placed> all = body(4032, t);
    const std::vector<Placed> s = stub(t);
    all.insert(all.end(), s.begin(), s.end());
    return all;
}

struct LayoutCase
{
    const char *name;
    CheckStyle style;
    qint16 slot;
    std::vector<Placed> expected;
};

class CheckLayout : public ::testing::TestWithParam<LayoutCase>
{
protected:
    RecordingPrinter printer;
    FixedRegional regional { QDate(2027, 3, 14) };
};

TEST_P(CheckLayout, PlacesEveryTextOfTheSlot)
{
    const LayoutCase &c = GetParam();
    printCheck({ printer, regional, c.style, AccountNo }, Payee, Amount, Memo, c.slot);

    const auto draws = printer.draws();
    ASSERT_EQ(draws.size(), c.expected.size());
    for (size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE(
            ::testing::Message() << "text " << i << ": " << c.expected[i].text.toStdString());
        EXPECT_EQ(draws[i].text, c.expected[i].text);
        EXPECT_EQ(draws[i].x, c.expected[i].x);
        EXPECT_EQ(draws[i].y, c.expected[i].y);
    }
}

INSTANTIATE_TEST_SUITE_P(Slots, CheckLayout,
    ::testing::Values(
        LayoutCase { "ThreeOnAPageSlot1", ThreeOnAPage, 1, body(1440, { 1080, 1800, 2520, 3600 }) },
        LayoutCase { "ThreeOnAPageSlot2", ThreeOnAPage, 2, body(1440, { 6120, 6840, 7560, 8640 }) },
        LayoutCase {
            "ThreeOnAPageSlot3", ThreeOnAPage, 3, body(1440, { 11160, 11880, 12600, 13680 }) },
        LayoutCase { "WalletSlot1", Wallet, 1, wallet({ 576, 1080, 1440, 2736 }) },
        LayoutCase { "WalletSlot2", Wallet, 2, wallet({ 4680, 5256, 5616, 6840 }) },
        LayoutCase { "WalletSlot3", Wallet, 3, wallet({ 8856, 9360, 9720, 10944 }) }),
    RowName());

struct StyleSlot
{
    const char *name;
    CheckStyle style;
    qint16 slot;
};

class CheckLayoutPlaces : public ::testing::TestWithParam<StyleSlot>
{
};

// With a font whose widths and line height are not whole twips, every field is drawn exactly at
// the place the style's table gives it, in the table's order.
TEST_P(CheckLayoutPlaces, EveryFieldIsDrawnAtItsPlace)
{
    const StyleSlot &c = GetParam();
    RecordingPrinter printer;
    printer.charWidth = 97.3f;
    printer.lineSpacing = 231.7f;
    const FixedRegional regional(QDate(2027, 3, 14));
    printCheck({ printer, regional, c.style, AccountNo }, Payee, Amount, Memo, c.slot);

    const std::map<CheckField, QString> texts { { CheckField::Date, Date },
        { CheckField::Payee, Payee }, { CheckField::Amount, AmountText },
        { CheckField::Words, Words }, { CheckField::Memo, Memo },
        { CheckField::AccountNo, AccountNo } };
    const auto fields = checkFields(c.style, c.slot, printer.lineSpacing);
    const auto draws = printer.draws();
    ASSERT_EQ(draws.size(), fields.size()) << "the words take one line in this font";
    for (size_t i = 0; i < draws.size(); ++i) {
        const FieldAnchor &f = fields[i];
        const RecordingPrinter::Draw &d = draws[i];
        SCOPED_TRACE(::testing::Message() << "field " << i << ": " << d.text.toStdString());
        EXPECT_EQ(d.text, texts.at(f.field));
        EXPECT_EQ(f.edge == FieldAnchor::Left ? d.x : d.x + printer.textWidth(d.text), f.x);
        EXPECT_EQ(d.y, f.y);
    }
    // The stub's account number stands where two of the printer's line ends from the memo's top
    // bring the print, to the last bit.
    if (c.style == Wallet) {
        RecordingPrinter steps;
        steps.lineSpacing = printer.lineSpacing;
        steps.currentY = draws[draws.size() - 2].y;
        steps.print();
        steps.print();
        EXPECT_EQ(draws.back().text, AccountNo);
        EXPECT_EQ(draws.back().y, steps.currentY)
            << std::hexfloat << draws.back().y << " is not " << steps.currentY;
    }
}

INSTANTIATE_TEST_SUITE_P(Slots, CheckLayoutPlaces,
    ::testing::Values(StyleSlot { "ThreeOnAPageSlot1", ThreeOnAPage, 1 },
        StyleSlot { "ThreeOnAPageSlot2", ThreeOnAPage, 2 },
        StyleSlot { "ThreeOnAPageSlot3", ThreeOnAPage, 3 }, StyleSlot { "WalletSlot1", Wallet, 1 },
        StyleSlot { "WalletSlot2", Wallet, 2 }, StyleSlot { "WalletSlot3", Wallet, 3 }),
    RowName());

TEST(CheckLayoutWords, LongWordsContinueOneLineLowerInTheBox)
{
    RecordingPrinter printer;
    FixedRegional regional(QDate(2027, 3, 14));
    printCheck({ printer, regional, ThreeOnAPage, AccountNo }, Payee,
        QStringLiteral("1234.56        "), Memo, 2);

    const auto draws = printer.draws();
    ASSERT_EQ(draws.size(), 6u);
    EXPECT_EQ(draws[2].text, QStringLiteral("$1,234.56"));
    EXPECT_EQ(
        draws[3].text, QStringLiteral("One Thousand Two Hundred Thirty Four DOLLARS and Fifty "));
    EXPECT_EQ(draws[4].text, QStringLiteral("Six CENTS"));
    EXPECT_EQ(draws[3].x, 1440);
    EXPECT_EQ(draws[4].x, 1440);
    EXPECT_EQ(draws[3].y, 7560);
    EXPECT_EQ(draws[4].y, 7560 + 240);
    EXPECT_EQ(draws[5].y, 8640) << "the memo keeps its own top";
}

TEST(CheckLayoutDate, IsTheDayOfPrinting)
{
    RecordingPrinter printer;
    FixedRegional regional(QDate(2027, 12, 1));
    printCheck({ printer, regional, ThreeOnAPage, AccountNo }, Payee, Amount, Memo, 1);
    regional.setToday(QDate(2028, 1, 2));
    printCheck({ printer, regional, ThreeOnAPage, AccountNo }, Payee, Amount, Memo, 2);

    const auto draws = printer.draws();
    ASSERT_EQ(draws.size(), 10u);
    EXPECT_EQ(draws[0].text, QStringLiteral("12/1/2027"));
    EXPECT_EQ(draws[0].x, 11520 - 900);
    EXPECT_EQ(draws[5].text, QStringLiteral("1/2/2028"));
    EXPECT_EQ(draws[5].x, 11520 - 800);
}

struct RefusedCase
{
    const char *name;
    QString amount;
    qint16 slot;
    int error;
};

class CheckLayoutRefuses : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(CheckLayoutRefuses, RaisesItsErrorBeforeDrawingAnything)
{
    const RefusedCase &c = GetParam();
    RecordingPrinter printer;
    FixedRegional regional(QDate(2027, 3, 14));
    try {
        printCheck({ printer, regional, Wallet, AccountNo }, Payee, c.amount, Memo, c.slot);
        FAIL() << "no error raised";
    } catch (const NumberedError &e) {
        EXPECT_EQ(e.code(), c.error);
    }
    EXPECT_TRUE(printer.draws().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckLayoutRefuses,
    ::testing::Values(RefusedCase { "SlotZero", Amount, 0, 5 },
        RefusedCase { "SlotFour", Amount, 4, 5 },
        RefusedCase { "BlankAmount", QString(15, u' '), 1, 13 },
        RefusedCase { "TwoPoints", QStringLiteral("1.2.3          "), 1, 13 },
        RefusedCase { "Negative", QStringLiteral("-5             "), 1, 5 }),
    RowName());

// printWrapped, with 100 twips a character: a box 720 wide holds lines of up to 700 twips.
struct WrapCase
{
    const char *name;
    QString text;
    std::vector<QString> lines;
};

class Wrapping : public ::testing::TestWithParam<WrapCase>
{
};

TEST_P(Wrapping, BreaksAfterSpacesWithinTheBox)
{
    const WrapCase &c = GetParam();
    RecordingPrinter printer;
    printer.currentX = 9999;
    printWrapped(printer, 300, 1000, 720, c.text);

    const auto draws = printer.draws();
    ASSERT_EQ(draws.size(), c.lines.size());
    for (size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "line " << i);
        EXPECT_EQ(draws[i].text, c.lines[i]);
        EXPECT_EQ(draws[i].x, 300);
        EXPECT_EQ(draws[i].y, 1000 + 240 * float(i));
    }
    EXPECT_EQ(printer.currentY, 1000 + 240 * float(c.lines.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, Wrapping,
    ::testing::Values(
        WrapCase { "FitsOnOneLine", QStringLiteral("AB CD"), { QStringLiteral("AB CD") } },
        WrapCase { "ExactlyAtTheLimit", QStringLiteral("ABCDEFG"), { QStringLiteral("ABCDEFG") } },
        WrapCase { "BreaksAfterTheLastFittingSpace", QStringLiteral("ABC DEF GHI"),
            { QStringLiteral("ABC "), QStringLiteral("DEF GHI") } },
        // "ABCDEF G" would be 800: the trailing space counts, the last piece too.
        WrapCase { "TrailingSpaceCounts", QStringLiteral("ABCDEF G"),
            { QStringLiteral("ABCDEF "), QStringLiteral("G") } },
        WrapCase { "LastPieceMayNotPassTheLimit", QStringLiteral("AB CDEFGH"),
            { QStringLiteral("AB "), QStringLiteral("CDEFGH") } },
        WrapCase { "WideWordStandsAlone", QStringLiteral("ABCDEFGHIJ KL MN"),
            { QStringLiteral("ABCDEFGHIJ "), QStringLiteral("KL MN") } },
        WrapCase { "WideTextWithoutSpace", QStringLiteral("ABCDEFGHIJ"),
            { QStringLiteral("ABCDEFGHIJ") } },
        WrapCase { "LeadingSpacesOfALineAreDropped", QStringLiteral("ABCDEF  GH"),
            { QStringLiteral("ABCDEF "), QStringLiteral("GH") } },
        WrapCase { "WideWordInTheMiddle", QStringLiteral("A BCDEFGHI J"),
            { QStringLiteral("A "), QStringLiteral("BCDEFGHI "), QStringLiteral("J") } },
        WrapCase { "Empty", QString(), {} }),
    RowName());

struct RoundingCase
{
    const char *name;
    float width;
    bool fits;
};

class WrappingRounding : public ::testing::TestWithParam<RoundingCase>
{
};

// Widths are compared in whole twips, a half going to the even neighbour.
TEST_P(WrappingRounding, ComparesTheWidthInWholeTwips)
{
    RecordingPrinter printer;
    printer.setTextWidth(QStringLiteral("AB CD"), GetParam().width);
    printWrapped(printer, 0, 0, 720, QStringLiteral("AB CD"));
    EXPECT_EQ(printer.draws().size(), GetParam().fits ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Cases, WrappingRounding,
    ::testing::Values(RoundingCase { "HalfDownToEven", 700.5f, true },
        RoundingCase { "HalfUpToEven", 699.5f, true },
        RoundingCase { "JustOverHalf", 700.51f, false },
        RoundingCase { "HalfUpPastTheLimit", 701.5f, false }),
    RowName());

} // namespace

// Amount protection, with 100 twips a character: the amount's box is 1800 twips wide, ending
// at 10440, and the words' lines hold up to 5740 twips.
struct ProtectedCase
{
    const char *name;
    QString amount; // as stored
    QString figures; // as they print protected
};

class ProtectedAmount : public ::testing::TestWithParam<ProtectedCase>
{
protected:
    FixedRegional regional { QDate(2027, 3, 14) };

    std::vector<RecordingPrinter::Draw> drawn(CheckStyle style, qint16 slot, bool protect)
    {
        RecordingPrinter printer;
        printCheck(
            { printer, regional, style, AccountNo, protect }, Payee, GetParam().amount, Memo, slot);
        return printer.draws();
    }
};

// Protected, the figures fill the amount's box from its left edge with asterisks after the
// currency sign and end where they end unprotected; the words' last line is followed by a space
// and asterisks to the end of the words' box, never past it and never onto a line of its own.
// Every other text is as unprotected, in both styles and every slot.
TEST_P(ProtectedAmount, FillsTheAmountBoxAndTheWordsLastLine)
{
    const ProtectedCase &c = GetParam();
    RecordingPrinter metric;
    for (const CheckStyle style : { ThreeOnAPage, Wallet }) {
        for (qint16 slot = 1; slot <= 3; ++slot) {
            SCOPED_TRACE(
                ::testing::Message() << checkStyleName(style).toStdString() << ", slot " << slot);
            const auto plain = drawn(style, slot, false);
            const auto guarded = drawn(style, slot, true);
            ASSERT_EQ(guarded.size(), plain.size()) << "no line is added";

            const FieldAnchor amount = checkFields(style, slot, 240)[2];
            ASSERT_EQ(amount.field, CheckField::Amount);
            EXPECT_EQ(amount.boxWidth, 1800);
            const auto wordsDraw = std::find_if(plain.begin(), plain.end(),
                [](const auto &d) { return d.text.contains(u"DOLLARS"); });
            ASSERT_NE(wordsDraw, plain.end());
            const size_t firstWords = size_t(wordsDraw - plain.begin());
            size_t lastWords = firstWords;
            while (plain[lastWords + 1].x == plain[firstWords].x
                && plain[lastWords + 1].y == plain[lastWords].y + 240)
                ++lastWords;

            for (size_t i = 0; i < plain.size(); ++i) {
                SCOPED_TRACE(::testing::Message() << "text " << i);
                EXPECT_EQ(guarded[i].y, plain[i].y);
                if (i == 2) {
                    EXPECT_EQ(guarded[i].text, c.figures);
                    EXPECT_EQ(guarded[i].x + metric.textWidth(guarded[i].text), 10440)
                        << "the figures end where they end unprotected";
                    if (c.figures.contains(u'*')) {
                        EXPECT_EQ(guarded[i].x, 10440 - 1800) << "the box is filled";
                    }
                    continue;
                }
                EXPECT_EQ(guarded[i].x, plain[i].x);
                if (i == lastWords) {
                    // The words keep their own spaces but a trailing one, which the space
                    // before the asterisks stands in for.
                    QString words = plain[i].text;
                    while (words.endsWith(u' '))
                        words.chop(1);
                    const QString line = guarded[i].text;
                    EXPECT_TRUE(line.startsWith(words + QStringLiteral(" *")))
                        << line.toStdString();
                    EXPECT_EQ(
                        line.mid(words.size() + 1), QString(line.size() - words.size() - 1, u'*'))
                        << line.toStdString();
                    EXPECT_LE(metric.textWidth(line), 5740) << line.toStdString();
                    EXPECT_GT(metric.textWidth(line + u'*'), 5740) << line.toStdString();
                } else {
                    EXPECT_EQ(guarded[i].text, plain[i].text);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Amounts, ProtectedAmount,
    ::testing::Values(ProtectedCase { "Typical", QStringLiteral("1234.56        "),
                          QStringLiteral("$*********1,234.56") },
        ProtectedCase {
            "OneCent", QStringLiteral("0.01           "), QStringLiteral("$*************0.01") },
        ProtectedCase { "LargestUnderAMillion", QStringLiteral("999999.99      "),
            QStringLiteral("$*******999,999.99") },
        ProtectedCase { "LongestWordsUnderAMillion", QStringLiteral("777777.77      "),
            QStringLiteral("$*******777,777.77") },
        // Figures wider than the box leave no room: they print as they would unprotected.
        ProtectedCase { "LongestWordsTheRegisterHolds", QStringLiteral("777777777777.77"),
            QStringLiteral("$777,777,777,777.77") }),
    RowName());

// A last line with no room for a space and an asterisk stays as it is; a line with room for
// exactly one takes one. Trailing spaces, which the words can end with, give way to the one.
TEST(ProtectedWordsLine, TakesAsManyAsFitAndNeverMore)
{
    RecordingPrinter printer;
    const struct
    {
        QString line;
        QString protectedLine;
    } cases[] = {
        { QString(56, u'W'), QString(56, u'W') },
        { QString(55, u'W'), QString(55, u'W') + QStringLiteral(" *") },
        { QString(50, u'W'), QString(50, u'W') + QStringLiteral(" ******") },
        { QString(50, u'W') + QStringLiteral("  "), QString(50, u'W') + QStringLiteral(" ******") },
        { QString(70, u'W'), QString(70, u'W') }, // a word wider than the box, alone
    };
    for (const auto &c : cases)
        EXPECT_EQ(protectedWordsLine(printer, c.line, 5760), c.protectedLine) << c.line.size();
}

// Widths that are not whole twips are rounded as wrapping rounds them; the figures never pass
// the box. A text without a digit has no place for asterisks.
TEST(ProtectedFigures, StayWithinTheBoxInAFontOfFractionalWidths)
{
    RecordingPrinter printer;
    printer.charWidth = 97.3f;
    const QString figures = protectedFigures(printer, QStringLiteral("$19.99"), 1800);
    EXPECT_EQ(figures, QStringLiteral("$************19.99")); // 18 x 97.3 = 1751.4
    printer.charWidth = 94.75f; // 19 x 94.75 = 1800.25, which rounds to 1800
    EXPECT_EQ(protectedFigures(printer, QStringLiteral("$19.99"), 1800),
        QStringLiteral("$*************19.99"));
    EXPECT_EQ(protectedFigures(printer, QStringLiteral("$ -"), 1800), QStringLiteral("$ -"));
    EXPECT_EQ(protectedFigures(printer, QStringLiteral("12,50 €"), 1800),
        QString(12, u'*') + QStringLiteral("12,50 €"));
}
