// SPDX-License-Identifier: GPL-3.0-or-later
#include "Screens.h"

#include "CheckJournal.h"
#include "Form.h"
#include "SettingsFile.h"
#include "frmMain.h"
#include "frmSplash.h"
#include "frmStartup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <map>

using namespace Payquill;

namespace {

TEST(MainMenu, AFirstRunLeadsIntoCreatingACheckbook)
{
    Program p;
    const MainMenuView m = openMainMenu(p);
    EXPECT_EQ(shownFrame(m), u"fraCreate");
    EXPECT_TRUE(m.optCreate(1)->isChecked());
    EXPECT_EQ(m.cboChecks->currentText(), u"3");
    EXPECT_TRUE(m.optMainMenuSub(1)->isChecked());
    EXPECT_EQ(listText(m.lstCheckStyle), QString());
    EXPECT_TRUE(p.folderContents().empty());
}

// The checkbook information opens with the instructions a checkbook left with them is refused by.
TEST(MainMenu, TheBoxesOpenWithTheirInstructions)
{
    Program p;
    const MainMenuView m = openMainMenu(p);
    const struct
    {
        QLineEdit *box;
        const char *instruction;
    } boxes[] = {
        { m.txtBankName, CheckbookInstruction::BankName },
        { m.txtAcctNo, CheckbookInstruction::AccountNo },
        { m.txtCheckNo, CheckbookInstruction::CheckNo },
    };
    // Each box's starting text must equal its CheckbookInstruction constant exactly, because these
    // are the same texts Accept refuses.
    for (const auto &b : boxes)
        EXPECT_EQ(b.box->text(), QString::fromLatin1(b.instruction))
            << b.box->objectName().toStdString();
}

// Create option 1 gives the three-on-a-page style and option 0 the wallet-size style. cmdBookInfo
// then moves to the checkbook information frame with that style selected.
TEST(MainMenu, CreatePicksTheStyleOfTheCheckbookType)
{
    const struct
    {
        int option;
        const char16_t *style;
    } cases[] = { { 1, u"Deluxe 3-On-A-Page" }, { 0, u"Deluxe Wallet-Size" } };
    for (const auto &c : cases) {
        // A fresh Program per case, so the style chosen in one case cannot carry into the next.
        Program p;
        const MainMenuView m = openMainMenu(p);
        m.optCreate(c.option)->setChecked(true);
        QTest::mouseClick(m.cmdBookInfo, Qt::LeftButton);
        EXPECT_EQ(listText(m.lstCheckStyle), QString::fromUtf16(c.style));
        EXPECT_EQ(shownFrame(m), u"fraPrintChecks");
    }
}

// The checkbook information of a first run, active as for a user, with the focus on Accept.
MainMenuView openCheckInformation(Program &p)
{
    // Opens the menu on the first-run path, moves to the checkbook information frame, and
    // activates the window so that focus changes behave as for a user. The focus is placed on
    // Accept so that no box is focused, and therefore emptied, before the test fills it.
    const MainMenuView m = openMainMenu(p);
    QTest::mouseClick(m.cmdBookInfo, Qt::LeftButton);
    activate(m.screen);
    m.cmdAccept->setFocus();
    return m;
}

// A checkbook with a box still holding its instruction, or a value no check can be written
// with, is not saved: the user is told every box to fill and starts at the first of them.
TEST(MainMenu, AcceptRefusesACheckbookWithBoxesToFill)
{
    // These repeat the instruction texts as literals, so a box still holding its instruction is
    // given exactly that text.
    const char *const bank = "Enter your Bank,s Name here";
    const char *const account = "Enter your Checkbook Account No";
    const char *const checkNo = "Enter the number of the first check on your Check Forms";
    // Each case fills the four boxes, can clear the style selection, and names the one warning
    // expected and the box that should then hold the focus.
    const struct
    {
        const char *name;
        const char *bankName;
        // In the last case the message lists the boxes in the order the screen asks for them, then
        // adds one line per unusable value, joined by \r\n. The focus goes to the first box
        // listed, txtBankName.
        const char *accountNo;
        const char *checks;
        const char *checkNo;
        bool noStyle;
        const char *message;
        const char *firstBox;
    } cases[] = {
        { "bank name left", bank, "12345678", "3", "101", false, "Please fill in: Bank Name.",
            "txtBankName" },
        { "account number left", "First Federal", account, "3", "101", false,
            "Please fill in: Account Number.", "txtAcctNo" },
        { "next check # left", "First Federal", "12345678", "3", checkNo, false,
            "Please fill in: Next Check #.", "txtCheckNo" },
        { "all three left", bank, account, "3", checkNo, false,
            "Please fill in: Bank Name, Account Number, Next Check #.", "txtBankName" },
        { "bank name empty", "", "12345678", "3", "101", false, "Please fill in: Bank Name.",
            "txtBankName" },
        { "account number empty", "First Federal", "", "3", "101", false,
            "Please fill in: Account Number.", "txtAcctNo" },
        { "words for the checks on the first form", "First Federal", "12345678", "Home Bank", "101",
            false,
            "Please fill in: # of Checks on 1st Form.\r\nThe # of Checks on 1st Form setting "
            "\"Home Bank\" is not a whole number from 1 to 3.",
            "cboChecks" },
        { "four checks on the first form", "First Federal", "12345678", "4", "101", false,
            "Please fill in: # of Checks on 1st Form.\r\nThe # of Checks on 1st Form setting "
            "\"4\" is not a whole number from 1 to 3.",
            "cboChecks" },
        { "next check # in words", "First Federal", "12345678", "3", "abc", false,
            "Please fill in: Next Check #.\r\nThe Next Check # setting \"abc\" is not a whole "
            "number from 1 to 999,999,999.",
            "txtCheckNo" },
        { "next check # past the last one", "First Federal", "12345678", "3", "1000000000", false,
            "Please fill in: Next Check #.\r\nThe Next Check # setting \"1000000000\" is not a "
            "whole number from 1 to 999,999,999.",
            "txtCheckNo" },
        { "no style selected", "First Federal", "12345678", "3", "101", true,
            "Please fill in: Check Style.", "lstCheckStyle" },
        { "the boxes in the order they are asked for", bank, "", "Home Bank", "0", true,
            "Please fill in: Bank Name, Account Number, # of Checks on 1st Form, Check Style, "
            "Next Check #.\r\nThe # of Checks on 1st Form setting \"Home Bank\" is not a whole "
            "number from 1 to 3.\r\nThe Next Check # setting \"0\" is not a whole number from 1 "
            "to 999,999,999.",
            "txtBankName" },
    };
    for (const auto &c : cases) {
        Program p;
        const MainMenuView m = openCheckInformation(p);
        m.txtBankName->setText(QString::fromUtf8(c.bankName));
        m.txtAcctNo->setText(QString::fromUtf8(c.accountNo));
        // setEditText lets the editable combo hold text that is not one of its entries, such as
        // "Home Bank" or "4".
        m.cboChecks->setEditText(QString::fromUtf8(c.checks));
        m.txtCheckNo->setText(QString::fromUtf8(c.checkNo));
        if (c.noStyle)
            m.lstCheckStyle->clearSelection();
        // The answer is set before the click, because the warning appears during the click.
        p.messageBox.answerAllOk();
        QTest::mouseClick(m.cmdAccept, Qt::LeftButton);
        ASSERT_EQ(p.messageBox.shown().size(), 1u) << c.name;
        EXPECT_EQ(p.messageBox.shown()[0].text, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(p.messageBox.shown()[0].icon, MsgIcon::Warning) << c.name;
        // An empty folder shows that nothing was saved.
        EXPECT_TRUE(p.folderContents().empty()) << c.name;
        EXPECT_EQ(shownFrame(m), u"fraPrintChecks") << c.name;
        ASSERT_TRUE(m.focusWidget()) << c.name;
        // The focus lands on the first box the message names, so the user can start correcting
        // there.
        EXPECT_EQ(m.focusWidget()->objectName(), QString::fromLatin1(c.firstBox)) << c.name;
    }
}

// A Next Check # the journal holds for the account is saved only at the user's word.
TEST(MainMenu, AcceptingANextCheckNumberAlreadyPrintedWarnsFirst)
{
    Program p;
    // The saved next check is 101, while the journal records check 1001 as already printed for the
    // account.
    p.writeSettings("101", "3");
    p.journalPrinted("1001");
    const MainMenuView m = openMainMenu(p);
    // The second option with Goto, then cmdBookInfo, brings up the information frame for the saved
    // checkbook.
    m.optMainMenuSub(1)->setChecked(true);
    QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
    QTest::mouseClick(m.cmdBookInfo, Qt::LeftButton);
    const QString settings = QDir(p.path).filePath(QStringLiteral("Payquill.txt"));
    // The settings file is captured once and written back before each case, so one case's save
    // cannot change what the next case sees.
    const QByteArray before = readFile(settings);
    const struct
    {
        const char *checkNo;
        std::optional<MsgAnswer> answer; // nothing: no warning
        bool saved;
    } cases[] = {
        { "1001", MsgAnswer::No, false },
        { "1001", MsgAnswer::Closed, false },
        { "1002", std::nullopt, true },
        { "1001", MsgAnswer::Yes, true },
    };
    for (const auto &c : cases) {
        p.writeFile(QStringLiteral("Payquill.txt"), before);
        p.messageBox.clear();
        m.txtCheckNo->setText(QString::fromLatin1(c.checkNo));
        if (c.answer)
            p.messageBox.answer(*c.answer);
        QTest::mouseClick(m.cmdAccept, Qt::LeftButton);
        ASSERT_EQ(p.messageBox.shown().size(), c.answer ? 1u : 0u) << c.checkNo;
        if (c.answer) {
            EXPECT_EQ(p.messageBox.shown()[0].buttons, MsgButtons::YesNo);
            EXPECT_TRUE(p.messageBox.shown()[0].text.startsWith(
                u"Check No. 1001 of this account was printed before"))
                << p.messageBox.shown()[0].text.toStdString();
        }
        // The value is searched for inside quotes. "\"1001\"" cannot match the old "\"101\"", so
        // the check only succeeds after a real save.
        EXPECT_EQ(readFile(settings).contains(QByteArray("\"") + c.checkNo + "\""), c.saved)
            << c.checkNo;
        EXPECT_EQ(shownFrame(m), c.saved ? u"fraPayquill" : u"fraPrintChecks") << c.checkNo;
        // After a save the menu is back on its main frame, so the test returns to the information
        // frame for the next case.
        if (c.saved) {
            m.optMainMenuSub(1)->setChecked(true);
            QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
            QTest::mouseClick(m.cmdBookInfo, Qt::LeftButton);
        }
    }
}

TEST(MainMenu, AcceptSavesTheCheckbookOnceTheUserHasFilledItsBoxes)
{
    Program p;
    const MainMenuView m = openCheckInformation(p);
    p.messageBox.answerAllOk();
    QTest::mouseClick(m.cmdAccept, Qt::LeftButton);
    // With every box still holding its instruction, the first Accept is refused with one warning.
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    // The first box to fill has the focus and its instruction is gone: the user types at once.
    ASSERT_EQ(m.focusWidget(), m.txtBankName);
    EXPECT_EQ(m.txtBankName->text(), QString());
    QTest::keyClicks(m.txtBankName, "First Federal");
    QTest::keyClick(m.txtBankName, Qt::Key_Tab);
    ASSERT_EQ(m.focusWidget(), m.txtAcctNo);
    QTest::keyClicks(m.txtAcctNo, "12345678");
    m.txtCheckNo->setFocus();
    QTest::keyClicks(m.txtCheckNo, "1001");
    QTest::mouseClick(m.cmdAccept, Qt::LeftButton);
    // Still one message: the second Accept saves without showing anything new.
    EXPECT_EQ(p.messageBox.shown().size(), 1u);
    // The settings file is five quoted values, each ending in \r\n: bank name, account number,
    // next check number, checks on the first form, and style.
    EXPECT_EQ(readFile(QDir(p.path).filePath(QStringLiteral("Payquill.txt"))),
        "\"First Federal\"\r\n\"12345678\"\r\n\"1001\"\r\n\"3\"\r\n\"Deluxe 3-On-A-Page\"\r\n");
    EXPECT_EQ(shownFrame(m), u"fraPayquill");
    EXPECT_TRUE(m.optMainMenuSub(0)->isChecked());
}

TEST(MainMenu, ARefusedAcceptLeavesTheSavedCheckbookAsItWas)
{
    Program p;
    // The saved checkbook has two checks on the first form, so "Home Bank" below is a change that
    // Accept must refuse.
    p.writeSettings("101", "2");
    const QString settingsPath = QDir(p.path).filePath(QStringLiteral("Payquill.txt"));
    const QByteArray before = readFile(settingsPath);
    const MainMenuView m = openMainMenu(p);
    m.optMainMenuSub(1)->setChecked(true);
    QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
    QTest::mouseClick(m.cmdBookInfo, Qt::LeftButton);
    m.cboChecks->setEditText(QStringLiteral("Home Bank"));
    p.messageBox.answerAllOk();
    QTest::mouseClick(m.cmdAccept, Qt::LeftButton);
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    // The file is byte for byte what it was before, and the refused text stays in the combo for
    // the user to correct.
    EXPECT_EQ(readFile(settingsPath), before);
    EXPECT_EQ(shownFrame(m), u"fraPrintChecks");
    EXPECT_EQ(m.cboChecks->currentText(), u"Home Bank");
}

// A checkbook saved with its instructions by an earlier version loads as it is, and no check is
// written with it until the user has filled it in.
TEST(MainMenu, GotoWithInstructionsInTheSettingsFileSendsTheUserToFillThem)
{
    Program p;
    const QByteArray saved = "\"Enter your Bank,s Name here\"\r\n"
                             "\"Enter your Checkbook Account No\"\r\n"
                             "\"Enter the number of the first check on your Check Forms\"\r\n"
                             "\"3\"\r\n"
                             "\"Deluxe Wallet-Size\"\r\n";
    // A file whose three boxes hold their instruction texts loads silently into the boxes.
    p.writeFile(QStringLiteral("Payquill.txt"), saved);
    const MainMenuView m = openMainMenu(p);
    EXPECT_TRUE(p.messageBox.shown().empty());
    EXPECT_EQ(m.txtBankName->text(), u"Enter your Bank,s Name here");
    EXPECT_EQ(m.txtAcctNo->text(), u"Enter your Checkbook Account No");
    EXPECT_EQ(m.txtCheckNo->text(), u"Enter the number of the first check on your Check Forms");
    EXPECT_EQ(shownFrame(m), u"fraPayquill");

    activate(m.screen);
    p.messageBox.answerAllOk();
    // Goto checks the loaded values, keeps the user on frmStartup in the information frame, and
    // points them to Check Information.
    QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
    EXPECT_EQ(p.visible(), u"frmStartup");
    EXPECT_EQ(shownFrame(m), u"fraPrintChecks");
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_EQ(p.messageBox.shown()[0].text,
        u"Please fill in: Bank Name, Account Number, Next Check #.\r\n"
        u"Please correct it under Check Information and Accept.");
    EXPECT_EQ(m.focusWidget(), m.txtBankName);
    EXPECT_EQ(listText(m.lstCheckStyle), u"Deluxe Wallet-Size");
    // The folder holds only the settings file, unchanged: refusing Goto writes nothing.
    EXPECT_EQ(p.folderContents(), (std::map<QString, QByteArray> { { "Payquill.txt", saved } }));
}

TEST(MainMenu, ABoxStillHoldingItsPromptIsEmptiedWhenTheUserComesToIt)
{
    // cleared says whether focusing the box empties it. The bank name is emptied for its
    // instruction and for "Enterprise Savings", but not for the same name in lower case. The check
    // number is emptied for its instruction, "0", "-5" and "", but not for "1" or "12abc".
    const struct
    {
        const char *box;
        const char16_t *text;
        bool cleared;
    } cases[] = {
        { "txtBankName", u"Enter your Bank,s Name here", true },
        { "txtBankName", u"Enterprise Savings", true },
        { "txtBankName", u"enterprise savings", false },
        { "txtBankName", u"First Federal", false },
        { "txtAcctNo", u"Enter your Checkbook Account No", true },
        { "txtAcctNo", u"12345678", false },
        { "txtCheckNo", u"Enter the number of the first check on your Check Forms", true },
        { "txtCheckNo", u"0", true },
        { "txtCheckNo", u"-5", true },
        { "txtCheckNo", u"", true },
        { "txtCheckNo", u"1", false },
        { "txtCheckNo", u"12abc", false },
    };
    Program p;
    const MainMenuView m = openMainMenu(p);
    QTest::mouseClick(m.cmdBookInfo, Qt::LeftButton);
    activate(m.screen);
    for (const auto &c : cases) {
        QLineEdit *box = control<QLineEdit>(m.screen, QString::fromLatin1(c.box));
        // The focus is moved away before the text is set, so that focusing the box below is a real
        // focus change.
        m.cmdAccept->setFocus();
        box->setText(QString::fromUtf16(c.text));
        box->setFocus();
        EXPECT_EQ(box->text(), c.cleared ? QString() : QString::fromUtf16(c.text))
            << c.box << " " << QString::fromUtf16(c.text).toStdString();
    }
}

// Counts the FocusIn events a widget receives: a way that never brought the focus back must not
// pass for one that left the text alone.
class FocusInCounter : public QObject
{
public:
    // Installs itself as the box's event filter. Qt removes the filter when this object is
    // destroyed, so each counter only counts while it lives.
    explicit FocusInCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Adds 1 for each FocusIn, since the comparison converts to 0 or 1.
        count += event->type() == QEvent::FocusIn;
        // Returning false lets every event still reach the box.
        return false;
    }
};

TEST(MainMenu, ABoxIsEmptiedWhenTheFocusMovesToItNotWhenItsWindowComesBack)
{
    using Way = std::function<void(frmStartup &, QLineEdit *)>;
    const struct
    {
        const char *name;
        Way way;
        // The first two ways leave the focus in the box and only give it back to the window, so
        // the text must stay. The other three move the focus into the box from Accept, so the box
        // must be emptied.
        bool movesFocus; // else the box has the focus already and gets it back
    } ways[] = {
        { "switching to another window and back",
            [](frmStartup &m, QLineEdit *) {
                // A second top-level window takes the activation, then the screen is activated
                // again. The widget is destroyed when the lambda returns.
                QWidget other;
                other.show();
                activate(other);
                activate(m);
            },
            false },
        { "a popup menu closing",
            [](frmStartup &m, QLineEdit *box) {
                QMenu menu(&m);
                menu.addAction(QStringLiteral("Copy"));
                menu.popup(box->mapToGlobal(QPoint(2, 2)));
                // Waiting until the menu is exposed makes sure it really took the focus before
                // closing it hands the focus back.
                EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu));
                menu.close();
            },
            false },
        { "Tab",
            [](frmStartup &m, QLineEdit *box) {
                // At most 20 Tabs, so a box that Tab never reaches ends the loop instead of
                // hanging the test.
                for (int i = 0; i < 20 && m.focusWidget() != box; ++i)
                    QTest::keyClick(m.focusWidget(), Qt::Key_Tab);
            },
            true },
        { "a click", [](frmStartup &, QLineEdit *box) { QTest::mouseClick(box, Qt::LeftButton); },
            true },
        { "setFocus", [](frmStartup &, QLineEdit *box) { box->setFocus(); }, true },
    };
    // Each text is one that focusing the box would empty, so a kept text can only come from the
    // focus never having left.
    const std::pair<const char *, const char16_t *> boxes[] = {
        { "txtBankName", u"Enterprise Savings" },
        { "txtAcctNo", u"Enter your Checkbook Account No" },
        { "txtCheckNo", u"0" },
    };
    Program p;
    const MainMenuView m = openMainMenu(p);
    QTest::mouseClick(m.cmdBookInfo, Qt::LeftButton);
    activate(m.screen);
    for (const auto &[name, text] : boxes) {
        QLineEdit *box = control<QLineEdit>(m.screen, QString::fromLatin1(name));
        for (const auto &w : ways) {
            // Ways that move the focus start from Accept; the others start with the focus already
            // in the box.
            if (w.movesFocus)
                m.cmdAccept->setFocus();
            else
                box->setFocus();
            box->setText(QString::fromUtf16(text));
            // The counter is created after the setup, so only the FocusIn brought by the way
            // itself is counted. A count of 1 shows the way really returned the focus to the box.
            FocusInCounter focusIn(box);
            w.way(m.screen, box);
            EXPECT_TRUE(box->hasFocus()) << name << ", " << w.name;
            EXPECT_EQ(focusIn.count, 1) << name << ", " << w.name;
            EXPECT_EQ(box->text(), w.movesFocus ? QString() : QString::fromUtf16(text))
                << name << ", " << w.name;
        }
    }
}

