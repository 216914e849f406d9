// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Harness.h"
#include "frmAbout.h"
#include "frmHistory.h"
#include "frmMain.h"
#include "frmSplash.h"
#include "frmStartup.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace Payquill {

// The checks waiting to print, in the data folder.
inline const QString Register = QStringLiteral("TempRegister.txt");

// The screens as a test meets them: their controls found by object name, as a user's tools
// find them ("cmdExpense(1)" is member 1 of the group cmdExpense).
template<class W = QWidget> W *control(const QObject &screen, const QString &name)
{
    // findChild searches the whole subtree, not only direct children, so a control inside a group
    // box is found by its object name alone.
    W *found = screen.findChild<W *>(name);
    // EXPECT_NE records a failure but lets the test go on, so a missing name hands nullptr to the
    // caller while the test keeps running.
    EXPECT_NE(found, nullptr) << "no control " << name.toStdString();
    return found;
}
template<class W = QWidget> W *member(const QObject &screen, const char *group, int index)
{
    // Builds the name as group(index): member(screen, "cmdExpense", 1) looks up "cmdExpense(1)".
    // The index is printed as a plain integer, so index 0 gives "(0)".
    return control<W>(screen, QStringLiteral("%1(%2)").arg(QLatin1String(group)).arg(index));
}

// Each view binds to a live screen and fetches its named controls once, in its member
// initializers; the indexed accessors search again on every call.
struct SplashView
{
    explicit SplashView(frmSplash &s)
        : screen(s)
    { }
    // Must stay declared before the control pointers: default member initializers run in
    // declaration order, so screen is bound before they call control. The same order holds in each
    // view below.
    frmSplash &screen;
    QLabel *lblVersion = control<QLabel>(screen, "lblVersion");
    QLabel *lblCopyright = control<QLabel>(screen, "lblCopyright");
    QLabel *lblLicensedTo = control<QLabel>(screen, "lblLicensedTo");
    QPushButton *cmdContinue = control<QPushButton>(screen, "cmdContinue");
    // Actions go through the same findChild search as widgets, so an action is found only when it
    // is a descendant of the screen object.
    QAction *action(const char *name) const { return control<QAction>(screen, name); }
    QLabel *Image1(int i) const { return member<QLabel>(screen, "Image1", i); }
};

struct AboutView
{
    explicit AboutView(frmAbout &s)
        : screen(s)
    { }
    frmAbout &screen;
    QLabel *lblTitle = control<QLabel>(screen, "lblTitle");
    QLabel *lblDescription = control<QLabel>(screen, "lblDescription");
    QPushButton *cmdOK = control<QPushButton>(screen, "cmdOK");
    QPushButton *cmdVisit(int i) const { return member<QPushButton>(screen, "cmdVisit", i); }
};

struct MainMenuView
{
    explicit MainMenuView(frmStartup &s)
        : screen(s)
    { }
    frmStartup &screen;
    QGroupBox *fraPayquill = control<QGroupBox>(screen, "fraPayquill");
    QGroupBox *fraCreate = control<QGroupBox>(screen, "fraCreate");
    QGroupBox *fraPrintChecks = control<QGroupBox>(screen, "fraPrintChecks");
    QPushButton *cmdGoto = control<QPushButton>(screen, "cmdGoto");
    QPushButton *cmdBookInfo = control<QPushButton>(screen, "cmdBookInfo");
    QPushButton *cmdAccept = control<QPushButton>(screen, "cmdAccept");
    QLineEdit *txtBankName = control<QLineEdit>(screen, "txtBankName");
    QLineEdit *txtAcctNo = control<QLineEdit>(screen, "txtAcctNo");
    QLineEdit *txtCheckNo = control<QLineEdit>(screen, "txtCheckNo");
    QComboBox *cboChecks = control<QComboBox>(screen, "cboChecks");
    QListWidget *lstCheckStyle = control<QListWidget>(screen, "lstCheckStyle");
    QGroupBox *fraCheckbook = control<QGroupBox>(screen, "fraCheckbook");
    QComboBox *cboCheckbook = control<QComboBox>(screen, "cboCheckbook");
    QPushButton *cmdNewCheckbook = control<QPushButton>(screen, "cmdNewCheckbook");
    QPushButton *cmdRename = control<QPushButton>(screen, "cmdRename");
    QPushButton *cmdDeleteCheckbook = control<QPushButton>(screen, "cmdDeleteCheckbook");
    // The checkbooks the combo box offers, in its order.
    QStringList checkbooks() const
    {
        QStringList names;
        // Reads item texts by index, top to bottom; an empty combo box gives an empty list.
        for (int i = 0; i < cboCheckbook->count(); ++i)
            names << cboCheckbook->itemText(i);
        return names;
    }
    // Chooses a checkbook in the combo box as the user does.
    void chooseCheckbook(int index) const
    {
        // setCurrentIndex alone emits currentIndexChanged but not activated, which Qt sends only
        // for a user's choice; emitting activated by hand afterwards makes the screen react as to
        // a real pick, with the index already current.
        cboCheckbook->setCurrentIndex(index);
        emit cboCheckbook->activated(index);
    }
    QRadioButton *optMainMenuSub(int i) const
    {
        return member<QRadioButton>(screen, "optMainMenuSub", i);
    }
    QRadioButton *optCreate(int i) const { return member<QRadioButton>(screen, "optCreate", i); }
    QLabel *Image1(int i) const { return member<QLabel>(screen, "Image1", i); }
    // QWidget::focusWidget gives the last child of the screen that setFocus was called on, so
    // focus can be checked without the window being active.
    QWidget *focusWidget() const { return screen.focusWidget(); }
};

