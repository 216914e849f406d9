// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintRunFixture.h"

#include <QBuffer>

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

// Until the user has said whether each check came out right, nothing is journaled, advanced or
// taken out: a program stopped then asks again.
TEST_F(PrintRunRecordTest, APrintedRunWaitsForTheAnswerBeforeAnythingIsFinished)
{
    recordPrintedRun(files, 4, checkbookAfter());
    const std::optional<PrintRunRecord> waiting = readPrintRun(files);
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->state, PrintRunRecord::State::Unanswered);
    EXPECT_TRUE(waiting->printed());
    EXPECT_EQ(waiting->after, After);
    EXPECT_EQ(waiting->with, With);
    EXPECT_FALSE(finishPrintedRun(files));
    EXPECT_EQ(settings(), Before);
    EXPECT_EQ(registerBytes(), check(1) + check(2) + check(3) + check(4) + check(5));
    EXPECT_FALSE(CheckJournal::exists(files));

    // Places outside the run are no check; each place counts once.
    EXPECT_TRUE(answerPrintedRun(files, { 4, 0, 2, 5, 2 }));
    const std::optional<PrintRunRecord> answered = readPrintRun(files);
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->state, PrintRunRecord::State::Printed);
    EXPECT_EQ(answered->spoiled, (std::vector<qint64> { 2, 4 }));
    EXPECT_EQ(answered->after, After);
    // A run is answered once.
    EXPECT_FALSE(answerPrintedRun(files, {}));
    EXPECT_EQ(readPrintRun(files), answered);
}

TEST_F(PrintRunRecordTest, AnswerIsRefusedWithoutAPrintedRun)
{
    // Only begun: its checks may not be on paper yet.
    EXPECT_FALSE(answerPrintedRun(files, {}));
    EXPECT_EQ(readPrintRun(files)->state, PrintRunRecord::State::Printing);
    forgetPrintRun(files);
    EXPECT_FALSE(answerPrintedRun(files, {}));
    EXPECT_FALSE(readPrintRun(files));
}

TEST_F(PrintRunRecordTest, APrintedRunSavesTheCheckbookAndTakesOutOnlyItsChecks)
{
    printedAndAnswered();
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
    printedAndAnswered();
    finishPrintedRun(files);
    EXPECT_FALSE(QFileInfo::exists(path(RegisterFileName)));
    EXPECT_EQ(settings(), After);
}

// Finishing is done once: a step that fails keeps the record, and the next try does only what
// is left, never advancing the checkbook twice nor taking out more checks.
TEST_F(PrintRunRecordTest, AFailedStepKeepsTheRecordForTheNextTry)
{
    printedAndAnswered();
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
    printedAndAnswered();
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
        EXPECT_EQ(c.bankName, After.bankName);
        EXPECT_EQ(c.accountNo, After.accountNo);
        EXPECT_FALSE(c.isVoid);
        EXPECT_TRUE(c.replacesNo.isEmpty());
    }
    EXPECT_EQ(permissionBits(path(JournalFileName)), 0600u);
}

