// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtPrintDialog.h"

#include "NumberedError.h"
#include "QtPrinter.h"
#include "WholeNumbers.h"

#include <QPrintDialog>
#include <QPrinter>

namespace Payquill {

QtPrintDialog::QtPrintDialog(QtPrinter &printer, QWidget *parent)
    : m_printer(printer)
    , m_parent(parent)
{ }

QtPrintDialog::~QtPrintDialog() = default;

QAbstractPrintDialog::PrintDialogOptions QtPrintDialog::optionsFor(qint32 flags)
{
    // The dialog starts with all four options, and the flags only take options away.
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile
        | QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies
        | QAbstractPrintDialog::PrintShowPageSize;
    if (flags & PD_HIDEPRINTTOFILE)
        options &= ~QAbstractPrintDialog::PrintToFile;
    if (flags & PD_NOPAGENUMS)
        options &= ~QAbstractPrintDialog::PrintPageRange;
    return options;
}

std::unique_ptr<QPrintDialog> QtPrintDialog::prepare()
{
    QPrinter *target = &m_printer.device();
    // Without printerDefault, the dialog edits a scratch QPrinter seeded with the device's printer
    // name. The user's changes stay on the scratch copy, and the device is left as it was.
    if (!printerDefault) {
        // The choice made here is not passed on to the printer the program prints with.
        m_scratch = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_scratch->setPrinterName(target->printerName());
        target = m_scratch.get();
    }
    // A copies value of 0 or less is shown as 1.
    target->setCopyCount(copies > 0 ? copies : 1);
    if (flags & PD_COLLATE)
        target->setCollateCopies(true);
    auto dialog = std::make_unique<QPrintDialog>(target, m_parent);
    dialog->setOptions(optionsFor(flags));
    if (flags & PD_NOPAGENUMS)
        dialog->setPrintRange(QAbstractPrintDialog::AllPages);
    return dialog;
}

void QtPrintDialog::conclude(QPrintDialog &dialog, int result)
{
    if (result != QDialog::Accepted) {
        // A cancel throws only when cancelError is set; otherwise it returns with copies
        // unchanged.
        if (cancelError)
            throw NumberedError(ErrorNumber::PrintCancelled);
        return;
    }
    // Copies are read back from whichever printer the dialog set up, the scratch one included.
    copies = toInteger(double(dialog.printer()->copyCount()));
    // The choice is confirmed only when the dialog worked on the device itself. Confirming also
    // discards any document left open.
    if (dialog.printer() == &m_printer.device())
        m_printer.confirmPrinter();
}

void QtPrintDialog::showPrinter()
{
    // The dialog outlives exec(), because conclude still reads its printer.
    const std::unique_ptr<QPrintDialog> dialog = prepare();
    const int result = dialog->exec();
    conclude(*dialog, result);
}

} // namespace Payquill
