// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintRun.h"

#include "CheckLayout.h"
#include "PrintSetup.h"
#include "Printer.h"
#include "core/MessageBox.h"
#include "core/NumberedError.h"
#include "core/WholeNumbers.h"
#include "data/CheckRecord.h"
#include "data/DataFiles.h"

namespace {

qint16 plusOne(qint16 counter)
{
    return ToInteger(double(counter) + 1);
}

void printRegister(PrintContext &context, qint16 ChecksEntered)
{
    SelectPrinter(context.printer, context.cdbPrint);
    SetupPrinter(context.printer, QStringLiteral("Portrait"));

    qint16 CheckSlot = 1;
    qint16 FormSlots = ToInteger(context.checksOnFirstForm);
    qint16 ChecksPrinted = 0;

    DataFiles &files = context.files;
    // A trailing part of a record counts when it is at least half of one.
    qint16 RecordCount = 1;
    if (files.DataFileExists(RegisterFileName))
        RecordCount = ToInteger(double(files.FileLen(RegisterFileName)) / CheckRecord::Length);
    if (RecordCount == 0)
        RecordCount = 1;

    files.OpenRandomFile(RegisterFileName, CheckRecord::Length);
    const qint16 fileNo = files.FileNo;
    const CheckLayoutContext layout { context.printer, context.regional, context.checkStyle,
        context.accountNo };
    // One record at a time, so a run needs no more memory for a long register than a short one.
    for (qint32 r = 1; r <= RecordCount; ++r) {
        ReadRegisterRecord(files, fileNo, r, CurrentRecord);
        PrintCheck(layout, CurrentRecord.PayTo.text(), CurrentRecord.Amount.text(),
            CurrentRecord.Memo.text(), CheckSlot);
        ChecksPrinted = plusOne(ChecksPrinted);
        CheckSlot = plusOne(CheckSlot);
        // Stopping before the page test keeps a full last sheet from adding an empty page.
        if (ChecksPrinted >= ChecksEntered)
            break;
        if (CheckSlot > FormSlots) {
            context.printer.NewPage();
            CheckSlot = 1;
            FormSlots = 3;
        }
    }
    context.printer.EndDoc();
    files.CloseAll();
}

void reportFailure(PrintContext &context)
{
    MessageBoxService &box = context.messageBox;
    box.show(QStringLiteral("An Error has occurred while Printing"), MsgButtons::Ok,
        QStringLiteral("Print Error"));
    const MsgAnswer eject
        = box.show(QStringLiteral("Does a Form need to be Ejected From The Printer?"),
            MsgButtons::YesNo, QStringLiteral("Form in Printer"));
    if (eject != MsgAnswer::Yes)
        return;
    try {
        context.printer.EndDoc();
    } catch (const NumberedError &e) {
        // The user is waiting for the sheet; say why it did not come out.
        box.show(e.text(), MsgButtons::Ok, QStringLiteral("Print Error"), MsgIcon::Warning);
    }
}

} // namespace

PrintOutcome PrintChecks(PrintContext &context, qint16 ChecksEntered)
{
    // The files stay as the failure left them; the next close of all files closes the register.
    try {
        printRegister(context, ChecksEntered);
        return PrintOutcome::Printed;
    } catch (const NumberedError &e) {
        if (e.number() == ErrorNumber::PrintCancelled)
            return PrintOutcome::Cancelled;
    } catch (const std::exception &) {
        // Any other failure of the print path is a print error all the same.
    }
    reportFailure(context);
    return PrintOutcome::Failed;
}