TEST(MainMenu, EveryReturnReadsTheSettingsFileAgain)
{
    Program p;
    p.writeSettings("101", "3");
    const MainMenuView m = openMainMenu(p);
    EXPECT_EQ(m.txtCheckNo->text(), u"101");
    QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
    ASSERT_EQ(p.visible(), u"frmMain");

    // The file is changed on disk while check entry is shown, and the bank name box is given text
    // that is never saved.
    p.writeSettings("500", "2", "Deluxe Wallet-Size");
    m.txtBankName->setText(QStringLiteral("typed but not saved"));
    const CheckEntryView entry = checkEntryOf(p);
    QTest::mouseClick(entry.cmdExpense(6), Qt::LeftButton); // disabled: nothing happens
    // The button is enabled by the test only so that it can reach the path back to the main menu.
    entry.cmdExpense(6)->setEnabled(true);
    QTest::mouseClick(entry.cmdExpense(6), Qt::LeftButton);
    QTest::mouseClick(entry.cmPrintSummary(1), Qt::LeftButton);
    ASSERT_EQ(p.visible(), u"frmStartup");
    // The unsaved text is replaced by the bank name in the file, and every other setting takes its
    // new value from the file.
    EXPECT_EQ(m.txtBankName->text(), u"First Federal");
    EXPECT_EQ(m.txtCheckNo->text(), u"500");
    EXPECT_EQ(m.cboChecks->currentText(), u"2");
    EXPECT_EQ(listText(m.lstCheckStyle), u"Deluxe Wallet-Size");
    EXPECT_EQ(shownFrame(m), u"fraPayquill");
    EXPECT_TRUE(m.optMainMenuSub(0)->isChecked());
}

