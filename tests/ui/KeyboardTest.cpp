// SPDX-License-Identifier: GPL-3.0-or-later
#include "Screens.h"

#include "frmMain.h"
#include "frmSplash.h"
#include "frmStartup.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <vector>

using namespace Payquill;

namespace {

// The check entry screen, active as for a user at the keyboard.
CheckEntryView openActiveCheckEntry(Program &p)
{
    const CheckEntryView entry = openCheckEntry(p);
    activate(entry.screen);
    return entry;
}

// Returns the object name of the focused control first and again after each Tab, so presses Tabs
// give presses + 1 names. Each Tab goes to whatever holds the focus at that moment, as a user's
// key would. A null focusWidget at any step would crash, so the screen must already have a focused
// control.
QStringList tabThrough(QWidget &window, int presses)
{
    QStringList visited { window.focusWidget()->objectName() };
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
        visited << window.focusWidget()->objectName();
    }
    return visited;
}

// Six Tabs from the payee box visit seven names, and the last being the payee box again shows that
// Tab wraps around the screen. The summary, cancel and other expense buttons in the full order
// below are passed over here, since on a fresh check they do not take the focus.
TEST(Keyboard, TabFollowsTheDesignedOrderPastDisabledButtons)
{
    Program p;
    // Keyboard focus and Alt access keys go to the active window, so the screen is activated
    // before any key is sent.
    const CheckEntryView e = openActiveCheckEntry(p);
    EXPECT_EQ(tabThrough(e.screen, 6),
        (QStringList { "txtPayto", "txtCost", "txtCategory", "cmdExpense(1)", "cmdImport",
            "cmdExpense(0)", "txtPayto" }));
}

// The controls that take the focus, in the order Tab visits them, from the screen's first.
QStringList tabOrder(QWidget &first)
{
    // Walks Qt's circular focus chain from first until it comes back to first, so first is listed
    // once. Unlike tabThrough, this list includes disabled and hidden controls, because
    // nextInFocusChain does not look at whether a widget is enabled or visible.
    QStringList names;
    QWidget *w = &first;
    do {
        const QString name = w->objectName();
        // Widgets that Qt creates for itself carry names that begin with qt_. Those, unnamed
        // widgets and widgets that never take the focus are left out, so only the designed
        // controls are compared.
        if (w->focusPolicy() != Qt::NoFocus && !name.isEmpty() && !name.startsWith(u"qt_"))
            names << name;
        w = w->nextInFocusChain();
    } while (w != &first);
    return names;
}

