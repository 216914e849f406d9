// SPDX-License-Identifier: GPL-3.0-or-later
// The screens as a screen reader and a keyboard user meet them: every control named, the values
// to verify read with their captions, what a screen says without a dialog announced, Return and
// Esc on each frame, the focus where a frame starts, and every text readable on a light and on a
// dark desktop.
#include "Screens.h"

#include "frmAlignment.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPalette>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

using namespace Payquill;

namespace {

// Reads the accessible Name a screen reader announces, which may come from a caption rather than
// the widget's own text.
QString nameOf(QWidget *w)
{
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

// What a screen reader says with the control besides its name. (The description-changed event
// that makes it speak up is heard on the desktop's accessibility bus, by the end-to-end test.)
QString said(QWidget *w)
{
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
}

// A check typed into an active check entry screen and entered, on the verify frame.
CheckEntryView verifying(Program &p)
{
    // The check number 1001 passed here is the one the verify frame reads back as "Check No:
    // 1001".
    const CheckEntryView e = openCheckEntry(p, "1001");
    activate(e.screen);
    type(e, "Alpha Plumbing", "1234.56", "Pipes and valves");
    // Expense button 1 enters the typed check, which moves the screen to the verify frame
    // fraCheckImage.
    QTest::mouseClick(e.cmdExpense(1), Qt::LeftButton);
    EXPECT_EQ(shownFrame(e), u"fraCheckImage");
    return e;
}

TEST(Accessibility, TheVerifyFramesValuesAreReadWithTheirCaptions)
{
    Program p;
    const CheckEntryView e = verifying(p);
    // Each verify-frame value is paired with the exact text a screen reader should speak for it:
    // caption, colon, value.
    const struct
    {
        QWidget *value;
        const char *read;
    } values[] = {
        { e.lblBankName, "Bank Name: First Federal" },
        { e.lblAcctNo, "Account Number: 12345678" },
        { e.lblCheckNo, "Check No: 1001" },
        { e.lblPaidto, "Pay to the Order of: Alpha Plumbing" },
        { e.lblAmount, "Amount: $1,234.56" },
        { e.lblCategory, "Memo: Pipes and valves" },
    };
    // Each value takes the focus in reading order after Redo, and is named with its caption.
    e.cmdCancel->setFocus();
    // The loop tabs forward from Redo. The amount-in-words box sits in the tab chain between the
    // values, so the focus steps past it once; its own name is checked separately below.
    for (const auto &v : values) {
        QTest::keyClick(e.screen.focusWidget(), Qt::Key_Tab);
        if (e.screen.focusWidget() == e.txtConverted)
            QTest::keyClick(e.screen.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(e.screen.focusWidget(), v.value) << v.read;
        EXPECT_EQ(nameOf(v.value), QString::fromUtf8(v.read));
        // Plain labels normally take no focus. Each value must be focusable, or a keyboard user
        // could not reach it to hear it.
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(v.value)->state().focusable) << v.read;
    }
    EXPECT_EQ(nameOf(e.txtConverted), u"Amount in words");
    // Accept, where the focus lands, reads out the whole check.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(e.cmdPrint)->text(QAccessible::Description),
        u"Check No: 1001. Pay to the Order of: Alpha Plumbing. Amount: $1,234.56. Amount in words: "
        u"One Thousand Two Hundred Thirty Four DOLLARS and Fifty Six CENTS. Memo: Pipes and "
        u"valves. Bank Name: First Federal. Account Number: 12345678.");
}

// Every control the user can reach is named for what it is: by its own name, or by a caption
// tied to it (the labelled-by relation, which a combo box, named by its value, must have).
TEST(Accessibility, EveryControlOfEveryFrameIsNamed)
{
    Program p;
    p.writeSettings();
    const MainMenuView m = openMainMenu(p);
    // Walks every widget of one window, skipping hidden ones and those that belong to another
    // window, such as a child dialog. It counts a widget as reachable when it takes Tab focus or
    // is a picture label: empty text with a pixmap.
    const auto check = [](QWidget &window, const char *where) {
        for (QWidget *w : window.findChildren<QWidget *>()) {
            if (!w->isVisibleTo(&window) || w->window() != &window)
                continue;
            QAccessibleInterface *control = QAccessible::queryAccessibleInterface(w);
            const bool picture = qobject_cast<QLabel *>(w)
                && qobject_cast<QLabel *>(w)->text().isEmpty()
                && !qobject_cast<QLabel *>(w)->pixmap().isNull();
            if (!(w->focusPolicy() & Qt::TabFocus) && !picture)
                continue;
            // Qt's inner parts of a control (a spin box's text) are no control of their own.
            if (w->objectName().startsWith(u"qt_"))
                continue;
            const QString name = control->text(QAccessible::Name);
            const bool captioned = !control->relations(QAccessible::Label).isEmpty();
            // What the control holds, which names no control.
            QString value;
            if (auto *box = qobject_cast<QLineEdit *>(w))
                value = box->text();
            else if (auto *text = qobject_cast<QPlainTextEdit *>(w))
                value = text->toPlainText();
            else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
                value = spin->text();
            // A combo box, or any control whose name is only its contents, must have a labelled-by
            // caption. For example, a line edit holding "Rent" and named "Rent" fails unless a
            // label points to it. Any other control needs either a name or a caption.
            const bool byValue = qobject_cast<QComboBox *>(w) || (!name.isEmpty() && name == value);
            EXPECT_TRUE(byValue ? captioned : (!name.isEmpty() || captioned))
                << where << ": " << w->objectName().toStdString() << " is named \""
                << name.toStdString() << "\"";
        }
    };
    check(m.screen, "main menu");
    // Choosing routine 1 and pressing Goto shows the checkbook type frame.
    for (int routine : { 1 }) {
        m.optMainMenuSub(routine)->setChecked(true);
        QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
        check(m.screen, "checkbook type");
    }
    QTest::mouseClick(m.cmdBookInfo, Qt::LeftButton);
    check(m.screen, "checkbook information");
    // The routines tell what each does.
    EXPECT_NE(m.optMainMenuSub(1)->accessibleDescription(),
        QAccessible::queryAccessibleInterface(m.optMainMenuSub(0))->text(QAccessible::Description));

    // Each path uses its own Program, so it starts from a fresh state.
    Program q;
    q.start();
    check(splashOf(q).screen, "splash");
    splashOf(q).action("mnuAbout")->trigger();
    check(aboutOf(q).screen, "About");

    Program r;
    const CheckEntryView e = verifying(r);
    check(e.screen, "verify");
    QTest::mouseClick(e.cmdPrint, Qt::LeftButton);
    check(e.screen, "entry");
    QTest::mouseClick(e.cmdExpense(6), Qt::LeftButton);
    check(e.screen, "ready to print");

    Program h;
    check(openHistory(h).screen, "history");
}

TEST(Accessibility, MessagesShownWithoutADialogAreAnnounced)
{
    Program p;
    const CheckEntryView e = openCheckEntry(p);
    activate(e.screen);

    // A box left empty: the focus moves there, and the reader says why.
    const struct
    {
        const char *payee;
        const char *memo;
        // A pointer to a member lets each row name which box of the view should take the focus.
        QLineEdit *CheckEntryView::*box;
        const char *said;
    } empty[] = {
        { "", "Rent", &CheckEntryView::txtPayto, "Please fill in: Pay to the Order of." },
        { "Ann", "", &CheckEntryView::txtCategory, "Please fill in: Category/Memo." },
    };
    for (const auto &c : empty) {
        e.txtPayto->setText(QString::fromLatin1(c.payee));
        e.txtCategory->setText(QString::fromLatin1(c.memo));
        // A cost is typed so the blank payee or memo is the only thing missing. It is cleared at
        // the end of the loop so the next row does not type "55".
        QTest::keyClicks(e.txtCost, "5");
        QTest::mouseClick(e.cmdExpense(1), Qt::LeftButton);
        QLineEdit *box = e.*c.box;
        EXPECT_EQ(e.focusWidget(), box) << c.said;
        EXPECT_EQ(said(box), QString::fromLatin1(c.said));
        // Once the user moves on, the box no longer says it.
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_NE(e.focusWidget(), box) << c.said;
        // Once the focus leaves the box, its description must be empty again, so an old message is
        // never read.
        EXPECT_EQ(said(box), QString()) << c.said;
        e.txtCost->clear();
    }

    // The loading instructions, on Print Checks where the focus lands.
    enterAndAccept(e, "Ann", "5", "Rent");
    QTest::mouseClick(e.cmdExpense(6), Qt::LeftButton);
    // ASSERT here, because comparing the description of the wrong widget would be meaningless.
    ASSERT_EQ(e.focusWidget(), e.cmPrintSummary(0));
    EXPECT_TRUE(e.lblPrintSummary->text().startsWith(u"Load your First Check Form"));
    EXPECT_EQ(said(e.cmPrintSummary(0)), e.lblPrintSummary->text());

    // The count and total of the checks a search finds, where the user types.
    Program h;
    h.writeSettings();
    const HistoryView history = openHistory(h);
    activate(history.screen);
    QTest::keyClicks(history.txtSearch, "zz");
    // "zz" matches no check, so the totals read zero; the search box must say the same words.
    EXPECT_EQ(history.lblTotals->text(), u"0 checks, total $0.00");
    EXPECT_EQ(said(history.txtSearch), history.lblTotals->text());
}

// A key pressed where the focus is on no button of its own.
struct KeyCase
{
    // Each key case opens a state and returns the control to press in. "after" reads back a state
    // string, which is compared with "expected".
    const char *name;
    std::function<QWidget *(Program &)> open; // the control the key is pressed in
    Qt::Key key;
    std::function<QString(Program &)> after;
    const char *expected;
};

// Joins the visible window and the frame shown, for example "frmStartup/fraPayquill".
QString frameOfMenu(Program &p)
{
    return p.visible() + u'/' + shownFrame(mainMenuOf(p));
}
QString frameOfEntry(Program &p)
{
    return p.visible() + u'/' + shownFrame(checkEntryOf(p));
}

TEST(Keyboard, ReturnAndEscPressTheButtonsOfTheFrameShown)
{
    const KeyCase cases[] = {
        { "Return on the menu goes to the routine chosen",
            [](Program &p) -> QWidget * {
                p.writeSettings();
                return openMainMenu(p).optMainMenuSub(0);
            },
            Qt::Key_Return, frameOfEntry, "frmMain/fraMain" },
        { "Return on the checkbook type creates",
            [](Program &p) -> QWidget * { return openMainMenu(p).optCreate(1); }, Qt::Key_Return,
            frameOfMenu, "frmStartup/fraPrintChecks" },
        { "Esc on the checkbook type goes back to the menu",
            [](Program &p) -> QWidget * { return openMainMenu(p).optCreate(1); }, Qt::Key_Escape,
            frameOfMenu, "frmStartup/fraPayquill" },
        { "Return in the checkbook information accepts",
            [](Program &p) -> QWidget * {
                p.writeSettings();
                const MainMenuView m = openMainMenu(p);
                m.optMainMenuSub(1)->setChecked(true);
                QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
                QTest::mouseClick(m.cmdBookInfo, Qt::LeftButton);
                return m.txtCheckNo;
            },
            Qt::Key_Return, frameOfMenu, "frmStartup/fraPayquill" },
        { "Return in the memo box enters the check",
            [](Program &p) -> QWidget * {
                const CheckEntryView e = openCheckEntry(p);
                type(e, "Ann", "5", "Rent");
                return e.txtCategory;
            },
            Qt::Key_Return, frameOfEntry, "frmMain/fraCheckImage" },
        { "Esc on the entry frame is Menu",
            [](Program &p) -> QWidget * { return openCheckEntry(p).txtPayto; }, Qt::Key_Escape,
            [](Program &p) { return p.visible(); }, "frmSplash" },
        { "Return on a verified value accepts",
            [](Program &p) -> QWidget * { return verifying(p).lblAmount; }, Qt::Key_Return,
            [](Program &p) {
                // The count of checks entered tells Accept, which gives 1, from Redo, which gives
                // 0, since both return to fraMain.
                return frameOfEntry(p)
                    + QStringLiteral(" %1").arg(checkEntryOf(p).visit().checksEntered());
            },
            "frmMain/fraMain 1" },
        { "Esc on the verify frame is Redo",
            [](Program &p) -> QWidget * { return verifying(p).lblAmount; }, Qt::Key_Escape,
            [](Program &p) {
                return frameOfEntry(p)
                    + QStringLiteral(" %1").arg(checkEntryOf(p).visit().checksEntered());
            },
            "frmMain/fraMain 0" },
        { "Esc on the ready-to-print frame is Cancel Print",
            [](Program &p) -> QWidget * {
                const CheckEntryView e = openCheckEntry(p);
                enterAndAccept(e, "Ann", "5", "Rent");
                QTest::mouseClick(e.cmdExpense(6), Qt::LeftButton);
                // The key goes to the container of Shape2(0) on the ready-to-print frame, a spot
                // with no button of its own.
                return e.Shape2(0)->parentWidget();
            },
            Qt::Key_Escape, frameOfMenu, "frmStartup/fraPayquill" },
    };
    for (const auto &c : cases) {
        // A new Program per case, so no state carries from one key case into the next.
        Program p;
        QWidget *at = c.open(p);
        // The window is activated first so the focus and the key event actually reach it.
        activate(*at->window());
        at->setFocus();
        QTest::keyClick(at, c.key);
        // qWaitFor polls until the state matches or its timeout passes, in case the response to
        // the key is not immediate. The failure message shows the state actually reached.
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.after(p) == QString::fromLatin1(c.expected); }))
            << c.name << ": " << c.after(p).toStdString();
    }
}

