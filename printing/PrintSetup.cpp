// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintSetup.h"

#include "PrintDialog.h"
#include "Printer.h"
#include "WholeNumbers.h"

namespace Payquill {

void selectPrinter(Printer &printer, PrintDialog &cdbPrint)
{
    printer.trackDefault = true;
    cdbPrint.cancelError = true;
    cdbPrint.flags
        = PrintDialog::PD_HIDEPRINTTOFILE | PrintDialog::PD_COLLATE | PrintDialog::PD_NOPAGENUMS;
    cdbPrint.showPrinter();
    // The copies are only passed back; every check is printed once, as each is a form.
    cdbPrint.copies = toInteger(double(cdbPrint.copies));
    cdbPrint.printerDefault = true;
}

void setupPrinter(Printer &printer, const QString &orientation)
{
    printer.colorMode = Printer::Colour;
    printer.paperSize = Printer::Letter;
    printer.orientation
        = orientation == QLatin1String("Portrait") ? Printer::Portrait : Printer::Landscape;
    // Kept as the checkbook forms were first laid out with it; font matching finds the face.
    printer.fontName = QStringLiteral("Ariel");
    printer.foreColor = 0;
    printer.fontBold = false;
    printer.fontUnderline = false;
    printer.fontSize = 10;
}

} // namespace Payquill