// Every control of a screen, in whichever frame, comes in the order of its tab index; a shown
// screen starts on its first control that shows.
TEST(Keyboard, EachScreenTabsThroughItsControlsInTheirTabIndexOrder)
{
    // name labels failures, open builds the screen inside the given Program, focused is the
    // control that should hold the focus once the screen is shown, and order is the full tab order
    // starting from its first control.
    const struct
    {
        const char *name;
        std::function<QWidget &(Program &)> open;
        const char *focused;
        QStringList order;
    } screens[] = {
        { "splash",
            [](Program &p) -> QWidget & {
                p.start();
                return splashOf(p).screen;
            },
            "cmdContinue", { "cmdContinue" } },
        { "About",
            [](Program &p) -> QWidget & {
                p.start();
                // The About screen is reached only through the splash screen's menu action, so the
                // program is started first.
                splashOf(p).action("mnuAbout")->trigger();
                return aboutOf(p).screen;
            },
            "cmdOK", { "cmdOK", "cmdVisit(0)" } },
        { "main menu",
            [](Program &p) -> QWidget & {
                // With saved settings the menu opens on its main frame, not on the first-run
                // creation frame. That is why the focus starts on optMainMenuSub(0) even though
                // the order begins with txtBankName in another frame.
                p.writeSettings();
                return openMainMenu(p).screen;
            },
            "optMainMenuSub(0)",
            { "txtBankName", "txtAcctNo", "cboChecks", "lstCheckStyle", "txtCheckNo", "cmdAccept",
                "cmdBookInfo", "optCreate(1)", "optCreate(0)", "optMainMenuSub(0)", "cmdGoto",
                "optMainMenuSub(1)", "optMainMenuSub(2)", "cmdAlignment", "chkProtect",
                "cboCheckbook", "cmdNewCheckbook", "cmdRename", "cmdDeleteCheckbook" } },
        { "check entry", [](Program &p) -> QWidget & { return openCheckEntry(p).screen; },
            "txtPayto",
            // The verify frame's values come in reading order, so each can be read.
            { "txtPayto", "txtCost", "txtCategory", "cmPrintSummary(0)", "cmPrintSummary(1)",
                "cmdExpense(1)", "cmdImport", "cmdExpense(6)", "cmdExpense(0)", "cmdCancel",
                "lblBankName", "lblAcctNo", "lblCheckNo", "lblPaidto", "lblAmount", "txtConverted",
                "lblCategory", "cmdPrint", "cmdPreview", "cmdAlignment" } },
    };
    // Each screen gets a fresh Program, so state left by one screen cannot change the next.
    for (const auto &s : screens) {
        Program p;
        QWidget &screen = s.open(p);
        // This is an ASSERT so that a screen with no focused control stops before the next line
        // dereferences it.
        ASSERT_TRUE(screen.focusWidget()) << s.name;
        EXPECT_EQ(screen.focusWidget()->objectName().toStdString(), s.focused) << s.name;
        // The walk starts from the first control in the expected order, not from the focused one.
        // Both sides are compared as one space-joined string so that a mismatch prints the whole
        // order at once.
        EXPECT_EQ(tabOrder(*control(screen, s.order.front())).join(u' ').toStdString(),
            s.order.join(u' ').toStdString())
            << s.name;
    }
}

TEST(Keyboard, AccessKeysPressTheirButtons)
{
    Program p;
    const CheckEntryView e = openActiveCheckEntry(p);
    // Payee, amount and category are filled so that Enter has a complete check to show.
    e.txtPayto->setText(QStringLiteral("Ann"));
    QTest::keyClicks(e.txtCost, "5");
    e.txtCategory->setText(QStringLiteral("Rent"));
    // A button pressed by its access key shows itself pressed for a moment before it acts.
    QTest::keyClick(&e.screen, Qt::Key_E, Qt::AltModifier); // &Enter
    // qWaitFor polls until the frame appears or its timeout passes, which allows for the moment
    // the button spends shown as pressed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return e.fraCheckImage->isVisible(); }));
    QTest::keyClick(&e.screen, Qt::Key_R, Qt::AltModifier); // &Redo
    // Alt+R on the check image goes back to the entry frame.
    EXPECT_TRUE(QTest::qWaitFor([&] { return e.fraMain->isVisible(); }));
    QTest::keyClick(&e.screen, Qt::Key_M, Qt::AltModifier); // &Menu
    // Alt+M leaves check entry. p.visible() names the form on screen, here the splash screen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.visible() == u"frmSplash"; }));
}

TEST(Keyboard, EnterPressesTheFocusedButton)
{
    Program p;
    const CheckEntryView e = openActiveCheckEntry(p);
    e.txtPayto->setText(QStringLiteral("Ann"));
    QTest::keyClicks(e.txtCost, "5");
    e.txtCategory->setText(QStringLiteral("Rent"));
    // Return acts on the focused button, so the focus is placed on it explicitly.
    e.cmdExpense(1)->setFocus();
    QTest::keyClick(e.cmdExpense(1), Qt::Key_Return);
    // Return acts at once, so the frame is checked without waiting.
    ASSERT_TRUE(e.fraCheckImage->isVisible());
    // Enter shows the check with the focus on Accept, so a second Enter accepts it.
    QTest::keyClick(e.cmdPrint, Qt::Key_Return);
    // A count of exactly 1 shows that the second Return accepted the check once and did not also
    // start a new one.
    EXPECT_EQ(e.visit().checksEntered(), 1);
    EXPECT_TRUE(e.fraMain->isVisible());
}