TEST(MainMenu, AStyleMatchingNeitherEntryLeavesNoneSelected)
{
    Program p;
    // This style matches neither entry in the list.
    p.writeSettings("101", "3", "Deluxe Giant-Size");
    const MainMenuView m = openMainMenu(p);
    EXPECT_EQ(listText(m.lstCheckStyle), QString());
    // The list keeps its two entries; none of them is selected.
    EXPECT_EQ(m.lstCheckStyle->count(), 2);
}

// Settings that would number two checks alike, place a check where the sheet has none, or print
// a style the checkbook does not have are refused before a check is written.
TEST(MainMenu, GotoRefusesSettingsThatWouldMakeWrongChecks)
{
    // Each case writes one bad setting and expects the text that names it. "3.5" is not a whole
    // number. "Deluxe 3-on-a-page" differs from the listed style only in letter case and is still
    // refused. An empty style, or a check number still holding its instruction, is asked for
    // instead.
    const struct
    {
        const char *checkNo;
        const char *checks;
        const char *style;
        const char16_t *named;
    } cases[] = {
        { "abc", "3", "Deluxe 3-On-A-Page", u"The Next Check # setting \"abc\"" },
        { "1000000000", "3", "Deluxe 3-On-A-Page", u"The Next Check # setting \"1000000000\"" },
        { "3.5", "3", "Deluxe 3-On-A-Page", u"The Next Check # setting \"3.5\"" },
        { "0", "3", "Deluxe 3-On-A-Page", u"The Next Check # setting \"0\"" },
        { "-5", "3", "Deluxe 3-On-A-Page", u"The Next Check # setting \"-5\"" },
        { "101", "x", "Deluxe 3-On-A-Page", u"The # of Checks on 1st Form setting \"x\"" },
        { "101", "99999", "Deluxe 3-On-A-Page", u"The # of Checks on 1st Form setting \"99999\"" },
        { "101", "0", "Deluxe 3-On-A-Page", u"The # of Checks on 1st Form setting \"0\"" },
        { "101", "-1", "Deluxe 3-On-A-Page", u"The # of Checks on 1st Form setting \"-1\"" },
        { "101", "4", "Deluxe 3-On-A-Page", u"The # of Checks on 1st Form setting \"4\"" },
        { "101", "3", "Deluxe 3-on-a-page", u"The Check Style setting \"Deluxe 3-on-a-page\"" },
        { "101", "3", "", u"Please fill in: Check Style." },
        { "Enter the number of the first check on your Check Forms", "3", "Deluxe 3-On-A-Page",
            u"Please fill in: Next Check #." },
    };
    for (const auto &c : cases) {
        Program p;
        p.writeSettings(c.checkNo, c.checks, c.style);
        const MainMenuView m = openMainMenu(p);
        // The answer is given first, because Goto shows its message during the click.
        p.messageBox.answerAllOk();
        QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
        EXPECT_EQ(p.visible(), u"frmStartup") << c.checkNo << " " << c.checks;
        EXPECT_EQ(shownFrame(m), u"fraPrintChecks");
        ASSERT_EQ(p.messageBox.shown().size(), 1u);
        EXPECT_TRUE(p.messageBox.shown().front().text.contains(QString::fromUtf16(c.named)))
            << p.messageBox.shown().front().text.toStdString();
        // The style the file holds is kept for the user to see and correct, not erased.
        EXPECT_TRUE(readFile(QDir(p.path).filePath(QStringLiteral("Payquill.txt")))
                        .contains(QByteArray("\"") + c.style + "\"\r\n"));
    }
}

