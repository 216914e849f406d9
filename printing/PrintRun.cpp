// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintRun.h"

#include "CheckLayout.h"
#include "PrintSetup.h"
#include "Printer.h"
#include "core/MessageBox.h"
#include "core/NumberedError.h"
#include "core/Regional.h"
#include "core/WholeNumbers.h"
#include "data/CheckRegister.h"
#include "data/DataFiles.h"
#include "data/PrintRunRecord.h"

namespace Payquill {

namespace {

    // A check of the register that cannot print, as the user knows it.
    class UnprintableCheck : public NumberedError
    {
    public:
        UnprintableCheck(const NumberedError &why, qint32 number, const CheckRecord &record)
            : NumberedError(why)
            , recordNo(number)
            , checkNo(record.CheckNo.text().trimmed())
            , payee(record.PayTo.text().trimmed())
        { }
        qint32 recordNo;
        QString checkNo;
        QString payee;
    };

    qint16 plusOne(qint16 counter)
    {
        return toInteger(double(counter) + 1);
    }

    // The checks a run prints: one at least, at most ChecksEntered, no more than the register
    // holds.
    qint32 checksToPrint(qint16 RecordCount, qint16 ChecksEntered)
    {
        return qMin<qint32>(RecordCount, qMax<qint32>(ChecksEntered, 1));
    }

    // Every check is made ready before the first one prints: a check that cannot print must not
    // leave half a run on the forms.
    void prepareAll(
        DataFiles &files, qint16 fileNo, qint32 checks, const CheckLayoutContext &layout)
    {
        for (qint32 r = 1; r <= checks; ++r) {
            readRegisterRecord(files, fileNo, r, CurrentRecord);
            try {
                prepareCheck(layout, CurrentRecord.PayTo.text(), CurrentRecord.Amount.text(),
                    CurrentRecord.Memo.text());
            } catch (const NumberedError &e) {
                throw UnprintableCheck(e, r, CurrentRecord);
            }
        }
    }

    qint64 printRegister(PrintContext &context, qint16 RecordCount, qint16 ChecksEntered)
    {
        SelectPrinter(context.printer, context.cdbPrint);
        SetupPrinter(context.printer, QStringLiteral("Portrait"));

        qint16 CheckSlot = 1;
        qint16 FormSlots = toInteger(context.checksOnFirstForm);
        qint16 ChecksPrinted = 0;

        DataFiles &files = context.files;
        // The run only reads the register: a register it may not change still prints.
        files.OpenRandomFile(RegisterFileName, CheckRecord::Length, DataFiles::Access::ReadOnly);
        const qint16 fileNo = files.FileNo;
        const CheckLayoutContext layout { context.printer, context.regional, context.checkStyle,
            context.accountNo };
        const qint32 checks = checksToPrint(RecordCount, ChecksEntered);
        prepareAll(files, fileNo, checks, layout);
        beginPrintRun(files, checks, context.regional.now(),
            { context.checkStyle, context.printer.printerName() });

        // One record at a time, so a run needs no more memory for a long register than a short one.
        for (qint32 r = 1; r <= checks; ++r) {
            readRegisterRecord(files, fileNo, r, CurrentRecord);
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
        files.closeAll();
        return ChecksPrinted;
    }

    // The trap's two boxes; the first names the reason under its usual line, and the check when
    // one check is the reason.
    void reportFailure(PrintContext &context, const QString &why)
    {
        MessageBoxService &box = context.messageBox;
        box.show(QStringLiteral("An Error has occurred while Printing\r\n") + why, MsgButtons::Ok,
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

    QString describe(const UnprintableCheck &check)
    {
        return QStringLiteral("Check No. %1 to %2: %3")
            .arg(check.checkNo, check.payee, check.text());
    }

    // The check that stops every run can be put aside, at the user's word only, so the rest print.
    bool offerToSetAside(PrintContext &context, const UnprintableCheck &check)
    {
        MessageBoxService &box = context.messageBox;
        const MsgAnswer answer = box.show(
            QStringLiteral("Check No. %1 to %2 cannot be printed, and no check prints while it is "
                           "in the run.\r\nSet it aside, so that the other checks can print? It is "
                           "taken out of the register and kept in %3.")
                .arg(check.checkNo, check.payee, context.files.fullPath(SetAsideFileName)),
            MsgButtons::YesNo, QStringLiteral("Check cannot be printed"));
        if (answer != MsgAnswer::Yes)
            return false;
        try {
            setAsideRegisterRecord(context.files, check.recordNo);
            return true;
        } catch (const NumberedError &e) {
            box.show(e.text(), MsgButtons::Ok, QStringLiteral("Check cannot be printed"),
                MsgIcon::Warning);
            return false;
        }
    }

} // namespace

PrintResult PrintChecks(PrintContext &context, qint16 ChecksEntered)
{
    PrintResult result;
    // The files stay as the failure left them; the next close of all files closes the register.
    try {
        // One rule counts the checks everywhere; a register without one starts no run.
        const RegisterCount count = countRegisterRecords(context.files);
        if (count.damagedBytes > 0)
            context.messageBox.show(
                damagedTailMessage(context.files, count), MsgButtons::Ok, {}, MsgIcon::Warning);
        if (count.records == 0)
            return { PrintOutcome::NothingToPrint };
        const qint16 RecordCount = toInteger(double(count.records));
        result.printed = printRegister(context, RecordCount, ChecksEntered);
        result.outcome = PrintOutcome::Printed;
        return result;
    } catch (const UnprintableCheck &check) {
        reportFailure(context, describe(check));
        result.setAside = offerToSetAside(context, check);
    } catch (const NumberedError &e) {
        if (e.number() == ErrorNumber::PrintCancelled)
            return { PrintOutcome::Cancelled };
        reportFailure(context, e.text());
    } catch (const std::exception &e) {
        // Any other failure of the print path is a print error all the same.
        reportFailure(context, QString::fromLocal8Bit(e.what()));
    }
    result.outcome = PrintOutcome::Failed;
    return result;
}

} // namespace Payquill
