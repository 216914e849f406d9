// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsFile.h"
#include "CheckStyle.h"
#include "DataTestSupport.h"
#include "TableRows.h"

#include <QRandomGenerator>

#include <poll.h>

#include <utility>
#include <vector>

using namespace Payquill;

namespace {

// The checkbook a new installation shows: the screen's designed prompts, 3 checks, first style.
const CheckbookSettings Designed { QStringLiteral("Enter your Bank,s Name here"),
    QStringLiteral("Enter your Checkbook Account No"),
    QStringLiteral("Enter the number of the first check on your Check Forms"), QStringLiteral("3"),
    QStringLiteral("Deluxe 3-On-A-Page") };

const QByteArray DesignedBytes = "\"Enter your Bank,s Name here\"\r\n"
                                 "\"Enter your Checkbook Account No\"\r\n"
                                 "\"Enter the number of the first check on your Check Forms\"\r\n"
                                 "\"3\"\r\n"
                                 "\"Deluxe 3-On-A-Page\"\r\n";

// Every setting here differs from Designed, so the bytes on disk show which of the two checkbooks
// was saved last.
const CheckbookSettings Filled { QStringLiteral("First Federal"), QStringLiteral("0042-77"),
    QStringLiteral("1017"), QStringLiteral("2"), QStringLiteral("Deluxe Wallet-Size") };

// Each test works in the data folder that DataFolderTest provides, and settingsPath is the
// settings file inside that folder.
class SettingsFileTest : public DataFolderTest
{
protected:
    const QString settingsPath = path(SettingsFileName);
};

// The byte comparison pins the exact file format, and reading it back then shows that the format
// round-trips to equal settings.
TEST_F(SettingsFileTest, DesignedCheckbookIsStoredAsFiveQuotedLinesOf152Bytes)
{
    writeSettingsFile(files, Designed);
    const QByteArray bytes = readBytes(settingsPath);
    EXPECT_EQ(bytes, DesignedBytes);
    EXPECT_EQ(bytes.size(), 152);
    EXPECT_EQ(readSettingsFile(files), Designed);
}

struct ValueCase
{
    const char *name;
    QString value;
    QByteArray line; // the bank name's line as stored
    // What reading the file gives back. It differs from value only where a character has no byte
    // in the code page and was stored as '?'.
    QString loaded;
};

class SettingsValue : public SettingsFileTest, public ::testing::WithParamInterface<ValueCase>
{
};

// Only the bank name varies between cases, and it is the first line, so the other four settings
// come from Filled and only that line is compared.
TEST_P(SettingsValue, IsStoredUnescapedAndLoadsBack)
{
    CheckbookSettings settings = Filled;
    settings.bankName = GetParam().value;
    writeSettingsFile(files, settings);

    const QByteArray bytes = readBytes(settingsPath);
    // This takes the first line up to and including its line feed. If there were no '\n', indexOf
    // would give -1 and left(0) an empty array, so the comparison would fail.
    EXPECT_EQ(bytes.left(bytes.indexOf('\n') + 1), GetParam().line);

    // Reading should return what the file can hold, which is the stored form rather than the value
    // that was asked for.
    settings.bankName = GetParam().loaded;
    EXPECT_EQ(readSettingsFile(files), settings);
}

// The Quotes and OnlyAQuote cases load back with their inner quotes, so the value is read between
// the first and last quote of its line. The CodePage literal is split after each escape because
// the next letter is a hex digit and would otherwise join the escape.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsValue,
    ::testing::Values(
        ValueCase { "Comma", QStringLiteral("Bank,s"), "\"Bank,s\"\r\n", QStringLiteral("Bank,s") },
        ValueCase { "OuterSpaces", QStringLiteral("  Acme  "), "\"  Acme  \"\r\n",
            QStringLiteral("  Acme  ") },
        ValueCase { "Empty", QString(), "\"\"\r\n", QString() },
        ValueCase { "Quotes", QStringLiteral("The \"Best\" Bank"), "\"The \"Best\" Bank\"\r\n",
            QStringLiteral("The \"Best\" Bank") },
        ValueCase { "OnlyAQuote", QStringLiteral("\""), "\"\"\"\r\n", QStringLiteral("\"") },
        ValueCase { "CodePage", QStringLiteral("Crédit “Agricole” €"),
            "\"Cr\xE9"
            "dit \x93"
            "Agricole\x94 \x80\"\r\n",
            QStringLiteral("Crédit “Agricole” €") },
        ValueCase { "NotInCodePage", QStringLiteral("Bank Ω 😀"), "\"Bank ? ?\"\r\n",
            QStringLiteral("Bank ? ?") }),
    RowName());