// Nothing reaches a settings box that the file cannot hold on one line: a pasted line break would
// shift every later setting, a character outside the code page would be saved as "?".
TEST(MainMenu, ASettingsBoxRefusesWhatTheFileCannotHold)
{
    Program p;
    // The default settings give every box a valid value, so each refusal below comes only from the
    // text being set.
    p.writeSettings();
    const MainMenuView m = openMainMenu(p);
    p.messageBox.answerAllOk();
    const struct
    {
        QLineEdit *box;
        QString text;
        const char16_t *named;
    } cases[] = {
        { m.txtBankName, QStringLiteral("First\r\nFederal"), u"a line break" },
        { m.txtAcctNo, QStringLiteral("12\t34"), u"a tab" },
        { m.txtBankName, QStringLiteral("Łódź Bank"), u"\"Ł\"" },
        { m.cboChecks->lineEdit(), QStringLiteral("２"), u"\"２\"" },
    };
    for (const auto &c : cases) {
        const QString before = c.box->text();
        p.messageBox.clear();
        c.box->setText(c.text); // as a screen reader or another program would set it
        // The text the box had before is kept.
        EXPECT_EQ(c.box->text(), before) << c.text.toStdString();
        ASSERT_EQ(p.messageBox.shown().size(), 1u);
        // Named once, whatever characters it stands for.
        EXPECT_EQ(p.messageBox.shown()[0].text.count(QString::fromUtf16(c.named)), 1)
            << p.messageBox.shown()[0].text.toStdString();
    }
    // A character that the file's single-byte code page holds is accepted.
    m.txtBankName->setText(QStringLiteral("Crédit Agricole"));
    EXPECT_EQ(m.txtBankName->text(), u"Crédit Agricole");
    // This route saves the checkbook, so the test can read back how é is written.
    QTest::mouseClick(m.optMainMenuSub(1), Qt::LeftButton);
    QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
    QTest::mouseClick(m.cmdBookInfo, Qt::LeftButton);
    QTest::mouseClick(m.cmdAccept, Qt::LeftButton);
    // é is written as the single byte E9.
    EXPECT_EQ(readFile(QDir(p.path).filePath(QStringLiteral("Payquill.txt"))),
        "\"Cr\xE9"
        "dit Agricole\"\r\n\"12345678\"\r\n\"101\"\r\n\"3\"\r\n\"Deluxe 3-On-A-Page\"\r\n");
}

