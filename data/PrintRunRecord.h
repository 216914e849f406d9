// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Checkbook.h"
#include "DataFileNames.h"
#include "NumberedError.h"
#include "SettingsFile.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace Payquill {

class DataFiles;

// What a print run leaves to be done, written down (in PrintRunFileName) before it is done, so that
// a run stopped at any moment (a crash, a kill, a power cut) is finished or explained at the next
// start and its checks are never offered again as unprinted, nor counted twice.
//
// Before the first check prints, the record says the run is printing. Once the run has printed,
// the record says so, waiting for the user to say whether each check came out right, and carries
// the checkbook as it is after the run (a spoiled check used its number and its place on the
// form all the same). Nothing is journaled or advanced while the question waits: a run stopped
// then asks it again. The answer, the checks that came out spoiled, is recorded next; only then
// is the run finished (PrintRunFinish.h): the printed checks added to the journal (the spoiled
// ones void), the settings saved, the checks taken out of the register and a copy of each
// spoiled one put in their place under the next numbers.

// What a run prints with: the style and the printer, for the journal, and the blank checks its
// first form sheet offered, which tell where each check went on paper.
struct PrintedWith
{
    QString checkStyle;
    QString printerName;
    qint64 checksOnFirstForm = 0; // 0: not known (a record from before it was kept)

    friend bool operator==(const PrintedWith &, const PrintedWith &) = default;
};

struct PrintRunRecord
{
    enum class State {
        Printing,
        Unanswered, // printed, waiting for the answer whether each check came out right
        Printed // printed and answered (or from before the question was asked): to finish
    };
    State state = State::Printing;
    QDateTime began;
    qint64 registerBytes = 0; // the register's length when the run began
    QString registerDigest; // and a digest of its bytes (empty in a record from before)
    qint64 checks = 0; // the register's first checks, which the run prints or printed
    QString runId; // names the run in the journal, which takes each run once
    PrintedWith with;
    // Once printed: the checkbook advanced past them, as the settings file keeps it, and saved as
    // it is read back.
    CheckbookSettings after;
    // Once answered: the checks that came out spoiled, by their place in the run (the first 1).
    std::vector<qint64> spoiled;

    // Whether the run printed, answered or not: its checks may be on paper.
    bool printed() const { return state != State::Printing; }

    friend bool operator==(const PrintRunRecord &, const PrintRunRecord &) = default;
};

// The run is about to print the register's first checks. Throws when the record cannot be
// written; the run must then print nothing.
void beginPrintRun(
    DataFiles &files, qint64 checks, const QDateTime &began, const PrintedWith &with = {});
// The run printed the register's first checks: records it, with the checkbook after the run,
// waiting for the answer. Throws when that cannot be recorded; the record of the beginning then
// stays.
void recordPrintedRun(DataFiles &files, qint64 printed, const Checkbook &after);
// The user answered for the run that waits: these checks (places in the run, the first 1) came
// out spoiled, none when every check printed correctly. Places outside the run are no check and
// are dropped. Gives back false, changing nothing, when no run waits for an answer. Throws when
// the answer cannot be recorded; the run then still waits.
bool answerPrintedRun(DataFiles &files, const std::vector<qint64> &spoiled);
// The digest a record keeps of the register's bytes (registerDigest).
QString registerDigestOf(QByteArrayView registerBytes);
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
