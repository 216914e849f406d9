// SPDX-License-Identifier: GPL-3.0-or-later
#include "Screens.h"

#include "CheckJournal.h"
#include "CheckRegister.h"
#include "frmMain.h"
#include "frmSplash.h"
#include "frmStartup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Payquill;

namespace {

const QString Settings = QStringLiteral("Payquill.txt");

// A visit of four accepted checks from "3" checks on the first form and check number 101, left
// on the ready-to-print frame.
CheckEntryView fourChecksReadyToPrint(Program &p)
{
    const CheckEntryView e = openCheckEntry(p, "101", "3");
    for (const char *payee : { "Ann", "Bob", "Cy", "Di" })
        enterAndAccept(e, payee, "5", "memo");
    QTest::mouseClick(e.cmdExpense(6), Qt::LeftButton);
    return e;
}

// The journal's checks as "number payee amount", in the order written; none when there is no
// journal (and none is made).
QStringList journaled(const Program &p)
{
    QStringList checks;
    if (!CheckJournal::exists(p.files))
        return checks;
    const CheckJournal journal(p.files);
    for (const JournalCheck &c : journal.checks())
        checks << QStringLiteral("%1 %2 %3").arg(c.checkNo, c.payee, c.amount);
    return checks;
}

const QStringList FourJournaled { "101 Ann 5", "102 Bob 5", "103 Cy 5", "104 Di 5" };

// The payees the recording printer drew, page by page.
std::vector<QStringList> payeesByPage(const RecordingPrinter &printer)
{
    std::vector<QStringList> pages;
    for (const auto &document : printer.documents()) {
        for (const auto &page : document.pages) {
            QStringList payees;
            for (const auto &draw : page) {
                const QString text = draw.text.trimmed();
                if (text == u"Ann" || text == u"Bob" || text == u"Cy" || text == u"Di"
                    || text == u"Ed")
                    payees << text;
            }
            pages.push_back(payees);
        }
    }
    return pages;
}

TEST(PrintChecks, APrintedRunAdvancesAndSavesTheCheckbookAndDeletesTheRegister)
{
    Program p;
    const CheckEntryView e = fourChecksReadyToPrint(p);
    p.printDialog.confirm();
    p.runQuestion.answerAllPrinted();
    QTest::mouseClick(e.cmPrintSummary(0), Qt::LeftButton);

    EXPECT_EQ(
        payeesByPage(p.printer), (std::vector<QStringList> { { "Ann", "Bob", "Cy" }, { "Di" } }));
    EXPECT_TRUE(p.messageBox.shown().empty());
    EXPECT_EQ(p.visible(), u"frmStartup");
    const MainMenuView menu = mainMenuOf(p);
    EXPECT_EQ(menu.cboChecks->currentText(), u"2");
    EXPECT_EQ(menu.txtCheckNo->text(), u"105");
    EXPECT_EQ(readFile(QDir(p.path).filePath(Settings)),
        "\"First Federal\"\r\n\"12345678\"\r\n\"105\"\r\n\"2\"\r\n"
        "\"Deluxe 3-On-A-Page\"\r\n");
    EXPECT_FALSE(QFile::exists(QDir(p.path).filePath(Register)));

    // The run is in the journal: its checks, the day, the style and the printer.
    EXPECT_EQ(journaled(p), FourJournaled);
    const CheckJournal journal(p.files);
    const JournalCheck first = journal.checks().front();
    EXPECT_EQ(first.written, u"12/17/2026");
    EXPECT_EQ(first.printed.date(), p.regional.today());
    EXPECT_EQ(first.memo, u"memo");
    EXPECT_EQ(first.cents, 500);
    EXPECT_EQ(first.checkStyle, u"Deluxe 3-On-A-Page");
    EXPECT_EQ(first.printerName, u"Recorder");
}

TEST(PrintChecks, ACancelledOrFailedRunKeepsEveryCheckToPrintAgain)
{
    const struct
    {
        const char *name;
        std::function<void(Program &)> arrange;
        int messages;
    } cases[] = {
        { "cancelled", [](Program &p) { p.printDialog.cancel(); }, 0 },
        { "failed",
            [](Program &p) {
                p.printDialog.confirm();
                p.runQuestion.answerAllPrinted();
                p.printer.failDrawing(5);
                p.messageBox.answer(MsgAnswer::Ok);
                p.messageBox.answer(MsgAnswer::No);
            },
            2 },
    };
    for (const auto &c : cases) {
        Program p;
        const CheckEntryView e = fourChecksReadyToPrint(p);
        const auto before = p.folderContents();
        c.arrange(p);
        QTest::mouseClick(e.cmPrintSummary(0), Qt::LeftButton);

        EXPECT_EQ(int(p.messageBox.shown().size()), c.messages) << c.name;
        // Nothing changed but, for a run that began to print, the note that it did: some of
        // its checks may be on paper.
        auto after = p.folderContents();
        EXPECT_EQ(after.erase(QStringLiteral("PrintRun.txt")), c.messages > 0 ? 1u : 0u) << c.name;
        EXPECT_EQ(after, before) << c.name;
        EXPECT_EQ(p.visible(), u"frmMain") << c.name;
        EXPECT_TRUE(e.fraPrintSummary->isVisible()) << c.name;
        EXPECT_EQ(e.visit().checksEntered(), 4) << c.name;
        EXPECT_EQ(e.visit().checksLeftOnForm(), 2) << c.name;
        EXPECT_EQ(mainMenuOf(p).txtCheckNo->text(), u"101") << c.name;
        EXPECT_EQ(journaled(p), QStringList()) << c.name;

        // Trying again prints all four, and the journal has them once.
        p.printDialog.confirm();
        p.runQuestion.answerAllPrinted();
        QTest::mouseClick(e.cmPrintSummary(0), Qt::LeftButton);
        EXPECT_EQ(p.visible(), u"frmStartup") << c.name;
        EXPECT_EQ(mainMenuOf(p).txtCheckNo->text(), u"105") << c.name;
        EXPECT_EQ(journaled(p), FourJournaled) << c.name;
    }
}

TEST(PrintChecks, ChecksLeftUnprintedByAnEarlierVisitPrintFirstAndNoneIsLost)
{
    Program p;
    const CheckEntryView e = fourChecksReadyToPrint(p);
    QTest::mouseClick(e.cmPrintSummary(1), Qt::LeftButton); // Cancel Print
    const MainMenuView menu = mainMenuOf(p);
    QTest::mouseClick(menu.cmdGoto, Qt::LeftButton);
    EXPECT_EQ(e.lblCheck->text(), u"105");
    e.txtPayto->setText(QStringLiteral("Ed"));
    QTest::keyClicks(e.txtCost, "7");
    e.txtCategory->setText(QStringLiteral("memo"));
    QTest::mouseClick(e.cmdExpense(1), Qt::LeftButton);
    QTest::mouseClick(e.cmdPrint, Qt::LeftButton);
    const QByteArray stored = readFile(QDir(p.path).filePath(Register));
    ASSERT_EQ(stored.size(), 5 * 115);
    EXPECT_EQ(stored.mid(4 * 115, 20).trimmed(), "105");

    QTest::mouseClick(e.cmdExpense(6), Qt::LeftButton);
    p.printDialog.confirm();
    p.runQuestion.answerAllPrinted();
    QTest::mouseClick(e.cmPrintSummary(0), Qt::LeftButton);
    EXPECT_EQ(payeesByPage(p.printer),
        (std::vector<QStringList> { { "Ann", "Bob", "Cy" }, { "Di", "Ed" } }));
    EXPECT_EQ(menu.txtCheckNo->text(), u"106");
    EXPECT_EQ(menu.cboChecks->currentText(), u"1");
    EXPECT_FALSE(QFile::exists(QDir(p.path).filePath(Register)));
}

// The journal could take the checks when the run began, but no longer once they printed: the
// user is told once, naming the file; the checks wait in the register with the record of the
// run, so they are neither lost nor offered for printing again; once the journal can take them,
// they go in once.
TEST(PrintChecks, AJournalThatCannotTakeThePrintedChecksSaysSoAndKeepsThem)
{
    Program p;
    const CheckEntryView e = fourChecksReadyToPrint(p);
    const QString journalFile = QDir(p.path).filePath(JournalFileName);
    p.printer.onFirstDraw = [&] { QDir(p.path).mkdir(JournalFileName); };
    p.printDialog.confirm();
    p.runQuestion.answerAllPrinted();
    p.messageBox.answerAllOk();
    QTest::mouseClick(e.cmPrintSummary(0), Qt::LeftButton);

    EXPECT_EQ(
        payeesByPage(p.printer), (std::vector<QStringList> { { "Ann", "Bob", "Cy" }, { "Di" } }));
    EXPECT_EQ(p.visible(), u"frmStartup");
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    const QString said = p.messageBox.shown()[0].text;
    EXPECT_TRUE(said.contains(journalFile)) << said.toStdString();
    EXPECT_TRUE(said.contains(u"printed 4 checks")) << said.toStdString();
    EXPECT_TRUE(said.contains(u"wait in the register")) << said.toStdString();
    // Nothing stopped the program: the run is told as this one's, just now.
    EXPECT_TRUE(said.startsWith(u"The print run just now printed 4 checks")) << said.toStdString();
    EXPECT_FALSE(said.contains(u"stopped")) << said.toStdString();
    EXPECT_EQ(readFile(QDir(p.path).filePath(Register)).size(), 4 * 115);
    EXPECT_TRUE(
        readFile(QDir(p.path).filePath(QStringLiteral("PrintRun.txt"))).contains("State: Printed"));

    // No check is written, nor printed again, while the run waits.
    const MainMenuView m = mainMenuOf(p);
    QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
    EXPECT_EQ(p.visible(), u"frmStartup");
    EXPECT_EQ(p.messageBox.shown().size(), 2u);

    QDir(p.path).rmdir(JournalFileName);
    QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
    EXPECT_EQ(p.visible(), u"frmMain");
    ASSERT_EQ(p.messageBox.shown().size(), 3u);
    const QString finished = p.messageBox.shown()[2].text;
    EXPECT_TRUE(finished.startsWith(u"The print run just now printed 4 checks"))
        << finished.toStdString();
    EXPECT_TRUE(finished.contains(u"It is recorded now")) << finished.toStdString();
    EXPECT_FALSE(finished.contains(u"stopped")) << finished.toStdString();
    EXPECT_EQ(journaled(p), FourJournaled);
    EXPECT_FALSE(QFile::exists(QDir(p.path).filePath(Register)));
    EXPECT_EQ(checkEntryOf(p).visit().nextCheckNo(), 105);
}

// A damaged journal is found before anything prints. At the user's word it is set aside, kept
// under the day's name, and the run prints into a new one; else nothing prints.
TEST(PrintChecks, ADamagedJournalIsFoundBeforeAnythingPrints)
{
    for (const MsgAnswer answer : { MsgAnswer::Yes, MsgAnswer::No }) {
        Program p;
        const CheckEntryView e = fourChecksReadyToPrint(p);
        const QByteArray damaged = QByteArray("not a database ").repeated(300);
        p.writeFile(JournalFileName, damaged);
        const QString keptAs
            = QDir(p.path).filePath(QStringLiteral("PayquillJournal 2026-12-17.damaged.db"));
        p.printDialog.confirm();
        p.runQuestion.answerAllPrinted();
        p.messageBox.answer(answer);
        QTest::mouseClick(e.cmPrintSummary(0), Qt::LeftButton);

        ASSERT_EQ(p.messageBox.shown().size(), 1u);
        EXPECT_TRUE(p.messageBox.shown()[0].text.contains(keptAs))
            << p.messageBox.shown()[0].text.toStdString();
        if (answer == MsgAnswer::Yes) {
            EXPECT_EQ(payeesByPage(p.printer),
                (std::vector<QStringList> { { "Ann", "Bob", "Cy" }, { "Di" } }));
            EXPECT_EQ(readFile(keptAs), damaged);
            EXPECT_EQ(journaled(p), FourJournaled);
            EXPECT_EQ(p.visible(), u"frmStartup");
            EXPECT_EQ(mainMenuOf(p).txtCheckNo->text(), u"105");
        } else {
            EXPECT_TRUE(p.printer.documents().empty());
            EXPECT_EQ(readFile(QDir(p.path).filePath(JournalFileName)), damaged);
            EXPECT_FALSE(QFile::exists(keptAs));
            EXPECT_EQ(p.visible(), u"frmMain");
            EXPECT_TRUE(e.fraPrintSummary->isVisible());
            EXPECT_EQ(readFile(QDir(p.path).filePath(Register)).size(), 4 * 115);
            EXPECT_FALSE(QFile::exists(QDir(p.path).filePath(QStringLiteral("PrintRun.txt"))));
        }
    }
}

// What the user printed, and only that, is in the Check History after the program is started
// again.
TEST(PrintChecks, PrintedChecksAndNoOthersAreInTheHistoryAfterARestart)
{
    QString folder;
    Program first;
    {
        const CheckEntryView e = fourChecksReadyToPrint(first);
        first.printDialog.confirm();
        first.runQuestion.answerAllPrinted();
        QTest::mouseClick(e.cmPrintSummary(0), Qt::LeftButton);
        // A fifth check entered and left unprinted.
        QTest::mouseClick(mainMenuOf(first).cmdGoto, Qt::LeftButton);
        enterAndAccept(e, "Ed", "7", "memo");
        QTest::mouseClick(e.cmdExpense(6), Qt::LeftButton);
        QTest::mouseClick(e.cmPrintSummary(1), Qt::LeftButton);
        endProgram(first.app);
    }
    Program::flushDeletes();

    Program again(Program::Restart { first.path });
    const HistoryView h = openHistory(again);
    EXPECT_EQ(h.column(2), (QStringList { "Di", "Cy", "Bob", "Ann" }));
    EXPECT_EQ(h.column(0), (QStringList { "104", "103", "102", "101" }));
    EXPECT_EQ(h.lblTotals->text(), u"4 checks, total $20.00");
    const QString csv = QDir(again.temporary.path()).filePath(QStringLiteral("checks.csv"));
    again.fileChooser.answer(csv);
    again.messageBox.answerAllOk();
    QTest::mouseClick(h.cmdExport, Qt::LeftButton);
    const QList<QByteArray> lines = readFile(csv).split('\n');
    ASSERT_EQ(lines.size(), 6); // the header, four checks, and the end
    EXPECT_TRUE(lines[1].startsWith("104,12/17/2026,Di,5.00,memo,"));
    EXPECT_FALSE(readFile(csv).contains("Ed"));
}

// The checks of the journal, each as "number payee status", the status with its reason or link.
QStringList journaledWithStatus(const Program &p)
{
    QStringList checks;
    const CheckJournal journal(p.files);
    for (const JournalCheck &c : journal.checks())
        checks << QStringLiteral("%1 %2 %3%4")
                      .arg(c.checkNo, c.payee,
                          c.isVoid ? QStringLiteral("Void ") + c.voidReason
                                   : QStringLiteral("Printed"),
                          c.replacesNo.isEmpty() ? QString()
                                                 : QStringLiteral(" for ") + c.replacesNo);
    return checks;
}

// After the run the user says which checks came out spoiled: each is void, a copy waits under
// the next number, and "Print Them Now" leads straight to the ready-to-print frame for it, on
// the slots now left; the checkbook stays true to the paper.
TEST(PrintChecks, ASpoiledCheckIsVoidedAndItsCopyPrintsNow)
{
    Program p;
    const CheckEntryView e = fourChecksReadyToPrint(p);
    p.printDialog.confirm();
    p.runQuestion.answer(std::vector<qint64> { 1 }); // Bob
    p.messageBox.answer(MsgAnswer::PrintNow);
    QTest::mouseClick(e.cmPrintSummary(0), Qt::LeftButton);

    ASSERT_EQ(p.runQuestion.asked.size(), 1u);
    EXPECT_EQ(p.runQuestion.asked[0],
        (std::vector<PrintedCheckRow> { { "101", "Ann", "$5.00", "sheet 1, slot 1" },
            { "102", "Bob", "$5.00", "sheet 1, slot 2" },
            { "103", "Cy", "$5.00", "sheet 1, slot 3" },
            { "104", "Di", "$5.00", "sheet 2, slot 1" } }));
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_EQ(p.messageBox.shown()[0].buttons, MsgButtons::PrintNowLater);
    EXPECT_EQ(p.messageBox.shown()[0].text,
        u"Check No. 102 is void, and a copy of it waits to print as Check No. 105.\r\n"
        u"Print it now?");
    EXPECT_EQ(journaledWithStatus(p),
        (QStringList { "101 Ann Printed", "102 Bob Void Spoiled in printing", "103 Cy Printed",
            "104 Di Printed" }));
    // The spoiled check used its number and its place on the form.
    EXPECT_EQ(readFile(QDir(p.path).filePath(Settings)),
        "\"First Federal\"\r\n\"12345678\"\r\n\"105\"\r\n\"2\"\r\n"
        "\"Deluxe 3-On-A-Page\"\r\n");
    EXPECT_EQ(p.visible(), u"frmMain");
    EXPECT_TRUE(e.fraPrintSummary->isVisible());
    EXPECT_TRUE(e.lblPrintSummary->text().startsWith(
        u"Load your First Check Form with 2 blank checks beginning with Check No. 105"))
        << e.lblPrintSummary->text().toStdString();

    p.printDialog.confirm();
    p.runQuestion.answerAllPrinted();
    QTest::mouseClick(e.cmPrintSummary(0), Qt::LeftButton);
    EXPECT_EQ(p.visible(), u"frmStartup");
    EXPECT_EQ(journaledWithStatus(p).back(), u"105 Bob Printed for 102");
    EXPECT_EQ(mainMenuOf(p).txtCheckNo->text(), u"106");
    EXPECT_EQ(mainMenuOf(p).cboChecks->currentText(), u"1");
    EXPECT_FALSE(QFile::exists(QDir(p.path).filePath(Register)));
}

// Closed unanswered, the question leaves the run printed but unrecorded: nothing is journaled or
// advanced, the main menu does not nag, going to write checks asks again, and so does the next
// start of the program.
TEST(PrintChecks, AQuestionClosedUnansweredIsAskedAgainBeforeChecksAreWrittenAndAtTheNextStart)
{
    Program first;
    {
        const CheckEntryView e = fourChecksReadyToPrint(first);
        first.printDialog.confirm();
        first.runQuestion.answer(std::nullopt);
        QTest::mouseClick(e.cmPrintSummary(0), Qt::LeftButton);
        EXPECT_EQ(first.visible(), u"frmStartup");
        EXPECT_EQ(first.runQuestion.asked.size(), 1u);
        EXPECT_FALSE(CheckJournal::exists(first.files));
        EXPECT_EQ(mainMenuOf(first).txtCheckNo->text(), u"101");
        EXPECT_EQ(readFile(QDir(first.path).filePath(Register)).size(), 4 * 115);

        // Print Checks asks again; closed again, no checks are written.
        first.runQuestion.answer(std::nullopt);
        QTest::mouseClick(mainMenuOf(first).cmdGoto, Qt::LeftButton);
        EXPECT_EQ(first.runQuestion.asked.size(), 2u);
        EXPECT_EQ(first.visible(), u"frmStartup");
        endProgram(first.app);
    }
    Program::flushDeletes();

    Program again(Program::Restart { first.path });
    again.runQuestion.answer(std::vector<qint64> {});
    openMainMenu(again);
    ASSERT_EQ(again.runQuestion.asked.size(), 1u);
    EXPECT_EQ(again.runQuestion.asked[0].size(), 4u);
    EXPECT_EQ(journaled(again), FourJournaled);
    EXPECT_EQ(mainMenuOf(again).txtCheckNo->text(), u"105");
    EXPECT_FALSE(QFile::exists(QDir(again.path).filePath(Register)));
}

// Numbers the account has printed before are never printed again: the run offers Renumber or
// Cancel before anything prints; Renumber prints the checks after the highest used number, and
// the checkbook follows.
TEST(PrintChecks, UsedNumbersAreRenumberedAtTheUsersWordOrNothingPrints)
{
    Program p;
    p.journalPrinted("102");
    p.journalPrinted("200", "Other Bank", "999");
    const CheckEntryView e = fourChecksReadyToPrint(p);
    p.printDialog.confirm();
    p.messageBox.answer(MsgAnswer::Cancel);
    QTest::mouseClick(e.cmPrintSummary(0), Qt::LeftButton);
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_EQ(p.messageBox.shown()[0].buttons, MsgButtons::RenumberCancel);
    EXPECT_TRUE(p.messageBox.shown()[0].text.startsWith(
        u"Check No. 102 was printed before from this account"))
        << p.messageBox.shown()[0].text.toStdString();
    EXPECT_TRUE(p.messageBox.shown()[0].text.contains(u"as Check No. 103 and on"))
        << p.messageBox.shown()[0].text.toStdString();
    EXPECT_TRUE(payeesByPage(p.printer).empty());
    EXPECT_EQ(readFile(QDir(p.path).filePath(Register)).size(), 4 * 115);

    p.printDialog.confirm();
    p.messageBox.answer(MsgAnswer::Renumber);
    p.runQuestion.answerAllPrinted();
    QTest::mouseClick(e.cmPrintSummary(0), Qt::LeftButton);
    EXPECT_EQ(journaled(p),
        (QStringList {
            "102 Earlier 1", "200 Earlier 1", "103 Ann 5", "104 Bob 5", "105 Cy 5", "106 Di 5" }));
    EXPECT_EQ(p.runQuestion.asked.back().front().checkNo, u"103");
    EXPECT_EQ(mainMenuOf(p).txtCheckNo->text(), u"107");
    EXPECT_EQ(mainMenuOf(p).cboChecks->currentText(), u"2");
}

TEST(PrintChecks, CancelPrintChangesNothing)
{
    Program p;
    const CheckEntryView e = fourChecksReadyToPrint(p);
    const auto before = p.folderContents();
    QTest::mouseClick(e.cmPrintSummary(1), Qt::LeftButton);
    EXPECT_EQ(p.visible(), u"frmStartup");
    EXPECT_EQ(p.folderContents(), before);
    EXPECT_TRUE(p.printDialog.shown().empty());
    const MainMenuView menu = mainMenuOf(p);
    EXPECT_EQ(menu.txtCheckNo->text(), u"101");
    EXPECT_EQ(menu.cboChecks->currentText(), u"3");
}

TEST(PrintChecks, ASaveThatFailsAfterPrintingIsReportedAndTheRegisterStillGoes)
{
    Program p;
    const CheckEntryView e = fourChecksReadyToPrint(p);
    // The settings file cannot be replaced while its name is taken by a folder.
    QFile::remove(QDir(p.path).filePath(Settings));
    QDir(p.path).mkdir(Settings);
    p.printDialog.confirm();
    p.runQuestion.answerAllPrinted();
    p.messageBox.answerAllOk();
    QTest::mouseClick(e.cmPrintSummary(0), Qt::LeftButton);
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_TRUE(p.messageBox.shown().front().text.contains(u"105"));
    EXPECT_FALSE(QFile::exists(QDir(p.path).filePath(Register)));
    EXPECT_EQ(p.visible(), u"frmStartup");
}

} // namespace

