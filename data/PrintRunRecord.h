// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SettingsFile.h"
#include "core/NumberedError.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace Payquill {

class DataFiles;

// What a print run leaves to be done, written down before it is done, so that a run stopped at
// any moment (a crash, a kill, a power cut) is finished or explained at the next start and its
// checks are never offered again as unprinted, nor counted twice.
//
// Before the first check prints, the record says the run is printing. Once the run has printed,
// the record says so and carries the checkbook as it is after the run; only then are the
// printed checks added to the journal (data/CheckJournal.h), the settings saved and the checks
// taken out of the register. Each of those steps can be done again without harm, so finishing
// is the same whether it runs straight after the run or at the next start.
inline const QString PrintRunFileName = QStringLiteral("PrintRun.txt");

// What a run prints with, for the journal.
struct PrintedWith
{
    QString checkStyle;
    QString printerName;

    friend bool operator==(const PrintedWith &, const PrintedWith &) = default;
};

struct PrintRunRecord
{
    enum class State { Printing, Printed };
    State state = State::Printing;
    QDateTime began;
    qint64 registerBytes = 0; // the register's length when the run began
    qint64 checks = 0; // the register's first checks, which the run prints or printed
    QString runId; // names the run in the journal, which takes each run once
    PrintedWith with;
    CheckbookSettings after; // once printed: the checkbook advanced past them

    friend bool operator==(const PrintRunRecord &, const PrintRunRecord &) = default;
};

// The run is about to print the register's first checks. Throws when the record cannot be
// written; the run must then print nothing.
void beginPrintRun(
    DataFiles &files, qint64 checks, const QDateTime &began, const PrintedWith &with = {});
// The run printed the register's first checks: records it, with the checkbook after the run.
// Throws when that cannot be recorded; the record of the beginning then stays.
void recordPrintedRun(DataFiles &files, qint64 printed, const CheckbookSettings &after);
// Does what a recorded printed run leaves to do: adds the printed checks to the journal, saves
// the checkbook and takes the printed checks out of the register (the rest stay), then drops the
// record. Gives back the run it finished; nothing when no printed run waits. Throws when a step
// fails, keeping the record for another try; while the journal cannot take the checks they stay
// in the register too.
std::optional<PrintRunRecord> finishPrintedRun(DataFiles &files);
// Why a printed run's checks wait in the register: the journal cannot take them, for this
// reason.
NumberedError journalCannotTake(const NumberedError &why);
// The record a run left, if any; a damaged record reads as a run that was printing.
std::optional<PrintRunRecord> readPrintRun(DataFiles &files);
// Drops the record of a run that did not print (its checks were deleted unprinted).
void forgetPrintRun(DataFiles &files);

// Who left a printed run to finish: a program stopped before it had recorded the run, or this
// one, which printed it just now and could not finish recording it.
enum class RunLeftBy { StoppedProgram, ThisSession };

// What the user is told when a printed run left to finish has been finished, or could not be:
// who left it, how many checks printed and where the checkbook stands after them.
QString finishedRunNotice(const PrintRunRecord &run, RunLeftBy leftBy);
QString unfinishedRunNotice(const PrintRunRecord &run, const NumberedError &why, RunLeftBy leftBy);

} // namespace Payquill