// The focus lands on the selected routine or option, or on the first box of the frame shown.
TEST(Keyboard, TheFocusLandsWhereTheFrameShownStarts)
{
    const struct
    {
        const char *name;
        std::function<QWidget *(Program &)> open; // the control expected to have the focus
    } cases[] = {
        { "back from the Check History",
            [](Program &p) -> QWidget * {
                const HistoryView h = openHistory(p);
                QTest::mouseClick(h.cmdClose, Qt::LeftButton);
                return mainMenuOf(p).optMainMenuSub(0);
            } },
        { "back from Cancel Print",
            [](Program &p) -> QWidget * {
                const CheckEntryView e = openCheckEntry(p);
                enterAndAccept(e, "Ann", "5", "Rent");
                QTest::mouseClick(e.cmdExpense(6), Qt::LeftButton);
                QTest::mouseClick(e.cmPrintSummary(1), Qt::LeftButton);
                return mainMenuOf(p).optMainMenuSub(0);
            } },
        { "the checkbook type",
            [](Program &p) -> QWidget * {
                p.writeSettings();
                const MainMenuView m = openMainMenu(p);
                m.optMainMenuSub(1)->setChecked(true);
                QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
                return m.optCreate(1);
            } },
        { "the checkbook information",
            [](Program &p) -> QWidget * {
                p.writeSettings();
                const MainMenuView m = openMainMenu(p);
                m.optMainMenuSub(1)->setChecked(true);
                QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
                QTest::mouseClick(m.cmdBookInfo, Qt::LeftButton);
                return m.txtBankName;
            } },
    };
    for (const auto &c : cases) {
        Program p;
        QWidget *expected = c.open(p);
        // ASSERT before dereferencing the focus widget. The comparison is by object name, so a
        // freshly rebuilt view of the same control still matches.
        ASSERT_TRUE(expected->window()->focusWidget()) << c.name;
        EXPECT_EQ(expected->window()->focusWidget()->objectName(), expected->objectName())
            << c.name;
    }
}

