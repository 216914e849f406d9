// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintRunFixture.h"

using namespace Payquill;

TEST_F(PrintRunRecordTest, ABeginningSaysTheRunIsPrinting)
{
    const std::optional<PrintRunRecord> run = readPrintRun(files);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->state, PrintRunRecord::State::Printing);
    EXPECT_EQ(run->began, Began);
    EXPECT_EQ(run->checks, 4);
    EXPECT_EQ(run->registerBytes, 5 * 115);
    EXPECT_EQ(permissionBits(path(PrintRunFileName)), 0600u);
    // Nothing is finished for a run that only began.
    EXPECT_FALSE(finishPrintedRun(files));
    EXPECT_EQ(settings(), Before);
    EXPECT_EQ(registerBytes().size(), 5 * 115);
}

TEST_F(PrintRunRecordTest, APrintedRunSavesTheCheckbookAndTakesOutOnlyItsChecks)
{
    recordPrintedRun(files, 4, checkbookAfter());
    const std::optional<PrintRunRecord> run = readPrintRun(files);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->state, PrintRunRecord::State::Printed);
    EXPECT_EQ(run->after, After);

    EXPECT_EQ(finishPrintedRun(files), run);

    EXPECT_EQ(settings(), After);
    EXPECT_EQ(registerBytes(), check(5));
    EXPECT_FALSE(QFileInfo::exists(path(PrintRunFileName)));
    // Finishing again finds nothing to do.
    EXPECT_FALSE(finishPrintedRun(files));
    EXPECT_EQ(registerBytes(), check(5));
}

TEST_F(PrintRunRecordTest, ARunOfEveryCheckLeavesNoRegister)
{
    writeBytes(path(RegisterFileName), check(1) + check(2) + check(3) + check(4));
    beginPrintRun(files, 4, Began);
    recordPrintedRun(files, 4, checkbookAfter());
    finishPrintedRun(files);
    EXPECT_FALSE(QFileInfo::exists(path(RegisterFileName)));
    EXPECT_EQ(settings(), After);
}

// Finishing is done once: a step that fails keeps the record, and the next try does only what
// is left, never advancing the checkbook twice nor taking out more checks.
TEST_F(PrintRunRecordTest, AFailedStepKeepsTheRecordForTheNextTry)
{
    recordPrintedRun(files, 4, checkbookAfter());
    QFile::remove(path(SettingsFileName));
    QDir(dir.path()).mkdir(SettingsFileName); // the checkbook cannot be saved
    EXPECT_EQ(errorOf([&] { finishPrintedRun(files); }), ErrorNumber::PathFileAccess);
    EXPECT_EQ(registerBytes(), check(5));
    EXPECT_TRUE(readPrintRun(files));

    EXPECT_TRUE(errorOrNothing([&] { finishPrintedRun(files); }));
    EXPECT_EQ(registerBytes(), check(5));

    QDir(dir.path()).rmdir(SettingsFileName);
    EXPECT_TRUE(finishPrintedRun(files));
    EXPECT_EQ(settings(), After);
    EXPECT_EQ(registerBytes(), check(5));
    EXPECT_FALSE(readPrintRun(files));
}

TEST_F(PrintRunRecordTest, ADamagedRecordReadsAsARunThatWasPrinting)
{
    writeBytes(path(PrintRunFileName), "Payquill print run\r\nState: Pri");
    const std::optional<PrintRunRecord> run = readPrintRun(files);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->state, PrintRunRecord::State::Printing);
    EXPECT_FALSE(finishPrintedRun(files));
    EXPECT_EQ(registerBytes().size(), 5 * 115);
}

TEST_F(PrintRunRecordTest, APrintedRunIsJournaledWithItsChecksAndWhatItPrintedWith)
{
    recordPrintedRun(files, 4, checkbookAfter());
    finishPrintedRun(files);

    const CheckJournal journal(files);
    const std::vector<JournalCheck> checks = journal.checks();
    ASSERT_EQ(checks.size(), 4u);
    for (int n = 1; n <= 4; ++n) {
        const JournalCheck &c = checks[size_t(n - 1)];
        EXPECT_EQ(c.checkNo, QString::number(100 + n));
        EXPECT_EQ(c.written, u"12/16/2026");
        EXPECT_EQ(c.printed, Began);
        EXPECT_EQ(c.payee, QStringLiteral("Payee %1").arg(n));
        EXPECT_EQ(c.amount, QStringLiteral("%1.25").arg(n));
        EXPECT_EQ(c.cents, n * 100 + 25);
        EXPECT_EQ(c.memo, QStringLiteral("Memo %1").arg(n));
        EXPECT_EQ(c.checkStyle, With.checkStyle);
        EXPECT_EQ(c.printerName, With.printerName);
        EXPECT_FALSE(c.isVoid);
    }
    EXPECT_EQ(permissionBits(path(JournalFileName)), 0600u);
}