struct LoadCase
{
    const char *name;
    QByteArray bytes;
    CheckbookSettings loaded;
};

class SettingsLoad : public SettingsFileTest, public ::testing::WithParamInterface<LoadCase>
{
};

// Reading must not rewrite the file, even when its contents are short, oddly formatted or carry
// extra lines.
TEST_P(SettingsLoad, TakesWhatIsThereAndLeavesTheFileAlone)
{
    writeBytes(settingsPath, GetParam().bytes);
    EXPECT_EQ(readSettingsFile(files), GetParam().loaded);
    EXPECT_EQ(readBytes(settingsPath), GetParam().bytes);
}

// Lines that are missing leave their settings empty, lines past the fifth are ignored, and a bare
// LF also ends a line. Unquoted text is trimmed. Text with only an opening quote keeps its
// trailing space, as in "1017t ". The NUL case gives explicit lengths so the literals are not cut
// at the zero byte.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsLoad,
    ::testing::Values(LoadCase { "Empty", "", {} },
        LoadCase { "TwoValues", "\"Acme\"\r\n\"12\"\r\n", { "Acme", "12", {}, {}, {} } },
        LoadCase { "NoFinalLineEnd", "\"a\"\r\n\"b\"\r\n\"c\"\r\n\"d\"\r\n\"e\"",
            { "a", "b", "c", "d", "e" } },
        LoadCase {
            "LineFeedsOnly", "\"a\"\n\"b\"\n\"c\"\n\"d\"\n\"e\"\n", { "a", "b", "c", "d", "e" } },
        LoadCase { "ExtraLinesIgnored", "\"a\"\r\n\"b\"\r\n\"c\"\r\n\"d\"\r\n\"e\"\r\n\"f\"\r\n",
            { "a", "b", "c", "d", "e" } },
        LoadCase { "BlankLineIsAnEmptyValue", "\"a\"\r\n\r\n\"c\"\r\n", { "a", {}, "c", {}, {} } },
        LoadCase { "Unquoted", "  Acme Bank \r\n3\r\n", { "Acme Bank", "3", {}, {}, {} } },
        LoadCase { "OpeningQuoteOnly", "\"Acme, Inc\r\n", { "Acme, Inc", {}, {}, {}, {} } },
        LoadCase { "TextAroundTheQuotes", "x \"Acme\" y\r\n", { "Acme", {}, {}, {}, {} } },
        LoadCase { "NulAndControlBytes", QByteArray("\"a\0b\x01\"\r\n", 8),
            { QString::fromLatin1("a\0b\x01", 4), {}, {}, {}, {} } },
        // A stray carriage return would make a value the file cannot hold again.
        LoadCase { "CarriageReturnInsideALine", "\"10\r17\"\r\n\"1017\rt \r\n",
            { "1017", "1017t ", {}, {}, {} } }),
    RowName());

// With no file in the folder and no backup copy, the result is nullopt rather than empty settings,
// and reading creates nothing.
TEST_F(SettingsFileTest, NoFileAnywhereLoadsNothingAndCreatesNothing)
{
    EXPECT_EQ(readSettingsFile(files), std::nullopt);
    EXPECT_TRUE(filesInFolder().isEmpty());
}

// With only a backup copy present, reading writes that copy into the folder byte for byte and
// leaves the backup in place.
TEST_F(SettingsFileTest, OnlyABackupCopyIsRestoredAndLoaded)
{
    putInBackup(SettingsFileName, DesignedBytes);
    EXPECT_EQ(readSettingsFile(files), Designed);
    EXPECT_EQ(readBytes(settingsPath), DesignedBytes);
    EXPECT_EQ(readBytes(backup(SettingsFileName)), DesignedBytes);
}

TEST_F(SettingsFileTest, SavingWithOnlyABackupCopyWritesTheFolderAndKeepsTheCopy)
{
    putInBackup(SettingsFileName, DesignedBytes);
    writeSettingsFile(files, Filled);
    EXPECT_EQ(readSettingsFile(files), Filled);
    EXPECT_EQ(readBytes(backup(SettingsFileName)), DesignedBytes);
}

