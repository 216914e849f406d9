// SPDX-License-Identifier: GPL-3.0-or-later
#include "Screens.h"

#include "CheckJournal.h"
#include "CheckRecord.h"
#include "CheckStyle.h"
#include "CheckbookStore.h"
#include "DataFileNames.h"
#include "PrintRunRecord.h"
#include "SettingsFile.h"

#include <QComboBox>
#include <QTest>

using namespace Payquill;

namespace {

// Name of the second checkbook's folder inside the data folder; inSecond builds paths under it,
// and the tests expect New Checkbook to create a folder with exactly this name.
const QString Second = QStringLiteral("Checkbook 2");
// The first checkbook's settings file as bytes: bank name, account number, next check number,
// checks left on the first form and check style, each quoted and ended by CR LF, in the same order
// Checkbook::fromSettings takes them.
const QByteArray FirstSettings
    = "\"First Federal\"\r\n\"12345678\"\r\n\"101\"\r\n\"3\"\r\n\"Deluxe 3-On-A-Page\"\r\n";
// What the second checkbook's settings file must hold once withSecondCheckbook has filled in its
// frames: next check 2001, one check left on the first form, and the wallet style that a Personal
// checkbook comes preselected with.
const QByteArray WalletSettings
    = "\"Hometown Bank\"\r\n\"0042-7731\"\r\n\"2001\"\r\n\"1\"\r\n\"Deluxe Wallet-Size\"\r\n";

// Builds one register record of CheckRecord::Length bytes; two results joined give a register with
// two waiting checks. Only the number and payee vary, and every check is $5, so history totals are
// multiples of $5.00.
QByteArray waitingCheck(const char *checkNo, const char *payee)
{
    CheckRecord r;
    r.checkNo = QString::fromLatin1(checkNo);
    r.checkDate = QStringLiteral("12/16/2026");
    r.payTo = QString::fromLatin1(payee);
    r.amount = QStringLiteral("5");
    r.memo = QStringLiteral("Rent");
    r.status = QStringLiteral("Printed");
    // The buffer is sized and space-filled before toBytes writes through its raw pointer, so it
    // already holds all Length bytes.
    QByteArray bytes(CheckRecord::Length, ' ');
    r.toBytes(bytes.data());
    return bytes;
}

// Checks printed from an account, as a run journals them.
void journalChecks(const Program &p, const char *run, const char *bank, const char *account,
    std::initializer_list<const char *> numbers)
{
    // A run stamped with a fixed time and the three-on-a-page style. The bank and account decide
    // which checkbook's history shows its checks; empty ones stand for checks journaled before
    // accounts were kept.
    JournalRun printed { QString::fromLatin1(run), QDateTime(QDate(2026, 12, 1), QTime(9, 30)),
        checkStyleName(CheckStyle::ThreeOnAPage), QStringLiteral("Office"), {},
        QString::fromLatin1(bank), QString::fromLatin1(account) };
    for (const char *number : numbers) {
        CheckRecord r;
        // Each check goes through the same byte form as the register, so the journal holds records
        // exactly as a waiting check would be read back.
        r.fromBytes(waitingCheck(number, "Printed Before").constData());
        printed.checks.push_back(r);
    }
    CheckJournal journal(p.files);
    // An ASSERT in a void helper returns only from the helper, so the calling test carries on
    // after a failure here.
    ASSERT_TRUE(journal.recordRun(printed));
}

// A data folder as today's Payquill leaves it: the checkbook, two checks waiting, and a journal
// with checks printed from it, one of them from before the journal kept accounts.
void todaysFolder(Program &p)
{
    // The settings sit in the top of the data folder. The register holds 101 and 102 waiting. The
    // journal has 98 with no account, and 99 and 100 under the first checkbook's bank and account.
    p.writeFile(SettingsFileName, FirstSettings);
    p.writeFile(RegisterFileName, waitingCheck("101", "Ann") + waitingCheck("102", "Bob"));
    journalChecks(p, "old", "", "", { "98" });
    journalChecks(p, "today", "First Federal", "12345678", { "99", "100" });
}

// The main menu with a second checkbook, a wallet one at another bank, made through New
// Checkbook; it is the one in use.
MainMenuView withSecondCheckbook(Program &p)
{
    // The settings are written only when missing, so a folder already laid out, as by
    // todaysFolder, keeps its own files.
    if (!QFile::exists(QDir(p.path).filePath(SettingsFileName)))
        p.writeFile(SettingsFileName, FirstSettings);
    const MainMenuView m = openMainMenu(p);
    QTest::mouseClick(m.cmdNewCheckbook, Qt::LeftButton);
    // The type buttons start with index 1 checked, as the new-checkbook test shows; index 0 is
    // Personal.
    m.optCreate(0)->setChecked(true); // Personal
    QTest::mouseClick(m.cmdBookInfo, Qt::LeftButton);
    m.txtBankName->setText(QStringLiteral("Hometown Bank"));
    m.txtAcctNo->setText(QStringLiteral("0042-7731"));
    m.txtCheckNo->setText(QStringLiteral("2001"));
    // The checks on the first form are set as edit text because the combo box is editable.
    m.cboChecks->setEditText(QStringLiteral("1"));
    // After Accept the new checkbook is current at index 1, so callers begin with the second one
    // in use.
    QTest::mouseClick(m.cmdAccept, Qt::LeftButton);
    return m;
}

QString inSecond(const Program &p, const QString &name)
{
    return QDir(p.path).filePath(Second + u'/' + name);
}

TEST(Checkbooks, ADataFolderOfTodayOpensAsOneCheckbookWithItsChecksAndHistory)
{
    Program p;
    todaysFolder(p);
    // Snapshot of every file, so the test can show that opening the main menu alone writes
    // nothing.
    const std::map<QString, QByteArray> before = p.folderContents();

    const MainMenuView m = openMainMenu(p);

    // A checkbook is labelled by its bank name and the last four digits of its account, so
    // 12345678 shows as ...5678.
    EXPECT_EQ(m.checkbooks(), QStringList { "First Federal ...5678" });
    EXPECT_EQ(m.cboCheckbook->currentIndex(), 0);
    EXPECT_EQ(m.cboCheckbook->accessibleName(), u"Checkbook");
    EXPECT_TRUE(m.fraCheckbook->isEnabled());
    EXPECT_TRUE(p.messageBox.shown().empty());
    EXPECT_EQ(p.folderContents(), before) << "opening it writes nothing";

    // Its waiting checks print first, and then they are its history with the checks before.
    QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
    const CheckEntryView e = checkEntryOf(p);
    // The two register checks count as entered already, so the next number is 101 + 2 = 103.
    EXPECT_EQ(e.visit().checksEntered(), 2);
    EXPECT_EQ(e.visit().nextCheckNo(), 103);
    // Expense button 6 goes on to printing. The dialog is confirmed and every check answered as
    // printed before summary option 0; after that the register file no longer exists.
    QTest::mouseClick(e.cmdExpense(6), Qt::LeftButton);
    p.printDialog.confirm();
    p.runQuestion.answerAllPrinted();
    QTest::mouseClick(e.cmPrintSummary(0), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(QDir(p.path).filePath(RegisterFileName)));
    // Sub option 2 makes Go To open the history.
    m.optMainMenuSub(2)->setChecked(true);
    QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
    const HistoryView h = historyOf(p);
    EXPECT_EQ(h.cboCheckbook->currentText(), u"First Federal ...5678");
    // The two checks just printed join the journaled ones, newest number first, with 98 included
    // although it has no account.
    EXPECT_EQ(h.column(0), (QStringList { "102", "101", "100", "99", "98" }));
}

TEST(Checkbooks, ANewCheckbookIsSetUpThroughTheSameFramesInAFolderOfItsOwn)
{
    Program p;
    p.writeFile(SettingsFileName, FirstSettings);
    const MainMenuView m = openMainMenu(p);

    QTest::mouseClick(m.cmdNewCheckbook, Qt::LeftButton);
    // New Checkbook shows the type frame, disables choosing another checkbook meanwhile and
    // preselects type 1.
    EXPECT_EQ(shownFrame(m), u"fraCreate");
    EXPECT_FALSE(m.fraCheckbook->isEnabled()) << "no other checkbook is chosen meanwhile";
    EXPECT_TRUE(m.optCreate(1)->isChecked());
    m.optCreate(0)->setChecked(true);
    QTest::mouseClick(m.cmdBookInfo, Qt::LeftButton);
    EXPECT_EQ(shownFrame(m), u"fraPrintChecks");
    // The information frame comes prefilled: wallet style, the instruction text in the check
    // number field, and 3 checks on the first form.
    ASSERT_EQ(m.lstCheckStyle->selectedItems().size(), 1);
    EXPECT_EQ(m.lstCheckStyle->selectedItems().front()->text(), u"Deluxe Wallet-Size");
    EXPECT_EQ(m.txtCheckNo->text(), QString::fromLatin1(CheckbookInstruction::CheckNo));
    EXPECT_EQ(m.cboChecks->currentText(), u"3");
    // Accept holds it to the rules of the first checkbook.
    p.messageBox.answerAllOk();
    QTest::mouseClick(m.cmdAccept, Qt::LeftButton);
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_TRUE(p.messageBox.shown()[0].text.startsWith(u"Please fill in: Bank Name"));
    // A refused Accept leaves no folder behind.
    EXPECT_FALSE(QFileInfo::exists(QDir(p.path).filePath(Second)));
    m.txtBankName->setText(QStringLiteral("Hometown Bank"));
    m.txtAcctNo->setText(QStringLiteral("0042-7731"));
    m.txtCheckNo->setText(QStringLiteral("2001"));
    m.cboChecks->setEditText(QStringLiteral("1"));
    QTest::mouseClick(m.cmdAccept, Qt::LeftButton);

    EXPECT_EQ(shownFrame(m), u"fraPayquill");
    EXPECT_EQ(m.checkbooks(), (QStringList { "First Federal ...5678", "Hometown Bank ...7731" }));
    EXPECT_EQ(m.cboCheckbook->currentIndex(), 1);
    // The new settings go into the checkbook's own folder, and the first checkbook's file stays
    // byte for byte the same.
    EXPECT_EQ(readFile(inSecond(p, SettingsFileName)), WalletSettings);
    EXPECT_EQ(readFile(QDir(p.path).filePath(SettingsFileName)), FirstSettings);

    // Print Checks writes with it.
    QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
    const CheckEntryView e = checkEntryOf(p);
    EXPECT_EQ(e.lblBankName->text(), u"Hometown Bank");
    EXPECT_EQ(e.visit().nextCheckNo(), 2001);
    enterAndAccept(e, "Ann", "5", "Rent");
    // The accepted check lands in the second folder's register as one record, and the top folder
    // gets no register.
    EXPECT_EQ(QFileInfo(inSecond(p, RegisterFileName)).size(), CheckRecord::Length);
    EXPECT_FALSE(QFile::exists(QDir(p.path).filePath(RegisterFileName)));
}

// Esc leaves the setup of a new checkbook, from its type or its information, and nothing of it
// is made.
TEST(Checkbooks, ANewCheckbookLeftUnmadeLeavesTheOneInUse)
{
    // Esc is pressed either on the type frame or after going on to the information frame.
    const struct
    {
        const char *name;
        bool toInformation;
    } cases[] = { { "from its type", false }, { "from its information", true } };
    for (const auto &c : cases) {
        Program p;
        p.writeFile(SettingsFileName, FirstSettings);
        const MainMenuView m = openMainMenu(p);
        // The screen is activated so the Esc key reaches the focused widget.
        activate(m.screen);
        QTest::mouseClick(m.cmdNewCheckbook, Qt::LeftButton);
        if (c.toInformation)
            QTest::mouseClick(m.cmdBookInfo, Qt::LeftButton);
        QTest::keyClick(m.focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(shownFrame(m), u"fraPayquill") << c.name;
        EXPECT_EQ(m.txtBankName->text(), u"First Federal") << c.name;
        EXPECT_TRUE(m.fraCheckbook->isEnabled()) << c.name;
        EXPECT_EQ(m.checkbooks(), QStringList { "First Federal ...5678" }) << c.name;
        // No subfolder exists afterward, so no checkbook folder was made.
        EXPECT_EQ(QDir(p.path).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList())
            << c.name;
    }
}

// Each checkbook keeps its own settings and waiting checks; the program starts on the one used
// last.
TEST(Checkbooks, ChoosingACheckbookShowsItsOwnAndTheNextStartOpensOnIt)
{
    Program p;
    // A check waits in the top register before the second checkbook exists, so it belongs to the
    // first.
    p.writeFile(RegisterFileName, waitingCheck("101", "Ann"));
    const MainMenuView m = withSecondCheckbook(p);

    m.chooseCheckbook(0);
    EXPECT_EQ(m.txtBankName->text(), u"First Federal");
    EXPECT_EQ(m.txtCheckNo->text(), u"101");
    QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
    EXPECT_EQ(checkEntryOf(p).visit().checksEntered(), 1) << "the first one's check waits";
    QTest::mouseClick(checkEntryOf(p).cmdExpense(6), Qt::LeftButton);
    // Cancel Print leaves the check waiting in the first checkbook's register.
    QTest::mouseClick(checkEntryOf(p).cmPrintSummary(1), Qt::LeftButton); // Cancel Print

    m.chooseCheckbook(1);
    EXPECT_EQ(m.txtBankName->text(), u"Hometown Bank");
    QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
    // The second checkbook has nothing waiting and starts at its own number, 2001.
    EXPECT_EQ(checkEntryOf(p).visit().checksEntered(), 0);
    EXPECT_EQ(checkEntryOf(p).visit().nextCheckNo(), 2001);

    // A restart on the same path reads what the first run left and must open on the checkbook
    // chosen last.
    Program again(Program::Restart { p.path });
    const MainMenuView next = openMainMenu(again);
    EXPECT_EQ(next.cboCheckbook->currentText(), u"Hometown Bank ...7731");
    EXPECT_EQ(next.txtBankName->text(), u"Hometown Bank");
}

// A printed run waiting for its answer belongs to its checkbook: the user stays with it.
TEST(Checkbooks, AnotherCheckbookIsRefusedWhileAPrintedRunOfThisOneWaits)
{
    Program p;
    const MainMenuView m = withSecondCheckbook(p);
    // The second checkbook's files are reached directly through its folder, and its waiting check
    // and printed run are written without going through the screens.
    DataFiles second = p.files.forCheckbook(Second);
    second.replaceFile(RegisterFileName, waitingCheck("2001", "Ann"));
    // Run 1 is begun and recorded as printed with the checkbook moved on by one check, but it is
    // never answered, so it stays waiting.
    beginPrintRun(second, 1, QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    recordPrintedRun(second, 1,
        Checkbook::fromSettings(parseSettingsFileBytes(WalletSettings)).value().afterChecks(1));
    p.messageBox.answerAllOk();

    // This tries to switch to the first checkbook while that run waits.
    m.chooseCheckbook(0);

    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_TRUE(p.messageBox.shown()[0].text.contains(
        u"cannot go to another checkbook while a print run of Hometown Bank ...7731"))
        << p.messageBox.shown()[0].text.toStdString();
    // The switch is refused: the second checkbook stays chosen and shown.
    EXPECT_EQ(m.cboCheckbook->currentIndex(), 1);
    EXPECT_EQ(m.txtBankName->text(), u"Hometown Bank");
}

TEST(Checkbooks, ACheckbookIsRenamedAndDeletedAtTheUsersWord)
{
    Program p;
    const MainMenuView m = withSecondCheckbook(p);
    EXPECT_EQ(m.cmdRename->text(), u"&Rename...");
    EXPECT_EQ(m.cmdNewCheckbook->text(), u"&New Checkbook...");
    EXPECT_EQ(m.cmdDeleteCheckbook->text(), u"&Delete Checkbook...");

    // Two answers are queued. The first prompt is cancelled and keeps the label; the second
    // renames the checkbook to Household, which then replaces the bank label.
    p.textPrompt.answer(std::nullopt);
    p.textPrompt.answer(QStringLiteral("Household"));
    QTest::mouseClick(m.cmdRename, Qt::LeftButton);
    EXPECT_EQ(m.checkbooks(), (QStringList { "First Federal ...5678", "Hometown Bank ...7731" }));
    QTest::mouseClick(m.cmdRename, Qt::LeftButton);
    EXPECT_EQ(m.checkbooks(), (QStringList { "First Federal ...5678", "Household" }));
    // asked[1] is the second prompt, the one that renamed.
    EXPECT_EQ(p.textPrompt.asked[1].title, u"Rename Checkbook");

    // Its waiting check would go with it: refused.
    QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
    // The check is entered and printing is cancelled, so it waits in the second checkbook's
    // register.
    enterAndAccept(checkEntryOf(p), "Ann", "5", "Rent");
    QTest::mouseClick(checkEntryOf(p).cmdExpense(6), Qt::LeftButton);
    QTest::mouseClick(checkEntryOf(p).cmPrintSummary(1), Qt::LeftButton);
    // One OK is queued for the refusal message.
    p.messageBox.answer(MsgAnswer::Ok);
    QTest::mouseClick(m.cmdDeleteCheckbook, Qt::LeftButton);
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_TRUE(p.messageBox.shown()[0].text.startsWith(
        u"Household cannot be deleted: 1 check is waiting to be printed"));
    EXPECT_TRUE(QFile::exists(inSecond(p, SettingsFileName)));

    // Removing the register clears the waiting check. No then Yes are queued: the first Delete
    // asks and is declined, the second is confirmed.
    QFile::remove(inSecond(p, RegisterFileName));
    p.messageBox.answer(MsgAnswer::No);
    p.messageBox.answer(MsgAnswer::Yes);
    QTest::mouseClick(m.cmdDeleteCheckbook, Qt::LeftButton);
    ASSERT_EQ(p.messageBox.shown().size(), 2u);
    EXPECT_EQ(p.messageBox.shown()[1].title, u"Delete Checkbook");
    EXPECT_TRUE(p.messageBox.shown()[1].text.startsWith(u"Delete the checkbook Household?"));
    // After the declined question the folder is still there.
    EXPECT_TRUE(QFile::exists(inSecond(p, SettingsFileName)));
    QTest::mouseClick(m.cmdDeleteCheckbook, Qt::LeftButton);
    // The confirmed deletion removes the folder and falls back on the first checkbook.
    EXPECT_FALSE(QFileInfo::exists(QDir(p.path).filePath(Second)));
    EXPECT_EQ(m.checkbooks(), QStringList { "First Federal ...5678" });
    EXPECT_EQ(m.txtBankName->text(), u"First Federal");
}

TEST(Checkbooks, ADamagedListIsToldOnceAndNoCheckbookIsLost)
{
    Program p;
    withSecondCheckbook(p);
    // The checkbook list is overwritten so its second line names a path outside the data folder;
    // the restart must report this once.
    p.writeFile(CheckbooksFileName, "Payquill checkbooks\r\nLast used: /etc\r\n");

    Program again(Program::Restart { p.path });
    again.messageBox.answerAllOk();
    const MainMenuView m = openMainMenu(again);

    ASSERT_EQ(again.messageBox.shown().size(), 1u);
    EXPECT_TRUE(again.messageBox.shown()[0].text.contains(u"is damaged at line 2"));
    // Despite the damaged list, both checkbooks are still offered.
    EXPECT_EQ(m.checkbooks(), (QStringList { "First Federal ...5678", "Hometown Bank ...7731" }));
    // Back on the main menu, nothing more is said.
    m.optMainMenuSub(2)->setChecked(true);
    QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
    QTest::mouseClick(historyOf(again).cmdClose, Qt::LeftButton);
    // Returning to the main menu from the history shows no new message; the count stays at one.
    EXPECT_EQ(again.messageBox.shown().size(), 1u);
}

// The history shows the checks of the checkbook in use, and of all at the user's choice.
TEST(Checkbooks, TheHistoryShowsTheCheckbookInUseOrAll)
{
    Program p;
    todaysFolder(p);
    const MainMenuView m = withSecondCheckbook(p);
    // Checks 2001 and 2002 are journaled under the second checkbook's bank and account.
    journalChecks(p, "wallet", "Hometown Bank", "0042-7731", { "2001", "2002" });

    m.optMainMenuSub(2)->setChecked(true);
    QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
    const HistoryView h = historyOf(p);
    const QStringList choices { h.cboCheckbook->itemText(0), h.cboCheckbook->itemText(1) };
    // The history offers the checkbook in use first and All checkbooks second.
    EXPECT_EQ(choices, (QStringList { "Hometown Bank ...7731", "All checkbooks" }));
    EXPECT_EQ(h.column(0), (QStringList { "2002", "2001" }));
    // Two $5 checks make $10.00; all five checks later make $25.00.
    EXPECT_EQ(h.lblTotals->text(), u"2 checks, total $10.00");
    h.cboCheckbook->setCurrentIndex(1);
    EXPECT_EQ(h.column(0), (QStringList { "2002", "2001", "100", "99", "98" }));
    EXPECT_EQ(h.lblTotals->text(), u"5 checks, total $25.00");
    QTest::mouseClick(h.cmdClose, Qt::LeftButton);

    // The first checkbook's are its own and those from before accounts were kept.
    m.chooseCheckbook(0);
    m.optMainMenuSub(2)->setChecked(true);
    QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
    // The first checkbook shows its own 99 and 100 plus 98, which has no account; the wallet
    // checks are left out.
    EXPECT_EQ(historyOf(p).column(0), (QStringList { "100", "99", "98" }));
}

} // namespace
