// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/PrintRunRecord.h"
#include "DataTestSupport.h"
#include "data/CheckRegister.h"
#include "data/SettingsFile.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

const CheckbookSettings Before { QStringLiteral("First Federal"), QStringLiteral("12345678"),
    QStringLiteral("101"), QStringLiteral("3"), CheckStyle::ThreeOnAPage };
const CheckbookSettings After { QStringLiteral("First Federal"), QStringLiteral("12345678"),
    QStringLiteral("105"), QStringLiteral("2"), CheckStyle::ThreeOnAPage };
const QDateTime Began(QDate(2026, 12, 17), QTime(9, 30));

QByteArray check(int n)
{
    return QByteArray::number(100 + n).leftJustified(CheckRecord::Length, ' ');
}

// A run of five waiting checks that printed the first four (the fifth was entered on another
// day and stays), stopped after it began.
class PrintRunRecordTest : public DataFolderTest
{
protected:
    void SetUp() override { begin(); }
    void begin()
    {
        WriteSettingsFile(files, Before);
        writeBytes(path(RegisterFileName), check(1) + check(2) + check(3) + check(4) + check(5));
        BeginPrintRun(files, 4, Began);
    }
    std::optional<CheckbookSettings> settings() { return ReadSettingsFile(files); }
    QByteArray registerBytes() const { return readBytes(path(RegisterFileName)); }
};

} // namespace

TEST_F(PrintRunRecordTest, ABeginningSaysTheRunIsPrinting)
{
    const std::optional<PrintRunRecord> run = ReadPrintRun(files);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->state, PrintRunRecord::State::Printing);
    EXPECT_EQ(run->began, Began);
    EXPECT_EQ(run->checks, 4);
    EXPECT_EQ(run->registerBytes, 5 * 115);
    EXPECT_EQ(permissionBits(path(PrintRunFileName)), 0600u);
    // Nothing is finished for a run that only began.
    EXPECT_FALSE(FinishPrintedRun(files));
    EXPECT_EQ(settings(), Before);
    EXPECT_EQ(registerBytes().size(), 5 * 115);
}

TEST_F(PrintRunRecordTest, APrintedRunSavesTheCheckbookAndTakesOutOnlyItsChecks)
{
    RecordPrintedRun(files, 4, After);
    const std::optional<PrintRunRecord> run = ReadPrintRun(files);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->state, PrintRunRecord::State::Printed);
    EXPECT_EQ(run->after, After);

    EXPECT_EQ(FinishPrintedRun(files), run);

    EXPECT_EQ(settings(), After);
    EXPECT_EQ(registerBytes(), check(5));
    EXPECT_FALSE(QFileInfo::exists(path(PrintRunFileName)));
    // Finishing again finds nothing to do.
    EXPECT_FALSE(FinishPrintedRun(files));
    EXPECT_EQ(registerBytes(), check(5));
}

TEST_F(PrintRunRecordTest, ARunOfEveryCheckLeavesNoRegister)
{
    writeBytes(path(RegisterFileName), check(1) + check(2) + check(3) + check(4));
    BeginPrintRun(files, 4, Began);
    RecordPrintedRun(files, 4, After);
    FinishPrintedRun(files);
    EXPECT_FALSE(QFileInfo::exists(path(RegisterFileName)));
    EXPECT_EQ(settings(), After);
}

// Finishing is done once: a step that fails keeps the record, and the next try does only what
// is left, never advancing the checkbook twice nor taking out more checks.
TEST_F(PrintRunRecordTest, AFailedStepKeepsTheRecordForTheNextTry)
{
    RecordPrintedRun(files, 4, After);
    QFile::remove(path(SettingsFileName));
    QDir(dir.path()).mkdir(SettingsFileName); // the checkbook cannot be saved
    EXPECT_EQ(errorCodeOf([&] { FinishPrintedRun(files); }), int(ErrorNumber::PathFileAccess));
    EXPECT_EQ(registerBytes(), check(5));
    EXPECT_TRUE(ReadPrintRun(files));

    EXPECT_NE(errorCodeOf([&] { FinishPrintedRun(files); }), 0);
    EXPECT_EQ(registerBytes(), check(5));

    QDir(dir.path()).rmdir(SettingsFileName);
    EXPECT_TRUE(FinishPrintedRun(files));
    EXPECT_EQ(settings(), After);
    EXPECT_EQ(registerBytes(), check(5));
    EXPECT_FALSE(ReadPrintRun(files));
}

TEST_F(PrintRunRecordTest, ADamagedRecordReadsAsARunThatWasPrinting)
{
    writeBytes(path(PrintRunFileName), "Payquill print run\r\nState: Pri");
    const std::optional<PrintRunRecord> run = ReadPrintRun(files);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->state, PrintRunRecord::State::Printing);
    EXPECT_FALSE(FinishPrintedRun(files));
    EXPECT_EQ(registerBytes().size(), 5 * 115);
}

// The end of a printed run killed at every file operation it makes, the way a crash or a power
// cut would stop it: the next start either knows the run was printing (the checkbook and the
// register as before, and the record saying so) or finishes it, and finishing it once more
// changes nothing.
TEST_F(PrintRunRecordTest, SurvivesAKillAtEveryFileOperation)
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        GTEST_SKIP() << "strace is not installed (scripts/setup.sh installs it)";
    const auto run = [&](const QStringList &arguments) {
        QProcess process;
        process.start(arguments.front(), arguments.mid(1));
        process.waitForFinished(30000);
        return process.exitStatus() == QProcess::CrashExit || process.exitCode() == 137;
    };
    const QString probe = QStringLiteral(PRINT_RUN_PROBE);
    int kills = 0;
    for (const char *call : { "openat", "write", "fsync", "ftruncate", "rename", "renameat2",
             "unlink", "unlinkat", "close" }) {
        for (int n = 1; n < 200; ++n) {
            const QString inject = QStringLiteral("%1:signal=SIGKILL:when=%2").arg(call).arg(n);
            const bool killed = run({ strace, "-qq", "-f", "-o", "/dev/null", "-e",
                QStringLiteral("trace=%1").arg(call), "-e", "inject=" + inject, probe, "finish",
                dir.path() });
            run({ probe, "recover", dir.path() });
            run({ probe, "recover", dir.path() });

            const std::optional<PrintRunRecord> left = ReadPrintRun(files);
            const bool asBefore = settings() == Before
                && registerBytes() == check(1) + check(2) + check(3) + check(4) + check(5) && left
                && left->state == PrintRunRecord::State::Printing;
            const bool finished = settings() == After && registerBytes() == check(5) && !left;
            EXPECT_TRUE(asBefore || finished) << call << " #" << n;
            if (!killed)
                break;
            ++kills;
            for (const QString &name : filesInFolder())
                QFile::remove(path(name));
            begin();
        }
        for (const QString &name : filesInFolder())
            QFile::remove(path(name));
        begin();
    }
    EXPECT_GT(kills, 10);
}
