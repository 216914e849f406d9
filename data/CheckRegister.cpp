// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckRegister.h"

#include "DataFiles.h"
#include "NumberedError.h"
#include "SettingsFile.h"

namespace Payquill {

namespace {

    constexpr qint64 Length = CheckRecord::Length;
    constexpr qint64 MostRecords = 32767; // record numbers are 16-bit
    const QString ReplacesMark = QStringLiteral("Re #");
    const QString ShortReplacesMark = QStringLiteral("#");
    constexpr qsizetype StatusWidth = decltype(CheckRecord::status)::width;

} // namespace

RegisterCount countRegisterRecords(DataFiles &files)
{
    if (!files.dataFileExists(RegisterFileName))
        return {};
    const qint64 length = files.fileLength(RegisterFileName);
    const RegisterCount count { length / Length, length % Length };
    if (count.damagedBytes > 0) {
        const QByteArray bytes = files.readFile(RegisterFileName).value_or(QByteArray());
        const qint64 whole = qMin(count.records * Length, qint64(bytes.size()));
        // Kept before it is cut off: a crash in between leaves it in both places, never in none.
        files.appendToFile(DamagedTailFileName, QByteArrayView(bytes).sliced(whole));
        files.resizeFile(RegisterFileName, count.records * Length);
    }
    if (count.records == 0)
        files.removeFile(RegisterFileName);
    return count;
}

QString damagedTailMessage(const DataFiles &files, const RegisterCount &count)
{
    QString text = QStringLiteral("The check register %1 ended in %2 bytes of a check record that "
                                  "was never finished.\r\nThey are not a check and will not "
                                  "print; they are kept in %3.")
                       .arg(files.fullPath(RegisterFileName))
                       .arg(count.damagedBytes)
                       .arg(files.fullPath(DamagedTailFileName));
    // Without a whole check before them there is nothing more to say.
    if (count.records == 1)
        text += QStringLiteral("\r\nThe one whole check in the register is kept.");
    else if (count.records > 1)
        text += QStringLiteral("\r\nThe %1 whole checks in the register are kept.")
                    .arg(count.records);
    return text;
}

RegisterCount appendRegisterRecord(DataFiles &files, const CheckRecord &record)
{
    return appendRegisterRecords(files, { record });
}

RegisterCount appendRegisterRecords(DataFiles &files, const std::vector<CheckRecord> &records)
{
    const RegisterCount count = countRegisterRecords(files);
    if (qint64(records.size()) > MostRecords - count.records)
        throw NumberedError(ErrorNumber::Overflow, RegisterFileName);
    if (records.empty())
        return count;

    QByteArray bytes(qsizetype(records.size()) * Length, Qt::Uninitialized);
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].toBytes(bytes.data() + qsizetype(i) * Length);
    // Counting has cut off an unfinished record, so the new ones follow the whole ones. One
    // write, which the file helpers take back whole when it fails.
    try {
        files.appendToFile(RegisterFileName, bytes);
    } catch (...) {
        // A register this append created holds nothing: it goes with the failed append.
        if (count.records == 0 && files.fileLength(RegisterFileName) == 0)
            files.removeFile(RegisterFileName);
        throw;
    }
    return count;
}

std::vector<CheckRecord> readRegisterRecords(const DataFiles &files, qint64 most)
{
    return registerRecordsOf(files.readFile(RegisterFileName).value_or(QByteArray()), most);
}

std::vector<CheckRecord> registerRecordsOf(QByteArrayView bytes, qint64 most)
{
    std::vector<CheckRecord> records(size_t(qBound<qint64>(0, most, bytes.size() / Length)));
    for (size_t i = 0; i < records.size(); ++i)
        records[i].fromBytes(bytes.data() + qsizetype(i) * Length);
    return records;
}

void setAsideRegisterRecord(DataFiles &files, qint64 recordNo)
{
    QByteArray bytes = files.readFile(RegisterFileName).value_or(QByteArray());
    const qint64 offset = (recordNo - 1) * Length;
    if (recordNo < 1 || offset + Length > bytes.size())
        throw NumberedError(ErrorNumber::BadRecordNumber, RegisterFileName);
    // Kept as it was entered, but marked: its number goes to the next check, which prints.
    CheckRecord setAside;
    setAside.fromBytes(bytes.constData() + offset);
    setAside.status = SetAsideStatus;
    char kept[Length];
    setAside.toBytes(kept);
    // Kept first, then taken out: a crash in between leaves the check in both files.
    files.appendToFile(SetAsideFileName, QByteArrayView(kept, Length));
    // The forms are numbered: each later check takes the number of the one before it, so the
    // checks keep printing on the forms their numbers name and no number is used twice.
    for (qint64 r = bytes.size() / Length; r > recordNo; --r) {
        CheckRecord later;
        CheckRecord before;
        later.fromBytes(bytes.constData() + (r - 1) * Length);
        before.fromBytes(bytes.constData() + (r - 2) * Length);
        later.checkNo = before.checkNo;
        later.toBytes(bytes.data() + (r - 1) * Length);
    }
    bytes.remove(offset, Length);
    if (bytes.isEmpty())
        files.removeFile(RegisterFileName);
    else
        files.replaceFile(RegisterFileName, bytes);
}

QString replacementStatus(const QString &replacedCheckNo)
{
    const QString status = ReplacesMark + replacedCheckNo.trimmed();
    return status.size() <= StatusWidth ? status : ShortReplacesMark + replacedCheckNo.trimmed();
}

std::optional<QString> replacedCheckNo(const CheckRecord &record)
{
    const QString status = record.status.text().trimmed();
    for (const QString &mark : { ReplacesMark, ShortReplacesMark }) {
        if (status.startsWith(mark) && status.size() > mark.size())
            return status.sliced(mark.size());
    }
    return std::nullopt;
}

CheckRecord replacementOf(const CheckRecord &voided, qint32 checkNo)
{
    CheckRecord copy = voided;
    copy.checkNo = QString::number(checkNo);
    copy.status = replacementStatus(voided.checkNo.text());
    return copy;
}

void renumberRegisterRecords(DataFiles &files, qint32 first)
{
    QByteArray bytes = files.readFile(RegisterFileName).value_or(QByteArray());
    const qint64 records = bytes.size() / Length;
    if (records == 0)
        return;
    if (first + records - 1 > LastCheckNo)
        throw NumberedError(ErrorNumber::Overflow, RegisterFileName);
    for (qint64 r = 0; r < records; ++r) {
        CheckRecord check;
        check.fromBytes(bytes.constData() + r * Length);
        check.checkNo = QString::number(first + r);
        check.toBytes(bytes.data() + r * Length);
    }
    files.replaceFile(RegisterFileName, bytes);
}

} // namespace Payquill