namespace {

// One check that cannot print says which and why, and at the user's word goes aside, kept in a
// file of its own, so the others print and the checkbook advances by the checks printed.
TEST(PrintChecks, ACheckThatCannotPrintCanBeSetAsideSoTheOthersPrint)
{
    Program p;
    const CheckEntryView e = fourChecksReadyToPrint(p);
    // The second check's amount was damaged on disk after it was accepted.
    QByteArray bytes = readFile(QDir(p.path).filePath(Register));
    bytes.replace(115 + 55, 15, QByteArray("5x").leftJustified(15, ' '));
    p.writeFile(Register, bytes);

    p.printDialog.confirm();

    p.runQuestion.answerAllPrinted();
    p.messageBox.answer(MsgAnswer::Ok);
    p.messageBox.answer(MsgAnswer::No);
    p.messageBox.answer(MsgAnswer::Yes);
    QTest::mouseClick(e.cmPrintSummary(0), Qt::LeftButton);

    const auto &shown = p.messageBox.shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(shown[0].text.startsWith(u"An Error has occurred while Printing\r\n"));
    EXPECT_TRUE(shown[0].text.contains(u"Check No. 102 to Bob")) << shown[0].text.toStdString();
    EXPECT_TRUE(p.printer.draws().empty());
    // Kept as entered, No. 102 to Bob, but marked: it did not print.
    QByteArray kept = bytes.mid(115, 115);
    kept.replace(105, 10, "Set aside ");
    EXPECT_EQ(readFile(QDir(p.path).filePath(QStringLiteral("TempRegister.setaside"))), kept);
    EXPECT_EQ(e.visit().checksEntered(), 3);
    EXPECT_TRUE(e.fraPrintSummary->isVisible());
    // The forms are loaded from No. 101 for the three checks left.
    EXPECT_TRUE(e.lblPrintSummary->text().contains(u"Check No. 101"))
        << e.lblPrintSummary->text().toStdString();

    p.printDialog.confirm();

    p.runQuestion.answerAllPrinted();
    QTest::mouseClick(e.cmPrintSummary(0), Qt::LeftButton);
    EXPECT_EQ(payeesByPage(p.printer), (std::vector<QStringList> { { "Ann", "Cy", "Di" } }));
    const MainMenuView menu = mainMenuOf(p);
    EXPECT_EQ(menu.txtCheckNo->text(), u"104");
    EXPECT_EQ(menu.cboChecks->currentText(), u"3");
    // Each check is journaled with the number of the form it printed on, and the next check
    // takes the number after them.
    EXPECT_EQ(journaled(p), (QStringList { "101 Ann 5", "102 Cy 5", "103 Di 5" }));
    QTest::mouseClick(menu.cmdGoto, Qt::LeftButton);
    EXPECT_EQ(e.lblCheck->text(), u"104");
}

// Checks on paper that cannot be recorded as printed must not be offered as unprinted without a
// word: the user is told, and leaves the ready-to-print frame.
TEST(PrintChecks, PrintedChecksThatCannotBeRecordedAreNotOfferedAgainSilently)
{
    Program p;
    const CheckEntryView e = fourChecksReadyToPrint(p);
    const QString record = QDir(p.path).filePath(QStringLiteral("PrintRun.txt"));
    p.printer.onFirstDraw = [&] {
        QFile::remove(record);
        QDir(p.path).mkdir(QStringLiteral("PrintRun.txt"));
    };
    p.printDialog.confirm();
    p.runQuestion.answerAllPrinted();
    p.messageBox.answerAllOk();
    QTest::mouseClick(e.cmPrintSummary(0), Qt::LeftButton);

    ASSERT_FALSE(p.messageBox.shown().empty());
    EXPECT_TRUE(p.messageBox.shown()[0].text.contains(u"Do not print them again"));
    EXPECT_EQ(p.visible(), u"frmStartup");
    EXPECT_EQ(readFile(QDir(p.path).filePath(Register)).size(), 4 * 115);
}

} // namespace