TEST(Keyboard, CtrlQEndsTheProgramFromTheMainMenuAsItsCloseBoxDoes)
{
    Program p;
    p.writeSettings();
    const MainMenuView m = openMainMenu(p);
    activate(m.screen);
    // The key goes to whatever has the focus on the menu; the program must end exactly once.
    QTest::keyClick(m.focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(p.ends, 1);
}

// Every button has an access key, none twice in the frame that shows it.
TEST(Keyboard, EveryButtonHasAnAccessKeyOfItsOwn)
{
    // For each visible push button of the window, the first '&' marks the access key and a
    // character must follow it. Keys are upper-cased, so "&a" and "&A" clash. They are grouped by
    // the button's parent widget, so the same key may appear again in another frame.
    const auto keysOf = [](QWidget &window, const char *where) {
        std::map<QWidget *, QStringList> keys; // by frame
        for (QAbstractButton *b : window.findChildren<QAbstractButton *>()) {
            if (b->window() != &window || !b->isVisibleTo(&window)
                || !qobject_cast<QPushButton *>(b))
                continue;
            const qsizetype amp = b->text().indexOf(u'&');
            EXPECT_TRUE(amp >= 0 && amp + 1 < b->text().size())
                << where << ": " << b->objectName().toStdString() << " \""
                << b->text().toStdString() << "\" has no access key";
            // Without this, an index of -1 would make mid() take the first letter of the text as
            // if it were the key.
            if (amp < 0)
                continue;
            QStringList &frame = keys[b->parentWidget()];
            const QString key = b->text().mid(amp + 1, 1).toUpper();
            EXPECT_FALSE(frame.contains(key)) << where << ": Alt+" << key.toStdString() << " twice";
            frame << key;
        }
    };
    Program p;
    p.writeSettings();
    p.start();
    keysOf(splashOf(p).screen, "splash");
    splashOf(p).action("mnuAbout")->trigger();
    keysOf(aboutOf(p).screen, "About");

    Program q;
    const CheckEntryView e = verifying(q);
    keysOf(e.screen, "verify");
    QTest::mouseClick(e.cmdPrint, Qt::LeftButton);
    keysOf(e.screen, "entry");
    QTest::mouseClick(e.cmdExpense(6), Qt::LeftButton);
    keysOf(e.screen, "ready to print");
    // The alignment dialog is a child of the entry screen, found by its type; reject closes it
    // before the next Program.
    QTest::mouseClick(control<QPushButton>(e.screen, "cmdAlignment"), Qt::LeftButton);
    frmAlignment *alignment = e.screen.findChild<frmAlignment *>();
    ASSERT_NE(alignment, nullptr);
    keysOf(*alignment, "alignment");
    alignment->reject();

    Program r;
    r.writeSettings();
    const MainMenuView m = openMainMenu(r);
    keysOf(m.screen, "menu");
    m.optMainMenuSub(1)->setChecked(true);
    QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
    keysOf(m.screen, "checkbook type");
    QTest::mouseClick(m.cmdBookInfo, Qt::LeftButton);
    keysOf(m.screen, "checkbook information");

    Program h;
    keysOf(openHistory(h).screen, "history");
}

// WCAG 2's contrast, worked out here on its own.
double contrast(const QColor &a, const QColor &b)
{
    // WCAG relative luminance: each sRGB channel is linearised, then weighted 0.2126, 0.7152 and
    // 0.0722. The ratio is (lighter + 0.05) / (darker + 0.05), from 1 to 21. Black on white is
    // 1.05 / 0.05 = 21. Black on (240,240,240) is about 0.921 / 0.05, roughly 18.4.
    const auto l = [](const QColor &c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double x = l(a) + 0.05;
    const double y = l(b) + 0.05;
    // Dividing the larger by the smaller makes the result at least 1, whatever the order of the
    // arguments.
    return x > y ? x / y : y / x;
}

QPalette classicLight()
{
    // Qt's one-colour constructor derives the window and other roles from this button grey. The
    // text roles are then set explicitly.
    QPalette p(QColor(240, 240, 240));
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0, 0, 128));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::BrightText, Qt::white);
    return p;
}

