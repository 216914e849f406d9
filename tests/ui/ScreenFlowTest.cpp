// SPDX-License-Identifier: GPL-3.0-or-later
#include "Harness.h"

#include "data/CheckRecord.h"
#include "ui/about/frmAbout.h"
#include "ui/checkentry/frmMain.h"
#include "ui/mainmenu/frmStartup.h"
#include "ui/splash/frmSplash.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace {

using Step = std::function<void(Program &)>;

// Ways to reach each screen from a fresh start.
void toSplash(Program &p)
{
    p.start();
}
void toAbout(Program &p)
{
    p.start();
    p.screen<frmSplash>("frmSplash").mnuAbout->trigger();
}
void toMainMenu(Program &p)
{
    p.start();
    QTest::mouseClick(p.screen<frmSplash>("frmSplash").cmdContinue, Qt::LeftButton);
}
void toCheckEntry(Program &p)
{
    p.writeSettings();
    toMainMenu(p);
    QTest::mouseClick(p.screen<frmStartup>("frmStartup").cmdGoto, Qt::LeftButton);
}
// A check entry visit with one accepted check, so the register exists.
void toCheckEntryWithACheck(Program &p)
{
    toCheckEntry(p);
    auto &entry = p.screen<frmMain>("frmMain");
    QTest::keyClicks(entry.txtPayto, "Ann Smith");
    QTest::keyClicks(entry.txtCost, "12.50");
    QTest::keyClicks(entry.txtCategory, "Rent");
    entry.cmdExpense(1)->click();
    entry.cmdPrint->click();
}

