// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DataFolder.h"

#include <QString>
#include <QStringList>

namespace Payquill {

// What the program is asked to do from its command line. It is read before anything else
// happens: --help, --version and --export-history need no window, no display and no lock on
// the data folder, and a command line that cannot be read starts nothing.
struct CommandLine
{
    enum class Action {
        OpenWindow, // no options: the program as the desktop starts it
        ShowHelp,
        ShowVersion,
        ExportHistory,
        Refuse, // a command line that cannot be read; text says why
    };
    Action action = Action::OpenWindow;
    QString exportFile; // ExportHistory: the CSV file to write, "-" for the standard output
    QString text; // ShowHelp, ShowVersion: what to print; Refuse: the one line saying why
};

// arguments: the program's own name first, as in argv.
CommandLine parseCommandLine(const QStringList &arguments);

// Carries out an action that needs no window, printing to the standard output and error, and
// gives back the exit status: 0 when it was done, 1 when an export failed, 2 for a command line
// that could not be read. Help says where the data folder is, or what is wrong with it; the
// export reads the journal there and needs a QCoreApplication, for Qt's SQLite driver.
int runCommandLine(const CommandLine &command, const DataFolder &dataFolder);

} // namespace Payquill
