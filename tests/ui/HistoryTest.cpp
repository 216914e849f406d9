// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileTree.h"
#include "JournalRows.h"
#include "Screens.h"

#include "CheckJournal.h"
#include "CheckRegister.h"
#include "CheckStyle.h"
#include "SettingsFile.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <span>

#include <sys/stat.h>

using namespace Payquill;

namespace {

// Drives the check history screen through the whole program in a Program harness, with mouse and
// key events on its widgets. Each test writes the journal first through journal(), opens the
// screen with openHistory or from the main menu, and checks the table, totals label, search box,
// date boxes and buttons as a user would see them. The message box, text prompt and file chooser
// are scripted, so answers are queued before the click that asks, and afterwards the test reads
// what was asked or shown. Closing the screen deletes it only later, so tests that reopen it flush
// deferred deletes first. Column numbers the table's columns in the order the headers list them.
enum Column : int { CheckNo, Date, Payee, Amount, Memo, Printed, Status };

using Check = JournalRow;

const QDate Dec1(2026, 12, 1);
const QDate Dec10(2026, 12, 10);
const QDate Dec17(2026, 12, 17); // the test program's today

// Four checks on three days, totalling 120.00 + 15.50 + 40.25 + 250 = 425.75; "250" has no cents
// and shows as $250.00.
const Check Checks[] = {
    { "101", "Alpha Plumbing", "Pipes", "120.00", Dec1 },
    { "102", "Bravo Bakery", "Bread", "15.50", Dec1 },
    { "103", "City Water", "plumbing bill", "40.25", Dec10 },
    { "104", "Delta Dental", "Cleaning", "250", Dec17 },
};

// The checks in the program's journal, each day's as one printed run.
void journal(const Program &p, std::span<const Check> checks)
{
    // Every check is journaled at 9:30 on its day, which the export later shows as 09:30:00.
    CheckJournal journal(p.files);
    journalRows(journal, checks, QTime(9, 30));
}

// Row indexes count in the order shown, newest first, so with Checks row 2 is No. 102, Bravo
// Bakery.
void selectRow(const HistoryView &h, int row)
{
    h.grdChecks->selectRow(row);
}

// Both ways choose the third menu option, once by checking it and pressing Goto and once by
// double-clicking it.
TEST(History, TheMainMenuLeadsThereByGotoOrDoubleClickAndCloseLeadsBack)
{
    const struct
    {
        const char *name;
        std::function<void(const MainMenuView &)> go;
    } ways[] = {
        { "Goto",
            [](const MainMenuView &m) {
                m.optMainMenuSub(2)->setChecked(true);
                QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
            } },
        { "double-click",
            [](const MainMenuView &m) {
                QTest::mouseDClick(m.optMainMenuSub(2), Qt::LeftButton);
            } },
    };
    for (const auto &w : ways) {
        Program p;
        // A saved checkbook is written before the main menu opens.
        p.writeSettings();
        const MainMenuView m = openMainMenu(p);
        EXPECT_EQ(m.optMainMenuSub(2)->text(), u"C&heck History");
        w.go(m);
        ASSERT_EQ(p.visible(), u"frmHistory") << w.name;
        const HistoryView h = historyOf(p);
        EXPECT_EQ(h.screen.windowTitle(), u"Payquill Check History");
        // An empty journal shows the zero totals text.
        EXPECT_EQ(h.lblTotals->text(), u"0 checks, total $0.00") << w.name;

        QTest::mouseClick(h.cmdClose, Qt::LeftButton);
        EXPECT_EQ(p.visible(), u"frmStartup") << w.name;
        // Close only schedules the screen's deletion; flushing lets isLoaded see it gone.
        Program::flushDeletes();
        EXPECT_FALSE(p.app.isLoaded(QStringLiteral("frmHistory"))) << w.name;
        // The main menu is back on its own frame.
        EXPECT_EQ(shownFrame(m), u"fraPayquill") << w.name;
        // The whole round trip raises no message box.
        EXPECT_TRUE(p.messageBox.shown().empty()) << w.name;
    }
}

// Newest first puts 104 from the seventeenth on top; on the first, 102 shows above 101.
TEST(History, TheColumnsShowEachCheckAsPrintedNewestFirst)
{
    Program p;
    journal(p, Checks);
    const HistoryView h = openHistory(p);
    EXPECT_EQ(h.headers(),
        (QStringList { "Check No", "Date", "Payee", "Amount", "Memo", "Printed", "Status" }));
    EXPECT_EQ(h.column(CheckNo), (QStringList { "104", "103", "102", "101" }));
    EXPECT_EQ(
        h.column(Date), (QStringList { "12/17/2026", "12/10/2026", "12/1/2026", "12/1/2026" }));
    EXPECT_EQ(h.column(Payee),
        (QStringList { "Delta Dental", "City Water", "Bravo Bakery", "Alpha Plumbing" }));
    EXPECT_EQ(h.column(Amount), (QStringList { "$250.00", "$40.25", "$15.50", "$120.00" }));
    EXPECT_EQ(h.column(Memo), (QStringList { "Cleaning", "plumbing bill", "Bread", "Pipes" }));
    EXPECT_EQ(
        h.column(Printed), (QStringList { "12/17/2026", "12/10/2026", "12/1/2026", "12/1/2026" }));
    EXPECT_EQ(h.column(Status), (QStringList(4, QStringLiteral("Printed"))));
    EXPECT_EQ(h.lblTotals->text(), u"4 checks, total $425.75");
    // The date boxes start on the earliest printed day and on today.
    EXPECT_EQ(h.dtpFrom->date(), Dec1);
    EXPECT_EQ(h.dtpTo->date(), Dec17);

    // A click on a column's title orders by it, a second click the other way.
    QHeaderView *header = h.grdChecks->horizontalHeader();
    // The click lands 5 pixels into the column's title, halfway down the header.
    const auto clickTitle = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    clickTitle(Amount);
    const QStringList ascending { "$15.50", "$40.25", "$120.00", "$250.00" };
    const QStringList descending { "$250.00", "$120.00", "$40.25", "$15.50" };
    const QStringList first = h.column(Amount);
    // The direction of the first click is left open; the second must show the reverse of whatever
    // the first gave.
    EXPECT_TRUE(first == ascending || first == descending) << first.join(u' ').toStdString();
    clickTitle(Amount);
    EXPECT_EQ(h.column(Amount), first == ascending ? descending : ascending);
}

// The search matches a substring of payee or memo in either case: "plu" finds City Water by its
// memo and Alpha Plumbing by its payee, while "PLUMBING B" matches only the memo "plumbing bill".
TEST(History, TheSearchFindsPayeeOrMemoAsTheUserTypes)
{
    Program p;
    journal(p, Checks);
    const HistoryView h = openHistory(p);
    const struct
    {
        const char *typed;
        QStringList payees;
        const char16_t *totals;
    } cases[] = {
        { "plu", { "City Water", "Alpha Plumbing" }, u"2 checks, total $160.25" },
        { "PLUMBING B", { "City Water" }, u"1 check, total $40.25" },
        { "bakery", { "Bravo Bakery" }, u"1 check, total $15.50" },
        { "zzz", {}, u"0 checks, total $0.00" },
        { "", { "Delta Dental", "City Water", "Bravo Bakery", "Alpha Plumbing" },
            u"4 checks, total $425.75" },
    };
    EXPECT_EQ(h.txtSearch->accessibleName(), u"Search");
    for (const auto &c : cases) {
        // Each case clears the box first, so typed text does not pile up across cases.
        h.txtSearch->clear();
        QTest::keyClicks(h.txtSearch, c.typed);
        EXPECT_EQ(h.column(Payee), c.payees) << c.typed;
        EXPECT_EQ(h.lblTotals->text(), QString::fromUtf16(c.totals)) << c.typed;
    }
}

// Case is folded for accented letters, but accents themselves are not: "zoe" finds only the
// unaccented Zoe Cafe.
TEST(History, TheSearchFindsAccentedLettersInEitherCase)
{
    Program p;
    const Check checks[] = {
        { "201", "Zoë Café", "Crème brûlée", "10", Dec1 },
        { "202", "Zoe Cafe", "Creme brulee", "20", Dec1 },
        { "203", "ŒUVRE ÉDITIONS", "Ÿ-guide", "30", Dec1 },
    };
    journal(p, checks);
    const HistoryView h = openHistory(p);
    const struct
    {
        const char *typed;
        QStringList payees;
    } cases[] = {
        { "ZOË", { "Zoë Café" } },
        { "CAFÉ", { "Zoë Café" } },
        { "brûlée", { "Zoë Café" } },
        { "zoe", { "Zoe Cafe" } },
        { "œuvre éd", { "ŒUVRE ÉDITIONS" } },
        { "ÿ-", { "ŒUVRE ÉDITIONS" } },
    };
    for (const auto &c : cases) {
        // (QTest types ASCII only; the box takes the text as the keyboard would give it.)
        h.txtSearch->setText(QString::fromUtf8(c.typed));
        // "ÿ-" finds the third check through its memo "Ÿ-guide", upper case in the journal.
        EXPECT_EQ(h.column(Payee), c.payees) << c.typed;
    }
}

TEST(History, TheDaysPrintedNarrowTheChecksAndTheTotal)
{
    Program p;
    journal(p, Checks);
    const HistoryView h = openHistory(p);
    const struct
    {
        const char *name;
        QDate from;
        QDate to;
        QStringList numbers;
        QDate shownFrom;
        QDate shownTo;
    } cases[] = {
        { "from the tenth", Dec10, Dec17, { "104", "103" }, Dec10, Dec17 },
        { "the tenth alone", Dec10, Dec10, { "103" }, Dec10, Dec10 },
        { "days without checks", Dec1.addDays(1), Dec10.addDays(-1), {}, Dec1.addDays(1),
            Dec10.addDays(-1) },
        // A first day after the last brings the last along, and the other way round.
        { "from after to", Dec17, Dec10, { "104" }, Dec17, Dec17 },
        { "all of them", Dec1, Dec17, { "104", "103", "102", "101" }, Dec1, Dec17 },
    };
    // The cases run in order on one screen; To is set before From, so a From after To pulls To
    // along, as "from after to" shows: To the tenth, then From the seventeenth, leaves both on the
    // seventeenth and only No. 104.
    for (const auto &c : cases) {
        h.dtpTo->setDate(c.to);
        h.dtpFrom->setDate(c.from);
        EXPECT_EQ(h.column(CheckNo), c.numbers) << c.name;
        EXPECT_EQ(h.dtpFrom->date(), c.shownFrom) << c.name;
        EXPECT_EQ(h.dtpTo->date(), c.shownTo) << c.name;
    }
    // Days and search narrow together: from the tenth leaves 104 and 103, and "d" keeps only Delta
    // Dental, since City Water's payee and memo hold no d.
    h.dtpFrom->setDate(Dec10);
    h.txtSearch->setText(QStringLiteral("d"));
    EXPECT_EQ(h.column(Payee), (QStringList { "Delta Dental" }));
    EXPECT_EQ(h.lblTotals->text(), u"1 check, total $250.00");
}

TEST(History, VoidAsksWhyAndKeepsTheCheckOutOfTheTotal)
{
    Program p;
    journal(p, Checks);
    const HistoryView h = openHistory(p);
    // Every message box shown from here on is answered OK.
    p.messageBox.answerAllOk();

    // Nothing chosen: nothing to void.
    h.grdChecks->clearSelection();
    // With no row chosen, Void shows a message and never prompts.
    QTest::mouseClick(h.cmdVoid, Qt::LeftButton);
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_TRUE(p.textPrompt.asked.empty());

    // Cancel, and a reason left empty, change nothing.
    selectRow(h, 2); // Bravo Bakery
    // nullopt stands for Cancel on the prompt; the spaces-only reason is refused with a message,
    // so the count reaches 2: one for no selection, one for the blank reason.
    p.textPrompt.answer(std::nullopt);
    QTest::mouseClick(h.cmdVoid, Qt::LeftButton);
    p.textPrompt.answer(QStringLiteral("   "));
    QTest::mouseClick(h.cmdVoid, Qt::LeftButton);
    ASSERT_EQ(p.textPrompt.asked.size(), 2u);
    EXPECT_TRUE(p.textPrompt.asked[0].label.startsWith(
        u"Why is Check No. 102 to Bravo Bakery for $15.50 void?"))
        << p.textPrompt.asked[0].label.toStdString();
    EXPECT_EQ(p.messageBox.shown().size(), 2u);
    EXPECT_EQ(h.column(Status)[2], u"Printed");
    EXPECT_EQ(h.lblTotals->text(), u"4 checks, total $425.75");

    // The void is dated today, keeps the row in place with its amount, and drops $15.50 from the
    // total: 425.75 - 15.50 = 410.25.
    p.textPrompt.answer(QStringLiteral("Lost in the mail"));
    QTest::mouseClick(h.cmdVoid, Qt::LeftButton);
    EXPECT_EQ(h.column(Payee)[2], u"Bravo Bakery");
    EXPECT_EQ(h.column(Status)[2], u"Void 12/17/2026: Lost in the mail");
    EXPECT_EQ(h.column(Amount)[2], u"$15.50");
    EXPECT_EQ(h.lblTotals->text(), u"3 checks, total $410.25; 1 void check not counted");

    // A void check cannot be voided again.
    selectRow(h, 2);
    // A check void already gets a message and no new prompt, so the prompt count stays at 3.
    QTest::mouseClick(h.cmdVoid, Qt::LeftButton);
    EXPECT_EQ(p.textPrompt.asked.size(), 3u);
    ASSERT_EQ(p.messageBox.shown().size(), 3u);
    EXPECT_TRUE(p.messageBox.shown().back().text.contains(u"void already"));

    // The void stays when the history is opened again.
    QTest::mouseClick(h.cmdClose, Qt::LeftButton);
    // The closed screen is deleted before it is opened again, so the new one reads the void back
    // from the journal.
    Program::flushDeletes();
    const MainMenuView m = mainMenuOf(p);
    m.optMainMenuSub(2)->setChecked(true);
    QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
    const HistoryView again = historyOf(p);
    EXPECT_EQ(again.column(Status)[2], u"Void 12/17/2026: Lost in the mail");
    EXPECT_EQ(again.lblTotals->text(), u"3 checks, total $410.25; 1 void check not counted");
}

// Reissue voids the check with its reason and puts a copy in the checks to print under the next
// number; once printed, the copy's row says which check it replaces.
TEST(History, ReissueVoidsTheCheckAndACopyWaitsUnderTheNextNumber)
{
    Program p;
    journal(p, Checks);
    const HistoryView h = openHistory(p);
    // The Reissue button is found by its object name.
    const auto reissue = [&] {
        QTest::mouseClick(
            h.screen.findChild<QPushButton *>(QStringLiteral("cmdReissue")), Qt::LeftButton);
    };
    p.messageBox.answerAllOk();

    // Without a checkbook to write the copy with, nothing is reissued.
    p.files.deleteDataFile(SettingsFileName);
    selectRow(h, 2); // Bravo Bakery, No. 102
    reissue();
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_TRUE(p.messageBox.shown()[0].text.contains(u"Create Checkbook"))
        << p.messageBox.shown()[0].text.toStdString();
    EXPECT_TRUE(p.textPrompt.asked.empty());

    // The checkbook's next check number is 105, which the copy takes.
    writeSettingsFile(p.files,
        { "First Federal", "12345678", "105", "3", checkStyleName(CheckStyle::ThreeOnAPage) });
    p.textPrompt.answer(QStringLiteral("Lost in the mail"));
    selectRow(h, 2);
    reissue();
    ASSERT_EQ(p.textPrompt.asked.size(), 1u);
    EXPECT_TRUE(p.textPrompt.asked[0].label.startsWith(
        u"Why is Check No. 102 to Bravo Bakery for $15.50 reissued?"))
        << p.textPrompt.asked[0].label.toStdString();
    EXPECT_EQ(p.textPrompt.asked[0].title, u"Reissue Check");
    ASSERT_EQ(p.messageBox.shown().size(), 2u);
    EXPECT_EQ(p.messageBox.shown()[1].text,
        u"Check No. 102 is void, and a copy of it waits to print as Check No. 105.");
    EXPECT_EQ(h.column(Status)[2], u"Void 12/17/2026: Lost in the mail");
    EXPECT_EQ(h.lblTotals->text(), u"3 checks, total $410.25; 1 void check not counted");

    // The checks waiting to print hold only the copy, with the payee, amount and memo of No. 102.
    const std::vector<CheckRecord> waiting = readRegisterRecords(p.files);
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].checkNo.text().trimmed(), u"105");
    EXPECT_EQ(waiting[0].payTo.text().trimmed(), u"Bravo Bakery");
    EXPECT_EQ(waiting[0].amount.text().trimmed(), u"15.50");
    EXPECT_EQ(waiting[0].memo.text().trimmed(), u"Bread");

    // A void check is not reissued.
    selectRow(h, 2);
    // Reissue refuses a void check as Void does, without prompting.
    reissue();
    EXPECT_EQ(p.textPrompt.asked.size(), 1u);
    EXPECT_TRUE(p.messageBox.shown().back().text.contains(u"void already"));

    // The copy printed: its row names the check it replaces.
    {
        // The copy is journaled as printed in its own scope, so this journal object is gone before
        // the screen reads the journal again.
        CheckJournal printed(p.files);
        ASSERT_TRUE(printed.recordRun({ QStringLiteral("copy"), QDateTime(Dec17, QTime(11, 0)),
            checkStyleName(CheckStyle::ThreeOnAPage), QStringLiteral("Office Printer"), waiting,
            QStringLiteral("First Federal"), QStringLiteral("12345678") }));
    }
    QTest::mouseClick(h.cmdClose, Qt::LeftButton);
    Program::flushDeletes();
    const MainMenuView m = mainMenuOf(p);
    m.optMainMenuSub(2)->setChecked(true);
    QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
    const HistoryView again = historyOf(p);
    // Printed on the seventeenth at 11:00, after No. 104 at 9:30, the copy shows first.
    EXPECT_EQ(again.column(CheckNo)[0], u"105");
    EXPECT_EQ(again.column(Status)[0], u"Printed (Replaces No. 102)");
}