QPalette dark()
{
    // The two-colour constructor takes the button colour first, then the window colour. For
    // example, text 230 on base 30 gives a contrast of about 13.3.
    QPalette p(QColor(60, 60, 63), QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::AlternateBase, QColor(40, 40, 43));
    p.setColor(QPalette::Highlight, QColor(38, 79, 120));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::BrightText, QColor(255, 80, 80));
    p.setColor(QPalette::Link, QColor(86, 156, 214));
    return p;
}

// The desktop's palette while a test runs.
class DesktopPalette
{
public:
    // Saves the application palette and installs the given one. The destructor restores it even
    // when an ASSERT returns early, so later tests see the original palette.
    explicit DesktopPalette(const QPalette &palette)
        : m_was(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~DesktopPalette() { QApplication::setPalette(m_was); }

private:
    QPalette m_was;
};

// Each text of the window against what it is drawn on, by the colours the widget uses, and as
// drawn: in the window's picture, the text's strongest pixel against the label's background.
void expectReadable(QWidget &window, const std::string &where)
{
    // The window is grabbed once, before the loop, and every label below is read from this one
    // picture.
    const QImage shot = window.grab().toImage();
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (w->window() != &window || !w->isVisibleTo(&window))
            continue;
        const QPalette &pal = w->palette();
        QPalette::ColorRole text = QPalette::NoRole;
        QPalette::ColorRole back = QPalette::NoRole;
        auto *label = qobject_cast<QLabel *>(w);
        // Labels with text, radio buttons and titled group boxes draw their foreground on Window.
        // Push buttons draw ButtonText on Button. Text boxes and item views draw Text on Base. Any
        // other widget is skipped.
        if ((label && !label->text().isEmpty()) || qobject_cast<QRadioButton *>(w)
            || (qobject_cast<QGroupBox *>(w) && !qobject_cast<QGroupBox *>(w)->title().isEmpty())) {
            text = w->foregroundRole();
            back = QPalette::Window;
        } else if (qobject_cast<QPushButton *>(w)) {
            text = QPalette::ButtonText;
            back = QPalette::Button;
        } else if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)
            || qobject_cast<QAbstractItemView *>(w)) {
            text = QPalette::Text;
            back = QPalette::Base;
        }
        if (text == QPalette::NoRole)
            continue;
        const QColor fg = pal.color(QPalette::Active, text);
        const QColor bg = pal.color(QPalette::Active, back);
        // 4.5 is the WCAG minimum contrast for normal-size text.
        EXPECT_GE(contrast(fg, bg), 4.5)
            << where << ": " << w->objectName().toStdString() << " " << fg.name().toStdString()
            << " on " << bg.name().toStdString();
        if (!label)
            continue;
        // In the picture: the most common colour is the background, the text's darkest or
        // lightest pixel its ink.
        const QRect r = label->contentsRect().translated(label->mapTo(&window, QPoint()));
        std::map<QRgb, int> counts;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ++counts[shot.pixel(x, y)];
        // The most frequent colour is taken as the background. Because the comparison is strict, a
        // tie keeps the colour that comes first in the map's order.
        QRgb shown = counts.begin()->first;
        for (const auto &[colour, n] : counts)
            if (n > counts[shown])
                shown = colour;
        // Starting at 1, the contrast of a colour with itself, a label drawn in one colour only
        // scores 1 and fails.
        double strongest = 1;
        for (const auto &[colour, n] : counts)
            strongest = std::max(strongest, contrast(QColor(colour), QColor(shown)));
        EXPECT_GE(strongest, 4.5) << where << ": " << label->objectName().toStdString()
                                  << " as drawn, on " << QColor(shown).name().toStdString();
    }
}

