// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PrintRun.h"
#include "PrintRunRecord.h"

#include <optional>

namespace Payquill {

// A print run from beginning to end, in one place: the run prints the register's checks with a
// checkbook (or shows them in a preview), then the printed run is recorded and finished (added
// to the journal, the checkbook advanced and saved, the checks taken out of the register). A
// printed run that was left to finish, by a program that stopped or by this one, is finished
// here too. The check entry screen and the main menu call it; it works with the desktop's
// printer, print dialog and message box, and the data folder's files.
class PrintSession
{
public:
    PrintSession(Printer &printer, PrintDialog &printDialog, SystemPrinters &printers,
        MessageBoxService &messageBox, DataFiles &files, const Regional &regional);

    // Prints the register's first checks (see printChecks).
    PrintResult print(const Checkbook &book, qint64 checks);
    // Shows the pages a run would print now (see previewChecks).
    bool preview(const Checkbook &book, qint64 checks);
    // A run printed the register's first checks: records it with the checkbook after them, then
    // finishes it. Gives back what to tell the user when the printed checks could not be
    // recorded; a recorded run that could not be finished waits for finishLeftRun, which says why.
    QString record(qint64 printed, const Checkbook &after);
    // Finishes a printed run that was not finished: one a stopped program left, or one this
    // program could not finish just now, and tells the user how that went. Nothing happens when
    // no printed run waits. Gives back whether one still waits.
    bool finishLeftRun();

private:
    Printer &m_printer;
    PrintDialog &m_printDialog;
    SystemPrinters &m_printers;
    MessageBoxService &m_messageBox;
    DataFiles &m_files;
    const Regional &m_regional;
    // What the folder held when the session first looked, to tell a stopped program's run from
    // one of this session's.
    bool m_looked = false;
    std::optional<PrintRunRecord> m_leftAtStart;
};

} // namespace Payquill