TEST(History, ExportWritesTheShownChecks)
{
    Program p;
    journal(p, Checks);
    const HistoryView h = openHistory(p);
    QTest::keyClicks(h.txtSearch, "plumb");
    const QString csv = QDir(p.temporary.path()).filePath(QStringLiteral("plumbing.csv"));

    // Cancelling the file chooser writes no file.
    p.fileChooser.answer(std::nullopt);
    QTest::mouseClick(h.cmdExport, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(csv));

    p.fileChooser.answer(csv);
    p.messageBox.answer(MsgAnswer::Ok);
    QTest::mouseClick(h.cmdExport, Qt::LeftButton);
    ASSERT_EQ(p.fileChooser.asked.size(), 2u);
    EXPECT_EQ(
        QFileInfo(p.fileChooser.asked[0].suggested).fileName(), u"Payquill checks 2026-12-17.csv");
    EXPECT_EQ(p.fileChooser.asked[0].filter, u"CSV files (*.csv)");
    // The export is UTF-8 with a byte order mark and CRLF line ends, holds only the two checks the
    // search "plumb" shows, keeps each amount as journaled, and writes the printed time in ISO
    // form.
    EXPECT_EQ(readFile(csv),
        "\xEF\xBB\xBF"
        "Check No,Date,Payee,Amount,Memo,Printed,Status,Void Reason,Voided,Check Style,Printer,"
        "Replaces No.,Checkbook\r\n"
        "103,12/10/2026,City Water,40.25,plumbing bill,2026-12-10T09:30:00,Printed,,,"
        "Deluxe 3-On-A-Page,Office Printer,,\r\n"
        "101,12/1/2026,Alpha Plumbing,120.00,Pipes,2026-12-01T09:30:00,Printed,,,"
        "Deluxe 3-On-A-Page,Office Printer,,\r\n");
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_EQ(
        p.messageBox.shown()[0].text, QStringLiteral("2 checks were written to %1.").arg(csv));
}

