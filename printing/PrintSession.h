// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PrintRun.h"
#include "PrintRunRecord.h"
#include "PrintedRunQuestion.h"

#include <QStringList>

#include <map>
#include <optional>

namespace Payquill {

// What became of a printed run once recorded, or of one found left.
struct RunEnd
{
    // A printed run still waits: the user did not answer whether each check came out right, or
    // it could not be finished. No checks can be written until it is done: they would take its
    // numbers.
    bool waits = false;
    // The checks that came out spoiled, now void, and the numbers their copies wait under in the
    // register, in the same order.
    QStringList voided;
    QStringList copies;
};

// A print run from beginning to end, in one place: the run prints the register's checks with a
// checkbook (or shows them in a preview), then the printed run is recorded, the user says
// whether each check came out right, and it is finished (added to the journal with the spoiled
// checks void, the checkbook advanced and saved, the checks taken out of the register and a copy
// of each spoiled one put back under the next number). A printed run that was left to finish, or
// to be answered, by a program that stopped or by this one, is finished here too. The check
// entry screen and the main menu call it; it works with the desktop's printer, print dialog,
// message box and the question after a run, and the data folder's files.
class PrintSession
{
public:
    PrintSession(Printer &printer, PrintDialog &printDialog, SystemPrinters &printers,
        MessageBoxService &messageBox, PrintedRunQuestion &question, DataFiles &files,
        const Regional &regional);

    // Prints the register's first checks (see printChecks).
    PrintResult print(const Checkbook &book, qint64 checks);
    // Shows the pages a run would print now (see previewChecks).
    bool preview(const Checkbook &book, qint64 checks);
    // A run printed the register's first checks: records it with the checkbook after them, asks
    // whether each check came out right, then finishes it. Tells the user when the printed checks
    // could not be recorded; a recorded run that could not be finished, or was not answered,
    // waits for finishLeftRun.
    RunEnd record(qint64 printed, const Checkbook &after);
    // Finishes a printed run that was not finished: one a stopped program left, or one this
    // program could not finish just now, and tells the user how that went. A run waiting for its
    // answer is asked about again; one the user closed the question of in this session only when
    // askAgain (the user goes to write checks). Nothing happens when no printed run waits.
    RunEnd finishLeftRun(bool askAgain = false);
    // After spoiled checks were copied: says which, under which numbers the copies wait, and
    // whether the user chose "&Print Them Now" rather than "Later".
    bool offerToPrintCopies(const RunEnd &end);

private:
    RunEnd settle(const PrintRunRecord &run, RunLeftBy leftBy, bool tell);
    std::vector<PrintedCheckRow> rowsOf(const PrintRunRecord &run) const;
    void lookFirst();

    Printer &m_printer;
    PrintDialog &m_printDialog;
    SystemPrinters &m_printers;
    MessageBoxService &m_messageBox;
    PrintedRunQuestion &m_question;
    DataFiles &m_files;
    const Regional &m_regional;
    // What each checkbook's folder held when the session first looked, to tell a stopped
    // program's run from one of this session's.
    std::map<QString, std::optional<PrintRunRecord>> m_leftAtStart;
    // The run whose question the user closed without an answer in this session.
    QString m_unanswered;
};

} // namespace Payquill
