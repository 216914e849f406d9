// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckRecord.h"

#include "DataFiles.h"
#include "core/NumberedError.h"
#include "core/WholeNumbers.h"

#include <cstring>

CheckRecord CurrentRecord;

namespace {

template<std::size_t Width> char *put(char *to, const FixedText<Width> &field)
{
    std::memcpy(to, field.bytes().data(), Width);
    return to + Width;
}

template<std::size_t Width> const char *get(const char *from, FixedText<Width> &field)
{
    std::memcpy(field.bytes().data(), from, Width);
    return from + Width;
}

} // namespace

static_assert(sizeof(CheckRecord) == CheckRecord::Length, "the record is its six fields alone");

void CheckRecord::toBytes(char *record) const
{
    record = put(record, CheckNo);
    record = put(record, CheckDate);
    record = put(record, PayTo);
    record = put(record, Amount);
    record = put(record, Memo);
    put(record, Status);
}

void CheckRecord::fromBytes(const char *record)
{
    record = get(record, CheckNo);
    record = get(record, CheckDate);
    record = get(record, PayTo);
    record = get(record, Amount);
    record = get(record, Memo);
    get(record, Status);
}

void AppendRegisterRecord(DataFiles &files, const CheckRecord &record)
{
    // The record after the last whole one. A tail shorter than half a record is written over; a
    // longer one counts as a record, and the new one follows it.
    qint16 recordNo = 1;
    if (files.DataFileExists(RegisterFileName)) {
        const double records = double(files.FileLen(RegisterFileName)) / CheckRecord::Length;
        try {
            recordNo = ToInteger(records + 1);
        } catch (const NumberedError &error) {
            // Record numbers stop at 32,767: refuse the check rather than write over one.
            throw NumberedError(error.number(), RegisterFileName);
        }
        if (recordNo == 0)
            recordNo = 1;
    }

    char bytes[CheckRecord::Length];
    record.toBytes(bytes);
    files.OpenRandomFile(RegisterFileName, CheckRecord::Length);
    try {
        files.PutRecord(files.FileNo, recordNo, bytes);
    } catch (...) {
        files.CloseAll();
        throw;
    }
    files.CloseAll();
}

qint64 RegisterWholeRecords(DataFiles &files)
{
    if (!files.DataFileExists(RegisterFileName))
        return 0;
    return files.FileLen(RegisterFileName) / CheckRecord::Length;
}

void ReadRegisterRecord(DataFiles &files, qint16 fileNo, qint32 recordNo, CheckRecord &record)
{
    if (files.recordLength(fileNo) != CheckRecord::Length)
        throw NumberedError(ErrorNumber::BadFileNumber, RegisterFileName);
    char bytes[CheckRecord::Length];
    files.GetRecord(fileNo, recordNo, bytes);
    record.fromBytes(bytes);
}
