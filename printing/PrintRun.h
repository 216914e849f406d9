// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class DataFiles;
class MessageBoxService;
class PrintDialog;
class Printer;
class Regional;

// How a print run ended. Only a run that printed may advance the checkbook and delete the
// register; after a cancelled or failed one every entered check is still there to print.
enum class PrintOutcome { Printed, Cancelled, Failed };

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
// prints the first). Reports failures itself; a cancelled print dialog passes in silence.
PrintOutcome PrintChecks(PrintContext &context, qint16 ChecksEntered);
