// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the pictures of the README: the screens as a user sees them, and one printed sheet of
// each check style as PDF (scripts/screenshots.sh turns those into pictures).
//   payquill_screenshots <output folder>
#include "app/MoneyRoutines.h"
#include "core/MessageBox.h"
#include "core/Regional.h"
#include "core/UrlOpener.h"
#include "data/DataFiles.h"
#include "printing/CheckLayout.h"
#include "printing/PrintSetup.h"
#include "printing/qt/QtPrintDialog.h"
#include "printing/qt/QtPrinter.h"
#include "ui/checkentry/frmMain.h"
#include "ui/mainmenu/frmStartup.h"
#include "ui/splash/frmSplash.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/DesktopFonts.h"
#include "ui/toolkit/Services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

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

void save(QWidget &window, const QString &path)
{
    QApplication::processEvents();
    if (!window.grab().save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

void printSheet(const QString &style, const QString &pdf, const Regional &regional)
{
    QtPrinter printer;
    printer.printToPdf(pdf);
    SetupPrinter(printer, QStringLiteral("Portrait"));
    const CheckLayoutContext context { printer, regional, style, QStringLiteral("000123456") };
    PrintCheck(context, QStringLiteral("Hometown Electric Co."), QStringLiteral("86.40"),
        QStringLiteral("Account 55-210, November"), 1);
    PrintCheck(context, QStringLiteral("Ann Smith"), QStringLiteral("1234.56"),
        QStringLiteral("Rent for December"), 2);
    PrintCheck(context, QStringLiteral("County Library"), QStringLiteral("12"),
        QStringLiteral("Late fees"), 3);
    printer.EndDoc();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication qapp(argc, argv);
    UseDesktopFonts();
    if (argc != 2) {
        std::fprintf(stderr, "usage: payquill_screenshots <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());

    QTemporaryDir folder;
    QFile settings(folder.filePath(QStringLiteral("Payquill.txt")));
    if (!settings.open(QIODevice::WriteOnly))
        return 1;
    settings.write("\"Hometown Savings Bank\"\r\n\"000123456\"\r\n\"2001\"\r\n\"3\"\r\n"
                   "\"Deluxe 3-On-A-Page\"\r\n");
    settings.close();

    NoMessages messageBox;
    Application app(folder.path(), false, messageBox, [] {});
    FixedRegional regional(QDate(2026, 12, 17));
    DataFiles files(app.Path());
    NoBrowser browser;
    QtPrinter printer;
    QtPrintDialog printDialog(printer);
    Services services { app, regional, files, browser, printer, printDialog,
        [&app] { EndProgram(app); } };
    RegisterScreens(app, services);
    Main(app);

    auto &splash = app.screen<frmSplash>(QStringLiteral("frmSplash"));
    save(splash, out.filePath(QStringLiteral("splash.png")));
    splash.cmdContinue->click();
    auto &menu = app.screen<frmStartup>(QStringLiteral("frmStartup"));
    save(menu, out.filePath(QStringLiteral("main-menu.png")));
    menu.cmdGoto->click();
    auto &entry = app.screen<frmMain>(QStringLiteral("frmMain"));
    entry.txtPayto->setText(QStringLiteral("Ann Smith"));
    entry.txtCost->setText(QStringLiteral("1234.56"));
    entry.txtCategory->setText(QStringLiteral("Rent for December"));
    save(entry, out.filePath(QStringLiteral("check-entry.png")));
    entry.cmdExpense(1)->click();
    save(entry, out.filePath(QStringLiteral("verify.png")));

    printSheet(QStringLiteral("Deluxe 3-On-A-Page"),
        out.filePath(QStringLiteral("sheet-business.pdf")), regional);
    printSheet(QStringLiteral("Deluxe Wallet-Size"),
        out.filePath(QStringLiteral("sheet-wallet.pdf")), regional);
    EndProgram(app);
    return 0;
}
