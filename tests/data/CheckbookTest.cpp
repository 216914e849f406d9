// SPDX-License-Identifier: GPL-3.0-or-later
#include "Checkbook.h"
#include "DataTestSupport.h"
#include "SettingsFile.h"
#include "TableRows.h"

#include <vector>

using namespace Payquill;

namespace {

const QString Business = QStringLiteral("Deluxe 3-On-A-Page");
const QString Wallet = QStringLiteral("Deluxe Wallet-Size");

// The values fromSettings should read from a row's texts. The check number is a qint32 because
// valid numbers run up to 999999999, well past the 32767 a qint16 can hold.
struct Checked
{
    qint32 nextCheckNo;
    qint16 checksOnFirstForm;
    CheckStyle style;
};

struct FromTextsCase
{
    const char *name;
    CheckbookSettings texts;
    std::optional<Checked> checked; // nothing: no checkbook, for the gaps
    std::vector<CheckbookSetting> gaps;
};

class CheckbookFromTexts : public ::testing::TestWithParam<FromTextsCase>
{
};

// A checkbook is made from the settings' texts only when checks can be written with them; else
// the same gaps as the check of the checkbook information tell why.
TEST_P(CheckbookFromTexts, IsTheCheckedValueOrTheGaps)
{
    // A row whose gaps are empty must produce a checkbook, and a row with gaps must produce none.
    const FromTextsCase &c = GetParam();
    QList<CheckbookGap> gaps;

    const std::optional<Checkbook> book = Checkbook::fromSettings(c.texts, &gaps);

    // This is an ASSERT, so a row where the checkbook is unexpectedly missing or present stops
    // here, before c.checked is dereferenced below.
    ASSERT_EQ(book.has_value(), c.checked.has_value());
    // The gaps reported through the pointer must be exactly the ones checkbookGaps finds by
    // itself, so the two checks cannot disagree.
    EXPECT_EQ(gaps, checkbookGaps(c.texts));
    std::vector<CheckbookSetting> named;
    for (const CheckbookGap &gap : gaps)
        named.push_back(gap.setting);
    EXPECT_EQ(named, c.gaps);
    if (book) {
        // The bank name and account number are kept as the texts were given; only the numbers and
        // the style are parsed.
        EXPECT_EQ(book->bankName(), c.texts.bankName);
        EXPECT_EQ(book->accountNo(), c.texts.accountNo);
        EXPECT_EQ(book->nextCheckNo(), c.checked->nextCheckNo);
        EXPECT_EQ(book->checksOnFirstForm(), c.checked->checksOnFirstForm);
        EXPECT_EQ(book->style(), c.checked->style);
        // Passing no gap list must not change the result.
        EXPECT_EQ(Checkbook::fromSettings(c.texts), book) << "without asking for the gaps";
    }
}

using S = CheckbookSetting;

// The accepted ranges, traced: the check number runs from 1 to 999999999, so "0" and "1000000000"
// fail and "32768" passes. Checks on the first form must be a whole number from 1 to 3, so "4",
// "0", "2.5" and "40000" fail while "3.0" passes. Surrounding spaces are ignored, but trailing
// letters ("12abc") are not. CheckbookInstruction texts count as missing.
INSTANTIATE_TEST_SUITE_P(Cases, CheckbookFromTexts,
    ::testing::Values(
        FromTextsCase { "Business", { "First Federal", "12345678", "101", "3", Business },
            Checked { 101, 3, CheckStyle::ThreeOnAPage }, {} },
        FromTextsCase { "Wallet", { "Hometown Bank", "000123", "1", "1", Wallet },
            Checked { 1, 1, CheckStyle::Wallet }, {} },
        FromTextsCase { "PastTheCounters", { "Bank", "1", "32768", "2", Business },
            Checked { 32768, 2, CheckStyle::ThreeOnAPage }, {} },
        FromTextsCase { "BusinessNumbering",
            { "First Prairie Bank", "123456789", "100234", "3", Business },
            Checked { 100234, 3, CheckStyle::ThreeOnAPage }, {} },
        FromTextsCase { "LastCheckNumber", { "Bank", "1", "999999999", "2", Business },
            Checked { 999999999, 2, CheckStyle::ThreeOnAPage }, {} },
        FromTextsCase { "NumbersReadAsTheCheckReadsThem", { "Bank", "1", " 101 ", "3.0", Wallet },
            Checked { 101, 3, CheckStyle::Wallet }, {} },
        FromTextsCase { "Instructions",
            { CheckbookInstruction::BankName, CheckbookInstruction::AccountNo,
                CheckbookInstruction::CheckNo, "3", Business },
            std::nullopt, { S::BankName, S::AccountNo, S::CheckNo } },
        FromTextsCase { "Empty", {}, std::nullopt,
            { S::BankName, S::AccountNo, S::ChecksOnFirstForm, S::CheckStyle, S::CheckNo } },
        FromTextsCase { "FirstFormNotANumber", { "Bank", "1", "101", "three", Business },
            std::nullopt, { S::ChecksOnFirstForm } },
        FromTextsCase { "FirstFormOutOfRange", { "Bank", "1", "101", "40000", Business },
            std::nullopt, { S::ChecksOnFirstForm } },
        FromTextsCase { "FirstFormAboveThree", { "Bank", "1", "101", "4", Business }, std::nullopt,
            { S::ChecksOnFirstForm } },
        FromTextsCase { "FirstFormNone", { "Bank", "1", "101", "0", Business }, std::nullopt,
            { S::ChecksOnFirstForm } },
        FromTextsCase { "FirstFormAHalf", { "Bank", "1", "101", "2.5", Business }, std::nullopt,
            { S::ChecksOnFirstForm } },
        FromTextsCase {
            "CheckNumberNone", { "Bank", "1", "0", "3", Business }, std::nullopt, { S::CheckNo } },
        FromTextsCase { "CheckNumberPastTheLast", { "Bank", "1", "1000000000", "3", Business },
            std::nullopt, { S::CheckNo } },
        FromTextsCase { "CheckNumberLeadingOnly", { "Bank", "1", "12abc", "3", Business },
            std::nullopt, { S::CheckNo } },
        FromTextsCase { "StyleInOtherLetters", { "Bank", "1", "101", "3", "deluxe 3-on-a-page" },
            std::nullopt, { S::CheckStyle } },
        FromTextsCase {
            "NoStyle", { "Bank", "1", "101", "3", "" }, std::nullopt, { S::CheckStyle } }),
    RowName());

// A checkbook is saved as the five texts it was made from: the numbers as plain decimals, the
// style by its name.
TEST(Checkbook, IsSavedAsItsFiveTexts)
{
    // Each row pairs the texts a checkbook is made from with the texts it saves. Names and account
    // numbers come back unchanged, spaces and quotes included, while " 101 " and "3.0" are saved
    // as "101" and "3".
    const struct
    {
        CheckbookSettings texts;
        CheckbookSettings saved;
    } cases[] = {
        { { "First Federal", "12345678", "101", "3", Business },
            { "First Federal", "12345678", "101", "3", Business } },
        { { "Smith, Jones & \"Co\"", " 0042-77 ", "32767", "1", Wallet },
            { "Smith, Jones & \"Co\"", " 0042-77 ", "32767", "1", Wallet } },
        { { "First Prairie Bank", "123456789", "999999999", "3", Business },
            { "First Prairie Bank", "123456789", "999999999", "3", Business } },
        { { "Bank", "1", " 101 ", "3.0", Wallet }, { "Bank", "1", "101", "3", Wallet } },
    };
    // Feeding the saved texts back into fromSettings must give an equal checkbook, so saving loses
    // nothing the checkbook holds.
    for (const auto &c : cases) {
        const std::optional<Checkbook> book = Checkbook::fromSettings(c.texts);
        ASSERT_TRUE(book) << c.texts.bankName.toStdString();
        EXPECT_EQ(book->settings(), c.saved) << c.texts.bankName.toStdString();
        EXPECT_EQ(Checkbook::fromSettings(book->settings()), book)
            << c.texts.bankName.toStdString();
    }
}

struct AdvanceCase
{
    const char *name;
    CheckbookSettings before;
    // A qint64, so the overflow test can pass counts that are negative or far past the last check
    // number.
    qint64 checks;
    QByteArray file; // the settings file after them
};

// DataFolderTest supplies the files object and the folder that path() and readBytes() use.
class CheckbookAdvance : public DataFolderTest, public ::testing::WithParamInterface<AdvanceCase>
{
};

// After a run the check number moves past the checks printed and the next form sheet starts
// where the last of them left it; the settings file says so, byte for byte, as it always has.
TEST_P(CheckbookAdvance, SavesTheCheckbookAfterTheRunByteForByte)
{
    const AdvanceCase &c = GetParam();
    const std::optional<Checkbook> before = Checkbook::fromSettings(c.before);
    ASSERT_TRUE(before);

    // The advanced checkbook goes through the real settings-file writer, so the bytes compared
    // below are the complete on-disk format.
    writeSettingsFile(files, before->afterChecks(c.checks).settings());

    EXPECT_EQ(readBytes(path(SettingsFileName)), c.file);
}

// Each file is the five texts, one per line, each in double quotes and ended by CR LF; quotes
// inside a text are written as they are. Traced: FourFromThree gives 101+4=105, and the first form
// of 3 leaves 3,2,1,3,2 after 0 to 4 checks, so "2". SevenFromOne gives 2001+7=2008 and "3".
// "0101" is read as 101 and saved as "102".
INSTANTIATE_TEST_SUITE_P(Cases, CheckbookAdvance,
    ::testing::Values(
        AdvanceCase { "FourFromThree", { "First Federal", "12345678", "101", "3", Business }, 4,
            "\"First Federal\"\r\n\"12345678\"\r\n\"105\"\r\n\"2\"\r\n"
            "\"Deluxe 3-On-A-Page\"\r\n" },
        AdvanceCase { "None", { "First Federal", "12345678", "101", "2", Business }, 0,
            "\"First Federal\"\r\n\"12345678\"\r\n\"101\"\r\n\"2\"\r\n"
            "\"Deluxe 3-On-A-Page\"\r\n" },
        AdvanceCase { "TheFirstSheetFilled", { "Bank", "1", "7", "2", Wallet }, 2,
            "\"Bank\"\r\n\"1\"\r\n\"9\"\r\n\"3\"\r\n\"Deluxe Wallet-Size\"\r\n" },
        AdvanceCase { "OneFromOne", { "Bank", "1", "7", "1", Wallet }, 1,
            "\"Bank\"\r\n\"1\"\r\n\"8\"\r\n\"3\"\r\n\"Deluxe Wallet-Size\"\r\n" },
        AdvanceCase { "FiveFromTwo", { "Bank", "1", "2001", "2", Wallet }, 5,
            "\"Bank\"\r\n\"1\"\r\n\"2006\"\r\n\"3\"\r\n\"Deluxe Wallet-Size\"\r\n" },
        AdvanceCase { "SevenFromOne", { "Bank", "1", "2001", "1", Wallet }, 7,
            "\"Bank\"\r\n\"1\"\r\n\"2008\"\r\n\"3\"\r\n\"Deluxe Wallet-Size\"\r\n" },
        AdvanceCase { "PastTheCounters", { "Bank", "1", "32760", "3", Business }, 8,
            "\"Bank\"\r\n\"1\"\r\n\"32768\"\r\n\"1\"\r\n\"Deluxe 3-On-A-Page\"\r\n" },
        AdvanceCase { "UpToTheLastNumber", { "Bank", "1", "999999992", "3", Business }, 7,
            "\"Bank\"\r\n\"1\"\r\n\"999999999\"\r\n\"2\"\r\n\"Deluxe 3-On-A-Page\"\r\n" },
        AdvanceCase { "TextsKeptAsTheyAre",
            { "Crédit “Agricole”, \"Main\"", " 0042-77 ", "0101", "3", Business }, 1,
            "\"Cr\xE9"
            "dit \x93"
            "Agricole\x94, \"Main\"\"\r\n\" 0042-77 \"\r\n\"102\"\r\n\"2\"\r\n"
            "\"Deluxe 3-On-A-Page\"\r\n" }),
    RowName());

// 999999992 plus 8 would be 1000000000, one past the last check number, and a negative count is
// refused in the same way. Adding exactly 7 lands on 999999999 and is allowed.
TEST(Checkbook, AnAdvancePastTheLastCheckNumberIsAnOverflow)
{
    const std::optional<Checkbook> book
        = Checkbook::fromSettings({ "Bank", "1", "999999992", "3", Business });
    ASSERT_TRUE(book);
    EXPECT_EQ(errorOf([&] { book->afterChecks(8); }), ErrorNumber::Overflow);
    EXPECT_EQ(errorOf([&] { book->afterChecks(-1); }), ErrorNumber::Overflow);
    EXPECT_EQ(book->afterChecks(7).nextCheckNo(), 999999999);
}

// Renumbering moves the checkbook on from another number, keeping everything else, and only to a
// number a check can carry.
TEST(Checkbook, GoesOnFromAnotherCheckNumberInRange)
{
    // startingAt takes a qint64 so that out-of-range numbers can reach its check; it accepts 1 to
    // 999999999, the same range fromSettings accepts.
    const std::optional<Checkbook> book
        = Checkbook::fromSettings({ "Bank", "1", "101", "2", Business });
    ASSERT_TRUE(book);
    const Checkbook moved = book->startingAt(1207);
    // Only the check number changes: the bank, account, first-form count and style carry over into
    // the new settings.
    EXPECT_EQ(moved.settings(), (CheckbookSettings { "Bank", "1", "1207", "2", Business }));
    EXPECT_EQ(book->startingAt(32768).nextCheckNo(), 32768);
    EXPECT_EQ(book->startingAt(999999999).nextCheckNo(), 999999999);
    EXPECT_EQ(book->startingAt(1).nextCheckNo(), 1);
    for (const qint64 out : { qint64(0), qint64(-5), qint64(1000000000) })
        EXPECT_EQ(errorOf([&] { book->startingAt(out); }), ErrorNumber::Overflow) << out;
}

// The blank checks left on the sheet in the printer, one check after another from the first
// sheet's count: a fresh sheet of three when the last place is used.
TEST(ChecksLeftOnForm, CountDownThenStartAFreshSheetOfThree)
{
    // checksLeftOnForm counts down from firstForm by one per check. After reaching 1 it starts
    // again at 3, even when firstForm was larger (5 counts 5,4,3,2,1,3). A count of 0 only goes on
    // down and never refills.
    const struct
    {
        qint64 firstForm;
        std::vector<qint64> leftAfterEachCheck; // from none on
    } cases[] = {
        { 3, { 3, 2, 1, 3, 2, 1, 3 } }, { 2, { 2, 1, 3, 2, 1, 3 } }, { 1, { 1, 3, 2, 1, 3 } },
        { 5, { 5, 4, 3, 2, 1, 3 } },
        { 0, { 0, -1, -2 } }, // a sheet count of none never reaches a fresh sheet
    };
    for (const auto &c : cases) {
        for (size_t checks = 0; checks < c.leftAfterEachCheck.size(); ++checks)
            EXPECT_EQ(checksLeftOnForm(c.firstForm, qint64(checks)), c.leftAfterEachCheck[checks])
                << c.firstForm << " after " << checks;
    }
}

// Protection is the checkbook's own, off until chosen; a run carries it on, and the five texts
// the settings file keeps do not hold it.
TEST(Checkbook, ProtectionIsOffUntilChosenAndOutlivesARun)
{
    const std::optional<Checkbook> made
        = Checkbook::fromSettings({ "First Federal", "12345678", "101", "3", Business });
    ASSERT_TRUE(made);
    // A checkbook made from the settings texts never protects amounts, since those texts have no
    // place for it.
    EXPECT_FALSE(made->protectsAmounts());
    for (const bool on : { true, false }) {
        const Checkbook book = made->withAmountsProtected(on);
        EXPECT_EQ(book.protectsAmounts(), on);
        EXPECT_EQ(book.afterChecks(4).protectsAmounts(), on);
        // Protection changes nothing in the five saved texts, so it is not written to the settings
        // file.
        EXPECT_EQ(book.settings(), made->settings());
        // Equality takes protection into account: the unprotected copy equals the original, and
        // the protected one does not.
        EXPECT_EQ(book == *made, !on);
    }
}

} // namespace