// Shift+Tab back into the amount selects it all, as Qt does; what is typed then replaces it.
TEST(Keyboard, AnAmountTypedOverTheSelectedAmountReplacesIt)
{
    // typed is what the user enters, shown is the formatted amount on the check image, and words
    // is the amount written out. The doubled space in the second words string is part of the
    // expected text.
    const struct
    {
        const char *typed;
        const char *shown;
        const char *words;
    } cases[] = {
        { "98765.43", "$98,765.43",
            "Ninety Eight Thousand Seven Hundred Sixty Five DOLLARS and Forty Three CENTS" },
        { "500.00", "$500.00", "Five Hundred  DOLLARS and NO CENTS" },
    };
    for (const auto &c : cases) {
        Program p;
        const CheckEntryView e = openActiveCheckEntry(p);
        QTest::keyClicks(e.txtPayto, "Ann");
        // Tab moves the focus on as a user would, so the typing really goes through each box in
        // turn.
        QTest::keyClick(e.txtPayto, Qt::Key_Tab);
        QTest::keyClicks(e.txtCost, "12.34");
        QTest::keyClick(e.txtCost, Qt::Key_Tab);
        QTest::keyClicks(e.txtCategory, "Rent");
        // Shift+Tab from the category box returns to the amount box, which should now have all of
        // "12.34" selected.
        QTest::keyClick(e.txtCategory, Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(e.focusWidget(), e.txtCost) << c.typed;
        EXPECT_EQ(e.txtCost->selectedText(), u"12.34") << c.typed;
        QTest::keyClicks(e.txtCost, c.typed);
        // The box holding exactly the typed text, and not "12.34" followed by it, shows the
        // selection was replaced.
        EXPECT_EQ(e.txtCost->text(), QString::fromLatin1(c.typed));
        QTest::keyClick(&e.screen, Qt::Key_E, Qt::AltModifier); // &Enter
        ASSERT_TRUE(QTest::qWaitFor([&] { return e.fraCheckImage->isVisible(); })) << c.typed;
        EXPECT_EQ(e.lblAmount->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(e.txtConverted->toPlainText(), QString::fromLatin1(c.words));
        QTest::keyClick(e.cmdPrint, Qt::Key_Return); // Accept
        // After Accept the register file holds the amount as typed, left-justified in 15 bytes
        // from offset 55. For example, "500.00" is followed by nine spaces.
        EXPECT_EQ(readFile(QDir(p.path).filePath(QStringLiteral("TempRegister.txt"))).mid(55, 15),
            QByteArray(c.typed).leftJustified(15, ' '));
    }
}

// Keys pressed in the amount box: a text typed, or a key with its modifiers.
struct Press
{
    // A non-null typed means the text is typed; otherwise key is sent with modifiers.
    const char *typed = nullptr;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
Press typing(const char *text)
{
    // key stays Qt::Key_unknown, but it is never sent because typed is set.
    return { text };
}
Press key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // typed is null, so the loop below sends this key rather than typing text.
    return { nullptr, k, modifiers };
}

// The editing keys and shortcuts work in the amount box as in any text box; what they put in is
// held to the amount's rule.
TEST(Keyboard, TheAmountBoxEditsAsAnyTextBox)
{
    // Builds a Ctrl+key press for the shortcut cases.
    const auto ctrl = [](Qt::Key k) { return key(k, Qt::ControlModifier); };
    const struct
    {
        const char *name;
        // Each case works on "12.34" in the amount box. For example, "Shift+Home and type": Left
        // puts the cursor before the 4, Shift+Home selects "12.3", and typing 7 replaces it,
        // leaving "74".
        std::vector<Press> presses; // after typing 12.34
        const char *after;
        // refused means the edit should bring exactly one message box; otherwise none should
        // appear. In "End and a third decimal" a third decimal is dropped without any message, so
        // refused is false even though the text is unchanged.
        bool refused;
    } cases[] = {
        { "Ctrl+A and type", { ctrl(Qt::Key_A), typing("500.00") }, "500.00", false },
        { "Ctrl+A and Backspace", { ctrl(Qt::Key_A), key(Qt::Key_Backspace) }, "", false },
        { "Ctrl+A and Delete", { ctrl(Qt::Key_A), key(Qt::Key_Delete) }, "", false },
        { "Home and Delete", { key(Qt::Key_Home), key(Qt::Key_Delete) }, "2.34", false },
        { "Delete the point",
            { key(Qt::Key_Home), key(Qt::Key_Right), key(Qt::Key_Right), key(Qt::Key_Delete) },
            "1234", false },
        { "Home and type", { key(Qt::Key_Home), typing("5") }, "512.34", false },
        { "End and a third decimal", { key(Qt::Key_Home), key(Qt::Key_End), typing("5") }, "12.34",
            false },
        { "Shift+Home and type",
            { key(Qt::Key_Left), key(Qt::Key_Home, Qt::ShiftModifier), typing("7") }, "74", false },
        { "undo", { ctrl(Qt::Key_A), typing("9"), ctrl(Qt::Key_Z) }, "12.34", false },
        { "undo and redo",
            { ctrl(Qt::Key_A), typing("9"), ctrl(Qt::Key_Z),
                key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier) },
            "9", false },
        { "cut", { ctrl(Qt::Key_A), ctrl(Qt::Key_X) }, "", false },
        { "cut and paste back", { ctrl(Qt::Key_A), ctrl(Qt::Key_X), ctrl(Qt::Key_V) }, "12.34",
            false },
        { "copy and paste over",
            { key(Qt::Key_Left, Qt::ShiftModifier), key(Qt::Key_Left, Qt::ShiftModifier),
                ctrl(Qt::Key_C), key(Qt::Key_Home), key(Qt::Key_Right, Qt::ShiftModifier),
                key(Qt::Key_Right, Qt::ShiftModifier), ctrl(Qt::Key_V) },
            "34.34", false },
        { "copy and paste at the end",
            { ctrl(Qt::Key_A), ctrl(Qt::Key_C), key(Qt::Key_End), ctrl(Qt::Key_V) }, "12.34",
            true },
        // Undo takes back what was typed before: the refused paste left no step behind.
        { "undo after a refused paste",
            { ctrl(Qt::Key_A), ctrl(Qt::Key_C), typing("9."), ctrl(Qt::Key_V), ctrl(Qt::Key_Z) },
            "12.34", true },
    };
    for (const auto &c : cases) {
        Program p;
        // A refused edit shows a message box, which is answered OK so that it does not wait for a
        // user.
        p.messageBox.answerAllOk();
        const CheckEntryView e = openActiveCheckEntry(p);
        // Tab from the empty payee box puts the focus in the amount box.
        QTest::keyClick(e.txtPayto, Qt::Key_Tab);
        QTest::keyClicks(e.txtCost, "12.34");
        for (const Press &press : c.presses) {
            if (press.typed)
                QTest::keyClicks(e.txtCost, press.typed);
            else
                QTest::keyClick(e.txtCost, press.key, press.modifiers);
        }
        EXPECT_EQ(e.txtCost->text(), QString::fromLatin1(c.after)) << c.name;
        // Pending events are processed first, so a message the refusal brings is shown before the
        // count is taken.
        QCoreApplication::processEvents();
        // 1u and 0u are unsigned to match the type of size().
        EXPECT_EQ(p.messageBox.shown().size(), c.refused ? 1u : 0u) << c.name;
    }
}

} // namespace
