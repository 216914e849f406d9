// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintRun.h"

#include "CheckJournal.h"
#include "CheckLayout.h"
#include "CheckRegister.h"
#include "DataFiles.h"
#include "MessageBox.h"
#include "NumberedError.h"
#include "PrintRunRecord.h"
#include "PrintSetup.h"
#include "Printer.h"
#include "PrinterOffsets.h"
#include "Regional.h"
#include "SettingsFile.h"
#include "SystemPrinters.h"
#include "WholeNumbers.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace Payquill {

namespace {

    // A check of the register that cannot print, as the user knows it.
    class UnprintableCheck : public NumberedError
    {
    public:
        UnprintableCheck(const NumberedError &why, qint32 number, const CheckRecord &record)
            : NumberedError(why)
            , recordNo(number)
            , checkNo(record.checkNo.text().trimmed())
            , payee(record.payTo.text().trimmed())
        { }
        qint32 recordNo;
        QString checkNo;
        QString payee;
    };

    qint16 plusOne(qint16 counter)
    {
        return toInteger(double(counter) + 1);
    }

    // The checks a run prints: one at least, at most checksEntered, no more than the register
    // holds.
    qint32 checksToPrint(qint16 recordCount, qint16 checksEntered)
    {
        return qMin<qint32>(recordCount, qMax<qint32>(checksEntered, 1));
    }

    // Every check is made ready before the first one prints: a check that cannot print must not
    // leave half a run on the forms.
    void prepareAll(const std::vector<CheckRecord> &checks, const Regional &regional)
    {
        for (qint32 r = 1; r <= qint32(checks.size()); ++r) {
            const CheckRecord &check = checks[size_t(r - 1)];
            try {
                prepareCheck(regional, check.payTo.text(), check.amount.text(), check.memo.text());
            } catch (const NumberedError &e) {
                throw UnprintableCheck(e, r, check);
            }
        }
    }

    // The run's way through its checks: the register's first records in order, each at the next
    // slot of the sheet, the first sheet offering formSlots slots and every later one three, with
    // newSheet between sheets. Stops after checksEntered checks, but the first is always taken.
    qint16 walkSheets(qint32 checks, qint16 checksEntered, qint16 formSlots,
        const std::function<void(qint32 record, qint16 checkSlot)> &check,
        const std::function<void()> &newSheet)
    {
        qint16 checkSlot = 1;
        qint16 checksPrinted = 0;
        for (qint32 r = 1; r <= checks; ++r) {
            check(r, checkSlot);
            checksPrinted = plusOne(checksPrinted);
            checkSlot = plusOne(checkSlot);
            // Stopping before the page test keeps a full last sheet from adding an empty page.
            if (checksPrinted >= checksEntered)
                break;
            if (checkSlot > formSlots) {
                newSheet();
                checkSlot = 1;
                formSlots = 3;
            }
        }
        return checksPrinted;
    }

    // The user chose to print nothing now, before anything was on paper.
    struct RunStopped
    {
    };

    // The printer's offsets. A damaged file is told, and the user chooses: OK goes on without
    // offsets, Cancel gives nothing.
    std::optional<PrintOffset> offsetOf(
        DataFiles &files, MessageBoxService &box, const QString &printer, const QString &choice)
    {
        const LoadedOffsets loaded = readPrinterOffsets(files);
        if (!loaded.problem.isEmpty()
            && box.show(loaded.problem + QStringLiteral("\r\n") + choice, MsgButtons::OkCancel, {},
                   MsgIcon::Warning)
                != MsgAnswer::Ok)
            return std::nullopt;
        return loaded.offsets.of(printer);
    }

    // "Check No. 101 was", "Check Nos. 101 and 102 were", "Check Nos. 101, 102 and 103 were".
    QString checkNumbersWere(const QStringList &numbers)
    {
        if (numbers.size() == 1)
            return QStringLiteral("Check No. %1 was").arg(numbers.front());
        return QStringLiteral("Check Nos. %1 and %2 were")
            .arg(numbers.first(numbers.size() - 1).join(QStringLiteral(", ")), numbers.back());
    }

    // The run's numbers were used already: at the user's Renumber the waiting checks take the
    // numbers after the highest the account used, and the checkbook goes on from the first of
    // them, saved at once so that it matches the register whatever the run does next.
    void renumberUsed(PrintContext &context, const QStringList &used)
    {
        DataFiles &files = context.files;
        const qint64 first
            = CheckJournal(files).highestNumber(context.checkbook.accountNo()).value_or(0) + 1;
        const MsgAnswer answer = context.messageBox.show(
            QStringLiteral("%1 printed before from this account: the journal of printed checks "
                           "holds it. A check number is never printed twice.\r\nChoose Renumber "
                           "to print the waiting checks as Check No. %2 and on (the Next Check # "
                           "follows them), or Cancel to print nothing now.")
                .arg(checkNumbersWere(used))
                .arg(first),
            MsgButtons::RenumberCancel, QStringLiteral("Check Numbers Already Used"),
            MsgIcon::Warning);
        if (answer != MsgAnswer::Renumber)
            throw RunStopped {};
        const Checkbook moved = context.checkbook.startingAt(first);
        renumberRegisterRecords(files, moved.nextCheckNo());
        writeSettingsFile(files, moved.settings());
        context.checkbook = moved;
        context.renumbered = moved;
    }

