// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DataFolder.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace Payquill {

// What the program is asked to do from its command line. It is read before anything else
// happens: --help, --version, --export-history and --positive-pay need no window, no display
// and no lock on the data folder; --import-checks needs no window or display, but changes the
// checks waiting to print only while no window has the data folder open. A command line that
// cannot be read starts nothing.
struct CommandLine
{
    enum class Action {
        OpenWindow, // no options: the program as the desktop starts it
        ShowHelp,
        ShowVersion,
        ExportHistory,
        ImportChecks,
        PositivePay,
        Refuse, // a command line that cannot be read; text says why
    };
    Action action = Action::OpenWindow;
    // ExportHistory, PositivePay: the CSV file to write, "-" for the standard output;
    // ImportChecks: the CSV file to read.
    QString file;
    // PositivePay: the first and the last day of the checks to tell; none limits nothing.
    std::optional<QDate> from;
    std::optional<QDate> to;
    QString text; // ShowHelp, ShowVersion: what to print; Refuse: the one line saying why
};

// arguments: the program's own name first, as in argv.
CommandLine parseCommandLine(const QStringList &arguments);

// Carries out an action that needs no window, printing to the standard output and error, and
// gives back the exit status: 0 when it was done, 1 when an export or an import failed or was
// refused, 2 for a command line that could not be read. Help says where the data folder is, or
// what is wrong with it; the exports read the journal there and need a QCoreApplication, for
// Qt's SQLite driver.
int runCommandLine(const CommandLine &command, const DataFolder &dataFolder);

} // namespace Payquill