// A journal that cannot take the run changes nothing: the checks wait in the register with the
// record, the checkbook is not advanced, and the next try journals them once.
TEST_F(PrintRunRecordTest, AJournalThatCannotTakeTheRunKeepsTheChecksWaiting)
{
    printedAndAnswered();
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
        { "a record with its run's id", [this] { printedAndAnswered(); } },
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

// A spoiled check used its number and its place on the form: it is journaled Void "Spoiled in
// printing", the checkbook moves past it as past the others, and a copy waits in the register,
// after the checks that were already waiting, under the next number.
TEST_F(PrintRunRecordTest, ASpoiledCheckIsVoidAndACopyWaitsUnderTheNextNumber)
{
    const struct
    {
        const char *name;
        std::vector<qint64> spoiled;
        QByteArray waiting; // the register after the run
        QStringList voids;
    } cases[] = {
        { "none", {}, check(5), {} },
        { "the second", { 2 }, check(5) + copyOf(2, 106), { "102" } },
        { "the first and the last", { 1, 4 }, check(5) + copyOf(1, 106) + copyOf(4, 107),
            { "101", "104" } },
    };
    for (const auto &c : cases) {
        for (const QString &name : filesInFolder())
            QFile::remove(path(name));
        begin();
        printedAndAnswered(c.spoiled);
        ASSERT_TRUE(finishPrintedRun(files)) << c.name;
        EXPECT_EQ(settings(), After) << c.name;
        EXPECT_EQ(registerBytes(), c.waiting) << c.name;
        const CheckJournal journal(files);
        QStringList voids;
        for (const JournalCheck &j : journal.checks()) {
            if (!j.isVoid)
                continue;
            voids << j.checkNo;
            EXPECT_EQ(j.voidReason, u"Spoiled in printing") << c.name;
            EXPECT_EQ(j.voidedOn, Began.date()) << c.name;
        }
        EXPECT_EQ(journaledCheckNumbers(files), (QStringList { "101", "102", "103", "104" }))
            << c.name;
        EXPECT_EQ(voids, c.voids) << c.name;
        EXPECT_EQ(journal.totals().checks, 4 - qint64(c.voids.size())) << c.name;
    }
}

// A copy printed later is journaled with the number of the check it replaces.
TEST_F(PrintRunRecordTest, ACopyIsJournaledAsReplacingTheSpoiledCheck)
{
    printedAndAnswered({ 2 });
    ASSERT_TRUE(finishPrintedRun(files));
    // The next run prints the waiting check 105 and the copy, 106.
    beginPrintRun(files, 2, Began.addDays(1), With);
    recordPrintedRun(files, 2, checkbookAfter().afterChecks(2));
    ASSERT_TRUE(answerPrintedRun(files, {}));
    ASSERT_TRUE(finishPrintedRun(files));
    EXPECT_FALSE(QFileInfo::exists(path(RegisterFileName)));

    const CheckJournal journal(files);
    const std::vector<JournalCheck> checks = journal.checks();
    ASSERT_EQ(checks.size(), 6u);
    EXPECT_EQ(checks[4].checkNo, u"105");
    EXPECT_TRUE(checks[4].replacesNo.isEmpty());
    EXPECT_EQ(checks[5].checkNo, u"106");
    EXPECT_EQ(checks[5].replacesNo, u"102");
    EXPECT_EQ(checks[5].payee, u"Payee 2");
    EXPECT_EQ(checks[5].amount, u"2.25");
    EXPECT_EQ(checks[5].memo, u"Memo 2");
    EXPECT_FALSE(checks[5].isVoid);

    // The export shows the link as the number replaced, and the spoiled check void.
    QBuffer csv;
    csv.open(QIODevice::WriteOnly);
    EXPECT_EQ(exportJournal(files, csv), 6);
    const QList<QByteArray> lines = csv.data().split('\n');
    ASSERT_GE(lines.size(), 7);
    EXPECT_TRUE(lines[0].endsWith(",Printer,Replaces No.,Checkbook\r")) << lines[0].toStdString();
    EXPECT_TRUE(lines[2].startsWith("102,") && lines[2].contains(",Void,Spoiled in printing,"))
        << lines[2].toStdString();
    EXPECT_TRUE(lines[5].startsWith("105,") && lines[5].endsWith(",,First Federal ...5678\r"))
        << lines[5].toStdString();
    EXPECT_TRUE(lines[6].startsWith("106,Payee 2") || lines[6].startsWith("106,12/16/2026,Payee 2"))
        << lines[6].toStdString();
    EXPECT_TRUE(lines[6].endsWith(",102,First Federal ...5678\r")) << lines[6].toStdString();
}

// When every check of the run came out spoiled, the register after it is as long as before: a
// stop after the copies took the checks' place, before the record went, must not take out the
// copies as if they were the printed checks.
TEST_F(PrintRunRecordTest, FinishingAgainAfterTheCopiesTookTheirPlaceChangesNothing)
{
    writeBytes(path(RegisterFileName), check(1) + check(2) + check(3) + check(4));
    beginPrintRun(files, 4, Began, With);
    printedAndAnswered({ 1, 2, 3, 4 });
    const QByteArray runRecord = readBytes(path(PrintRunFileName));
    ASSERT_TRUE(finishPrintedRun(files));
    const QByteArray copies = copyOf(1, 105) + copyOf(2, 106) + copyOf(3, 107) + copyOf(4, 108);
    ASSERT_EQ(registerBytes(), copies);

    writeBytes(path(PrintRunFileName), runRecord);
    ASSERT_TRUE(finishPrintedRun(files));
    EXPECT_EQ(registerBytes(), copies);
    EXPECT_EQ(journaledCheckNumbers(files), (QStringList { "101", "102", "103", "104" }));
    EXPECT_EQ(settings(), After);
    EXPECT_FALSE(readPrintRun(files));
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
