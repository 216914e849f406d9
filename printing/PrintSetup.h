// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Payquill {

class Printer;
class PrintDialog;

// Shows the print dialog so that the user confirms the printer for a run; the printer then
// prints there. Cancel throws NumberedError PrintCancelled (32755).
void selectPrinter(Printer &printer, PrintDialog &cdbPrint);

// Puts the printer into the fixed check settings: colour, Letter, a plain black 10-point
// "Ariel", and portrait for exactly "Portrait", landscape for any other text.
void setupPrinter(Printer &printer, const QString &orientation);

} // namespace Payquill