    qint64 printRegister(PrintContext &context, qint16 recordCount, qint16 checksEntered)
    {
        selectPrinter(context.printer, context.cdbPrint);
        setupPrinter(context.printer, QStringLiteral("Portrait"));
        // Only now is the printer known whose offsets apply.
        const std::optional<PrintOffset> offset
            = offsetOf(context.files, context.messageBox, context.printer.printerName(),
                QStringLiteral("Choose OK to print the checks without offsets, or Cancel to print "
                               "nothing now."));
        if (!offset)
            throw RunStopped {};
        applyOffset(context.printer, *offset);

        const Checkbook &book = context.checkbook;
        DataFiles &files = context.files;
        const CheckLayoutContext layout { context.printer, context.regional, book.style(),
            book.accountNo(), book.protectsAmounts() };
        // The run only reads the register, so a register it may not change still prints. It
        // holds at most 32,767 checks of 115 bytes: the run's checks are read at once.
        std::vector<CheckRecord> checks
            = readRegisterRecords(files, checksToPrint(recordCount, checksEntered));
        prepareAll(checks, context.regional);
        // Printed checks the journal could not take would block the next checks: it is asked
        // first, while nothing is on paper.
        if (makeJournalReady(files, context.messageBox, context.regional.today(),
                QStringLiteral("nothing is printed now")))
            throw RunStopped {};
        QStringList numbers;
        for (const CheckRecord &check : checks)
            numbers << check.checkNo.text().trimmed();
        if (const QStringList used = usedCheckNumbers(files, book.accountNo(), numbers);
            !used.isEmpty()) {
            renumberUsed(context, used);
            checks = readRegisterRecords(files, checksToPrint(recordCount, checksEntered));
        }
        beginPrintRun(files, qint64(checks.size()), context.regional.now(),
            { checkStyleName(book.style()), context.printer.printerName(),
                book.checksOnFirstForm() });

        const qint16 checksPrinted = walkSheets(
            qint32(checks.size()), checksEntered, book.checksOnFirstForm(),
            [&](qint32 r, qint16 checkSlot) {
                const CheckRecord &check = checks[size_t(r - 1)];
                printCheck(
                    layout, check.payTo.text(), check.amount.text(), check.memo.text(), checkSlot);
            },
            [&] { context.printer.newPage(); });
        context.printer.endDoc();
        return checksPrinted;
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
            context.printer.endDoc();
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
    // The checks after it then take the numbers before theirs; the user is told before choosing.
    bool offerToSetAside(PrintContext &context, const UnprintableCheck &check, qint64 records)
    {
        MessageBoxService &box = context.messageBox;
        QString text
            = QStringLiteral(
                "Check No. %1 to %2 cannot be printed, and no check prints while it is in the "
                "run.\r\nSet it aside, so that the other checks can print? It is taken out of the "
                "register and kept in %3, marked as set aside.")
                  .arg(check.checkNo, check.payee, context.files.fullPath(SetAsideFileName));
        if (check.recordNo < records)
            text += QStringLiteral("\r\nThe checks after it then each take the number of the "
                                   "check before them, to match the numbered forms: the next "
                                   "one becomes Check No. %1.")
                        .arg(check.checkNo);
        const MsgAnswer answer
            = box.show(text, MsgButtons::YesNo, QStringLiteral("Check cannot be printed"));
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

std::optional<NumberedError> makeJournalReady(
    const DataFiles &files, MessageBoxService &box, QDate today, const QString &ifStopped)
{
    const QString path = files.fullPath(JournalFileName);
    for (;;) {
        const JournalCheckup found = CheckJournal::checkup(files);
        switch (found.state) {
        case JournalCheckup::State::Ready:
            return std::nullopt;
        case JournalCheckup::State::Damaged: {
            const QString name = damagedJournalName(files, today);
            const MsgAnswer answer = box.show(
                QStringLiteral("The journal of printed checks %1 is damaged (SQLite says: %2), "
                               "so it cannot record the checks printed.\r\nSet it aside and "
                               "start a new journal? It is kept as %3; nothing in it is "
                               "deleted.\r\nIf you choose No, %4.")
                    .arg(path, found.why, files.fullPath(name), ifStopped),
                MsgButtons::YesNo, QStringLiteral("Journal is damaged"), MsgIcon::Warning);
            if (answer != MsgAnswer::Yes)
                return NumberedError(
                    ErrorNumber::DeviceIO, path + QStringLiteral(": ") + found.why);
            setAsideJournal(files, name);
            break;
        }
        case JournalCheckup::State::Locked: {
            const MsgAnswer answer = box.show(
                QStringLiteral("The journal of printed checks %1 is in use: another program "
                               "holds it locked, so it cannot record the checks printed.\r\n"
                               "Close that program, then choose Retry.\r\nIf you choose "
                               "Cancel, %2.")
                    .arg(path, ifStopped),
                MsgButtons::RetryCancel, QStringLiteral("Journal is in use"), MsgIcon::Warning);
            if (answer != MsgAnswer::Retry)
                return NumberedError(
                    ErrorNumber::PathFileAccess, path + QStringLiteral(": ") + found.why);
            break;
        }
        }
    }
}

namespace {

    PrintResult printRun(PrintContext &context, qint16 checksEntered)
    {
        PrintResult result;
        qint64 records = 0;
        try {
            // One rule counts the checks everywhere; a register without one starts no run.
            const RegisterCount count = countRegisterRecords(context.files);
            if (count.damagedBytes > 0)
                context.messageBox.show(
                    damagedTailMessage(context.files, count), MsgButtons::Ok, {}, MsgIcon::Warning);
            if (count.records == 0)
                return { PrintOutcome::NothingToPrint };
            records = count.records;
            const qint16 recordCount = toInteger(double(count.records));
            result.printed = printRegister(context, recordCount, checksEntered);
            result.outcome = PrintOutcome::Printed;
            return result;
        } catch (const RunStopped &) {
            return { PrintOutcome::Cancelled };
        } catch (const UnprintableCheck &check) {
            reportFailure(context, describe(check));
            result.setAside = offerToSetAside(context, check, records);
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

} // namespace

PrintResult printChecks(PrintContext &context, qint16 checksEntered)
{
    PrintResult result = printRun(context, checksEntered);
    result.renumbered = context.renumbered;
    return result;
}

std::vector<SheetPlace> sheetPlaces(qint64 checks, qint16 firstForm)
{
    std::vector<SheetPlace> places;
    qint64 sheet = 1;
    const qint32 run = qint32(std::clamp<qint64>(checks, 0, 32767));
    if (run > 0)
        walkSheets(
            run, qint16(run), firstForm,
            [&](qint32, qint16 checkSlot) {
                places.push_back({ sheet, checkSlot });
            },
            [&] { ++sheet; });
    return places;
}

bool previewChecks(PreviewContext &context, qint16 checksEntered)
{
    // Counted as the run counts, without setting aside what the run would: a preview changes
    // nothing.
    DataFiles &files = context.files;
    const qint64 records = files.fileLength(RegisterFileName) / CheckRecord::Length;
    if (records == 0)
        return false;
    const qint16 recordCount = toInteger(double(records));
    const Checkbook &book = context.checkbook;
    // Read and made ready first, so that the preview draws from memory and cannot fail.
    const std::vector<CheckRecord> checksRead
        = readRegisterRecords(files, checksToPrint(recordCount, checksEntered));
    try {
        prepareAll(checksRead, context.regional);
    } catch (const UnprintableCheck &check) {
        throw NumberedError(check.number(), describe(check));
    }
    const qint32 checks = qint32(checksRead.size());

    const std::optional<PrintOffset> offset
        = offsetOf(files, context.messageBox, context.printers.defaultName(),
            QStringLiteral("Choose OK to preview the checks without offsets, or Cancel to show no "
                           "preview."));
    if (!offset)
        return true;
    const CheckStyle style = book.style();
    const auto places = checkPlaces(style);
    // What each page holds, in words, for those who cannot see the pages.
    QStringList pages { QString() };
    walkSheets(
        checks, checksEntered, book.checksOnFirstForm(),
        [&](qint32 r, qint16) {
            const CheckRecord &record = checksRead[size_t(r - 1)];
            const CheckTexts texts = prepareCheck(
                context.regional, record.payTo.text(), record.amount.text(), record.memo.text());
            pages.back()
                += QStringLiteral(" Check No. %1 to %2 for %3.")
                       .arg(record.checkNo.text().trimmed(), texts.payee.trimmed(), texts.amount);
        },
        [&] { pages << QString(); });
    QString description;
    for (qsizetype page = 0; page < pages.size(); ++page)
        description += QStringLiteral("Page %1:%2\n").arg(page + 1).arg(pages[page]);
    description.chop(1);
    context.printers.preview(
        [&](Printer &printer) {
            setupPrinter(printer, QStringLiteral("Portrait"));
            // The form's places stand where the paper has them; only the print moves.
            const auto outline = [&] {
                applyOffset(printer, {});
                const qint32 color = std::exchange(printer.foreColor, PreviewPlaceColor);
                for (const CheckPlace &place : places)
                    outlinePlace(printer, place);
                printer.foreColor = color;
                applyOffset(printer, *offset);
            };
            outline();
            const CheckLayoutContext layout { printer, context.regional, style, book.accountNo(),
                book.protectsAmounts() };
            walkSheets(
                checks, checksEntered, book.checksOnFirstForm(),
                [&](qint32 r, qint16 checkSlot) {
                    const CheckRecord &record = checksRead[size_t(r - 1)];
                    printCheck(layout, record.payTo.text(), record.amount.text(),
                        record.memo.text(), checkSlot);
                },
                [&] {
                    printer.newPage();
                    outline();
                });
            printer.endDoc();
        },
        description);
    return true;
}

} // namespace Payquill