struct CheckEntryView
{
    explicit CheckEntryView(frmMain &s)
        : screen(s)
    { }
    frmMain &screen;
    QGroupBox *fraMain = control<QGroupBox>(screen, "fraMain");
    QGroupBox *fraCheckImage = control<QGroupBox>(screen, "fraCheckImage");
    QGroupBox *fraPrintSummary = control<QGroupBox>(screen, "fraPrintSummary");
    QLabel *lblCheck = control<QLabel>(screen, "lblCheck");
    QLineEdit *txtPayto = control<QLineEdit>(screen, "txtPayto");
    QLineEdit *txtCost = control<QLineEdit>(screen, "txtCost");
    QLineEdit *txtCategory = control<QLineEdit>(screen, "txtCategory");
    QLabel *lblBankName = control<QLabel>(screen, "lblBankName");
    QLabel *lblAcctNo = control<QLabel>(screen, "lblAcctNo");
    QLabel *lblCheckNo = control<QLabel>(screen, "lblCheckNo");
    QLabel *lblPaidto = control<QLabel>(screen, "lblPaidto");
    QLabel *lblAmount = control<QLabel>(screen, "lblAmount");
    QPlainTextEdit *txtConverted = control<QPlainTextEdit>(screen, "txtConverted");
    QLabel *lblCategory = control<QLabel>(screen, "lblCategory");
    QPushButton *cmdPrint = control<QPushButton>(screen, "cmdPrint");
    QPushButton *cmdCancel = control<QPushButton>(screen, "cmdCancel");
    QLabel *lblPrintSummary = control<QLabel>(screen, "lblPrintSummary");
    QPushButton *cmdExpense(int i) const { return member<QPushButton>(screen, "cmdExpense", i); }
    QPushButton *cmPrintSummary(int i) const
    {
        return member<QPushButton>(screen, "cmPrintSummary", i);
    }
    QFrame *Shape2(int i) const { return member<QFrame>(screen, "Shape2", i); }
    // Forwards to the screen's own visit() by reference, so it shows the screen's state when read,
    // not when the view was built.
    const CheckEntryVisit &visit() const { return screen.visit(); }
    QWidget *focusWidget() const { return screen.focusWidget(); }
};

struct HistoryView
{
    explicit HistoryView(frmHistory &s)
        : screen(s)
    { }
    frmHistory &screen;
    QLineEdit *txtSearch = control<QLineEdit>(screen, "txtSearch");
    QDateEdit *dtpFrom = control<QDateEdit>(screen, "dtpFrom");
    QDateEdit *dtpTo = control<QDateEdit>(screen, "dtpTo");
    QTableView *grdChecks = control<QTableView>(screen, "grdChecks");
    QComboBox *cboCheckbook = control<QComboBox>(screen, "cboCheckbook");
    QLabel *lblTotals = control<QLabel>(screen, "lblTotals");
    QPushButton *cmdVoid = control<QPushButton>(screen, "cmdVoid");
    QPushButton *cmdExport = control<QPushButton>(screen, "cmdExport");
    QPushButton *cmdClose = control<QPushButton>(screen, "cmdClose");

    // The texts of a column, row after row, as the table shows them (every row, fetched).
    QStringList column(int c) const
    {
        // The model is read at each call, so a model set on the table after the view was built is
        // still the one read.
        QAbstractItemModel *model = grdChecks->model();
        // Models that load rows lazily count only the rows fetched so far; fetching until
        // canFetchMore is false makes the list cover every row. The empty index stands for the
        // root.
        while (model->canFetchMore({}))
            model->fetchMore({});
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, c).data().toString();
        return texts;
    }
    QStringList headers() const
    {
        QStringList titles;
        // Titles come in the model's column order, whatever order the header view shows its
        // sections in.
        for (int c = 0; c < grdChecks->model()->columnCount(); ++c)
            titles << grdChecks->model()->headerData(c, Qt::Horizontal).toString();
        return titles;
    }
};

