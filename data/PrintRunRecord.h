// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Checkbook.h"
#include "DataFileNames.h"
#include "NumberedError.h"
#include "SettingsFile.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace Payquill {

class DataFiles;

// What a print run leaves to be done, written down (in PrintRunFileName) before it is done, so that
// a run stopped at any moment (a crash, a kill, a power cut) is finished or explained at the next
// start and its checks are never offered again as unprinted, nor counted twice.
//
// Before the first check prints, the record says the run is printing. Once the run has printed,
// the record says so and carries the checkbook as it is after the run; only then is the run
// finished (PrintRunFinish.h): the printed checks added to the journal, the settings saved and
// the checks taken out of the register.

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
    // Once printed: the checkbook advanced past them, as the settings file keeps it, and saved as
    // it is read back.
    CheckbookSettings after;

    friend bool operator==(const PrintRunRecord &, const PrintRunRecord &) = default;
};

// The run is about to print the register's first checks. Throws when the record cannot be
// written; the run must then print nothing.
void beginPrintRun(
    DataFiles &files, qint64 checks, const QDateTime &began, const PrintedWith &with = {});
// The run printed the register's first checks: records it, with the checkbook after the run.
// Throws when that cannot be recorded; the record of the beginning then stays.
void recordPrintedRun(DataFiles &files, qint64 printed, const Checkbook &after);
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