// A run that printed but was stopped before it was recorded is finished when the main menu next
// opens, and the user is told; the checks it printed are not offered again.
TEST(MainMenu, ARunStoppedAfterPrintingIsFinishedWhenTheMenuOpens)
{
    Program p;
    p.writeSettings("101", "3");
    // The register holds 4 * 115 = 460 bytes, matching the run file's "Register bytes: 460" and
    // "Checks: 4".
    p.writeFile(QStringLiteral("TempRegister.txt"), QByteArray(4 * 115, ' '));
    // The run file is in the Printed state and carries the checkbook as it should be after the
    // run: next check 105 and 2 checks on the first form.
    p.writeFile(QStringLiteral("PrintRun.txt"),
        "Payquill print run\r\nState: Printed\r\nBegan: 2026-12-17T09:30:00\r\n"
        "Register bytes: 460\r\nChecks: 4\r\nCheckbook after the run:\r\n"
        "\"First Federal\"\r\n\"12345678\"\r\n\"105\"\r\n\"2\"\r\n\"Deluxe 3-On-A-Page\"\r\n");
    // The notice appears while the menu opens, so it is answered in advance.
    p.messageBox.answerAllOk();
    const MainMenuView m = openMainMenu(p);
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_TRUE(p.messageBox.shown()[0].text.contains(u"printed 4 checks"));
    EXPECT_TRUE(p.messageBox.shown()[0].text.contains(u"105"));
    // The boxes take their values from the run file, not from the older settings.
    EXPECT_EQ(m.txtCheckNo->text(), u"105");
    EXPECT_EQ(m.cboChecks->currentText(), u"2");
    const auto files = p.folderContents();
    // Both run files are removed once the run is finished.
    EXPECT_EQ(files.count(QStringLiteral("TempRegister.txt")), 0u);
    EXPECT_EQ(files.count(QStringLiteral("PrintRun.txt")), 0u);
    // Opened again, there is nothing more to finish or say.
    QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
    EXPECT_EQ(p.visible(), u"frmMain");
    // The next check entry continues at 105, past the four printed checks, and no second notice is
    // shown.
    EXPECT_EQ(checkEntryOf(p).visit().nextCheckNo(), 105);
    EXPECT_EQ(p.messageBox.shown().size(), 1u);
}

