// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintRunFinish.h"

#include "CheckJournal.h"
#include "CheckRegister.h"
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
            record.after.accountNo };
    }

} // namespace

std::optional<PrintRunRecord> finishPrintedRun(DataFiles &files)
{
    const std::optional<PrintRunRecord> record = readPrintRun(files);
    if (!record || record->state != PrintRunRecord::State::Printed)
        return std::nullopt;

    // The register still as the run found it has the printed checks first; any other length
    // means they are out already, and in the journal, which takes them before they go.
    const bool registerAsFound
        = record->registerBytes > 0 && files.fileLength(RegisterFileName) == record->registerBytes;
    QByteArray bytes;
    if (registerAsFound) {
        bytes = files.readFile(RegisterFileName).value_or(QByteArray());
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
        const qint64 printedBytes = record->checks * CheckRecord::Length;
        if (printedBytes >= record->registerBytes)
            files.deleteDataFile(RegisterFileName);
        else
            files.replaceFile(RegisterFileName, QByteArrayView(bytes).sliced(printedBytes));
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