// The starting file is twice the normal size, 304 bytes. Identical bytes after a second save show
// that no tail of the old file survives. The mode ends up 0600 whatever it was before, and no
// extra file is left in the folder.
TEST_F(SettingsFileTest, SavingReplacesTheOldFileForItsOwnerOnly)
{
    writeBytes(settingsPath, DesignedBytes + DesignedBytes);
    QFile::setPermissions(
        settingsPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    writeSettingsFile(files, Filled);
    const QByteArray once = readBytes(settingsPath);
    writeSettingsFile(files, Filled);

    EXPECT_EQ(readBytes(settingsPath), once);
    EXPECT_EQ(readSettingsFile(files), Filled);
    EXPECT_EQ(permissionBits(settingsPath), 0600u);
    EXPECT_EQ(filesInFolder(), QStringList { SettingsFileName });
}

// limits constrains the child process that does the save, and error is the number that the save
// must report.
struct FailedSave
{
    const char *name;
    ChildLimits limits;
    ErrorNumber error;
};

class SettingsSaveFailure : public SettingsFileTest,
                            public ::testing::WithParamInterface<FailedSave>
{
};

// The old file is written first, so every failing save has something to keep.
TEST_P(SettingsSaveFailure, KeepsTheOldFileAndNamesIt)
{
    writeSettingsFile(files, Designed);
    if (GetParam().limits.readOnlyFolder)
        makeReadOnly({ SettingsFileName });

    // A NumberedError that does not name the settings file becomes a std::runtime_error instead.
    // Otherwise the original is rethrown, so its number reaches errorInChild.
    const std::optional<ErrorNumber> error = errorInChild(GetParam().limits, [&] {
        try {
            writeSettingsFile(files, Filled);
        } catch (const NumberedError &e) {
            if (e.detail() != SettingsFileName)
                throw std::runtime_error("the error does not name the file");
            throw;
        }
    });

    EXPECT_EQ(error, GetParam().error);
    // A failed save must neither change the existing file nor leave a partial or temporary file
    // next to it.
    EXPECT_EQ(readBytes(settingsPath), DesignedBytes);
    EXPECT_EQ(filesInFolder(), QStringList { SettingsFileName });
}

// A 40-byte limit lets the 63-byte Filled file start but not finish. A limit of 0 stops the first
// write.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsSaveFailure,
    ::testing::Values(FailedSave { "DiskFull", { .fileSize = 40 }, ErrorNumber::DiskFull },
        FailedSave { "NothingWritable", { .fileSize = 0 }, ErrorNumber::DiskFull },
        FailedSave { "ReadOnlyFolder", { .readOnlyFolder = true }, ErrorNumber::PermissionDenied }),
    RowName());