// A run a stopped program left meets a damaged journal: the main menu offers to set it aside as
// before a run. Yes finishes the run into a new journal; No leaves it waiting, saying why. Either
// way the user is told the program was stopped, which it was.
TEST(MainMenu, ARunLeftUnfinishedMeetsADamagedJournalWhichCanBeSetAside)
{
    for (const MsgAnswer answer : { MsgAnswer::Yes, MsgAnswer::No }) {
        Program p;
        p.writeSettings("101", "3");
        p.writeFile(QStringLiteral("TempRegister.txt"), QByteArray(4 * 115, ' '));
        p.writeFile(QStringLiteral("PrintRun.txt"),
            "Payquill print run\r\nState: Printed\r\nBegan: 2026-12-17T09:30:00\r\n"
            "Register bytes: 460\r\nChecks: 4\r\nCheckbook after the run:\r\n"
            "\"First Federal\"\r\n\"12345678\"\r\n\"105\"\r\n\"2\"\r\n\"Deluxe 3-On-A-Page\"\r\n");
        // The journal file is filled with bytes that are not a database.
        const QByteArray damaged = QByteArray("not a database ").repeated(300);
        p.writeFile(QStringLiteral("PayquillJournal.db"), damaged);
        // This is the name the offer should give for the set-aside journal.
        const QString keptAs
            = QDir(p.path).filePath(QStringLiteral("PayquillJournal 2026-12-17.damaged.db"));
        // Answers are used in order: the first goes to the offer to set the journal aside, then Ok
        // goes to the notice about the stopped run.
        p.messageBox.answer(answer);
        p.messageBox.answer(MsgAnswer::Ok);
        const MainMenuView m = openMainMenu(p);

        const auto &shown = p.messageBox.shown();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].buttons, MsgButtons::YesNo);
        EXPECT_TRUE(shown[0].text.contains(keptAs)) << shown[0].text.toStdString();
        EXPECT_TRUE(shown[0].text.contains(u"the printed checks wait in the register"))
            << shown[0].text.toStdString();
        const QString told = shown[1].text;
        const auto contents = p.folderContents();
        if (answer == MsgAnswer::Yes) {
            EXPECT_TRUE(told.startsWith(u"The last print run printed 4 checks, but Payquill was "
                                        u"stopped before it had finished recording it."))
                << told.toStdString();
            // With Yes the damaged bytes are kept under the new name. The run is recorded into a
            // fresh journal, which then holds the 4 checks.
            EXPECT_EQ(readFile(keptAs), damaged);
            EXPECT_EQ(m.txtCheckNo->text(), u"105");
            EXPECT_EQ(contents.count(QStringLiteral("PrintRun.txt")), 0u);
            const CheckJournal journal(p.files);
            EXPECT_EQ(journal.checks().size(), 4u);
        } else {
            EXPECT_TRUE(told.startsWith(u"The last print run printed 4 checks, but Payquill "
                                        u"could not finish recording it:"))
                << told.toStdString();
            // With No the journal's own error is quoted. The journal, the check number and both
            // run files are left as they were.
            EXPECT_TRUE(told.contains(u"not a database")) << told.toStdString();
            EXPECT_EQ(
                readFile(QDir(p.path).filePath(QStringLiteral("PayquillJournal.db"))), damaged);
            EXPECT_FALSE(QFile::exists(keptAs));
            EXPECT_EQ(m.txtCheckNo->text(), u"101");
            EXPECT_EQ(contents.count(QStringLiteral("TempRegister.txt")), 1u);
            EXPECT_EQ(contents.count(QStringLiteral("PrintRun.txt")), 1u);
        }
    }
}

