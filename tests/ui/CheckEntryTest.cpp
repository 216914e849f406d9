// SPDX-License-Identifier: GPL-3.0-or-later
#include "Screens.h"

#include "frmMain.h"
#include "frmSplash.h"
#include "frmStartup.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Payquill;

namespace {

// A register record as the file holds it.
QByteArray record(
    const char *no, const char *date, const char *payee, const char *amount, const char *memo)
{
    // Fields of 20, 10, 25, 15, 35 and 10 bytes give a record of 115 bytes with no line end.
    // leftJustified with truncation cuts a longer text, so a long payee keeps only its first 25
    // characters.
    const auto field = [](const char *text, int width) {
        return QByteArray(text).leftJustified(width, ' ', true);
    };
    return field(no, 20) + field(date, 10) + field(payee, 25) + field(amount, 15) + field(memo, 35)
        + field("Printed", 10);
}

TEST(CheckEntry, ActivationTakesTheSettingsAndStartsAVisit)
{
    Program p;
    // The next check is 101, with 2 places left on the first form.
    const CheckEntryView e = openCheckEntry(p, "101", "2");
    EXPECT_EQ(e.visit().checksLeftOnForm(), 2);
    EXPECT_EQ(e.visit().nextCheckNo(), 101);
    EXPECT_EQ(e.visit().checksEntered(), 0);
    EXPECT_EQ(e.lblCheck->text(), u"101");
    EXPECT_EQ(e.lblBankName->text(), u"First Federal");
    EXPECT_EQ(e.lblAcctNo->text(), u"12345678");
    EXPECT_EQ(shownFrame(e), u"fraMain");
    EXPECT_EQ(e.focusWidget(), e.txtPayto);
    // The first visit has Enter enabled before any key is typed; Enter then only checks.
    EXPECT_TRUE(e.cmdExpense(1)->isEnabled());
    EXPECT_FALSE(e.cmdExpense(6)->isEnabled());
    // Clicking Enter with every box empty only checks them: the frame stays and focus stays on the
    // payee.
    QTest::mouseClick(e.cmdExpense(1), Qt::LeftButton);
    EXPECT_EQ(shownFrame(e), u"fraMain");
    EXPECT_EQ(e.focusWidget(), e.txtPayto);
}

// The messages the screen has shown, once it has told what it had to.
const std::vector<ScriptedMessageBox::Shown> &told(Program &p)
{
    // Refusals may be shown from the event loop, so pending events are run before the list is
    // read.
    QCoreApplication::processEvents();
    return p.messageBox.shown();
}

TEST(CheckEntry, TheAmountFilterJudgesTheTextAsTheKeyWillLeaveIt)
{
    const struct
    {
        const char *before;
        // A zero length puts the caret at selectionStart instead of selecting.
        int selectionStart, selectionLength; // no length: the caret at the start
        Qt::Key key;
        const char *after;
        bool enablesEnter;
    } cases[] = {
        { "12.3", 4, 0, Qt::Key_4, "12.34", true },
        { "12.34", 5, 0, Qt::Key_5, "12.34", false }, // a third decimal
        { "12.34", 0, 5, Qt::Key_9, "9", true }, // typed over the whole amount
        { "12.34", 3, 2, Qt::Key_5, "12.5", true }, // over the cents
        { "12.34", 0, 0, Qt::Key_5, "512.34", true }, // dollars before the point
        { "12.34", 5, 0, Qt::Key_Period, "12.34", false }, // a second point
        { "1.", 2, 0, Qt::Key_Period, "1.", false },
        { "12", 1, 0, Qt::Key_Period, "1.2", false },
        { "1234", 1, 0, Qt::Key_Period, "1234", false }, // it would leave three decimals
        { "12.34", 0, 5, Qt::Key_Period, ".", false },
        { "12.34", 5, 0, Qt::Key_Backspace, "12.3", false },
        { "12.34", 0, 5, Qt::Key_Backspace, "", false },
        { "", 0, 0, Qt::Key_7, "7", true },
        { "", 0, 0, Qt::Key_Period, ".", false },
        { "", 0, 0, Qt::Key_A, "", false },
        { "12", 2, 0, Qt::Key_A, "12", false },
        { "12.34", 0, 5, Qt::Key_A, "12.34", false }, // a letter even over a selection
        { "12", 2, 0, Qt::Key_Minus, "12", false },
        { "12", 2, 0, Qt::Key_Space, "12", false },
    };
    Program p;
    const CheckEntryView e = openCheckEntry(p);
    activate(e.screen);
    for (const auto &c : cases) {
        // Enter is disabled before each key, so its state afterwards shows only what that key did.
        e.cmdExpense(1)->setEnabled(false);
        e.txtCost->setText(QString::fromLatin1(c.before));
        if (c.selectionLength > 0)
            e.txtCost->setSelection(c.selectionStart, c.selectionLength);
        else
            e.txtCost->setCursorPosition(c.selectionStart);
        QTest::keyClick(e.txtCost, c.key);
        EXPECT_EQ(e.txtCost->text(), QString::fromLatin1(c.after)) << c.before << " + " << c.key;
        EXPECT_EQ(e.cmdExpense(1)->isEnabled(), c.enablesEnter) << c.before << " + " << c.key;
    }
    // A key is refused without a word, as it always was.
    EXPECT_TRUE(told(p).empty());
}

// A paste, from the keyboard or the box's menu, is judged whole by the same rule as a key.
TEST(CheckEntry, APasteIsTakenWholeOrRefusedWithAWord)
{
    // The three ways a paste can arrive.
    enum Route { CtrlV, ShiftInsert, Menu };
    const struct
    {
        const char *before;
        bool selectAll;
        const char *pasted;
        Route route;
        const char *after;
        bool refused, enablesEnter;
    } cases[] = {
        { "12.34", true, "98765.43", CtrlV, "98765.43", false, true },
        { "12", false, ".5", ShiftInsert, "12.5", false, true },
        { "", false, ".", Menu, ".", false, false },
        { "", false, "1,234.56", CtrlV, "", true, false },
        { "12", false, ".345", Menu, "12", true, false }, // a third decimal
        { "12.34", false, ".5", ShiftInsert, "12.34", true, false }, // a second point
        { "12.34", true, "12.345", CtrlV, "12.34", true, false },
        { "5", false, "five", CtrlV, "5", true, false },
        { "", false, "12\n", Menu, "", true, false },
    };
    Program p;
    const CheckEntryView e = openCheckEntry(p);
    activate(e.screen);
    p.messageBox.answerAllOk();
    for (const auto &c : cases) {
        const std::string row = std::string(c.before) + " + " + c.pasted;
        e.txtCost->setText(QString::fromLatin1(c.before));
        if (c.selectAll)
            e.txtCost->selectAll();
        // Enter is disabled and the messages cleared for each row, so each row is judged alone.
        e.cmdExpense(1)->setEnabled(false);
        p.messageBox.clear();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        switch (c.route) {
        case CtrlV:
            QTest::keyClick(e.txtCost, Qt::Key_V, Qt::ControlModifier);
            break;
        case ShiftInsert:
            QTest::keyClick(e.txtCost, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Menu:
            // Calls paste() directly, which is what the box's context menu does.
            e.txtCost->paste(); // what the box's menu does
            break;
        }
        EXPECT_EQ(e.txtCost->text(), QString::fromLatin1(c.after)) << row;
        EXPECT_EQ(e.cmdExpense(1)->isEnabled(), c.enablesEnter) << row;
        // A refused paste shows exactly one message, an accepted one none. Unlike a typed point,
        // an accepted ".5" paste enables Enter.
        ASSERT_EQ(told(p).size(), c.refused ? 1u : 0u) << row;
        if (c.refused) {
            EXPECT_EQ(p.messageBox.shown()[0].text,
                u"Only an amount in dollars and cents, such as 1234.56, can go in this box.\r\n"
                u"The box keeps its text as it was.")
                << row;
        }
    }
}

// A refusal is told even when more keys follow before the screen gets to it; a text set by
// another program (a screen reader) is not an edit, and only Enter judges it.
TEST(CheckEntry, ARefusedPasteIsToldOnceAndATextSetFromOutsideIsNot)
{
    Program p;
    const CheckEntryView e = openCheckEntry(p);
    activate(e.screen);
    p.messageBox.answerAllOk();
    QGuiApplication::clipboard()->setText(QStringLiteral("12.345"));
    // Two refused pastes in a row, then a typed 7 into the still-empty box.
    QTest::keyClick(e.txtCost, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(e.txtCost, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(e.txtCost, "7");
    EXPECT_EQ(e.txtCost->text(), u"7");
    // The two refusals give a single message between them.
    EXPECT_EQ(told(p).size(), 1u);

    p.messageBox.clear();
    // A programmatic setText is not judged as an edit, so "1.2.3" stays, with no message.
    e.txtCost->setText(QStringLiteral("1.2.3"));
    EXPECT_EQ(e.txtCost->text(), u"1.2.3");
    EXPECT_TRUE(told(p).empty());
    // A text the register cannot hold is refused by that rule, which says so once.
    e.txtCost->setText(QStringLiteral("12\u0141"));
    EXPECT_EQ(e.txtCost->text(), u"1.2.3");
    ASSERT_EQ(told(p).size(), 1u);
    EXPECT_TRUE(p.messageBox.shown()[0].text.contains(u"\"\u0141\""));
}

TEST(CheckEntry, EnterMovesTheFocusToTheFirstEmptyBox)
{
    const struct
    {
        const char *payee, *amount, *memo;
        const char *focus;
    } cases[] = {
        { "", "", "", "txtPayto" },
        { "Ann", "5", "", "txtCategory" },
        { "Ann", "", "Rent", "txtCost" },
        { "", "5", "Rent", "txtPayto" },
    };
    Program p;
    const CheckEntryView e = openCheckEntry(p);
    for (const auto &c : cases) {
        // type fills the three boxes; Enter is forced on so the click reaches its handler.
        type(e, c.payee, c.amount, c.memo);
        e.cmdExpense(1)->setEnabled(true);
        QTest::mouseClick(e.cmdExpense(1), Qt::LeftButton);
        EXPECT_EQ(shownFrame(e), u"fraMain");
        // Focus goes to the first empty box in the order payee, amount, memo.
        EXPECT_EQ(e.focusWidget()->objectName(), QString::fromLatin1(c.focus)) << c.focus;
        EXPECT_EQ(e.txtPayto->text(), QString::fromLatin1(c.payee));
    }
    // Blanks are content.
    type(e, " ", "5", " ");
    QTest::mouseClick(e.cmdExpense(1), Qt::LeftButton);
    EXPECT_EQ(shownFrame(e), u"fraCheckImage");
}

TEST(CheckEntry, EnterShowsTheCheckToVerify)
{
    Program p;
    const CheckEntryView e = openCheckEntry(p);
    // 1234.5 is shown as $1,234.50 and in words, with focus on the print button.
    type(e, "Ann Smith", "1234.5", "Rent");
    QTest::mouseClick(e.cmdExpense(1), Qt::LeftButton);
    EXPECT_EQ(shownFrame(e), u"fraCheckImage");
    EXPECT_EQ(e.txtConverted->toPlainText(),
        u"One Thousand Two Hundred Thirty Four DOLLARS and Fifty  CENTS");
    EXPECT_EQ(e.lblAmount->text(), u"$1,234.50");
    EXPECT_EQ(e.lblPaidto->text(), u"Ann Smith");
    EXPECT_EQ(e.lblCategory->text(), u"Memo: Rent");
    EXPECT_EQ(e.lblCheckNo->text(), u"101");
    EXPECT_EQ(e.focusWidget(), e.cmdPrint);
    EXPECT_EQ(e.txtConverted->accessibleName(), u"Amount in words");
}

TEST(CheckEntry, EnterRefusesAnAmountThePrintedCheckCannotCarry)
{
    // Several points, a lone point, three decimals, too many digits, and an amount too large to
    // carry.
    for (const char *amount :
        { "1.2.3", ".", "1..", "1.005", "99999999999999", "9223372036854.8" }) {
        Program p;
        const CheckEntryView e = openCheckEntry(p);
        type(e, "Ann", "", "Rent");
        // Set directly to skip the key filter, as a paste could leave it.
        e.txtCost->setText(QString::fromLatin1(amount)); // as if pasted
        p.messageBox.answerAllOk();
        QTest::mouseClick(e.cmdExpense(1), Qt::LeftButton);
        EXPECT_EQ(shownFrame(e), u"fraMain") << amount;
        EXPECT_EQ(e.focusWidget(), e.txtCost) << amount;
        ASSERT_EQ(p.messageBox.shown().size(), 1u) << amount;
        EXPECT_TRUE(p.messageBox.shown().front().text.contains(QString::fromLatin1(amount)));
        EXPECT_EQ(e.txtCost->text(), QString::fromLatin1(amount));
        // The words box keeps its placeholder text when Enter is refused.
        EXPECT_EQ(e.txtConverted->toPlainText(), u"Converted Number shows here\n");
    }
}

// Its words would be " DOLLARS and NO CENTS", with room before them to write in any amount.
TEST(CheckEntry, EnterRefusesACheckForNothing)
{
    Program p;
    const CheckEntryView e = openCheckEntry(p);
    p.messageBox.answerAllOk();
    // Six spellings of zero, each refused with the same message.
    for (const char *amount : { "0", "0.00", ".0", "000", "0.", ".00" }) {
        p.messageBox.clear();
        type(e, "Ann", amount, "Rent");
        QTest::mouseClick(e.cmdExpense(1), Qt::LeftButton);
        EXPECT_EQ(shownFrame(e), u"fraMain") << amount;
        EXPECT_EQ(e.focusWidget(), e.txtCost) << amount;
        ASSERT_EQ(p.messageBox.shown().size(), 1u) << amount;
        EXPECT_EQ(p.messageBox.shown()[0].text,
            u"A check cannot be written for $0.00.\r\nType the amount of the check.");
        EXPECT_EQ(e.txtCost->text(), QString::fromLatin1(amount));
        EXPECT_EQ(e.txtPayto->text(), u"Ann");
        EXPECT_EQ(e.txtConverted->toPlainText(), u"Converted Number shows here\n");
    }
    // A cent is an amount.
    p.messageBox.clear();
    type(e, "Ann", ".01", "Rent");
    // One cent is accepted and shown in words.
    QTest::mouseClick(e.cmdExpense(1), Qt::LeftButton);
    EXPECT_EQ(shownFrame(e), u"fraCheckImage");
    EXPECT_EQ(e.txtConverted->toPlainText(), u" NO DOLLARS and One CENTS");
    EXPECT_TRUE(p.messageBox.shown().empty());
    // Enter only shows the check; nothing is written until Accept.
    EXPECT_FALSE(QFile::exists(QDir(p.path).filePath(Register)));
}

TEST(CheckEntry, TheBoxesHoldNoMoreThanTheRegisterFields)
{
    Program p;
    const CheckEntryView e = openCheckEntry(p);
    QTest::keyClicks(e.txtPayto, "abcdefghijklmnopqrstuvwxyz0123");
    QTest::keyClicks(e.txtCost, "1234567890123456789");
    // 40 memo characters against a limit of 35.
    QTest::keyClicks(e.txtCategory, QByteArray(40, 'm').constData());
    // The box limits match the register's payee, amount and memo field widths: 25, 15 and 35.
    EXPECT_EQ(e.txtPayto->text().size(), 25);
    EXPECT_EQ(e.txtCost->text().size(), 15);
    EXPECT_EQ(e.txtCategory->text().size(), 35);
    EXPECT_EQ(e.txtPayto->accessibleName(), u"Pay to the Order of");
    EXPECT_EQ(e.txtCost->accessibleName(), u"Amount");
    EXPECT_EQ(e.txtCategory->accessibleName(), u"Category/Memo");
}

TEST(CheckEntry, AcceptCountsTheCheckAndAppendsItToTheRegister)
{
    const struct
    {
        const char *checks;
        std::vector<int> leftAfterEach;
    } cases[] = {
        { "1", { 3, 2, 1 } },
        { "3", { 2, 1, 3 } },
        { "2", { 1, 3, 2 } },
    };
    // Each case is the places left on the first form, followed by the places left after each of
    // three accepts. A new form holds 3, so 3 places left go 2, 1, then 3 again, and 1 left goes
    // 3, 2, 1.
    for (const auto &c : cases) {
        Program p;
        const CheckEntryView e = openCheckEntry(p, "101", c.checks);
        for (int i = 0; i < 3; ++i) {
            enterAndAccept(e, "Ann", "5", "Rent");
            EXPECT_EQ(e.visit().checksLeftOnForm(), c.leftAfterEach[size_t(i)])
                << c.checks << " #" << i;
        }
        EXPECT_EQ(e.visit().checksEntered(), 3);
        EXPECT_EQ(e.visit().nextCheckNo(), 104);
        EXPECT_EQ(e.lblCheck->text(), u"104");
        EXPECT_EQ(shownFrame(e), u"fraMain");
        EXPECT_TRUE(e.txtPayto->text().isEmpty());
        EXPECT_TRUE(e.txtCost->text().isEmpty());
        EXPECT_TRUE(e.txtCategory->text().isEmpty());
        EXPECT_FALSE(e.cmdExpense(1)->isEnabled());
        EXPECT_TRUE(e.cmdExpense(6)->isEnabled());
        // Three records of 115 bytes make 345.
        EXPECT_EQ(readFile(QDir(p.path).filePath(Register)).size(), 345);
    }
}

TEST(CheckEntry, RedoDropsTheCheck)
{
    Program p;
    const CheckEntryView e = openCheckEntry(p);
    type(e, "Ann", "5", "Rent");
    QTest::mouseClick(e.cmdExpense(1), Qt::LeftButton);
    // cmdCancel on the check image drops the check and clears the boxes.
    QTest::mouseClick(e.cmdCancel, Qt::LeftButton);
    EXPECT_EQ(shownFrame(e), u"fraMain");
    EXPECT_EQ(e.visit().checksEntered(), 0);
    EXPECT_EQ(e.visit().nextCheckNo(), 101);
    EXPECT_TRUE(e.txtPayto->text().isEmpty() && e.txtCost->text().isEmpty()
        && e.txtCategory->text().isEmpty());
    EXPECT_FALSE(e.cmdExpense(6)->isEnabled());
    EXPECT_FALSE(QFile::exists(QDir(p.path).filePath(Register)));
}

TEST(CheckEntry, AcceptRefusesACheckNumberPastTheLastOne)
{
    Program p;
    // Starting at 999999999, the check is refused at Accept, not at Enter.
    const CheckEntryView e = openCheckEntry(p, "999999999");
    type(e, "Ann", "5", "Rent");
    QTest::mouseClick(e.cmdExpense(1), Qt::LeftButton);
    p.messageBox.answerAllOk();
    QTest::mouseClick(e.cmdPrint, Qt::LeftButton);
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_TRUE(p.messageBox.shown().front().text.contains(u"999999999"));
    EXPECT_EQ(e.visit().nextCheckNo(), 999999999);
    EXPECT_EQ(e.visit().checksEntered(), 0);
    // The user stays on the check image and nothing is counted.
    EXPECT_EQ(shownFrame(e), u"fraCheckImage");
    EXPECT_FALSE(QFile::exists(QDir(p.path).filePath(Register)));
}

TEST(CheckEntry, AFailedAppendCountsNothing)
{
    Program p;
    const CheckEntryView e = openCheckEntry(p);
    enterAndAccept(e, "Ann", "5", "Rent");
    const QByteArray before = readFile(QDir(p.path).filePath(Register));
    // The register cannot be written while its name is taken by a folder.
    QFile::remove(QDir(p.path).filePath(Register));
    QDir(p.path).mkdir(Register);
    type(e, "Bob", "6", "Gift");
    QTest::mouseClick(e.cmdExpense(1), Qt::LeftButton);
    p.messageBox.answerAllOk();
    QTest::mouseClick(e.cmdPrint, Qt::LeftButton);
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_TRUE(p.messageBox.shown().front().text.contains(Register));
    // The counts stay at the first check: 1 entered, next number 102, and 2 places left of the 3.
    EXPECT_EQ(e.visit().checksEntered(), 1);
    EXPECT_EQ(e.visit().nextCheckNo(), 102);
    EXPECT_EQ(e.visit().checksLeftOnForm(), 2);
    EXPECT_EQ(shownFrame(e), u"fraCheckImage");
    EXPECT_EQ(e.txtPayto->text(), u"Bob");
    // The one record written before the failure is 115 bytes.
    EXPECT_EQ(before.size(), 115);
}

TEST(CheckEntry, TheMenuQuestionGuardsUnprintedChecks)
{
    for (const MsgAnswer answer : { MsgAnswer::Yes, MsgAnswer::No }) {
        Program p;
        const CheckEntryView e = openCheckEntry(p);
        enterAndAccept(e, "Ann", "5", "Rent");
        p.messageBox.answer(answer);
        // Button 0 goes back to the menu and asks first, since a check is waiting.
        QTest::mouseClick(e.cmdExpense(0), Qt::LeftButton);
        ASSERT_EQ(p.messageBox.shown().size(), 1u);
        const auto &box = p.messageBox.shown().front();
        EXPECT_EQ(box.text,
            u"Checks remain Unprinted\r\nExiting Now will Delete all Check Entries\r\n"
            "Do you want to Print the Checks?");
        EXPECT_EQ(box.title, u"Checks are NOT Printed");
        EXPECT_EQ(box.buttons, MsgButtons::YesNo);
        EXPECT_EQ(box.icon, MsgIcon::None);
        const bool kept = QFile::exists(QDir(p.path).filePath(Register));
        // Yes keeps the register and shows the ready-to-print frame. No deletes the register and
        // goes to the splash screen.
        if (answer == MsgAnswer::Yes) {
            EXPECT_TRUE(kept);
            EXPECT_EQ(shownFrame(e), u"fraPrintSummary");
            EXPECT_EQ(e.focusWidget(), e.cmPrintSummary(0));
        } else {
            EXPECT_FALSE(kept);
            EXPECT_EQ(p.visible(), u"frmSplash");
        }
    }
}

TEST(CheckEntry, ALaterVisitKeepsTheBoxesAndTakesOverTheUnprintedChecks)
{
    Program p;
    const CheckEntryView e = openCheckEntry(p);
    enterAndAccept(e, "Ann", "5", "Rent");
    e.txtPayto->setText(QStringLiteral("half typed"));
    QTest::mouseClick(e.cmdExpense(6), Qt::LeftButton);
    // The print summary's second button leaves for the main menu without printing, keeping the
    // register's one record.
    QTest::mouseClick(e.cmPrintSummary(1), Qt::LeftButton);
    ASSERT_EQ(p.visible(), u"frmStartup");
    EXPECT_EQ(readFile(QDir(p.path).filePath(Register)).size(), 115);
    QTest::mouseClick(mainMenuOf(p).cmdGoto, Qt::LeftButton);
    // The check still in the register counts in this visit, and the next one follows it.
    EXPECT_EQ(e.visit().checksEntered(), 1);
    EXPECT_EQ(e.visit().nextCheckNo(), 102);
    EXPECT_EQ(e.visit().checksLeftOnForm(), 2);
    EXPECT_EQ(e.lblCheck->text(), u"102");
    // The half-typed payee is still in its box.
    EXPECT_EQ(e.txtPayto->text(), u"half typed");
    EXPECT_TRUE(e.cmdExpense(6)->isEnabled());
    p.messageBox.answer(MsgAnswer::No);
    QTest::mouseClick(e.cmdExpense(0), Qt::LeftButton);
    EXPECT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_EQ(p.visible(), u"frmSplash");
}

// The extra forms come from the checks beyond the first form at 3 per form. With 2 places and 5
// checks, 3 remain, one form. With 1 place and 9 checks, 8 remain, three forms. With 3 places and
// 7 checks, 4 remain, two forms.
TEST(CheckEntry, TheSummaryTellsHowToLoadThePrinter)
{
    const struct
    {
        const char *checks;
        int accepts;
        const char16_t *summary;
        std::vector<bool> places;
    } cases[] = {
        { "3", 1,
            u"Load your First Check Form with 3 blank checks beginning with Check No. 101 into the "
            "printer",
            { true, true, true } },
        { "2", 5,
            u"Load your First Check Form with 2 blank checks beginning with Check No. 101 into the "
            "printer\nAdd an additional Check Form",
            { true, true, false } },
        { "1", 9,
            u"Load your First Check Form with 1 blank checks beginning with Check No. 101 into the "
            "printer\nAdd an additional 3 Check Forms",
            { true, false, false } },
        { "3", 7,
            u"Load your First Check Form with 3 blank checks beginning with Check No. 101 into the "
            "printer\nAdd an additional 2 Check Forms",
            { true, true, true } },
    };
    for (const auto &c : cases) {
        Program p;
        const CheckEntryView e = openCheckEntry(p, "101", c.checks);
        for (int i = 0; i < c.accepts; ++i)
            enterAndAccept(e, "Ann", "5", "Rent");
        QTest::mouseClick(e.cmdExpense(6), Qt::LeftButton);
        EXPECT_EQ(shownFrame(e), u"fraPrintSummary");
        EXPECT_EQ(e.lblPrintSummary->text(), QString::fromUtf16(c.summary));
        // The number of shapes shown matches the places left on the first form.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(e.Shape2(i)->isVisible(), c.places[size_t(i)]) << c.checks << " " << i;
    }
}

TEST(CheckEntry, TheRoadOfThreeChecksFromAFirstRun)
{
    Program p;
    p.start();
    QTest::mouseClick(splashOf(p).cmdContinue, Qt::LeftButton);
    const MainMenuView m = mainMenuOf(p);
    // Row 0 is a personal checkbook, which is saved with the wallet-size style.
    m.optCreate(0)->setChecked(true); // a personal checkbook
    QTest::mouseClick(m.cmdBookInfo, Qt::LeftButton);
    m.txtBankName->setText(QStringLiteral("Hometown Bank"));
    m.txtAcctNo->setText(QStringLiteral("000123"));
    m.txtCheckNo->setText(QStringLiteral("2001"));
    m.cboChecks->setEditText(QStringLiteral("2"));
    QTest::mouseClick(m.cmdAccept, Qt::LeftButton);
    EXPECT_EQ(readFile(QDir(p.path).filePath(QStringLiteral("Payquill.txt"))),
        "\"Hometown Bank\"\r\n\"000123\"\r\n\"2001\"\r\n\"2\"\r\n\"Deluxe Wallet-Size\"\r\n");
    QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
    const CheckEntryView e = checkEntryOf(p);
    ASSERT_EQ(p.visible(), u"frmMain");

    const QString registerPath = QDir(p.path).filePath(Register);
    // Each accept appends one record at once.
    enterAndAccept(e, "Ann Smith", "12.5", "Rent");
    EXPECT_EQ(readFile(registerPath), record("2001", "12/17/2026", "Ann Smith", "12.5", "Rent"));
    // The 35-character payee is cut to its first 25 characters in the record.
    enterAndAccept(e, "A payee far longer than twenty-five", "0.05", "Stamps");
    enterAndAccept(e, "Carl", "1000000", "Car");
    EXPECT_EQ(readFile(registerPath),
        record("2001", "12/17/2026", "Ann Smith", "12.5", "Rent")
            + record("2002", "12/17/2026", "A payee far longer than t", "0.05", "Stamps")
            + record("2003", "12/17/2026", "Carl", "1000000", "Car"));
    // 2 places left, then 3 checks: one goes on the first form's last place and two on a new form,
    // leaving 2.
    EXPECT_EQ(e.visit().checksLeftOnForm(), 2);

    p.messageBox.answer(MsgAnswer::No);
    // No at the menu question deletes the register.
    QTest::mouseClick(e.cmdExpense(0), Qt::LeftButton);
    EXPECT_EQ(p.visible(), u"frmSplash");
    EXPECT_FALSE(QFile::exists(registerPath));
    // Nothing was printed, so the checkbook is as it was saved.
    EXPECT_EQ(readFile(QDir(p.path).filePath(QStringLiteral("Payquill.txt"))),
        "\"Hometown Bank\"\r\n\"000123\"\r\n\"2001\"\r\n\"2\"\r\n\"Deluxe Wallet-Size\"\r\n");
}

} // namespace

namespace {

// The name the damaged register tail is moved to, inside the program's folder.
const QString Damaged = QStringLiteral("TempRegister.damaged");

// An append cut short leaves part of a record at the register's end. It is not a check: it is
// reported once, kept aside, and the new check prints in its own place.
TEST(CheckEntry, ADamagedRegisterTailIsReportedOnceKeptAsideAndNeverPrinted)
{
    // Tails of 58, 114 and 57 bytes, all shorter than a 115-byte record, cut off inside a field or
    // at its last byte.
    for (const int tail : { 58, 114, 57 }) {
        Program p;
        p.writeFile(Register,
            record("1001", "12/16/2026", "Old Alpha", "123456.78", "Old memo").left(tail));
        p.messageBox.answerAllOk();
        const CheckEntryView e = openCheckEntry(p, "1001", "2");
        // Opening the visit tells about the damage once, naming the register and the file it was
        // moved to.
        ASSERT_EQ(p.messageBox.shown().size(), 1u) << tail;
        EXPECT_TRUE(p.messageBox.shown()[0].text.contains(QDir(p.path).filePath(Register)));
        EXPECT_TRUE(p.messageBox.shown()[0].text.contains(QDir(p.path).filePath(Damaged)));
        EXPECT_EQ(e.visit().checksEntered(), 0) << tail;
        EXPECT_FALSE(e.cmdExpense(6)->isEnabled()) << tail;

        enterAndAccept(e, "New Bravo", "5", "Rent");
        QTest::mouseClick(e.cmdExpense(6), Qt::LeftButton);
        p.printDialog.confirm();
        p.runQuestion.answerAllPrinted();
        QTest::mouseClick(e.cmPrintSummary(0), Qt::LeftButton);

        QStringList printed;
        for (const auto &draw : p.printer.draws())
            printed << draw.text.trimmed();
        EXPECT_TRUE(printed.contains(u"New Bravo")) << tail;
        EXPECT_FALSE(printed.join(u' ').contains(u"Old Alpha")) << tail;
        // That one message from opening is the only one; printing adds none.
        EXPECT_EQ(p.messageBox.shown().size(), 1u) << "reported once";
        EXPECT_EQ(readFile(QDir(p.path).filePath(Damaged)),
            record("1001", "12/16/2026", "Old Alpha", "123456.78", "Old memo").left(tail));
        EXPECT_FALSE(QFile::exists(QDir(p.path).filePath(Register)));
        // After the one check printed from 1001, the checkbook's next number is 1002.
        EXPECT_EQ(mainMenuOf(p).txtCheckNo->text(), u"1002");
    }
}

// Waiting checks that cannot all be numbered keep the visit from starting: the user goes back to
// correct the Next Check #, and no waiting check can be deleted unprinted on the way.
TEST(CheckEntry, WaitingChecksPastTheLastCheckNumberSendTheUserBack)
{
    Program p;
    QByteArray waiting;
    // Ten records; 10 checks from 999999990 would need up to 999999999, which Accept refuses.
    for (int n = 0; n < 10; ++n)
        waiting += record("999999990", "12/16/2026", "Ann", "5", "Rent");
    p.writeFile(Register, waiting);
    p.messageBox.answerAllOk();
    openCheckEntry(p, "999999990");

    // The visit does not start: the main menu shows its checkbook frame so the Next Check # can be
    // changed.
    EXPECT_EQ(p.visible(), u"frmStartup");
    EXPECT_TRUE(mainMenuOf(p).fraPrintChecks->isVisible());
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_TRUE(p.messageBox.shown()[0].text.contains(u"10 checks wait"));
    EXPECT_TRUE(p.messageBox.shown()[0].text.contains(u"999999990"));
    EXPECT_TRUE(p.messageBox.shown()[0].text.contains(u"past 999,999,999"));
    // The waiting checks are left exactly as they were.
    EXPECT_EQ(readFile(QDir(p.path).filePath(Register)), waiting);
}

// Esc or the close box on the question answers neither Yes nor No: the user stays with every
// check kept.
TEST(CheckEntry, TheMenuQuestionClosedWithoutAnAnswerKeepsEveryCheck)
{
    Program p;
    const CheckEntryView e = openCheckEntry(p);
    enterAndAccept(e, "Ann", "5", "Rent");
    const QByteArray before = readFile(QDir(p.path).filePath(Register));
    // Closed answers neither Yes nor No.
    p.messageBox.answer(MsgAnswer::Closed);
    QTest::mouseClick(e.cmdExpense(0), Qt::LeftButton);
    EXPECT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_EQ(p.visible(), u"frmMain");
    EXPECT_EQ(shownFrame(e), u"fraMain");
    EXPECT_EQ(readFile(QDir(p.path).filePath(Register)), before);
    EXPECT_EQ(e.visit().checksEntered(), 1);
}

// With no check waiting, printing is not offered, and an empty register is no check to ask about.
TEST(CheckEntry, WithoutACheckWaitingNothingOffersToPrint)
{
    Program p;
    const CheckEntryView e = openCheckEntry(p);
    enterAndAccept(e, "Ann", "5", "Rent");
    ASSERT_TRUE(e.cmdExpense(6)->isEnabled());
    QTest::mouseClick(e.cmdExpense(6), Qt::LeftButton);
    p.printDialog.confirm();
    p.runQuestion.answerAllPrinted();
    // Printing the only check empties the waiting checks and returns to the main menu.
    QTest::mouseClick(e.cmPrintSummary(0), Qt::LeftButton);
    ASSERT_EQ(p.visible(), u"frmStartup");

    // The next visit has nothing to print.
    QTest::mouseClick(mainMenuOf(p).cmdGoto, Qt::LeftButton);
    EXPECT_FALSE(e.cmdExpense(6)->isEnabled());
    // An empty register left by a failed first append asks nothing and goes.
    p.writeFile(Register, {});
    // Leaving with only an empty register asks nothing and deletes the file.
    QTest::mouseClick(e.cmdExpense(0), Qt::LeftButton);
    EXPECT_TRUE(p.messageBox.shown().empty());
    EXPECT_EQ(p.visible(), u"frmSplash");
    EXPECT_FALSE(QFile::exists(QDir(p.path).filePath(Register)));
}

// A run that began to print and never ended leaves its checks waiting; taking them over, the
// visit says they may be on paper already.
TEST(CheckEntry, ChecksOfARunThatNeverEndedAreOfferedWithAWarning)
{
    Program p;
    p.writeFile(Register, record("101", "12/16/2026", "Ann", "5", "Rent"));
    // A run file in the Printing state, covering 115 register bytes, which is exactly the one
    // record.
    p.writeFile(QStringLiteral("PrintRun.txt"),
        "Payquill print run\r\nState: Printing\r\nBegan: 2026-12-16T09:30:00\r\n"
        "Register bytes: 115\r\nChecks: 1\r\n");
    p.messageBox.answerAllOk();
    const CheckEntryView e = openCheckEntry(p);
    // The visit takes the check over, and the warning gives the time the run began.
    EXPECT_EQ(e.visit().checksEntered(), 1);
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_TRUE(p.messageBox.shown()[0].text.contains(u"may have printed"));
    EXPECT_TRUE(p.messageBox.shown()[0].text.contains(u"12/16/2026 at 9:30"))
        << p.messageBox.shown()[0].text.toStdString();
}

// Every box whose text goes into the register takes only what the register holds, however it
// arrives, so the check verified is the check printed.
TEST(CheckEntry, TheCheckBoxesRefuseWhatTheRegisterCannotHold)
{
    Program p;
    const CheckEntryView e = openCheckEntry(p);
    activate(e.screen);
    p.messageBox.answerAllOk();

    e.txtPayto->setText(QStringLiteral("Zoë "));
    // Moves the caret to the end without selecting, so the keys append.
    e.txtPayto->end(false);
    // Typed: each key carries its character.
    for (const QChar c : QStringLiteral("Łukasz"))
        QTest::sendKeyEvent(QTest::Click, e.txtPayto, Qt::Key_unknown, QString(c), Qt::NoModifier);
    EXPECT_EQ(e.txtPayto->text(), u"Zoë ukasz");
    ASSERT_FALSE(p.messageBox.shown().empty());
    EXPECT_TRUE(p.messageBox.shown()[0].text.contains(u"\"Ł\""));

    p.messageBox.clear();
    e.txtCategory->setText(QStringLiteral("Rent"));
    // Text set from outside with two characters the register cannot hold is refused whole. Rent
    // stays, and the message quotes both characters.
    e.txtCategory->setText(QStringLiteral("日本"));
    EXPECT_EQ(e.txtCategory->text(), u"Rent");
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_TRUE(p.messageBox.shown()[0].text.contains(u"\"日\", \"本\""));

    QTest::keyClicks(e.txtCost, "12");
    QTest::mouseClick(e.cmdExpense(1), Qt::LeftButton);
    EXPECT_EQ(e.lblPaidto->text(), u"Zoë ukasz");
    QTest::mouseClick(e.cmdPrint, Qt::LeftButton);
    // The payee field starts at byte 30, after the 20-byte number and 10-byte date, and is 25
    // bytes wide. The verified payee is written with one byte for each character.
    EXPECT_EQ(readFile(QDir(p.path).filePath(Register)).mid(30, 25),
        QByteArray("Zo\xEB ukasz").leftJustified(25, ' '));
}

} // namespace
