// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintSetup.h"

#include "PrintDialog.h"
#include "Printer.h"
#include "WholeNumbers.h"

namespace Payquill {

void SelectPrinter(Printer &printer, PrintDialog &cdbPrint)
{
    printer.TrackDefault = true;
    cdbPrint.CancelError = true;
    cdbPrint.Flags
        = PrintDialog::PD_HIDEPRINTTOFILE | PrintDialog::PD_COLLATE | PrintDialog::PD_NOPAGENUMS;
    cdbPrint.ShowPrinter();
    // The copies are only passed back; every check is printed once, as each is a form.
    cdbPrint.Copies = toInteger(double(cdbPrint.Copies));
    cdbPrint.PrinterDefault = true;
}

void SetupPrinter(Printer &printer, const QString &orientation)
{
    printer.ColorMode = Printer::Colour;
    printer.PaperSize = Printer::Letter;
    printer.Orientation
        = orientation == QLatin1String("Portrait") ? Printer::Portrait : Printer::Landscape;
    // Kept as the checkbook forms were first laid out with it; font matching finds the face.
    printer.FontName = QStringLiteral("Ariel");
    printer.ForeColor = 0;
    printer.FontBold = false;
    printer.FontUnderline = false;
    printer.FontSize = 10;
}

} // namespace Payquill