// Every screen and frame, shown in turn.
void walkEveryScreen(const std::function<void(QWidget &, const std::string &)> &look)
{
    // One Program is walked in order, splash to history. The menu view m stays valid across the
    // frames it switches between.
    Program p;
    p.start();
    look(splashOf(p).screen, "splash");
    splashOf(p).action("mnuAbout")->trigger();
    look(aboutOf(p).screen, "About");
    QTest::mouseClick(aboutOf(p).cmdOK, Qt::LeftButton);
    QTest::mouseClick(splashOf(p).cmdContinue, Qt::LeftButton);
    const MainMenuView m = mainMenuOf(p);
    look(m.screen, "checkbook type");
    QTest::mouseClick(m.cmdBookInfo, Qt::LeftButton);
    look(m.screen, "checkbook information");
    // The bank details are filled in so Accept leads on to the menu.
    m.txtBankName->setText(QStringLiteral("First Federal"));
    m.txtAcctNo->setText(QStringLiteral("12345678"));
    m.txtCheckNo->setText(QStringLiteral("101"));
    QTest::mouseClick(m.cmdAccept, Qt::LeftButton);
    look(m.screen, "menu");
    QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
    const CheckEntryView e = checkEntryOf(p);
    look(e.screen, "entry");
    type(e, "Ann", "1234.56", "Rent");
    QTest::mouseClick(e.cmdExpense(1), Qt::LeftButton);
    look(e.screen, "verify");
    QTest::mouseClick(e.cmdPrint, Qt::LeftButton);
    QTest::mouseClick(e.cmdExpense(6), Qt::LeftButton);
    look(e.screen, "ready to print");
    QTest::mouseClick(e.cmPrintSummary(1), Qt::LeftButton);
    // Routine 2 with Goto opens the check history.
    m.optMainMenuSub(2)->setChecked(true);
    QTest::mouseClick(m.cmdGoto, Qt::LeftButton);
    look(historyOf(p).screen, "history");
}