// The window refuses what the command line refuses, saying so in a message box.
TEST(History, ExportRefusesWhatIsNoFileOfTheUsers)
{
    Program p;
    p.writeSettings();
    journal(p, Checks);
    // Backup is made under the application folder so a new name inside it can be refused.
    QDir(p.path).mkdir(QStringLiteral("Backup"));
    const QString own = QDir(p.path).filePath(QStringLiteral("own.csv"));
    // own.csv is a symbolic link to the settings file, and pipe.csv below is a named pipe.
    ASSERT_TRUE(QFile::link(QDir(p.path).filePath(QStringLiteral("Payquill.txt")), own));
    const QString pipe = QDir(p.path).filePath(QStringLiteral("pipe.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct
    {
        const char *name;
        QString target;
        const char *why;
    } cases[] = {
        { "a link to the settings file", own, "symbolic link" },
        { "a new name in Backup", QDir(p.path).filePath(QStringLiteral("Backup/checks.csv")),
            "Backup" },
        { "a pipe", pipe, "not a regular file" },
    };
    const HistoryView h = openHistory(p);
    for (const auto &c : cases) {
        const QStringList before = fileTree({ p.path });
        // The message box is cleared each time, so each case counts only its own message.
        p.messageBox.clear();
        p.messageBox.answer(MsgAnswer::Ok);
        p.fileChooser.answer(c.target);
        QTest::mouseClick(h.cmdExport, Qt::LeftButton);
        ASSERT_EQ(p.messageBox.shown().size(), 1u) << c.name;
        const QString text = p.messageBox.shown()[0].text;
        EXPECT_TRUE(text.contains(c.target + QStringLiteral(": ")))
            << c.name << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.why)))
            << c.name << ": " << text.toStdString();
        // A refused export leaves the application folder exactly as it was.
        EXPECT_EQ(fileTree({ p.path }), before) << c.name;
    }
    EXPECT_EQ(p.visible(), u"frmHistory");
}

