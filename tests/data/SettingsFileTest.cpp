// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/SettingsFile.h"
#include "DataTestSupport.h"
#include "TableRows.h"

#include <QRandomGenerator>

#include <poll.h>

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

const CheckbookSettings Filled { QStringLiteral("First Federal"), QStringLiteral("0042-77"),
    QStringLiteral("1017"), QStringLiteral("2"), QStringLiteral("Deluxe Wallet-Size") };

class SettingsFileTest : public DataFolderTest
{
protected:
    const QString settingsPath = path(SettingsFileName);
};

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
    QString loaded;
};

class SettingsValue : public SettingsFileTest, public ::testing::WithParamInterface<ValueCase>
{
};

TEST_P(SettingsValue, IsStoredUnescapedAndLoadsBack)
{
    CheckbookSettings settings = Filled;
    settings.bankName = GetParam().value;
    writeSettingsFile(files, settings);

    const QByteArray bytes = readBytes(settingsPath);
    EXPECT_EQ(bytes.left(bytes.indexOf('\n') + 1), GetParam().line);

    settings.bankName = GetParam().loaded;
    EXPECT_EQ(readSettingsFile(files), settings);
}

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

TEST_P(SettingsLoad, TakesWhatIsThereAndLeavesTheFileAlone)
{
    writeBytes(settingsPath, GetParam().bytes);
    EXPECT_EQ(readSettingsFile(files), GetParam().loaded);
    EXPECT_EQ(readBytes(settingsPath), GetParam().bytes);
}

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

TEST_F(SettingsFileTest, NoFileAnywhereLoadsNothingAndCreatesNothing)
{
    EXPECT_EQ(readSettingsFile(files), std::nullopt);
    EXPECT_TRUE(filesInFolder().isEmpty());
}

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

TEST_P(SettingsSaveFailure, KeepsTheOldFileAndNamesIt)
{
    writeSettingsFile(files, Designed);
    if (GetParam().limits.readOnlyFolder)
        makeReadOnly({ SettingsFileName });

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
    EXPECT_EQ(readBytes(settingsPath), DesignedBytes);
    EXPECT_EQ(filesInFolder(), QStringList { SettingsFileName });
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsSaveFailure,
    ::testing::Values(FailedSave { "DiskFull", { .fileSize = 40 }, ErrorNumber::DiskFull },
        FailedSave { "NothingWritable", { .fileSize = 0 }, ErrorNumber::DiskFull },
        FailedSave { "ReadOnlyFolder", { .readOnlyFolder = true }, ErrorNumber::PermissionDenied }),
    RowName());

// A save killed at any moment leaves the old file or the new one, whole.
TEST_F(SettingsFileTest, SurvivesBeingKilledMidSave)
{
    writeSettingsFile(files, Designed);
    writeSettingsFile(files, Filled);
    const QByteArray filledBytes = readBytes(settingsPath);
    ASSERT_NE(filledBytes, DesignedBytes);

    int designedSeen = 0;
    for (int kill = 0; kill < 100; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The saver: both checkbooks in turn, for ever; one byte on the pipe after the first.
            DataFiles own(dir.path());
            for (unsigned n = 0;; ++n) {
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
        const bool saved = ::poll(&wait, 1, 30000) == 1 && ::read(ready[0], &byte, 1) == 1;
        if (saved)
            ::usleep(QRandomGenerator::global()->bounded(3000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(ready[0]);
        ASSERT_TRUE(saved) << "the saver did not start, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, status " << status;

        const QByteArray bytes = readBytes(settingsPath);
        ASSERT_TRUE(bytes == DesignedBytes || bytes == filledBytes)
            << "kill " << kill << " left " << bytes.size() << " bytes: " << bytes.toStdString();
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
        EXPECT_EQ(errorOf([&] { writeSettingsFile(files, broken); }), ErrorNumber::InvalidCall);
        EXPECT_EQ(readSettingsFile(files), Filled);
    }
}

TEST(SettingsBytes, AreTheFilesBytesAndReadBack)
{
    EXPECT_EQ(settingsFileBytes(Designed), DesignedBytes);
    EXPECT_EQ(parseSettingsFileBytes(DesignedBytes), Designed);
    EXPECT_EQ(parseSettingsFileBytes(settingsFileBytes(Filled)), Filled);
}

struct ProblemCase
{
    const char *name;
    QString checkNo;
    QString checksOnFirstForm;
    QString checkStyle;
    const char *problem; // a word the sentence holds; nullptr when there is none
};

class CheckbookProblems : public ::testing::TestWithParam<ProblemCase>
{
};

// Checks are written only with a checkbook that numbers them once each and places them on the
// form the printer holds.
TEST_P(CheckbookProblems, NameTheSettingAndItsText)
{
    const ProblemCase &c = GetParam();
    const QString problem = checkbookProblem({ QStringLiteral("Bank"), QStringLiteral("1"),
        c.checkNo, c.checksOnFirstForm, c.checkStyle });
    if (!c.problem) {
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        return;
    }
    EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem))) << problem.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckbookProblems,
    ::testing::Values(ProblemCase { "Good", "101", "3", CheckStyle::ThreeOnAPage, nullptr },
        ProblemCase { "GoodWallet", "32767", "1", CheckStyle::Wallet, nullptr },
        ProblemCase { "Fraction", "3.5", "3", CheckStyle::Wallet, "Next Check # setting \"3.5\"" },
        ProblemCase { "Zero", "0", "3", CheckStyle::Wallet, "\"0\"" },
        ProblemCase { "Negative", "-5", "3", CheckStyle::Wallet, "\"-5\"" },
        ProblemCase { "TooLarge", "32768", "3", CheckStyle::Wallet, "\"32768\"" },
        ProblemCase { "Prompt", "Enter the number of the first check on your Check Forms", "3",
            CheckStyle::Wallet, "Enter the number" },
        ProblemCase { "NoChecksOnTheForm", "101", "0", CheckStyle::Wallet,
            "# of Checks on 1st Form setting \"0\"" },
        ProblemCase { "NegativeChecksOnTheForm", "101", "-1", CheckStyle::Wallet, "\"-1\"" },
        ProblemCase { "FourChecksOnTheForm", "101", "4", CheckStyle::Wallet, "\"4\"" },
        ProblemCase { "HalfACheck", "101", "2.5", CheckStyle::Wallet, "\"2.5\"" },
        ProblemCase { "StyleInOtherLetters", "101", "3", "Deluxe 3-on-a-page",
            "Check Style setting \"Deluxe 3-on-a-page\"" },
        ProblemCase { "NoStyle", "101", "3", "", "Check Style setting \"\"" }),
    RowName());

} // namespace
