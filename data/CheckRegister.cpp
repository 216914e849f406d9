// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckRegister.h"

#include "DataFiles.h"
#include "core/NumberedError.h"

namespace {

constexpr qint64 Length = CheckRecord::Length;
constexpr qint64 MostRecords = 32767; // record numbers are 16-bit

} // namespace

RegisterCount CountRegisterRecords(DataFiles &files)
{
    if (!files.DataFileExists(RegisterFileName))
        return {};
    const qint64 length = files.FileLen(RegisterFileName);
    const RegisterCount count { length / Length, length % Length };
    if (count.damagedBytes > 0) {
        const QByteArray bytes = files.ReadFile(RegisterFileName).value_or(QByteArray());
        const qint64 whole = qMin(count.records * Length, qint64(bytes.size()));
        // Kept before it is cut off: a crash in between leaves it in both places, never in none.
        files.AppendToFile(DamagedTailFileName, QByteArrayView(bytes).sliced(whole));
        files.ResizeFile(RegisterFileName, count.records * Length);
    }
    if (count.records == 0)
        files.RemoveFile(RegisterFileName);
    return count;
}

QString DamagedTailMessage(const DataFiles &files, const RegisterCount &count)
{
    return QStringLiteral("The check register %1 ended in %2 bytes of a check record that was "
                          "never finished.\r\nThey are not a check and will not print; they are "
                          "kept in %3.\r\nThe %4 whole checks in the register are kept.")
        .arg(files.fullPath(RegisterFileName))
        .arg(count.damagedBytes)
        .arg(files.fullPath(DamagedTailFileName))
        .arg(count.records);
}

RegisterCount AppendRegisterRecord(DataFiles &files, const CheckRecord &record)
{
    const RegisterCount count = CountRegisterRecords(files);
    if (count.records >= MostRecords)
        throw NumberedError(ErrorNumber::Overflow, RegisterFileName);

    char bytes[Length];
    record.toBytes(bytes);
    files.OpenRandomFile(RegisterFileName, CheckRecord::Length);
    try {
        files.PutRecord(files.FileNo, qint32(count.records + 1), bytes);
    } catch (...) {
        files.CloseAll();
        // A register this append created holds nothing: it goes with the failed append.
        if (count.records == 0 && files.FileLen(RegisterFileName) == 0)
            files.RemoveFile(RegisterFileName);
        throw;
    }
    files.CloseAll();
    return count;
}

void ReadRegisterRecord(DataFiles &files, qint16 fileNo, qint32 recordNo, CheckRecord &record)
{
    if (files.recordLength(fileNo) != CheckRecord::Length)
        throw NumberedError(ErrorNumber::BadFileNumber, RegisterFileName);
    char bytes[Length];
    files.GetRecord(fileNo, recordNo, bytes);
    record.fromBytes(bytes);
}

void SetAsideRegisterRecord(DataFiles &files, qint64 recordNo)
{
    files.CloseAll();
    QByteArray bytes = files.ReadFile(RegisterFileName).value_or(QByteArray());
    const qint64 offset = (recordNo - 1) * Length;
    if (recordNo < 1 || offset + Length > bytes.size())
        throw NumberedError(ErrorNumber::BadRecordNumber, RegisterFileName);
    // Kept first, then taken out: a crash in between leaves the check in both files.
    files.AppendToFile(SetAsideFileName, QByteArrayView(bytes).sliced(offset, Length));
    bytes.remove(offset, Length);
    if (bytes.isEmpty())
        files.RemoveFile(RegisterFileName);
    else
        files.ReplaceFile(RegisterFileName, bytes);
}