TEST(History, AJournalThatCannotBeOpenedIsNamedAndTheMainMenuStays)
{
    Program p;
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("journal"));
    // The journal's name in the application folder is a link to a file that does not exist in
    // another folder.
    QFile::link(outside, QDir(p.path).filePath(JournalFileName));
    p.messageBox.answerAllOk();
    openHistory(p);
    // Opening fails: the main menu stays, one message names the journal's path, and nothing is
    // created at the link's target.
    EXPECT_EQ(p.visible(), u"frmStartup");
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_TRUE(p.messageBox.shown()[0].text.contains(QDir(p.path).filePath(JournalFileName)))
        << p.messageBox.shown()[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(outside));
}

// The table reads the rows it shows: a long journal opens with its first rows only, and the
// rest come as the table scrolls to them.
TEST(History, ALongJournalIsReadAsItIsShown)
{
    Program p;
    {
        CheckJournal journal(p.files);
        JournalRun run { QStringLiteral("long"), QDateTime(Dec17, QTime(9, 30)),
            checkStyleName(CheckStyle::ThreeOnAPage), QStringLiteral("Office Printer"), {} };
        for (int i = 0; i < 2000; ++i) {
            CheckRecord r;
            r.checkNo = QString::number(1000 + i);
            r.payTo = QStringLiteral("Payee %1").arg(i);
            r.amount = QStringLiteral("1");
            run.checks.push_back(r);
        }
        // All 2000 one-dollar checks go into a single run.
        journal.recordRun(run);
    }
    const HistoryView h = openHistory(p);
    QAbstractItemModel *model = h.grdChecks->model();
    // Fewer rows are loaded than the journal holds, yet the totals label counts all 2000.
    EXPECT_LT(model->rowCount(), 2000);
    EXPECT_TRUE(model->canFetchMore({}));
    EXPECT_EQ(h.lblTotals->text(), u"2000 checks, total $2,000.00");
    // Scrolling to the bottom loads the rest, so the column then lists every check.
    h.grdChecks->scrollToBottom();
    EXPECT_EQ(h.column(CheckNo).size(), 2000);
}

