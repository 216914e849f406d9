// SPDX-License-Identifier: GPL-3.0-or-later
// The checkbook's amount protection on the main menu and the verify frame, and the payees and
// memos the check entry screen offers again as they are typed.
#include "Screens.h"

#include "CheckJournal.h"
#include "CheckStyle.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>

using namespace Payquill;

namespace {

const QString Options = QStringLiteral("PayquillOptions.txt");
const QByteArray Settings
    = "\"First Federal\"\r\n\"12345678\"\r\n\"101\"\r\n\"3\"\r\n\"Deluxe 3-On-A-Page\"\r\n";

QCheckBox *chkProtect(const MainMenuView &m)
{
    return control<QCheckBox>(m.screen, "chkProtect");
}

// Printed checks of the checkbook's account, the first written first.
void journal(Program &p, const QString &accountNo,
    std::initializer_list<std::pair<const char *, const char *>> checks)
{
    JournalRun run { accountNo, QDateTime(QDate(2026, 12, 1), QTime(9, 0)),
        checkStyleName(CheckStyle::ThreeOnAPage), QStringLiteral("Office Printer"), {},
        QStringLiteral("First Federal"), accountNo };
    int n = 0;
    for (const auto &[payee, memo] : checks) {
        CheckRecord r;
        r.checkNo = QString::number(90 + ++n);
        r.checkDate = QStringLiteral("12/1/2026");
        r.payTo = QString::fromUtf8(payee);
        r.amount = QStringLiteral("10.00");
        r.memo = QString::fromUtf8(memo);
        r.status = QStringLiteral("Printed");
        run.checks.push_back(r);
    }
    CheckJournal j(p.files);
    ASSERT_TRUE(j.recordRun(run));
}

// What the box's list offers now, in its order.
QStringList offered(QLineEdit *box)
{
    QStringList entries;
    QCompleter *c = box->completer();
    for (int i = 0; c->setCurrentRow(i); ++i)
        entries << c->currentCompletion();
    return entries;
}

// Off until the user ticks it: a checkbook of today's files prints as it always has.
TEST(ProtectAmounts, IsOffUntilTickedAndSaysWhyOneWouldTickIt)
{
    Program p;
    const MainMenuView m = openMainMenu(p);
    QCheckBox *box = chkProtect(m);
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(box->accessibleName(), u"Protect amounts with asterisks");
    EXPECT_EQ(control<QLabel>(m.screen, "lblProtect")->text(), u"Protect amounts with asterisks");
    EXPECT_TRUE(box->toolTip().contains(u"nobody can add to a printed check"))
        << box->toolTip().toStdString();
    EXPECT_TRUE(m.fraPrintChecks->isAncestorOf(box));
}

// Accept keeps the choice beside the five-line settings file, which stays as it was; every
// return to the menu shows it again, and the checkbook the checks are written with has it.
TEST(ProtectAmounts, AcceptKeepsItBesideTheSettingsAndTheChecksAreWrittenWithIt)
{
    for (const bool on : { true, false }) {
        Program p;
        p.writeSettings();
        const MainMenuView m = openMainMenu(p);
        QTest::mouseClick(m.optMainMenuSub(1), Qt::LeftButton);
        QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
        QTest::mouseClick(m.cmdBookInfo, Qt::LeftButton);
        if (on) // the caption beside the box ticks it, as a box's own caption would
            QTest::mouseClick(control<QLabel>(m.screen, "lblProtect"), Qt::LeftButton);
        EXPECT_EQ(chkProtect(m)->isChecked(), on);
        QTest::mouseClick(m.cmdAccept, Qt::LeftButton);
        EXPECT_EQ(readFile(QDir(p.path).filePath(QStringLiteral("Payquill.txt"))), Settings);
        EXPECT_EQ(readFile(QDir(p.path).filePath(Options)),
            on ? "Protect amounts with asterisks: Yes\r\n"
               : "Protect amounts with asterisks: No\r\n");

        QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
        const CheckEntryView e = checkEntryOf(p);
        ASSERT_EQ(p.visible(), u"frmMain");
        EXPECT_EQ(e.visit().checkbook().protectsAmounts(), on);
        QTest::mouseClick(e.cmdExpense(0), Qt::LeftButton);
        p.printDialog.confirm();
        EXPECT_EQ(chkProtect(mainMenuOf(p))->isChecked(), on) << "shown again as saved";
    }
}

// The verify frame shows the amount as the check prints it: with the recording printer's 100
// twips a character, "$1,234.50" and nine asterisks fill the 1.25 in amount box.
TEST(ProtectAmounts, TheVerifyFrameShowsTheAmountAsItWillPrint)
{
    for (const bool on : { false, true }) {
        Program p;
        p.writeFile(Options, on ? "Protect amounts with asterisks: Yes\r\n" : "");
        const CheckEntryView e = openCheckEntry(p);
        type(e, "Ann Smith", "1234.5", "Rent");
        QTest::mouseClick(e.cmdExpense(1), Qt::LeftButton);
        EXPECT_EQ(e.lblAmount->text(), on ? u"$*********1,234.50" : u"$1,234.50");
        EXPECT_EQ(e.txtConverted->toPlainText(),
            u"One Thousand Two Hundred Thirty Four DOLLARS and Fifty  CENTS");
        QTest::mouseClick(e.cmdPrint, Qt::LeftButton);
        EXPECT_EQ(readFile(QDir(p.path).filePath(QStringLiteral("TempRegister.txt"))).mid(55, 15),
            "1234.5         ")
            << "the register keeps the amount as typed";
    }
}

// The payee box offers this checkbook's payees, the latest first, whatever the case typed:
// the waiting checks before the printed ones, each payee once; another account's are not
// offered.
TEST(RememberedPayees, TypingTheFirstLettersOffersThePayeesWrittenBefore)
{
    Program p;
    journal(p, QStringLiteral("12345678"),
        { { "Acme Supply", "Paper" }, { "Bravo Bakery", "Bread" }, { "ACME Tools", "Saw" } });
    journal(p, QStringLiteral("99999999"), { { "Acme Other Account", "Not ours" } });
    const CheckEntryView e = openCheckEntry(p);
    enterAndAccept(e, "Acme Water", "5", "Water");
    activate(e.screen);
    e.txtPayto->setFocus();
    QTest::keyClicks(e.txtPayto, "aC");

    QAbstractItemView *list = e.txtPayto->completer()->popup();
    EXPECT_TRUE(list->isVisible()) << "the list pops up as the user types";
    EXPECT_EQ(list->accessibleName(), u"Payees written before");
    EXPECT_EQ(offered(e.txtPayto), (QStringList { "Acme Water", "ACME Tools", "Acme Supply" }));
    EXPECT_EQ(e.txtCategory->completer()->model()->rowCount(), 4);
}

// Down and Enter take a payee: the payee box gets it and an empty memo box its last memo; the
// amount stays the user's to type, and a memo already typed stays.
TEST(RememberedPayees, ChoosingAPayeeFillsAnEmptyMemoButNeverTheAmount)
{
    for (const bool memoTyped : { false, true }) {
        Program p;
        journal(p, QStringLiteral("12345678"),
            { { "Acme Supply", "Paper" }, { "acme supply", "Ink and toner" } });
        const CheckEntryView e = openCheckEntry(p);
        activate(e.screen);
        if (memoTyped)
            e.txtCategory->setText(QStringLiteral("Chairs"));
        e.txtPayto->setFocus();
        QTest::keyClicks(e.txtPayto, "ACM");
        ASSERT_TRUE(e.txtPayto->completer()->popup()->isVisible());
        QTest::keyClick(e.txtPayto->completer()->popup(), Qt::Key_Down);
        QTest::keyClick(e.txtPayto->completer()->popup(), Qt::Key_Return);

        EXPECT_EQ(e.txtPayto->text(), u"acme supply");
        EXPECT_EQ(e.txtCategory->text(), memoTyped ? u"Chairs" : u"Ink and toner");
        EXPECT_TRUE(e.txtCost->text().isEmpty());
        EXPECT_EQ(shownFrame(e), u"fraMain");
        EXPECT_TRUE(p.messageBox.shown().empty());
    }
}

// The memo box offers the memos used before, the latest first.
TEST(RememberedPayees, TheMemoBoxOffersTheMemosUsedBefore)
{
    Program p;
    journal(p, QStringLiteral("12345678"),
        { { "Acme Supply", "Paper" }, { "Bravo Bakery", "Pastries" }, { "City", "Parking" } });
    const CheckEntryView e = openCheckEntry(p);
    activate(e.screen);
    e.txtCategory->setFocus();
    QTest::keyClicks(e.txtCategory, "pa");
    EXPECT_EQ(offered(e.txtCategory), (QStringList { "Parking", "Pastries", "Paper" }));
    EXPECT_EQ(e.txtCategory->completer()->popup()->accessibleName(), u"Memos written before");
}

// The list holds the keyboard while it shows; an access key still reaches its button.
TEST(RememberedPayees, AnAccessKeyReachesItsButtonWhileTheListShows)
{
    Program p;
    journal(p, QStringLiteral("12345678"), { { "Acme Supply", "Paper" } });
    const CheckEntryView e = openCheckEntry(p);
    activate(e.screen);
    e.txtPayto->setText(QStringLiteral("Acme Supply"));
    e.txtCost->setFocus();
    QTest::keyClicks(e.txtCost, "5");
    e.txtCategory->setFocus();
    QTest::keyClicks(e.txtCategory, "Paper");
    QAbstractItemView *list = e.txtCategory->completer()->popup();
    ASSERT_TRUE(list->isVisible());
    // Alt goes first to the list, which holds the keyboard; the letter then to the window.
    QTest::keyPress(list, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_FALSE(list->isVisible());
    QTest::keyClick(&e.screen, Qt::Key_E, Qt::AltModifier); // &Enter, shown pressed a moment
    EXPECT_TRUE(QTest::qWaitFor([&] { return e.fraCheckImage->isVisible(); }))
        << "Alt+E did not press Enter";
}

} // namespace