// A save killed at any moment leaves the old file or the new one, whole.
TEST_F(SettingsFileTest, SurvivesBeingKilledMidSave)
{
    // Saving Filled through the real writer gives its bytes exactly as stored, and the ASSERT then
    // proves the two outcomes can be told apart.
    writeSettingsFile(files, Designed);
    writeSettingsFile(files, Filled);
    const QByteArray filledBytes = readBytes(settingsPath);
    ASSERT_NE(filledBytes, DesignedBytes);

    int designedSeen = 0;
    // Each of the 100 rounds forks a fresh saver and kills it at a random point.
    for (int kill = 0; kill < 100; ++kill) {
        int ready[2];
        // The pipe tells the parent that the child has finished at least one whole save, so the
        // file exists before any kill.
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        // The child uses its own DataFiles on the same folder. It leaves only through _exit, so it
        // never returns into the test framework.
        if (pid == 0) {
            // The saver: both checkbooks in turn, for ever; one byte on the pipe after the first.
            DataFiles own(dir.path());
            for (unsigned n = 0;; ++n) {
                // Even n saves Filled and odd n saves Designed, so the file keeps changing between
                // the two while the kill lands.
                if (errorOrNothing([&] { writeSettingsFile(own, n % 2 ? Designed : Filled); }))
                    ::_exit(1);
                if (n == 0 && ::write(ready[1], "s", 1) != 1)
                    ::_exit(2);
            }
        }
        ::close(ready[1]);
        // Wait until the saver has saved once, then kill it somewhere in its later saves.
        pollfd wait { ready[0], POLLIN, 0 };
        char byte = 0;
        // The poll waits up to 30000 ms. If no byte arrives in time, saved stays false.
        const bool saved = ::poll(&wait, 1, 30000) == 1 && ::read(ready[0], &byte, 1) == 1;
        if (saved)
            ::usleep(QRandomGenerator::global()->bounded(3000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(ready[0]);
        // Both checks come after waitpid and close, so the child is reaped and the pipe closed
        // even when they fail.
        ASSERT_TRUE(saved) << "the saver did not start, status " << status;
        // WIFSIGNALED holds only for the kill. An exit with status 1 or 2 means a save failed or
        // the pipe write did not go through.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, status " << status;

        const QByteArray bytes = readBytes(settingsPath);
        ASSERT_TRUE(bytes == DesignedBytes || bytes == filledBytes)
            << "kill " << kill << " left " << bytes.size() << " bytes: " << bytes.toStdString();
        // The comparison adds 1 or 0. The recorded count shows how the kills split between the two
        // checkbooks.
        designedSeen += bytes == DesignedBytes;
    }
    RecordProperty("killsLeavingTheDesignedCheckbook", designedSeen);
}

// A line break would end a value's line early and shift every later setting: it never reaches
// the file, and the old file stays.
TEST_F(SettingsFileTest, AValueWithALineBreakIsRefusedAndTheFileKeepsItsFiveLines)
{
    writeSettingsFile(files, Filled);
    for (const QString &name :
        { QStringLiteral("First\r\nFederal"), QStringLiteral("A\nB"), QStringLiteral("A\rB") }) {
        CheckbookSettings broken = Filled;
        broken.bankName = name;
        // CR LF, a lone LF and a lone CR are each refused as InvalidCall before anything is
        // written.
        EXPECT_EQ(errorOf([&] { writeSettingsFile(files, broken); }), ErrorNumber::InvalidCall);
        EXPECT_EQ(readSettingsFile(files), Filled);
    }
}

// These functions convert settings to and from the file's bytes without touching any folder.
TEST(SettingsBytes, AreTheFilesBytesAndReadBack)
{
    EXPECT_EQ(settingsFileBytes(Designed), DesignedBytes);
    EXPECT_EQ(parseSettingsFileBytes(DesignedBytes), Designed);
    EXPECT_EQ(parseSettingsFileBytes(settingsFileBytes(Filled)), Filled);
}

using Gaps = std::vector<std::pair<CheckbookSetting, const char *>>;

// Each setting is given as UTF-8 text so that the cases can use the instruction constants and
// plain literals alike.
struct GapCase
{
    const char *name;
    const char *bankName;
    const char *accountNo;
    const char *checkNo;
    const char *checksOnFirstForm;
    const char *checkStyle;
    Gaps gaps; // each with words of its reason; "" for a setting only to be filled in
};

class CheckbookGaps : public ::testing::TestWithParam<GapCase>
{
};

// Checks are written only with a checkbook that names its bank and account, numbers the checks
// once each and places them on the form the printer holds.
TEST_P(CheckbookGaps, NameEachSettingToFillInTheOrderTheyAreAskedFor)
{
    const GapCase &c = GetParam();
    const QList<CheckbookGap> found = checkbookGaps({ QString::fromUtf8(c.bankName),
        QString::fromUtf8(c.accountNo), QString::fromUtf8(c.checkNo),
        QString::fromUtf8(c.checksOnFirstForm), QString::fromUtf8(c.checkStyle) });
    // The sizes must match before indexing, so that found[i] stays in range.
    ASSERT_EQ(size_t(found.size()), c.gaps.size());
    for (size_t i = 0; i < c.gaps.size(); ++i) {
        const auto &[setting, words] = c.gaps[i];
        const CheckbookGap &gap = found[qsizetype(i)];
        EXPECT_EQ(gap.setting, setting) << i;
        // Empty words mean the setting is only unfilled and must carry no reason. Otherwise the
        // reason must contain the words.
        if (*words == '\0') {
            EXPECT_TRUE(gap.reason.isEmpty()) << gap.reason.toStdString();
        } else {
            EXPECT_TRUE(gap.reason.contains(QString::fromUtf8(words))) << gap.reason.toStdString();
        }
    }
}

using S = CheckbookSetting;
const char *const Business = "Deluxe 3-On-A-Page";
const char *const Wallet = "Deluxe Wallet-Size";

// Check numbers must be whole numbers from 1 to 999,999,999, and checks on the first form from 1
// to 3. A style must match its name letter for letter. Instruction text counts as unfilled only
// when it is the whole value. Gaps come in the order bank, account, checks on the form, style, and
// then check number.
INSTANTIATE_TEST_SUITE_P(Cases, CheckbookGaps,
    ::testing::Values(GapCase { "Good", "First Federal", "0042-77", "101", "3", Business, {} },
        GapCase { "GoodWallet", "B", "1", "32767", "1", Wallet, {} },
        GapCase { "BusinessNumbering", "B", "1", "100234", "3", Business, {} },
        GapCase { "LastCheckNumber", "B", "1", "999999999", "2", Business, {} },
        GapCase { "NewCheckbook", CheckbookInstruction::BankName, CheckbookInstruction::AccountNo,
            CheckbookInstruction::CheckNo, "3", Business,
            { { S::BankName, "" }, { S::AccountNo, "" }, { S::CheckNo, "" } } },
        GapCase { "EmptyBoxes", "", "", "", "", "",
            { { S::BankName, "" }, { S::AccountNo, "" }, { S::ChecksOnFirstForm, "" },
                { S::CheckStyle, "" }, { S::CheckNo, "" } } },
        GapCase { "BankBeginningLikeTheInstruction", "Enterprise Savings", "Enter 1", "101", "3",
            Business, {} },
        GapCase { "AccountInstructionOnly", "First Federal", CheckbookInstruction::AccountNo, "101",
            "3", Wallet, { { S::AccountNo, "" } } },
        GapCase { "Fraction", "B", "1", "3.5", "3", Wallet,
            { { S::CheckNo, "Next Check # setting \"3.5\"" } } },
        GapCase { "Zero", "B", "1", "0", "3", Wallet, { { S::CheckNo, "\"0\"" } } },
        GapCase { "Negative", "B", "1", "-5", "3", Wallet, { { S::CheckNo, "\"-5\"" } } },
        GapCase { "TooLarge", "B", "1", "1000000000", "3", Wallet,
            { { S::CheckNo, "\"1000000000\" is not a whole number from 1 to 999,999,999." } } },
        GapCase { "WordsForChecksOnTheForm", "B", "1", "101", "Home Bank", Wallet,
            { { S::ChecksOnFirstForm, "# of Checks on 1st Form setting \"Home Bank\"" } } },
        GapCase { "NoChecksOnTheForm", "B", "1", "101", "0", Wallet,
            { { S::ChecksOnFirstForm, "\"0\"" } } },
        GapCase { "NegativeChecksOnTheForm", "B", "1", "101", "-1", Wallet,
            { { S::ChecksOnFirstForm, "\"-1\"" } } },
        GapCase { "FourChecksOnTheForm", "B", "1", "101", "4", Wallet,
            { { S::ChecksOnFirstForm, "\"4\"" } } },
        GapCase {
            "HalfACheck", "B", "1", "101", "2.5", Wallet, { { S::ChecksOnFirstForm, "\"2.5\"" } } },
        GapCase { "StyleInOtherLetters", "B", "1", "101", "3", "Deluxe 3-on-a-page",
            { { S::CheckStyle, "Check Style setting \"Deluxe 3-on-a-page\"" } } },
        GapCase { "NoStyle", "B", "1", "101", "3", "", { { S::CheckStyle, "" } } },
        GapCase { "EverythingAtOnce", "", CheckbookInstruction::AccountNo, "abc", "Home Bank",
            "Deluxe Giant-Size",
            { { S::BankName, "" }, { S::AccountNo, "" }, { S::ChecksOnFirstForm, "\"Home Bank\"" },
                { S::CheckStyle, "\"Deluxe Giant-Size\"" }, { S::CheckNo, "\"abc\"" } } }),
    RowName());

// The message lists every gap's setting on one "Please fill in:" line, then gives each reason on
// its own line, with the lines joined by CR LF. With no gaps it is empty.
TEST(CheckbookProblem, NamesEverySettingToFillInOneLineThenWhatIsWrongWithEachValue)
{
    const struct
    {
        const char *name;
        CheckbookSettings settings;
        const char *message;
    } cases[] = {
        { "complete", Filled, "" },
        { "new", Designed, "Please fill in: Bank Name, Account Number, Next Check #." },
        { "wrong values",
            { QString(), QStringLiteral("12"), QStringLiteral("abc"), QStringLiteral("Home Bank"),
                checkStyleName(CheckStyle::Wallet) },
            "Please fill in: Bank Name, # of Checks on 1st Form, Next Check #.\r\n"
            "The # of Checks on 1st Form setting \"Home Bank\" is not a whole number from 1 to "
            "3.\r\n"
            "The Next Check # setting \"abc\" is not a whole number from 1 to 999,999,999." },
    };
    for (const auto &c : cases)
        EXPECT_EQ(checkbookProblem(checkbookGaps(c.settings)), QString::fromUtf8(c.message))
            << c.name;
}

} // namespace
