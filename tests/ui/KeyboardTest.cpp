// SPDX-License-Identifier: GPL-3.0-or-later
#include "Screens.h"

#include "ui/checkentry/frmMain.h"
#include "ui/mainmenu/frmStartup.h"
#include "ui/splash/frmSplash.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Payquill;

namespace {

// The check entry screen, active as for a user at the keyboard.
CheckEntryView openActiveCheckEntry(Program &p)
{
    const CheckEntryView entry = openCheckEntry(p);
    activate(entry.screen);
    return entry;
}

QStringList tabThrough(QWidget &window, int presses)
{
    QStringList visited { window.focusWidget()->objectName() };
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
        visited << window.focusWidget()->objectName();
    }
    return visited;
}

TEST(Keyboard, TabFollowsTheDesignedOrderPastDisabledButtons)
{
    Program p;
    const CheckEntryView e = openActiveCheckEntry(p);
    EXPECT_EQ(tabThrough(e.screen, 5),
        (QStringList {
            "txtPayto", "txtCost", "txtCategory", "cmdExpense(1)", "cmdExpense(0)", "txtPayto" }));
}

TEST(Keyboard, AccessKeysPressTheirButtons)
{
    Program p;
    const CheckEntryView e = openActiveCheckEntry(p);
    e.txtPayto->setText(QStringLiteral("Ann"));
    QTest::keyClicks(e.txtCost, "5");
    e.txtCategory->setText(QStringLiteral("Rent"));
    // A button pressed by its access key shows itself pressed for a moment before it acts.
    QTest::keyClick(&e.screen, Qt::Key_E, Qt::AltModifier); // &Enter
    EXPECT_TRUE(QTest::qWaitFor([&] { return e.fraCheckImage->isVisible(); }));
    QTest::keyClick(&e.screen, Qt::Key_R, Qt::AltModifier); // &Redo
    EXPECT_TRUE(QTest::qWaitFor([&] { return e.fraMain->isVisible(); }));
    QTest::keyClick(&e.screen, Qt::Key_M, Qt::AltModifier); // &Menu
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.visible() == u"frmSplash"; }));
}

TEST(Keyboard, EnterPressesTheFocusedButton)
{
    Program p;
    const CheckEntryView e = openActiveCheckEntry(p);
    e.txtPayto->setText(QStringLiteral("Ann"));
    QTest::keyClicks(e.txtCost, "5");
    e.txtCategory->setText(QStringLiteral("Rent"));
    e.cmdExpense(1)->setFocus();
    QTest::keyClick(e.cmdExpense(1), Qt::Key_Return);
    ASSERT_TRUE(e.fraCheckImage->isVisible());
    // Enter shows the check with the focus on Accept, so a second Enter accepts it.
    QTest::keyClick(e.cmdPrint, Qt::Key_Return);
    EXPECT_EQ(e.visit().ChecksEntered(), 1);
    EXPECT_TRUE(e.fraMain->isVisible());
}

} // namespace
