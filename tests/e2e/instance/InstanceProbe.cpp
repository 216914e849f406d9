// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start on the offscreen platform, with the real single-instance rule on a data
// folder of the test's choosing. Prints what the message box would show, then REFUSED when the
// copy ended at start or RUNNING when it runs (until it is killed). With --start-child it first
// starts a detached program that outlives it, as a browser opened for a web page would, and
// prints CHILD and its process id.
//   instance_probe <data folder> [--start-child]
//   instance_probe --linger      (the child: waits, holding whatever it inherited)
#include "Application.h"
#include "DataFiles.h"
#include "InstanceLock.h"
#include "MessageBox.h"
#include "MoneyRoutines.h"
#include "NullDesktop.h"
#include "PrintDialog.h"
#include "Printer.h"
#include "Regional.h"
#include "SystemPrinters.h"
#include "UrlOpener.h"
#include "Wiring.h"

#include <QApplication>
#include <QProcess>

#include <cstdio>
#include <cstring>
#include <unistd.h>

using namespace Payquill;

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

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "--linger") == 0) {
        // Bounded, so a test that failed before killing it leaves nothing behind for long.
        ::sleep(120);
        return 0;
    }
    const bool startChild = argc == 3 && std::strcmp(argv[2], "--start-child") == 0;
    if (argc != 2 && !startChild) {
        std::fprintf(stderr, "usage: instance_probe <data folder> [--start-child]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const QString dataFolder = QString::fromLocal8Bit(argv[1]);
    InstanceLock lock(dataFolder);
    const InstanceLock::Outcome locked = lock.acquire();

    PrintedMessageBox messageBox;
    if (locked == InstanceLock::Outcome::Failed) {
        messageBox.show(lock.errorString(), MsgButtons::Ok, {}, MsgIcon::Warning);
        std::printf("REFUSED\n");
        return 1;
    }
    DataFiles files(dataFolder);
    if (locked == InstanceLock::Outcome::Acquired)
        removeLeftovers(files);
    Application app(dataFolder, locked == InstanceLock::Outcome::HeldByAnotherCopy, messageBox,
        [] { QCoreApplication::exit(0); });
    SystemRegional regional;
    NoBrowser browser;
    NoPrinter printer;
    NoPrintDialog printDialog;
    NoPrinters printers;
    NoFileChooser fileChooser;
    NoPrompt textPrompt;
    NoRunQuestion runQuestion;
    Wiring wiring(app, files,
        Desktop { regional, browser, printer, printDialog, printers, fileChooser, textPrompt,
            runQuestion });

    startProgram(app);
    if (app.hasEnded()) {
        std::printf("REFUSED\n");
        return 0;
    }
    if (startChild) {
        qint64 child = 0;
        if (!QProcess::startDetached(QCoreApplication::applicationFilePath(),
                { QStringLiteral("--linger") }, {}, &child))
            return 3;
        std::printf("CHILD %lld\n", child);
    }
    std::printf("RUNNING\n");
    std::fflush(stdout);
    return QApplication::exec();
}