TEST(MainMenu, AFailedSaveIsReportedAndTheCheckbookStaysOnScreen)
{
    Program p;
    const MainMenuView m = openMainMenu(p);
    // The settings file's name is taken by a folder, so the new file cannot replace it.
    QDir(p.path).mkdir(QStringLiteral("Payquill.txt"));
    // This is a first run, so cmdBookInfo leads to the information frame to fill in.
    QTest::mouseClick(m.cmdBookInfo, Qt::LeftButton);
    m.txtBankName->setText(QStringLiteral("First Federal"));
    m.txtAcctNo->setText(QStringLiteral("12345678"));
    m.txtCheckNo->setText(QStringLiteral("101"));
    p.messageBox.answerAllOk();
    QTest::mouseClick(m.cmdAccept, Qt::LeftButton);
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    // The failure message names the settings file.
    EXPECT_TRUE(p.messageBox.shown().front().text.contains(u"Payquill.txt"));
    EXPECT_EQ(shownFrame(m), u"fraPrintChecks");
    // The frame and the typed values stay on screen, so the user can try again.
    EXPECT_EQ(m.txtBankName->text(), u"First Federal");
}

TEST(MainMenu, ScreenReadersHearTheLabelsOfTheBoxes)
{
    Program p;
    const MainMenuView m = openMainMenu(p);
    // Each box's accessible name is its label text, which is what a screen reader announces.
    EXPECT_EQ(m.txtBankName->accessibleName(), u"Bank Name");
    EXPECT_EQ(m.txtAcctNo->accessibleName(), u"Account Number");
    EXPECT_EQ(m.cboChecks->accessibleName(), u"# of Checks on 1st Form");
    EXPECT_EQ(m.lstCheckStyle->accessibleName(), u"Check Style");
    EXPECT_EQ(m.txtCheckNo->accessibleName(), u"Next Check #");
    // The account number is masked as a password while it is typed.
    EXPECT_EQ(m.txtAcctNo->echoMode(), QLineEdit::Password);
}

} // namespace