inline SplashView splashOf(Program &p)
{
    // The view holds a reference to the screen found here, so it stays usable only while that
    // screen object lives.
    return SplashView(p.screen<frmSplash>("frmSplash"));
}
inline AboutView aboutOf(Program &p)
{
    return AboutView(p.screen<frmAbout>("frmAbout"));
}
inline MainMenuView mainMenuOf(Program &p)
{
    return MainMenuView(p.screen<frmStartup>("frmStartup"));
}
inline CheckEntryView checkEntryOf(Program &p)
{
    return CheckEntryView(p.screen<frmMain>("frmMain"));
}
inline HistoryView historyOf(Program &p)
{
    return HistoryView(p.screen<frmHistory>("frmHistory"));
}

// From a fresh start to the main menu, through the splash's Continue.
inline MainMenuView openMainMenu(Program &p)
{
    // Order matters: splashOf is called only after start, and a fresh SplashView is built just for
    // this click.
    p.start();
    QTest::mouseClick(splashOf(p).cmdContinue, Qt::LeftButton);
    // The main menu is looked up after the click, so its view is built from the screen reached
    // through Continue.
    return mainMenuOf(p);
}

// A checkbook saved on an earlier run, and from a fresh start on to the check entry screen.
inline CheckEntryView openCheckEntry(
    Program &p, const char *checkNo = "101", const char *checks = "3")
{
    // Writes the saved settings before openMainMenu calls start, so they are on disk when the
    // program starts; the defaults give check number 101 and 3 for checks.
    p.writeSettings(checkNo, checks);
    QTest::mouseClick(openMainMenu(p).cmdGoto, Qt::LeftButton);
    return checkEntryOf(p);
}

// A checkbook saved on an earlier run, and from a fresh start on to the Check History.
inline HistoryView openHistory(Program &p)
{
    // Settings are written only when Payquill.txt is absent from the data folder, so a test that
    // wrote its own file beforehand keeps it.
    if (!QFile::exists(QDir(p.path).filePath(QStringLiteral("Payquill.txt"))))
        p.writeSettings();
    const MainMenuView menu = openMainMenu(p);
    // setChecked picks the option without a click; Goto is then clicked, and historyOf requires
    // the frmHistory screen afterwards.
    menu.optMainMenuSub(2)->setChecked(true);
    QTest::mouseClick(menu.cmdGoto, Qt::LeftButton);
    return historyOf(p);
}

// The frames of a screen that show, by name.
inline QString shownFrame(std::initializer_list<const QGroupBox *> frames)
{
    QStringList shown;
    for (const QGroupBox *frame : frames) {
        // isVisible is true only when the frame and all its ancestors are shown, so a frame on a
        // hidden screen counts as not shown.
        if (frame->isVisible())
            shown << frame->objectName();
    }
    // Names join in list order with commas: fraMain and fraPrintSummary shown give
    // "fraMain,fraPrintSummary"; none shown gives an empty string.
    return shown.join(u',');
}
inline QString shownFrame(const CheckEntryView &e)
{
    return shownFrame({ e.fraMain, e.fraCheckImage, e.fraPrintSummary });
}
inline QString shownFrame(const MainMenuView &m)
{
    return shownFrame({ m.fraPayquill, m.fraCreate, m.fraPrintChecks });
}

// The check typed into the entry frame: payee and memo set, the amount typed key by key.
inline void type(const CheckEntryView &e, const char *payee, const char *amount, const char *memo)
{
    // Payee and memo go in with setText, without key events; only the amount passes through key
    // handling.
    e.txtPayto->setText(QString::fromLatin1(payee));
    // Cleared first so the keys replace, rather than add to, an amount left by an earlier check.
    e.txtCost->clear();
    // keyClicks sends each character as its own key press, so per-key handling in txtCost applies
    // as for a user: "12.50" arrives as five presses.
    QTest::keyClicks(e.txtCost, amount);
    e.txtCategory->setText(QString::fromLatin1(memo));
}

// Enter, then Accept.
inline void enterAndAccept(
    const CheckEntryView &e, const char *payee, const char *amount, const char *memo)
{
    type(e, payee, amount, memo);
    QTest::mouseClick(e.cmdExpense(1), Qt::LeftButton);
    // A fatal failure here returns from this helper only, skipping the Print click; the calling
    // test goes on unless it checks for fatal failures.
    ASSERT_TRUE(e.fraCheckImage->isVisible());
    QTest::mouseClick(e.cmdPrint, Qt::LeftButton);
}

} // namespace Payquill
