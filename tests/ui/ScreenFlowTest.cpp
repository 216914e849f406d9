// SPDX-License-Identifier: GPL-3.0-or-later
#include "Screens.h"
#include "TableRows.h"

#include "CheckRecord.h"
#include "frmAbout.h"
#include "frmMain.h"
#include "frmSplash.h"
#include "frmStartup.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

using namespace Payquill;

namespace {

using Step = std::function<void(Program &)>;

// Ways to reach each screen from a fresh start.
void toSplash(Program &p)
{
    // Starting loads the splash shown and the main menu and check entry screens hidden, as
    // LoadsTheSplashShownAndTheOtherTwoHidden checks.
    p.start();
}
void toAbout(Program &p)
{
    p.start();
    // About is opened from the splash's menu action rather than from a button.
    splashOf(p).action("mnuAbout")->trigger();
}
void toMainMenu(Program &p)
{
    openMainMenu(p);
}
void toCheckEntry(Program &p)
{
    openCheckEntry(p);
}
// A check entry visit with one accepted check, so the register exists.
void toCheckEntryWithACheck(Program &p)
{
    // With a check waiting, the Menu button first asks a question, which is why the "answered Yes"
    // and "answered No" rows each expect one message box.
    enterAndAccept(openCheckEntry(p), "Ann Smith", "12.50", "Rent");
}

void click(QPushButton *button)
{
    // A real left click through QTest, so the button reacts as it would to the user.
    QTest::mouseClick(button, Qt::LeftButton);
}

// One row of the table: how to reach a starting screen from a fresh program, the action taken
// there, and the screen that must be visible afterwards.
struct Move
{
    const char *name;
    Step reach;
    Step act;
    // The screen name as Program::visible() reports it, or "none" once no screen is visible, as
    // after the program ends.
    const char *thenVisible;
    int messages = 0; // message boxes the move shows
    // The scripted answer given to each of the move's message boxes; Ok unless the row says
    // otherwise.
    MsgAnswer answer = MsgAnswer::Ok;
};

class ScreenFlow : public ::testing::TestWithParam<Move>
{
};

TEST_P(ScreenFlow, Moves)
{
    const Move &m = GetParam();
    // Rows whose name begins "second copy" build the Program as if another copy is already
    // running.
    Program p(QString::fromLatin1(m.name).startsWith(u"second copy"));
    m.reach(p);
    for (int i = 0; i < m.messages; ++i)
        p.messageBox.answer(m.answer);
    // Clearing comes after the answers are queued, so only boxes shown while reaching the screen
    // are forgotten; the queued answers remain for act.
    p.messageBox.clear();
    m.act(p);
    EXPECT_EQ(p.visible(), QString::fromLatin1(m.thenVisible));
    EXPECT_EQ(int(p.messageBox.shown().size()), m.messages);
    // Every queued answer must be used, so a move that shows fewer boxes than the row states fails
    // here as well as in the count above.
    EXPECT_TRUE(p.messageBox.scriptUsedUp());
}

// The rows for Tallystone, Coinwatch, Purseward and Order Forms, and About's Visit Now, leave the
// same screen visible; closing any screen or clicking a screen's picture leaves none.
const Move Moves[] = {
    { "program started", [](Program &) {}, toSplash, "frmSplash" },
    { "second copy started", [](Program &) {}, toSplash, "none", 1 },
    { "splash Continue", toSplash, [](Program &p) { click(splashOf(p).cmdContinue); },
        "frmStartup" },
    { "splash About", toSplash, [](Program &p) { splashOf(p).action("mnuAbout")->trigger(); },
        "frmAbout" },
    { "splash to Tallystone", toSplash,
        [](Program &p) { splashOf(p).action("mnuTallystone")->trigger(); }, "frmSplash" },
    { "splash to Coinwatch", toSplash,
        [](Program &p) { splashOf(p).action("mnuCoinwatch")->trigger(); }, "frmSplash" },
    { "splash to Purseward", toSplash,
        [](Program &p) { splashOf(p).action("mnuPurseward")->trigger(); }, "frmSplash" },
    { "splash Order Forms", toSplash, [](Program &p) { splashOf(p).action("mnuForms")->trigger(); },
        "frmSplash" },
    { "About Menu", toAbout, [](Program &p) { click(aboutOf(p).cmdOK); }, "frmSplash" },
    { "About Enter", toAbout,
        [](Program &p) { QTest::keyClick(&p.screen<frmAbout>("frmAbout"), Qt::Key_Return); },
        "frmSplash" },
    { "About Esc", toAbout,
        [](Program &p) { QTest::keyClick(&p.screen<frmAbout>("frmAbout"), Qt::Key_Escape); },
        "frmSplash" },
    { "About Visit Now", toAbout, [](Program &p) { click(aboutOf(p).cmdVisit(0)); }, "frmAbout" },
    { "main menu Goto with Print Checks",
        [](Program &p) {
            // With the settings file written, Goto on the main menu goes straight to check entry,
            // frmMain; the Create Checkbook row has no settings and stays on frmStartup.
            p.writeSettings();
            toMainMenu(p);
        },
        [](Program &p) { click(mainMenuOf(p).cmdGoto); }, "frmMain" },
    { "main menu double-click on Print Checks",
        [](Program &p) {
            p.writeSettings();
            toMainMenu(p);
        },
        [](Program &p) { QTest::mouseDClick(mainMenuOf(p).optMainMenuSub(0), Qt::LeftButton); },
        "frmMain" },
    { "main menu Goto with Create Checkbook, Create, Accept", toMainMenu,
        [](Program &p) {
            const MainMenuView menu = mainMenuOf(p);
            click(menu.cmdBookInfo); // first run: the type frame shows
            menu.txtBankName->setText(QStringLiteral("First Federal"));
            menu.txtAcctNo->setText(QStringLiteral("12345678"));
            menu.txtCheckNo->setText(QStringLiteral("101"));
            click(menu.cmdAccept);
            // After Accept the second menu option is chosen, and Goto leaves the main menu,
            // frmStartup, visible.
            menu.optMainMenuSub(1)->setChecked(true);
            click(menu.cmdGoto);
        },
        "frmStartup" },
    { "check entry Enter, Accept, Redo, PrintChecks", toCheckEntry,
        [](Program &p) {
            const CheckEntryView entry = checkEntryOf(p);
            QTest::keyClicks(entry.txtPayto, "Bob");
            QTest::keyClicks(entry.txtCost, "5");
            QTest::keyClicks(entry.txtCategory, "Gift");
            // The verify frame is shown and the first check printed into the register; the second
            // check is then typed, verified and sent back with Cancel, and Print Checks follows
            // with frmMain still visible.
            click(entry.cmdExpense(1));
            click(entry.cmdPrint);
            QTest::keyClicks(entry.txtPayto, "Carl");
            QTest::keyClicks(entry.txtCost, "6");
            QTest::keyClicks(entry.txtCategory, "Lunch");
            click(entry.cmdExpense(1));
            click(entry.cmdCancel);
            click(entry.cmdExpense(6));
        },
        "frmMain" },
    { "check entry Menu without a register", toCheckEntry,
        [](Program &p) { click(checkEntryOf(p).cmdExpense(0)); }, "frmSplash" },
    { "check entry Menu answered Yes", toCheckEntryWithACheck,
        [](Program &p) { click(checkEntryOf(p).cmdExpense(0)); }, "frmMain", 1, MsgAnswer::Yes },
    { "check entry Menu answered No", toCheckEntryWithACheck,
        [](Program &p) { click(checkEntryOf(p).cmdExpense(0)); }, "frmSplash", 1, MsgAnswer::No },
    { "check entry Print Checks", toCheckEntryWithACheck,
        [](Program &p) {
            const CheckEntryView entry = checkEntryOf(p);
            click(entry.cmdExpense(6));
            // The print dialog is confirmed and every check answered as printed before the print
            // summary's first button leads to the main menu.
            p.printDialog.confirm();
            p.runQuestion.answerAllPrinted();
            click(entry.cmPrintSummary(0));
        },
        "frmStartup" },
    { "check entry Cancel Print", toCheckEntryWithACheck,
        [](Program &p) {
            const CheckEntryView entry = checkEntryOf(p);
            click(entry.cmdExpense(6));
            // The print summary's second button also leads back to the main menu without printing.
            click(entry.cmPrintSummary(1));
        },
        "frmStartup" },
    { "splash closed", toSplash, [](Program &p) { splashOf(p).screen.close(); }, "none" },
    { "About closed", toAbout, [](Program &p) { p.screen<frmAbout>("frmAbout").close(); }, "none" },
    { "main menu closed", toMainMenu, [](Program &p) { mainMenuOf(p).screen.close(); }, "none" },
    { "check entry closed", toCheckEntryWithACheck,
        [](Program &p) { checkEntryOf(p).screen.close(); }, "none" },
    { "splash picture clicked", toSplash,
        [](Program &p) { QTest::mouseClick(splashOf(p).Image1(0), Qt::LeftButton); }, "none" },
    { "main menu picture clicked",
        [](Program &p) {
            p.writeSettings();
            toMainMenu(p);
        },
        [](Program &p) { QTest::mouseClick(mainMenuOf(p).Image1(0), Qt::LeftButton); }, "none" },
};

// RowName turns each row's name into the name of its test instance.
INSTANTIATE_TEST_SUITE_P(EveryMove, ScreenFlow, ::testing::ValuesIn(Moves), RowName());

TEST(Shutdown, UnloadsFromTheHighestIndexDownThenEnds)
{
    Program p;
    toAbout(p);
    ASSERT_EQ(p.loaded(), (QStringList { "frmSplash", "frmMain", "frmStartup", "frmAbout" }));
    QStringList destroyed;
    // Every loaded screen is watched before ending; the name is captured by value because the
    // screen is being destroyed when destroyed fires.
    for (int i = 0; i < p.app.count(); ++i) {
        Screen *s = &p.app.item(i);
        QObject::connect(
            s, &QObject::destroyed, [&destroyed, name = s->name()] { destroyed << name; });
    }
    endProgram(p.app);
    // The count is already zero and the end recorded once right after endProgram, before any
    // deferred deletion runs.
    EXPECT_EQ(p.app.count(), 0);
    EXPECT_EQ(p.ends, 1);
    // Screens are deleted later, so pending deletions are processed before the destruction order
    // is read.
    Program::flushDeletes();
    EXPECT_EQ(destroyed, (QStringList { "frmAbout", "frmStartup", "frmMain", "frmSplash" }));
}

TEST(Shutdown, AnUnloadByTheProgramNeverEndsIt)
{
    Program p;
    toAbout(p);
    click(aboutOf(p).cmdOK);
    // Continue makes the program unload the splash itself, which leaves frmMain and frmStartup
    // loaded and never ends the program.
    click(splashOf(p).cmdContinue);
    Program::flushDeletes();
    EXPECT_EQ(p.ends, 0);
    EXPECT_EQ(p.loaded(), (QStringList { "frmMain", "frmStartup" }));
    EXPECT_EQ(p.visible(), u"frmStartup");
}

TEST(Shutdown, TheCloseBoxEndsAtOnceWithoutAskingOrTouchingAFile)
{
    // Each screen's name with a way to reach it visible; frmMain is reached with a check waiting,
    // so closing it could have asked a question but must not.
    const std::pair<const char *, Step> screens[] = {
        { "frmSplash", toSplash },
        { "frmAbout", toAbout },
        { "frmStartup", toMainMenu },
        { "frmMain", toCheckEntryWithACheck },
    };
    for (const auto &[name, reach] : screens) {
        Program p;
        reach(p);
        p.messageBox.clear();
        // The folder is listed before the close so any file written or removed by closing would
        // show as a difference.
        const auto before = p.folderContents();
        p.app.screen(QString::fromLatin1(name)).close();
        EXPECT_EQ(p.ends, 1) << name;
        EXPECT_EQ(p.app.count(), 0) << name;
        EXPECT_TRUE(p.messageBox.shown().empty()) << name;
        EXPECT_EQ(p.folderContents(), before) << name;
    }
}

TEST(Start, ASecondCopyOnlySaysSoAndEnds)
{
    Program p(true);
    // The single answer scripted for the "already running" box.
    p.messageBox.answer(MsgAnswer::Ok);
    p.start();
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    const auto &box = p.messageBox.shown().front();
    EXPECT_EQ(box.text, u"Payquill is already Running!");
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_TRUE(box.title.isEmpty()); // the box carries the application's title
    EXPECT_EQ(p.ends, 1);
    EXPECT_EQ(p.app.count(), 0);
    // A second copy writes no file at all in the program's folder.
    EXPECT_TRUE(p.folderContents().empty());
}

TEST(Start, LoadsTheSplashShownAndTheOtherTwoHidden)
{
    Program p;
    p.start();
    // Only three screens load at start; frmAbout loads only when asked for.
    EXPECT_EQ(p.loaded(), (QStringList { "frmSplash", "frmMain", "frmStartup" }));
    EXPECT_EQ(p.visible(), u"frmSplash");
    EXPECT_EQ(splashOf(p).screen.caption(), u"Payquill by QUORVANE Co");
    EXPECT_EQ(mainMenuOf(p).screen.caption(), u"Payquill Main Menu");
    EXPECT_EQ(checkEntryOf(p).screen.caption(), u"Payquill");
    EXPECT_TRUE(splashOf(p).cmdContinue->hasFocus()
        || splashOf(p).screen.focusWidget() == splashOf(p).cmdContinue);
}

TEST(Start, TheApplicationObjectKnowsItself)
{
    Program p;
    EXPECT_EQ(p.app.title(), u"Payquill");
    EXPECT_EQ(p.app.path(), p.path);
    EXPECT_FALSE(p.app.path().endsWith(u'/'));
    // Version 1.0.6 gives 1*100 + 0*10 + 6 = 106, the same version the splash's label shows below.
    EXPECT_EQ(Application::Major * 100 + Application::Minor * 10 + Application::Revision, 106);
}

TEST(Activate, AModalBoxClosingOverAScreenRaisesNoActivate)
{
    Program p;
    toCheckEntryWithACheck(p);
    const CheckEntryView entry = checkEntryOf(p);
    // Activate would take the settings again and show the entry frame.
    mainMenuOf(p).txtCheckNo->setText(QStringLiteral("500"));
    // Yes answers the question the waiting check raises when Menu is pressed.
    p.messageBox.answer(MsgAnswer::Yes);
    click(entry.cmdExpense(0));
    // The next check number stays 102, one past the settings' 101 used by the accepted check, not
    // 500, so the settings were not taken again.
    EXPECT_EQ(entry.visit().nextCheckNo(), 102);
    EXPECT_TRUE(entry.fraPrintSummary->isVisible());
}

TEST(Activate, TheSplashShownAgainIsFreshlyLoadedWithItsLabelsSet)
{
    Program p;
    toCheckEntry(p);
    // Menu with no register goes straight to the splash, unloading the one loaded at start.
    click(checkEntryOf(p).cmdExpense(0));
    Program::flushDeletes();
    ASSERT_EQ(p.visible(), u"frmSplash");
    const SplashView splash = splashOf(p);
    EXPECT_EQ(splash.lblVersion->text(), u"Version 1.0.6");
    EXPECT_EQ(splash.lblCopyright->text(), frmSplash::notice());
    // The splash is last in load order, after frmMain and frmStartup, so it was loaded anew rather
    // than shown again.
    EXPECT_EQ(p.loaded().last(), u"frmSplash");
}

} // namespace
