// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start on the offscreen platform, with the real single-instance rule on a lock
// file of the test's choosing. Prints what the message box would show, then REFUSED when the
// copy ended at start or RUNNING when it runs (until it is killed).
//   instance_probe <lock file> <application folder>
#include "app/InstanceLock.h"
#include "app/MoneyRoutines.h"
#include "core/MessageBox.h"
#include "core/Regional.h"
#include "core/UrlOpener.h"
#include "data/DataFiles.h"
#include "printing/PrintDialog.h"
#include "printing/Printer.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Services.h"

#include <QApplication>

#include <cstdio>

namespace {

class PrintedMessageBox final : public MessageBoxService
{
public:
    MsgAnswer show(const QString &text, MsgButtons, const QString &, MsgIcon) override
    {
        std::printf("MESSAGE %s\n", qPrintable(text));
        std::fflush(stdout);
        return MsgAnswer::Ok;
    }
};

class NoBrowser final : public UrlOpener
{
public:
    bool openUrl(const QString &) override { return false; }
};

class NoPrinter final : public Printer
{
public:
    float TextWidth(const QString &) override { return 0; }
    void NewPage() override { }
    void EndDoc() override { }

protected:
    void drawText(float, float, const QString &) override { }
    float lineHeight() override { return 0; }
};

class NoPrintDialog final : public PrintDialog
{
public:
    void ShowPrinter() override { }
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: instance_probe <lock file> <application folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    InstanceLock lock(QString::fromLocal8Bit(argv[1]));
    const bool firstCopy = lock.acquire();

    PrintedMessageBox messageBox;
    Application app(
        QString::fromLocal8Bit(argv[2]), !firstCopy, messageBox, [] { QCoreApplication::exit(0); });
    SystemRegional regional;
    DataFiles files(app.Path());
    NoBrowser browser;
    NoPrinter printer;
    NoPrintDialog printDialog;
    Services services { app, regional, files, browser, printer, printDialog,
        [&app] { EndProgram(app); } };
    RegisterScreens(app, services);

    Main(app);
    if (app.hasEnded()) {
        std::printf("REFUSED\n");
        return 0;
    }
    std::printf("RUNNING\n");
    std::fflush(stdout);
    return QApplication::exec();
}
