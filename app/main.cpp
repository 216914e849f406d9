// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"
#include "Artwork.h"
#include "CommandLine.h"
#include "DataFiles.h"
#include "DataFolder.h"
#include "DesktopFonts.h"
#include "InstanceLock.h"
#include "MoneyRoutines.h"
#include "ProgramInfo.h"
#include "QtDialogs.h"
#include "QtMessageBox.h"
#include "QtPrintDialog.h"
#include "QtPrintedRunQuestion.h"
#include "QtPrinter.h"
#include "QtSystemPrinters.h"
#include "QtUrlOpener.h"
#include "Regional.h"
#include "Wiring.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>

using namespace Payquill;

namespace {

// Qt cannot start without a window system and ends with a long report when it has none; say
// so plainly instead.
QString missingDisplay()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("no DISPLAY is set");
    if (display.startsWith(u':')) {
        const QString number = display.mid(1).section(u'.', 0, 0);
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + number))
            return QStringLiteral("no X server answers on DISPLAY %1").arg(display);
    }
    return {};
}

} // namespace

int main(int argc, char *argv[])
{
    // The command line comes first: what it asks for needs no window, no display and no lock
    // on the data folder.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCoreApplication::setApplicationName(QString::fromLatin1(ProgramInfo::Title));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ProgramInfo::Version));
    if (const CommandLine command = parseCommandLine(arguments);
        command.action != CommandLine::Action::OpenWindow) {
        QCoreApplication core(argc, argv);
        // The same data folder as the window's, found without making it.
        return runCommandLine(command, dataFolderFor(QCoreApplication::applicationDirPath()));
    }

    if (const QString why = missingDisplay(); !why.isEmpty()) {
        std::fprintf(stderr,
            "Payquill needs a graphical desktop, but %s. To run it without one, use: "
            "xvfb-run -a scripts/run.sh\n",
            qPrintable(why));
        return 1;
    }

    QApplication qapp(argc, argv);
    QApplication::setDesktopFileName(QString::fromLatin1(ProgramInfo::ApplicationId));
    QApplication::setWindowIcon(programIcon());
    QApplication::setQuitOnLastWindowClosed(false); // the program ends only through end()
    useDesktopFonts();

    QtMessageBox messageBox(QString::fromLatin1(ProgramInfo::Title));
    const QString programFolder = QApplication::applicationDirPath();
    const DataFolder dataFolder = chooseDataFolder(programFolder);
    if (!dataFolder.problem.isEmpty()) {
        messageBox.show(dataFolder.problem, MsgButtons::Ok, {}, MsgIcon::Warning);
        return 1;
    }
    // The folder the checkbook files live in is the one to guard.
    InstanceLock lock(dataFolder.path);
    const InstanceLock::Outcome locked = lock.acquire();
    if (locked == InstanceLock::Outcome::Failed) {
        messageBox.show(lock.errorString(), MsgButtons::Ok, {}, MsgIcon::Warning);
        return 1;
    }
    DataFiles files(dataFolder.path);
    if (locked == InstanceLock::Outcome::Acquired)
        removeLeftovers(files);
    Application app(programFolder, locked == InstanceLock::Outcome::HeldByAnotherCopy, messageBox,
        [] { QCoreApplication::exit(0); });
    SystemRegional regional;
    QtUrlOpener browser;
    QtPrinter printer;
    QtPrintDialog printDialog(printer);
    QtSystemPrinters printers;
    QtFileChooser fileChooser;
    QtTextPrompt textPrompt;
    QtPrintedRunQuestion runQuestion;
    Wiring wiring(app, files,
        Desktop { regional, browser, printer, printDialog, printers, fileChooser, textPrompt,
            runQuestion });

    startProgram(app);
    if (app.hasEnded())
        return 0;
    return QApplication::exec();
}
