// SPDX-License-Identifier: GPL-3.0-or-later
#include "Screens.h"
#include "TableRows.h"

#include "WebPages.h"
#include "frmAbout.h"
#include "frmSplash.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Payquill;

namespace {

TEST(Splash, SetsItsLabelsOnEveryActivation)
{
    Program p;
    p.start();
    const SplashView splash = splashOf(p);
    EXPECT_EQ(splash.lblVersion->text(), u"Version 1.0.6");
    EXPECT_EQ(splash.lblCopyright->text(), frmSplash::notice());
    EXPECT_EQ(splash.lblLicensedTo->text(), u"Licensed to");

    // Every label is overwritten with "stale", so the checks below pass only if the labels are set
    // again after About closes.
    for (QLabel *label : { splash.lblVersion, splash.lblCopyright, splash.lblLicensedTo })
        label->setText(QStringLiteral("stale"));
    // Triggering mnuAbout opens About; its OK button then leaves it before the labels are read
    // again.
    splash.action("mnuAbout")->trigger();
    QTest::mouseClick(aboutOf(p).cmdOK, Qt::LeftButton);
    EXPECT_EQ(splash.lblVersion->text(), u"Version 1.0.6");
    EXPECT_EQ(splash.lblCopyright->text(), frmSplash::notice());
    EXPECT_EQ(splash.lblLicensedTo->text(), u"Licensed to");
}

TEST(About, ShowsItsTitleAndDescriptionWithTheFocusOnMenu)
{
    Program p;
    p.start();
    splashOf(p).action("mnuAbout")->trigger();
    const AboutView about = aboutOf(p);
    EXPECT_EQ(about.screen.caption(), u"About Payquill");
    EXPECT_EQ(about.lblTitle->text(), u"Payquill");
    EXPECT_EQ(about.lblDescription->text(),
        QStringLiteral("PAYQUILL is totally free. If you would like more features than it "
                       "provides, then visit our Website at ")
            + WebAddress::Maker
            + QStringLiteral(" and checkout the features of  TALLYSTONE, PURSEWARD or "
                             "COINWATCH."));
    // Focus is read through focusWidget, which does not need the window to be active.
    EXPECT_EQ(about.screen.focusWidget(), about.cmdOK);
    // Where the checkbook files are, beside the program or in the user's own data folder.
    EXPECT_EQ(control<QLabel>(about.screen, "lblDataFolder")->text(),
        QStringLiteral("Your checkbook files are kept in ") + p.files.folder());
}

// Each link, with the bytes of "Temp.url" as they stood when the browser was handed the address.
struct Link
{
    const char *name;
    // Takes the user's path to the link on a program that is already started.
    std::function<void(Program &)> follow;
    // A pointer to the expected address, dereferenced only when the test runs.
    const QString *address;
};

class Links : public ::testing::TestWithParam<Link>
{
};

TEST_P(Links, OpenTheirPageThroughAShortcutThatIsGoneAfterwards)
{
    const Link &link = GetParam();
    Program p;
    p.start();
    // A shortcut left from before, longer than the new one, is overwritten.
    p.writeFile(QStringLiteral("Temp.url"), QByteArray(300, 'x'));
    QByteArray shortcut;
    // onOpen runs when the browser is handed the address, the one moment the file can be read:
    // once the link has been followed, it is gone, as a check below requires.
    p.browser.onOpen = [&](const QString &) {
        QFile f(QDir(p.path).filePath(QStringLiteral("Temp.url")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        shortcut = f.readAll();
    };
    link.follow(p);
    // Exactly one page opened, the link's own; the byte check below relies on that address.
    ASSERT_EQ(p.browser.opened, std::vector<QString> { *link.address });
    // For an address A the file must hold exactly "[InternetShortcut]\r\nURL = A\r\n", with spaces
    // around the equals sign and CRLF line ends.
    EXPECT_EQ(shortcut, "[InternetShortcut]\r\nURL = " + link.address->toLatin1() + "\r\n");
    EXPECT_FALSE(QFile::exists(QDir(p.path).filePath(QStringLiteral("Temp.url"))));
    EXPECT_TRUE(p.messageBox.shown().empty());
}

void viaAbout(Program &p)
{
    splashOf(p).action("mnuAbout")->trigger();
    // The About screen's link is member 0 of the group cmdVisit.
    QTest::mouseClick(aboutOf(p).cmdVisit(0), Qt::LeftButton);
}

INSTANTIATE_TEST_SUITE_P(EveryLink, Links,
    ::testing::Values(
        Link { "Tallystone", [](Program &p) { splashOf(p).action("mnuTallystone")->trigger(); },
            &WebAddress::Tallystone },
        Link { "Coinwatch", [](Program &p) { splashOf(p).action("mnuCoinwatch")->trigger(); },
            &WebAddress::Coinwatch },
        Link { "Purseward", [](Program &p) { splashOf(p).action("mnuPurseward")->trigger(); },
            &WebAddress::Purseward },
        Link { "OrderForms", [](Program &p) { splashOf(p).action("mnuForms")->trigger(); },
            &WebAddress::Forms },
        Link { "VisitNow", viaAbout, &WebAddress::Maker }),
    RowName());

TEST(Links, AShortcutThatCannotBeWrittenIsReportedAndTheProgramGoesOn)
{
    Program p;
    p.start();
    // A folder where the shortcut should be cannot be opened as a file.
    QDir(p.path).mkdir(QStringLiteral("Temp.url"));
    // Set before the trigger, since the report appears while the action runs.
    p.messageBox.answerAllOk();
    splashOf(p).action("mnuTallystone")->trigger();
    EXPECT_TRUE(p.browser.opened.empty());
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_TRUE(p.messageBox.shown().front().text.contains(u"Temp.url"));
    // After the report the program stays on the splash.
    EXPECT_EQ(p.visible(), u"frmSplash");
}

// A "Temp.url" that is a link would have the shortcut written wherever it points.
TEST(Links, AShortcutNameThatIsALinkIsRefused)
{
    Program p;
    p.start();
    // The target lies in a separate temporary folder and does not exist yet; its absence
    // afterwards shows nothing was written through the link.
    const QString target = p.temporary.filePath(QStringLiteral("elsewhere.txt"));
    // Creates the link under the shortcut's name; the test stops here if the platform refuses,
    // since the rest would then test an ordinary missing file.
    ASSERT_TRUE(QFile::link(target, QDir(p.path).filePath(QStringLiteral("Temp.url"))));
    p.messageBox.answerAllOk();
    splashOf(p).action("mnuForms")->trigger();
    EXPECT_TRUE(p.browser.opened.empty());
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_TRUE(p.messageBox.shown().front().text.contains(u"Temp.url"));
    EXPECT_FALSE(QFile::exists(target));
}

} // namespace