TEST(History, KeyboardAndScreenReaders)
{
    Program p;
    journal(p, Checks);
    const HistoryView h = openHistory(p);
    // The screen is made active so Tab moves focus as for a user; the search box takes focus
    // first.
    activate(h.screen);
    EXPECT_EQ(h.screen.focusWidget(), h.txtSearch);
    // tabFrom records the object name of the focused widget before and after each Tab press.
    const auto tabFrom = [&](QWidget *from, int presses) {
        from->setFocus();
        QStringList visited { h.screen.focusWidget()->objectName() };
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(h.screen.focusWidget(), Qt::Key_Tab);
            visited << h.screen.focusWidget()->objectName();
        }
        return visited;
    };
    // A date box is one Tab stop; its arrow keys move between month, day and year.
    EXPECT_EQ(tabFrom(h.txtSearch, 5),
        (QStringList {
            "txtSearch", "dtpFrom", "dtpTo", "cmdPositivePay", "cboCheckbook", "grdChecks" }));
    h.dtpTo->setFocus();
    // Shift+Backtab from the To box goes back to the From box.
    QTest::keyClick(h.screen.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(h.screen.focusWidget(), h.dtpFrom);
    // Tab from the table runs through the buttons and wraps round to the search box.
    EXPECT_EQ(tabFrom(h.grdChecks, 6),
        (QStringList { "grdChecks", "cmdReissue", "cmdVoid", "cmdExport", "cmdClose", "txtSearch",
            "dtpFrom" }));
    EXPECT_EQ(h.dtpFrom->accessibleName(), u"Printed from");
    EXPECT_EQ(h.dtpTo->accessibleName(), u"Printed to");
    EXPECT_EQ(h.grdChecks->accessibleName(), u"Printed checks");
    EXPECT_EQ(h.screen.findChild<QWidget *>(QStringLiteral("cboCheckbook"))->accessibleName(),
        u"Checkbook");
    EXPECT_EQ(
        h.screen.findChild<QPushButton *>(QStringLiteral("cmdReissue"))->text(), u"Re&issue...");
    EXPECT_EQ(h.cmdVoid->text(), u"&Void...");
    EXPECT_EQ(h.cmdExport->text(), u"&Export CSV...");
    EXPECT_EQ(h.cmdClose->text(), u"&Close");
    EXPECT_EQ(h.screen.findChild<QPushButton *>(QStringLiteral("cmdPositivePay"))->text(),
        u"&Positive Pay File...");

    // Escape closes the screen just as Close does.
    QTest::keyClick(&h.screen, Qt::Key_Escape);
    EXPECT_EQ(p.visible(), u"frmStartup");
}

} // namespace