void click(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

struct Move
{
    const char *name;
    Step reach;
    Step act;
    const char *thenVisible;
    int messages = 0; // message boxes the move shows
    MsgAnswer answer = MsgAnswer::Ok;
};

class ScreenFlow : public ::testing::TestWithParam<Move>
{
};

TEST_P(ScreenFlow, Moves)
{
    const Move &m = GetParam();
    Program p(QString::fromLatin1(m.name).startsWith(u"second copy"));
    m.reach(p);
    for (int i = 0; i < m.messages; ++i)
        p.messageBox.answer(m.answer);
    p.messageBox.clear();
    m.act(p);
    EXPECT_EQ(p.visible(), QString::fromLatin1(m.thenVisible));
    EXPECT_EQ(int(p.messageBox.shown().size()), m.messages);
    EXPECT_TRUE(p.messageBox.scriptUsedUp());
}

const Move Moves[] = {
    { "program started", [](Program &) {}, toSplash, "frmSplash" },
    { "second copy started", [](Program &) {}, toSplash, "none", 1 },
    { "splash Continue", toSplash,
        [](Program &p) { click(p.screen<frmSplash>("frmSplash").cmdContinue); }, "frmStartup" },
    { "splash About", toSplash,
        [](Program &p) { p.screen<frmSplash>("frmSplash").mnuAbout->trigger(); }, "frmAbout" },
    { "splash to Tallystone", toSplash,
        [](Program &p) { p.screen<frmSplash>("frmSplash").mnuTallystone->trigger(); },
        "frmSplash" },
    { "splash to Coinwatch", toSplash,
        [](Program &p) { p.screen<frmSplash>("frmSplash").mnuCoinwatch->trigger(); }, "frmSplash" },
    { "splash to Purseward", toSplash,
        [](Program &p) { p.screen<frmSplash>("frmSplash").mnuPurseward->trigger(); }, "frmSplash" },
    { "splash Order Forms", toSplash,
        [](Program &p) { p.screen<frmSplash>("frmSplash").mnuForms->trigger(); }, "frmSplash" },
    { "About Menu", toAbout, [](Program &p) { click(p.screen<frmAbout>("frmAbout").cmdOK); },
        "frmSplash" },
    { "About Enter", toAbout,
        [](Program &p) { QTest::keyClick(&p.screen<frmAbout>("frmAbout"), Qt::Key_Return); },
        "frmSplash" },
    { "About Esc", toAbout,
        [](Program &p) { QTest::keyClick(&p.screen<frmAbout>("frmAbout"), Qt::Key_Escape); },
        "frmSplash" },
    { "About Visit Now", toAbout,
        [](Program &p) { click(p.screen<frmAbout>("frmAbout").cmdVisit(0)); }, "frmAbout" },
    { "main menu Goto with Print Checks",
        [](Program &p) {
            p.writeSettings();
            toMainMenu(p);
        },
        [](Program &p) { click(p.screen<frmStartup>("frmStartup").cmdGoto); }, "frmMain" },
    { "main menu double-click on Print Checks",
        [](Program &p) {
            p.writeSettings();
            toMainMenu(p);
        },
        [](Program &p) {
            QTest::mouseDClick(
                p.screen<frmStartup>("frmStartup").optMainMenuSub(0), Qt::LeftButton);
        },
        "frmMain" },
    { "main menu Goto with Create Checkbook, Create, Accept", toMainMenu,
        [](Program &p) {
            auto &menu = p.screen<frmStartup>("frmStartup");
            click(menu.cmdBookInfo); // first run: the type frame shows
            click(menu.cmdAccept);
            menu.optMainMenuSub(1)->setChecked(true);
            click(menu.cmdGoto);
        },
        "frmStartup" },
    { "check entry Enter, Accept, Redo, PrintChecks", toCheckEntry,
        [](Program &p) {
            auto &entry = p.screen<frmMain>("frmMain");
            QTest::keyClicks(entry.txtPayto, "Bob");
            QTest::keyClicks(entry.txtCost, "5");
            QTest::keyClicks(entry.txtCategory, "Gift");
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
        [](Program &p) { click(p.screen<frmMain>("frmMain").cmdExpense(0)); }, "frmSplash" },
    { "check entry Menu answered Yes", toCheckEntryWithACheck,
        [](Program &p) { click(p.screen<frmMain>("frmMain").cmdExpense(0)); }, "frmMain", 1,
        MsgAnswer::Yes },
    { "check entry Menu answered No", toCheckEntryWithACheck,
        [](Program &p) { click(p.screen<frmMain>("frmMain").cmdExpense(0)); }, "frmSplash", 1,
        MsgAnswer::No },
    { "check entry Print Checks", toCheckEntryWithACheck,
        [](Program &p) {
            auto &entry = p.screen<frmMain>("frmMain");
            click(entry.cmdExpense(6));
            p.printDialog.confirm();
            click(entry.cmPrintSummary(0));
        },
        "frmStartup" },
    { "check entry Cancel Print", toCheckEntryWithACheck,
        [](Program &p) {
            auto &entry = p.screen<frmMain>("frmMain");
            click(entry.cmdExpense(6));
            click(entry.cmPrintSummary(1));
        },
        "frmStartup" },
    { "splash closed", toSplash, [](Program &p) { p.screen<frmSplash>("frmSplash").close(); },
        "none" },
    { "About closed", toAbout, [](Program &p) { p.screen<frmAbout>("frmAbout").close(); }, "none" },
    { "main menu closed", toMainMenu,
        [](Program &p) { p.screen<frmStartup>("frmStartup").close(); }, "none" },
    { "check entry closed", toCheckEntryWithACheck,
        [](Program &p) { p.screen<frmMain>("frmMain").close(); }, "none" },
    { "splash picture clicked", toSplash,
        [](Program &p) {
            QTest::mouseClick(p.screen<frmSplash>("frmSplash").Image1(0), Qt::LeftButton);
        },
        "none" },
    { "main menu picture clicked",
        [](Program &p) {
            p.writeSettings();
            toMainMenu(p);
        },
        [](Program &p) {
            QTest::mouseClick(p.screen<frmStartup>("frmStartup").Image1(0), Qt::LeftButton);
        },
        "none" },
};

INSTANTIATE_TEST_SUITE_P(EveryMove, ScreenFlow, ::testing::ValuesIn(Moves),
    [](const ::testing::TestParamInfo<Move> &row) {
        std::string n = row.param.name;
        for (char &c : n)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return n;
    });

TEST(Shutdown, UnloadsFromTheHighestIndexDownThenEnds)
{
    Program p;
    toAbout(p);
    ASSERT_EQ(p.loaded(), (QStringList { "frmSplash", "frmMain", "frmStartup", "frmAbout" }));
    QStringList destroyed;
    for (int i = 0; i < p.app.Count(); ++i) {
        Screen *s = &p.app.Item(i);
        QObject::connect(
            s, &QObject::destroyed, [&destroyed, name = s->name()] { destroyed << name; });
    }
    EndProgram(p.app);
    EXPECT_EQ(p.app.Count(), 0);
    EXPECT_EQ(p.ends, 1);
    Program::flushDeletes();
    EXPECT_EQ(destroyed, (QStringList { "frmAbout", "frmStartup", "frmMain", "frmSplash" }));
}

TEST(Shutdown, AnUnloadByTheProgramNeverEndsIt)
{
    Program p;
    toAbout(p);
    click(p.screen<frmAbout>("frmAbout").cmdOK);
    click(p.screen<frmSplash>("frmSplash").cmdContinue);
    Program::flushDeletes();
    EXPECT_EQ(p.ends, 0);
    EXPECT_EQ(p.loaded(), (QStringList { "frmMain", "frmStartup" }));
    EXPECT_EQ(p.visible(), u"frmStartup");
}

TEST(Shutdown, TheCloseBoxEndsAtOnceWithoutAskingOrTouchingAFile)
{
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
        const auto before = p.folderContents();
        p.app.screen(QString::fromLatin1(name)).close();
        EXPECT_EQ(p.ends, 1) << name;
        EXPECT_EQ(p.app.Count(), 0) << name;
        EXPECT_TRUE(p.messageBox.shown().empty()) << name;
        EXPECT_EQ(p.folderContents(), before) << name;
    }
}

TEST(Start, ASecondCopyOnlySaysSoAndEnds)
{
    Program p(true);
    p.messageBox.answer(MsgAnswer::Ok);
    p.start();
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    const auto &box = p.messageBox.shown().front();
    EXPECT_EQ(box.text, u"Payquill is already Running!");
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_TRUE(box.title.isEmpty()); // the box carries the application's title
    EXPECT_EQ(p.ends, 1);
    EXPECT_EQ(p.app.Count(), 0);
    EXPECT_TRUE(p.folderContents().empty());
}

TEST(Start, LoadsTheSplashShownAndTheOtherTwoHidden)
{
    Program p;
    p.start();
    EXPECT_EQ(p.loaded(), (QStringList { "frmSplash", "frmMain", "frmStartup" }));
    EXPECT_EQ(p.visible(), u"frmSplash");
    EXPECT_EQ(p.screen<frmSplash>("frmSplash").Caption(), u"Payquill by QUORVANE Co");
    EXPECT_EQ(p.screen<frmStartup>("frmStartup").Caption(), u"Payquill Main Menu");
    EXPECT_EQ(p.screen<frmMain>("frmMain").Caption(), u"Payquill");
    EXPECT_TRUE(p.screen<frmSplash>("frmSplash").cmdContinue->hasFocus()
        || p.screen<frmSplash>("frmSplash").focusWidget()
            == p.screen<frmSplash>("frmSplash").cmdContinue);
}

TEST(Start, TheApplicationObjectKnowsItself)
{
    Program p;
    EXPECT_EQ(p.app.Title(), u"Payquill");
    EXPECT_EQ(p.app.Path(), p.path);
    EXPECT_FALSE(p.app.Path().endsWith(u'/'));
    EXPECT_EQ(Application::Major * 100 + Application::Minor * 10 + Application::Revision, 106);
}

TEST(Activate, AModalBoxClosingOverAScreenRaisesNoActivate)
{
    Program p;
    toCheckEntryWithACheck(p);
    auto &entry = p.screen<frmMain>("frmMain");
    // Activate would take the settings again and show the entry frame.
    p.screen<frmStartup>("frmStartup").txtCheckNo->setText(QStringLiteral("500"));
    p.messageBox.answer(MsgAnswer::Yes);
    click(entry.cmdExpense(0));
    EXPECT_EQ(entry.visit().NextCheckNo(), 102);
    EXPECT_TRUE(entry.fraPrintSummary->isVisible());
}

TEST(Activate, TheSplashShownAgainIsFreshlyLoadedWithItsLabelsSet)
{
    Program p;
    toCheckEntry(p);
    click(p.screen<frmMain>("frmMain").cmdExpense(0));
    Program::flushDeletes();
    ASSERT_EQ(p.visible(), u"frmSplash");
    auto &splash = p.screen<frmSplash>("frmSplash");
    EXPECT_EQ(splash.lblVersion->text(), u"Version 1.0.6");
    EXPECT_EQ(splash.lblCopyright->text(), frmSplash::notice());
    EXPECT_EQ(p.loaded().last(), u"frmSplash");
}

} // namespace
