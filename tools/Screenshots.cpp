// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the pictures of the README: the screens as a user sees them, and one printed sheet of
// each check style as PDF (scripts/screenshots.sh turns those into pictures).
//   payquill_screenshots <output folder>
#include "Application.h"
#include "CheckLayout.h"
#include "CheckStyle.h"
#include "DataFiles.h"
#include "DesktopFonts.h"
#include "MessageBox.h"
#include "MoneyRoutines.h"
#include "PrintSetup.h"
#include "QtDialogs.h"
#include "QtPrintDialog.h"
#include "QtPrintedRunQuestion.h"
#include "QtPrinter.h"
#include "QtSystemPrinters.h"
#include "Regional.h"
#include "Screen.h"
#include "ScreenNames.h"
#include "UrlOpener.h"
#include "Wiring.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

using namespace Payquill;

namespace {

class NoMessages final : public MessageBoxService
{
public:
    MsgAnswer show(const QString &text, MsgButtons, const QString &, MsgIcon) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        return MsgAnswer::No;
    }
};

class NoBrowser final : public UrlOpener
{
public:
    bool openUrl(const QString &) override { return false; }
};

// Runs pending events first, so that the layout and painting from the last click or typed text are
// done before the window is grabbed. A file that cannot be written is only reported, and the run
// goes on.
void save(QWidget &window, const QString &path)
{
    // Without this, the grab could show the screen as it was before the last change.
    QApplication::processEvents();
    if (!window.grab().save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

// Prints one sheet of sample checks in the given style into the PDF at pdf, through a printer of
// its own rather than the one wired into the program.
void printSheet(CheckStyle style, const QString &pdf, const Regional &regional)
{
    QtPrinter printer;
    // The PDF target is set before setupPrinter, so the page setup applies to the PDF output.
    printer.printToPdf(pdf);
    setupPrinter(printer, QStringLiteral("Portrait"));
    // The account number matches the one written into the settings file in main. All three checks
    // below share this context.
    const CheckLayoutContext context { printer, regional, style, QStringLiteral("000123456") };
    // The amounts are passed as text, as typed. "12" has no cents, so one sample shows how a
    // whole-dollar amount prints.
    printCheck(context, QStringLiteral("Hometown Electric Co."), QStringLiteral("86.40"),
        QStringLiteral("Account 55-210, November"), 1);
    printCheck(context, QStringLiteral("Ann Smith"), QStringLiteral("1234.56"),
        QStringLiteral("Rent for December"), 2);
    printCheck(context, QStringLiteral("County Library"), QStringLiteral("12"),
        QStringLiteral("Late fees"), 3);
    // Ends the document begun by printToPdf.
    printer.endDoc();
}

} // namespace

int main(int argc, char *argv[])
{
    // QApplication is built before argc is checked because it takes its own Qt options out of argv
    // and lowers argc, so only the output folder should remain.
    QApplication qapp(argc, argv);
    useDesktopFonts();
    if (argc != 2) {
        std::fprintf(stderr, "usage: payquill_screenshots <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Creates the folder and any missing parents. If this fails, it shows up later as "could not
    // write" from save.
    QDir().mkpath(out.path());

    // The program works in a fresh folder that is deleted with everything in it when main returns,
    // so no real checkbook or settings are read or changed.
    QTemporaryDir folder;
    QFile settings(folder.filePath(QStringLiteral("Payquill.txt")));
    if (!settings.open(QIODevice::WriteOnly))
        return 1;
    // The settings hold one checkbook as quoted lines ending in CR LF. Its account number is the
    // one the sample sheets print.
    settings.write("\"Hometown Savings Bank\"\r\n\"000123456\"\r\n\"2001\"\r\n\"3\"\r\n"
                   "\"Deluxe 3-On-A-Page\"\r\n");
    settings.close();

    NoMessages messageBox;
    Application app(folder.path(), false, messageBox, [] {});
    // A set date, so the dates shown in the pictures do not depend on the day of the run.
    FixedRegional regional(QDate(2026, 12, 17));
    DataFiles files(app.path());
    NoBrowser browser;
    QtPrinter printer;
    QtPrintDialog printDialog(printer);
    QtSystemPrinters printers;
    QtFileChooser fileChooser;
    QtTextPrompt textPrompt;
    QtPrintedRunQuestion runQuestion;
    Wiring wiring(app, files,
        Desktop { regional, browser, printer, printDialog, printers, fileChooser, textPrompt,
            runQuestion });
    // Everything above must already exist, since the screens find their services through the
    // wiring.
    startProgram(app);

    // The controls by name, as the user's own tools would find them.
    const auto control = [](const QWidget &screen, const char *name) {
        // Returns null when no child has that object name.
        return screen.findChild<QWidget *>(QString::fromLatin1(name));
    };
    const auto click = [&](const QWidget &screen, const char *name) {
        qobject_cast<QPushButton *>(control(screen, name))->click();
    };
    const auto type = [&](const QWidget &screen, const char *name, const char *text) {
        qobject_cast<QLineEdit *>(control(screen, name))->setText(QString::fromUtf8(text));
    };

    // The tour goes splash, then Continue to the main menu, then Go To to check entry. There the
    // same check as the second sample is typed, and Enter shows it for verifying in the same
    // window.
    Screen &splash = app.screen(ScreenName::Splash);
    save(splash, out.filePath(QStringLiteral("splash.png")));
    click(splash, "cmdContinue");
    Screen &menu = app.screen(ScreenName::MainMenu);
    save(menu, out.filePath(QStringLiteral("main-menu.png")));
    click(menu, "cmdGoto");
    Screen &entry = app.screen(ScreenName::CheckEntry);
    type(entry, "txtPayto", "Ann Smith");
    type(entry, "txtCost", "1234.56");
    type(entry, "txtCategory", "Rent for December");
    save(entry, out.filePath(QStringLiteral("check-entry.png")));
    click(entry, "cmdExpense(1)");
    save(entry, out.filePath(QStringLiteral("verify.png")));

    printSheet(
        CheckStyle::ThreeOnAPage, out.filePath(QStringLiteral("sheet-business.pdf")), regional);
    printSheet(CheckStyle::Wallet, out.filePath(QStringLiteral("sheet-wallet.pdf")), regional);
    // Closes the program's screens before the temporary folder goes away.
    endProgram(app);
    return 0;
}