TEST(Colours, EveryTextReadsOnALightAndADarkDesktop)
{
    for (const auto &[name, palette] :
        { std::pair { "light", classicLight() }, std::pair { "dark", dark() } }) {
        // The palette is restored at the end of each iteration, before the next one is installed.
        const DesktopPalette desktop(palette);
        walkEveryScreen([&](QWidget &screen, const std::string &where) {
            // name is a const char*. Adding " " to where first makes a std::string; name + " "
            // alone would try to add two pointers.
            expectReadable(screen, name + (" " + where));
        });
    }
}

// A colour the screens design keeps it where it reads, and gives way where it does not.
TEST(Colours, ADesignedColourStaysWhereItReads)
{
    const QColor darkRed(192, 0, 0);
    // In the light palette, the designed notice and amount colours stay. In the dark one, both
    // give way to the palette's window text.
    const struct
    {
        const char *name;
        QPalette atStart;
        QColor notice; // the splash's notice
        QColor amount; // the verify frame's amount, in the highlight colour
    } cases[] = {
        { "light", classicLight(), darkRed, QColor(0, 0, 128) },
        { "dark", dark(), dark().color(QPalette::WindowText), dark().color(QPalette::WindowText) },
    };
    for (const auto &c : cases) {
        // The palette is in place before either Program is created, so both sets of screens are
        // built under it.
        const DesktopPalette desktop(c.atStart);
        // p supplies the verify frame and q the splash. Both stay alive while their colours are
        // compared.
        Program p;
        const CheckEntryView e = verifying(p);
        Program q;
        q.start();
        QLabel *notice = control<QLabel>(splashOf(q).screen, "lblRunning");
        EXPECT_EQ(notice->palette().color(notice->foregroundRole()), c.notice) << c.name;
        EXPECT_EQ(e.lblAmount->palette().color(e.lblAmount->foregroundRole()), c.amount) << c.name;
    }
}

} // namespace
