// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintRunFinish.h"

#include "CheckJournal.h"
#include "CheckRegister.h"
#include "Checkbook.h"
#include "DataFiles.h"
#include "SettingsFile.h"

namespace Payquill {

namespace {

    // The id a run is known by in the journal. A record from before runs had ids is named by
    // what it holds, the same at every try.
    QString runIdOf(const PrintRunRecord &record)
    {
        if (!record.runId.isEmpty())
            return record.runId;
        return QStringLiteral("%1/%2/%3")
            .arg(record.began.toString(Qt::ISODate))
            .arg(record.registerBytes)
            .arg(record.checks);
    }

    // The run's checks as the register holds them before they are taken out: its first ones.
    JournalRun journalRunOf(const PrintRunRecord &record, QByteArrayView registerBytes)
    {
        // The checkbook after the run is the one the checks were written from: a run moves only
        // its numbers on.
        return { runIdOf(record), record.began, record.with.checkStyle, record.with.printerName,
            registerRecordsOf(registerBytes, record.checks), record.after.bankName,
            record.after.accountNo, record.spoiled };
    }

    // The register once the run is out of it: the checks after the run's, then a copy of each
    // spoiled check under the next numbers, to print in a later run. The checkbook after the run
    // already counts the spoiled checks' numbers; the checks still waiting take the numbers after
    // it, and the copies those after theirs.
    QByteArray registerAfter(const PrintRunRecord &record, QByteArrayView bytes)
    {
        const qint64 printedBytes = record.checks * CheckRecord::Length;
        QByteArray after = printedBytes >= bytes.size() ? QByteArray()
                                                        : bytes.sliced(printedBytes).toByteArray();
        if (record.spoiled.empty())
            return after;
        const std::vector<CheckRecord> run = registerRecordsOf(bytes, record.checks);
        const std::optional<Checkbook> book = Checkbook::fromSettings(record.after);
        if (!book)
            throw NumberedError(ErrorNumber::InvalidCall,
                QStringLiteral("the checkbook after the run is not one checks can be written "
                               "with, so the spoiled checks cannot be given new numbers"));
        qint64 next = book->nextCheckNo() + after.size() / CheckRecord::Length;
        for (const qint64 place : record.spoiled) {
            if (place < 1 || place > qint64(run.size()))
                continue;
            if (next > LastCheckNo)
                throw NumberedError(ErrorNumber::Overflow, RegisterFileName);
            char copy[CheckRecord::Length];
            replacementOf(run[size_t(place - 1)], qint32(next++)).toBytes(copy);
            after.append(copy, CheckRecord::Length);
        }
        return after;
    }

} // namespace

std::optional<PrintRunRecord> finishPrintedRun(DataFiles &files)
{
    const std::optional<PrintRunRecord> record = readPrintRun(files);
    if (!record || record->state != PrintRunRecord::State::Printed)
        return std::nullopt;

    // The register still as the run found it has the printed checks first; any other register
    // means they are out already, and in the journal, which takes them before they go. The
    // register after a run with spoiled checks may be as long as before, so its bytes tell, where
    // the record keeps their digest.
    const bool sameLength
        = record->registerBytes > 0 && files.fileLength(RegisterFileName) == record->registerBytes;
    const QByteArray bytes
        = sameLength ? files.readFile(RegisterFileName).value_or(QByteArray()) : QByteArray();
    const bool registerAsFound = sameLength
        && (record->registerDigest.isEmpty() || registerDigestOf(bytes) == record->registerDigest);
    QByteArray after;
    if (registerAsFound) {
        after = registerAfter(*record, bytes);
        // A journal that cannot take them keeps everything as it is: the checks wait in the
        // register with the record, and the next try journals them once.
        try {
            journalPrintedRun(files, journalRunOf(*record, bytes));
        } catch (const NumberedError &e) {
            throw journalCannotTake(e);
        }
    }

    // The checkbook is saved whole, not advanced, so saving it again changes nothing.
    std::optional<NumberedError> unsaved;
    try {
        writeSettingsFile(files, record->after);
    } catch (const NumberedError &error) {
        unsaved = error;
    }
    if (registerAsFound) {
        if (after.isEmpty())
            files.deleteDataFile(RegisterFileName);
        else
            files.replaceFile(RegisterFileName, after);
    }
    if (unsaved)
        throw *unsaved;
    files.removeFile(PrintRunFileName);
    return record;
}

NumberedError journalCannotTake(const NumberedError &why)
{
    return NumberedError(why.number(),
        QStringLiteral("the journal of printed checks cannot take them: %1; they wait in the "
                       "register until it can")
            .arg(why.detail()));
}

} // namespace Payquill
