// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Payquill {

class DataFiles;
class MessageBoxService;
class PrintDialog;
class Printer;
class Regional;

// How a print run ended. Only a run that printed may advance the checkbook and take its checks
// out of the register; after a cancelled or failed one every entered check is still there to
// print. A register without a whole check starts no run at all.
enum class PrintOutcome { Printed, Cancelled, Failed, NothingToPrint };

struct PrintResult
{
    PrintOutcome outcome = PrintOutcome::Failed;
    qint64 printed = 0; // checks printed: the register's first ones
    bool setAside = false; // a check that could not print was set aside at the user's word
};

// What a print run works with: the desktop's printer and print dialog, and the checkbook values
// the layout and the sheet count read from the main menu.
struct PrintContext
{
    Printer &printer;
    PrintDialog &cdbPrint;
    MessageBoxService &messageBox;
    DataFiles &files;
    const Regional &regional;
    QString checkStyle; // the selected entry of the main menu's style list
    QString accountNo; // the main menu's account number, printed on the wallet stub
    QString checksOnFirstForm; // the main menu's "# of Checks on 1st Form" text
};

// Prints the checks of the register, slot by slot and sheet by sheet: the remaining slots of the
// first sheet, then three on every later sheet. Stops after ChecksEntered checks (but always
// prints the first). Every check is made ready before the first one prints, so a check that
// cannot print stops the run with nothing on paper; the user may then set it aside. Before the
// first check prints, the run is recorded (data/PrintRunRecord.h), so a crash from then on is
// known at the next start. Reports failures itself; a cancelled print dialog passes in silence.
PrintResult PrintChecks(PrintContext &context, qint16 ChecksEntered);

} // namespace Payquill