// A journal that cannot take the run changes nothing: the checks wait in the register with the
// record, the checkbook is not advanced, and the next try journals them once.
TEST_F(PrintRunRecordTest, AJournalThatCannotTakeTheRunKeepsTheChecksWaiting)
{
    recordPrintedRun(files, 4, checkbookAfter());
    QDir(dir.path()).mkdir(JournalFileName);
    const auto expectAsBefore = [&] {
        EXPECT_EQ(registerBytes(), check(1) + check(2) + check(3) + check(4) + check(5));
        EXPECT_EQ(settings(), Before);
        const std::optional<PrintRunRecord> left = readPrintRun(files);
        ASSERT_TRUE(left);
        EXPECT_EQ(left->state, PrintRunRecord::State::Printed);
    };
    try {
        finishPrintedRun(files);
        ADD_FAILURE() << "the run was finished without its journal";
    } catch (const NumberedError &e) {
        EXPECT_TRUE(e.text().contains(path(JournalFileName))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(u"wait in the register")) << e.text().toStdString();
    }
    expectAsBefore();
    EXPECT_TRUE(errorOrNothing([&] { finishPrintedRun(files); }));
    expectAsBefore();

    QDir(dir.path()).rmdir(JournalFileName);
    EXPECT_TRUE(finishPrintedRun(files));
    EXPECT_EQ(journaledCheckNumbers(files), (QStringList { "101", "102", "103", "104" }));
    EXPECT_EQ(registerBytes(), check(5));
    EXPECT_EQ(settings(), After);
}

// Finishing again what a stopped program had half finished never journals a run twice: after
// the journal took the run, before the checks left the register; and for a record written before
// runs had ids.
TEST_F(PrintRunRecordTest, FinishingAgainNeverJournalsARunTwice)
{
    const struct
    {
        const char *name;
        std::function<void()> record;
    } cases[] = {
        { "a record with its run's id", [this] { recordPrintedRun(files, 4, checkbookAfter()); } },
        { "a record without one",
            [this] {
                writeBytes(path(PrintRunFileName),
                    "Payquill print run\r\nState: Printed\r\nBegan: 2026-12-17T09:30:00\r\n"
                    "Register bytes: 575\r\nChecks: 4\r\nCheckbook after the run:\r\n"
                        + settingsFileBytes(After));
            } },
    };
    for (const auto &c : cases) {
        for (const QString &name : filesInFolder())
            QFile::remove(path(name));
        begin();
        c.record();
        const QByteArray runRecord = readBytes(path(PrintRunFileName));
        const QByteArray waiting = registerBytes();
        ASSERT_TRUE(finishPrintedRun(files)) << c.name;
        // As a stop between the journal and the register would leave it.
        writeBytes(path(PrintRunFileName), runRecord);
        writeBytes(path(RegisterFileName), waiting);
        ASSERT_TRUE(finishPrintedRun(files)) << c.name;
        EXPECT_EQ(journaledCheckNumbers(files), (QStringList { "101", "102", "103", "104" }))
            << c.name;
        EXPECT_EQ(registerBytes(), check(5)) << c.name;
    }
}

TEST_F(PrintRunRecordTest, ARunThatOnlyBeganIsNotJournaled)
{
    EXPECT_FALSE(finishPrintedRun(files));
    forgetPrintRun(files);
    EXPECT_FALSE(CheckJournal::exists(files));
}

// The notices say who left the run: a program that was stopped, or this one just now, which
// nothing stopped; and they count one check as one.
TEST_F(PrintRunRecordTest, TheNoticesSayTruthfullyWhoLeftTheRun)
{
    const NumberedError why(ErrorNumber::DiskFull, QStringLiteral("Payquill.txt"));
    const struct
    {
        const char *name;
        RunLeftBy leftBy;
        qint64 checks;
        bool finished;
        const char *opening;
    } cases[] = {
        { "stopped, finished", RunLeftBy::StoppedProgram, 4, true,
            "The last print run printed 4 checks, but Payquill was stopped before it had "
            "finished recording it. It is recorded now" },
        { "stopped, unfinished", RunLeftBy::StoppedProgram, 4, false,
            "The last print run printed 4 checks, but Payquill could not finish recording it:" },
        { "just now, finished", RunLeftBy::ThisSession, 4, true,
            "The print run just now printed 4 checks, but Payquill could not finish recording it "
            "at once. It is recorded now" },
        { "just now, unfinished", RunLeftBy::ThisSession, 4, false,
            "The print run just now printed 4 checks, but Payquill could not finish recording "
            "it:" },
        { "one check", RunLeftBy::ThisSession, 1, true, "The print run just now printed 1 check," },
    };
    for (const auto &c : cases) {
        PrintRunRecord run = *readPrintRun(files);
        run.checks = c.checks;
        run.after = After;
        const QString notice = c.finished ? finishedRunNotice(run, c.leftBy)
                                          : unfinishedRunNotice(run, why, c.leftBy);
        EXPECT_TRUE(notice.startsWith(QLatin1String(c.opening)))
            << c.name << ": " << notice.toStdString();
        EXPECT_EQ(notice.contains(u"stopped"), c.leftBy == RunLeftBy::StoppedProgram && c.finished)
            << c.name;
        EXPECT_TRUE(notice.contains(u"The Next Check # after them is 105")) << c.name;
        EXPECT_EQ(notice.contains(why.text()), !c.finished) << c.name;
    }
}
