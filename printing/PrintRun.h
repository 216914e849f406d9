// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Checkbook.h"
#include "NumberedError.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace Payquill {

class DataFiles;
class MessageBoxService;
class PrintDialog;
class Printer;
class Regional;
class SystemPrinters;

// How a print run ended. Only a run that printed may advance the checkbook and take its checks
// out of the register; after a cancelled or failed one every entered check is still there to
// print. A register without a whole check starts no run at all.
enum class PrintOutcome { Printed, Cancelled, Failed, NothingToPrint };

struct PrintResult
{
    PrintOutcome outcome = PrintOutcome::Failed;
    qint64 printed = 0; // checks printed: the register's first ones
    bool setAside = false; // a check that could not print was set aside at the user's word
    // The checkbook saved when the waiting checks took new numbers at the user's word, their own
    // having been used already; the run printed with it, whatever its outcome.
    std::optional<Checkbook> renumbered = {};
};

// What a print run works with: the desktop's printer and print dialog, and the checkbook the
// checks are written with: its style and account number for the layout, its blank checks on the
// first form for the sheets.
struct PrintContext
{
    Printer &printer;
    PrintDialog &cdbPrint;
    MessageBoxService &messageBox;
    DataFiles &files;
    const Regional &regional;
    Checkbook checkbook;
    std::optional<Checkbook> renumbered = {};
};

// Prints the checks of the register, slot by slot and sheet by sheet: the remaining slots of the
// first sheet, then three on every later sheet. Stops after checksEntered checks (but always
// prints the first). Every check is made ready before the first one prints, so a check that
// cannot print stops the run with nothing on paper; the user may then set it aside. The journal
// of printed checks is looked at then too (makeJournalReady): a run whose checks it could not
// take prints nothing. Before the first check prints, the run is recorded (data/PrintRunRecord.h),
// so a crash from then on is known at the next start. Reports failures itself; a cancelled print
// dialog passes in silence, and so does a run the user stopped at a question.
// A number that may have reached paper is never printed again: once the journal is ready, the
// run's check numbers are looked up in it among the checks of the checkbook's account. When any
// is there, nothing prints unless the user chooses Renumber: the waiting checks then take the
// numbers after the highest the account used, and the checkbook, saved, goes on from the first
// of them.
// Once the dialog has confirmed the printer, everything prints moved by that printer's offsets
// (PrinterOffsets.h); a damaged offsets file is reported, and the run prints without offsets or,
// at the user's Cancel, prints nothing and ends as cancelled.
PrintResult printChecks(PrintContext &context, qint16 checksEntered);

// Before printed checks are added to the journal: makes sure it can take them. A damaged journal
// is set aside at the user's word (renamed with the day and kept, data/CheckJournal.h) and a new
// one begun; a locked one is tried again as often as the user asks. Gives back nothing when the
// journal can take them, else why not, once the user has seen it and chosen to stop; throws
// NumberedError for any other failure, a later Payquill's journal among them. ifStopped ends
// each question: what stopping now leaves ("nothing is printed now").
std::optional<NumberedError> makeJournalReady(
    const DataFiles &files, MessageBoxService &box, QDate today, const QString &ifStopped);

// What a preview of the run works with: the system's printers for the preview and the default
// printer's offsets, and the rest as a run has it.
struct PreviewContext
{
    SystemPrinters &printers;
    MessageBoxService &messageBox;
    DataFiles &files;
    const Regional &regional;
    Checkbook checkbook;
};

// Shows the pages a run would print now, through the run's own walk over slots and sheets and
// its layout: same sheets, same slots, same texts, moved by the default printer's offsets, with
// the form sheet's check places outlined faintly on each page (only here, never on paper).
// Reads the register and changes no file. Returns false, showing nothing, when the register
// holds no whole check; throws NumberedError, before anything shows, when the run could not
// print (a check that cannot print). A damaged offsets file is reported, and the preview shows
// without offsets or, at the user's Cancel, not at all.
bool previewChecks(PreviewContext &context, qint16 checksEntered);

// Where each check of a run went on paper, in the run's own walk over sheets and slots: the
// sheet (the first 1) and the slot, the first sheet offering firstForm slots and every later one
// three.
struct SheetPlace
{
    qint64 sheet;
    qint16 slot;

    friend bool operator==(const SheetPlace &, const SheetPlace &) = default;
};
std::vector<SheetPlace> sheetPlaces(qint64 checks, qint16 firstForm);

// The colour of the check places in a preview: a light grey.
inline constexpr qint32 PreviewPlaceColor = 0xC8C8C8;

} // namespace Payquill
